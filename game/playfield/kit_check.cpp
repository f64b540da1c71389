// Kit file and kit list checks.
#include "game/playfield/kit_check.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/read_file.h"
#include "game/playfield/kit_manager.h"
#include "game/playfield/kit_parser.h"

namespace popfall {
namespace {

namespace fs = std::filesystem;

void CheckKit(const fs::path& path, std::vector<KitFault>& faults) {
  std::optional<std::string> text = engine::ReadWholeFile(path);
  if (!text) {
    faults.push_back({path.string(), 0, "cannot be read"});
    return;
  }
  KitParse parse = ParseKit(*text, path.string());
  // A shipped kit must be clean: a cell the game would leave empty is a fault here.
  for (const auto* list : {&parse.faults, &parse.emptied})
    for (const DataError& fault : *list) faults.push_back({path.string(), fault.Line(), fault.Message()});
}

void CheckLists(const fs::path& resources, std::vector<KitFault>& faults) {
  const fs::path path = resources / KitManager::KITS_TUNING;
  std::optional<std::string> text = engine::ReadWholeFile(path);
  if (!text) {
    faults.push_back({path.string(), 0, "cannot be read: the endless rounds have no kits"});
    return;
  }
  // ParseKitLists throws at the first malformed entry, so a broken list gives one fault and its
  // names are not compared with files. Only a list that parses can give several.
  try {
    const KitLists lists = ParseKitLists(*text, path.string());
    // Kit names carry no extension: "Kits/L1_Arch" is looked up as Kits/L1_Arch.txt under
    // resources.
    const auto exists = [&resources](std::string_view kit) { return fs::is_regular_file(resources / (std::string(kit) + ".txt")); };
    for (const DataError& error : CheckKitLists(lists, *text, path.string(), exists))
      faults.push_back({path.string(), error.Line(), error.Message()});
  } catch (const DataError& error) {
    faults.push_back({path.string(), error.Line(), error.Message()});
  }
}

}  // namespace

std::vector<KitFault> CheckKitFiles(const fs::path& resources) {
  std::vector<KitFault> faults;
  std::vector<fs::path> kits;
  const fs::path folder = resources / "Kits";
  if (fs::is_directory(folder))
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.is_regular_file() && entry.path().extension() == ".txt") kits.push_back(entry.path());
  // The directory iterator promises no order; sorting keeps the report the same from run to run.
  std::sort(kits.begin(), kits.end());
  for (const fs::path& kit : kits) CheckKit(kit, faults);
  CheckLists(resources, faults);
  return faults;
}

}  // namespace popfall
