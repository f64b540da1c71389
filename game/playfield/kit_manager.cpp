// Kit lists from the tuning file, the round's starting map and challenge identifiers.
#include "game/playfield/kit_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/res/resources.h"
#include "game/core/master_manager.h"
#include "game/playfield/mesh_manager.h"
#include "game/services/save_handler.h"
#include "game/services/tuning_json.h"

namespace popfall {

void KitManager::Init() {
  std::optional<std::string> text = engine::Resources::Of(engine()).LoadText(KITS_TUNING);
  if (text) ReadKitLists(*text, std::string(KITS_TUNING) + ".json");
}

bool KitManager::ReadKitLists(std::string_view text, std::string_view fileName) {
  try {
    KitLists lists = ParseKitLists(text, fileName);
    kitLevels = std::move(lists.kitLevels);
    tutorialKit = std::move(lists.tutorialKit);
    return true;
  } catch (const DataError& error) {
    engine::Log::Error(error.what());
    return false;
  }
}

KitManager::KitLists KitManager::ParseKitLists(std::string_view text, std::string_view fileName) {
  nlohmann::json doc = TuningJson::Parse(text, fileName);
  const nlohmann::json& kits = doc.contains("KitManager") ? doc["KitManager"] : doc;
  const nlohmann::json& levels = kits.contains("kitLevels") ? kits["kitLevels"] : nlohmann::json();
  auto fail = [&](const char* member, const char* expected) {
    TuningJson::Fail(text, fileName, member, member, expected);
  };
  if (!levels.is_array()) fail("kitLevels", "a list of levels, each a list of kit names");
  KitLists out;
  for (const nlohmann::json& level : levels) {
    if (!level.is_array()) fail("kitLevels", "each level to be a list of kit names");
    std::vector<std::string>& names = out.kitLevels.emplace_back();
    for (const nlohmann::json& name : level) {
      if (!name.is_string()) fail("kitLevels", "kit names as text");
      names.push_back(name.get<std::string>());
    }
  }
  if (kits.contains("tutorialKit")) {
    if (!kits["tutorialKit"].is_string()) fail("tutorialKit", "a kit name as text");
    out.tutorialKit = kits["tutorialKit"].get<std::string>();
  }
  return out;
}

std::vector<std::string> KitManager::GetAllKits() const {
  std::vector<std::string> all;
  auto add = [&](const std::string& kit) {
    if (!kit.empty() && std::find(all.begin(), all.end(), kit) == all.end()) all.push_back(kit);
  };
  for (const auto& level : kitLevels)
    for (const std::string& kit : level) add(kit);
  add(tutorialKit);
  return all;
}

void KitManager::SetForcedKit(std::string name) {
  if (!name.empty() && name.rfind("Kits/", 0) != 0) name = "Kits/" + name;
  forcedKit_ = std::move(name);
}

LevelData::TextSource KitManager::Source() {
  return [this](std::string_view kit) { return engine::Resources::Of(engine()).LoadText(kit); };
}

bool KitManager::CacheKit(std::string_view kit) { return LevelData::CacheKit(kit, Source()); }

bool KitManager::LoadKit(std::string_view kit) {
  MeshManager* mesh = MasterManager::MeshManager();
  const bool challenge = mesh && mesh->isChallengeMode;
  // Colours keep to the file in challenge rounds and until the tutorial is done.
  const bool shuffle = !challenge && SaveHandler::IsTutorialComplete();
  return LevelData::LoadLevel(kit, Source(), engine().random(), shuffle, [mesh](int rows, int cols) {
    if (mesh) {
      mesh->maxRows = rows;
      mesh->maxCols = cols;
    }
  });
}

// The simple order until difficulty sets land: the first kits of kitLevels in
// list order, so a round always opens on the easiest shapes.
std::vector<std::string> KitManager::RoundStartKits() const {
  if (!forcedKit_.empty()) return {forcedKit_};
  std::vector<std::string> kits;
  for (const auto& level : kitLevels)
    for (const std::string& kit : level) kits.push_back(kit);
  return kits;
}

void KitManager::InitLoadedMap() {
  LevelData::Clear();
  const size_t wanted = forcedKit_.empty() ? ROUND_START_KITS : 1;
  size_t loaded = 0;
  for (const std::string& kit : RoundStartKits()) {
    if (loaded == wanted) break;
    const LevelMap previous = LevelData::map;
    if (!LoadKit(kit)) continue;  // logged with its name and line; the round goes on with the others
    if (loaded > 0) LevelData::AddToEndOfLevel(previous);
    ++loaded;
    ++spawnedKit;
  }
  if (loaded == 0) engine::Log::Error("No kit could be loaded for the round; the grid starts empty");
}

std::string KitManager::GetChallengeID(int chapter, int level) {
  std::string id = "C";
  if (chapter <= 9) id += "0";
  id += std::to_string(chapter + 1) + "L";
  if (level <= 9) id += "0";
  id += std::to_string(level + 1);
  return id;
}

}  // namespace popfall
