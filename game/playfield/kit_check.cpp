// Kit file and kit list checks.
#include "game/playfield/kit_check.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "game/playfield/kit_manager.h"
#include "game/playfield/kit_parser.h"
#include "game/services/tuning_json.h"

namespace popfall {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void CheckKit(const fs::path& path, std::vector<KitFault>& faults) {
  std::optional<std::string> text = ReadFile(path);
  if (!text) {
    faults.push_back({path.string(), 0, "cannot be read"});
    return;
  }
  KitParse parse = ParseKit(*text, path.string());
  for (const DataError& fault : parse.faults) faults.push_back({path.string(), fault.Line(), fault.Message()});
  if (parse.ok() && parse.colors.empty()) faults.push_back({path.string(), 0, "holds no plain colour (1-6)"});
}

void CheckLists(const fs::path& resources, std::vector<KitFault>& faults) {
  const fs::path path = resources / (std::string(KitManager::KITS_TUNING) + ".json");
  std::optional<std::string> text = ReadFile(path);
  if (!text) return;  // no lists: the kits are only checked one by one
  KitManager::KitLists lists;
  try {
    lists = KitManager::ParseKitLists(*text, path.string());
  } catch (const DataError& error) {
    faults.push_back({path.string(), error.Line(), error.Message()});
    return;
  }
  if (lists.kitLevels.empty()) faults.push_back({path.string(), TuningJson::LineOf(*text, "kitLevels"), "no kit levels"});
  std::vector<std::string> names;
  if (!lists.tutorialKit.empty()) names.push_back(lists.tutorialKit);
  for (const KitData& level : lists.kitLevels) names.insert(names.end(), level.kits.begin(), level.kits.end());
  for (const std::string& kit : names) {
    if (!fs::is_regular_file(resources / (kit + ".txt")))
      faults.push_back({path.string(), TuningJson::LineOf(*text, kit), "names kit '" + kit + "', which has no file"});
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
  std::sort(kits.begin(), kits.end());
  for (const fs::path& kit : kits) CheckKit(kit, faults);
  CheckLists(resources, faults);
  return faults;
}

}  // namespace popfall
