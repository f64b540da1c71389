// Kit lists and difficulty sets from the resources, kit choice by position, the round's starting map and challenge identifiers.
#include "game/playfield/kit_manager.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/res/resources.h"
#include "game/core/extensions.h"
#include "game/core/master_manager.h"
#include "game/core/static_strings.h"
#include "game/playfield/mesh_manager.h"
#include "game/progression/score_manager.h"
#include "game/services/save_handler.h"
#include "game/services/save_keys.h"
#include "game/services/tuning_json.h"

namespace popfall {

// Decides which kits a round is built from and stacks them into the engine's shared level data.
// Init loads the kit lists, where a fault throws, and the difficulty sets, where a fault falls
// back to a built-in set. InitLoadedMap then clears the map and follows one of three paths: the
// challenge map, a forced kit, or a run of drawn kits. Each draw goes from GetNextKitName through
// StackKit to LoadKit, and spawnedKit carries the position from one draw to the next.
KitLists KitManager::LoadKitLists(engine::Resources& resources) {
  // Without kit lists a round has nothing to build: like any broken tuning file, the start fails.
  const std::optional<std::filesystem::path> listsFile = resources.FindTextFile(KITS_TUNING);
  const std::string listsName = listsFile ? listsFile->string() : std::string(KITS_TUNING);
  const std::optional<std::string> text = listsFile ? resources.LoadText(KITS_TUNING) : std::nullopt;
  if (!text) throw DataError("expected the kit lists of the endless rounds; the file is missing or unreadable", listsName, 0, "");
  KitLists lists = ParseKitLists(*text, listsName);
  const KitExists kitExists = [&resources](std::string_view kit) { return resources.FindTextFile(kit).has_value(); };
  if (std::vector<DataError> faults = CheckKitLists(lists, *text, listsName, kitExists); !faults.empty()) throw faults.front();
  return lists;
}

void KitManager::UseKitLists(KitLists lists) {
  kitLevels = std::move(lists.kitLevels);
  tutorialKit = std::move(lists.tutorialKit);
  ftueColorOrder = std::move(lists.ftueColorOrder);
}

void KitManager::Init() {
  engine::Resources& resources = engine::Resources::Of(engine());
  UseKitLists(LoadKitLists(resources));
  const std::string_view table = StaticStrings::CSV::DifficultySets;
  if (std::optional<std::string> text = resources.LoadText(table)) {
    ReadDifficultySets(*text, table);
  } else {
    engine::Log::Error("Could not load CSV file '" + std::string(table) + "'; the round uses one built-in difficulty set");
    difficultySets.assign(1, FALLBACK_SET);
  }
  InitChallenges();
}

// Parses and checks into a local first, so a throw leaves the lists already in use unchanged.
void KitManager::ReadKitLists(std::string_view text, std::string_view fileName, const KitExists& kitExists) {
  KitLists lists = ParseKitLists(text, fileName);
  if (std::vector<DataError> faults = CheckKitLists(lists, text, fileName, kitExists); !faults.empty()) throw faults.front();
  UseKitLists(std::move(lists));
}

bool KitManager::ReadDifficultySets(std::string_view text, std::string_view resource) {
  try {
    // The prefix selects the free function; the bare name would resolve to this member.
    difficultySets = popfall::ReadDifficultySets(text, resource);
    return true;
  } catch (const DataError& error) {
    engine::Log::Error(std::string(error.what()) + "; the round uses one built-in difficulty set");
    difficultySets.assign(1, FALLBACK_SET);
    return false;
  }
}

// Keeps the order of first appearance, levels first and the tutorial kit last, and lists a kit
// shared by several levels once.
std::vector<std::string> KitManager::GetAllKits() const {
  std::vector<std::string> all;
  auto add = [&](const std::string& kit) {
    if (!kit.empty() && std::find(all.begin(), all.end(), kit) == all.end()) all.push_back(kit);
  };
  for (const KitData& level : kitLevels)
    for (const std::string& kit : level.kits) add(kit);
  add(tutorialKit);
  return all;
}

const DifficultySet& KitManager::GetCurrentDifficultySet() const {
  ScoreManager* score = MasterManager::ScoreManager();
  // Without a score manager the choice is made for a score of 0, and a null answer is covered by
  // FALLBACK_SET.
  const DifficultySet* set = ChooseDifficultySet(difficultySets, score ? score->GetCurrentScore() : 0);
  return set ? *set : FALLBACK_SET;
}

// Either saved mark is enough to end the tutorial: the completed flag or a nonzero value for the
// end of chapter one.
bool KitManager::IsTutorialRound() {
  if (SaveHandler::IsTutorialComplete()) return false;
  return SaveHandler::GetInt(SaveKeyNames::FTUEFinished(StaticStrings::FTUE::ChapterOneEnd), 0) == 0;
}

// The tutorial kit takes position 1, so the draw after it asks for position 2. Without it the
// counter is raised before use, and the first draw asks for position 1.
std::string KitManager::GetNextKitName() {
  if (spawnedKit == 0 && !tutorialKit.empty() && IsTutorialRound()) {
    spawnedKit = 1;
    currentKitName = tutorialKit;
    return tutorialKit;
  }
  ++spawnedKit;
  return GetKitName(spawnedKit);
}

// Adds up the spans until the position falls inside one. With two levels of 3 positions each, 0 to
// 2 give level 0, 3 to 5 give level 1, and anything from 6 on stays at level 1. No levels gives
// -1.
int KitManager::LevelOfPosition(int position) const {
  if (kitLevels.empty()) return -1;
  int total = 0;
  for (size_t i = 0; i < kitLevels.size(); ++i) {
    total += kitLevels[i].numOfKits;
    if (position < total) return static_cast<int>(i);
  }
  return static_cast<int>(kitLevels.size()) - 1;
}

// Picks at random within the level, so the same kit can come twice in a row. With nothing to
// choose from it answers the previous name; if that is still empty, StackKit treats it as a failed
// load.
std::string KitManager::GetKitName(int position) {
  const int level = LevelOfPosition(position);
  if (level < 0) return currentKitName;
  const std::vector<std::string>& kits = kitLevels[level].kits;
  if (kits.empty()) {
    engine::Log::Error("Kit level " + std::to_string(level + 1) + " has no kits to choose from");
    return currentKitName;
  }
  currentKitName = kits[engine().random().Range(0, static_cast<int>(kits.size()))];
  return currentKitName;
}

BallColors KitManager::GetNextBallColorFTUE() {
  // Once the order is used up the index stays at its end, so later calls keep answering Random.
  if (ftueBallIndex < 0 || ftueBallIndex >= static_cast<int>(ftueColorOrder.size())) return BallColors::Random;
  return ftueColorOrder[ftueBallIndex++];
}

namespace {
// What every round of one engine plays instead of the normal kits, for testing and level design.
struct ForcedLevel {
  std::string kit;
  std::optional<std::pair<int, int>> challenge;
};
}  // namespace

void KitManager::SetForcedKit(engine::Engine& engine, std::string name) {
  // Adds the folder when it is missing, so "L1_Arch" becomes "Kits/L1_Arch". An empty name stays
  // empty, which InitLoadedMap takes as no forced kit.
  if (!name.empty() && name.rfind("Kits/", 0) != 0) name = "Kits/" + name;
  engine.Service<ForcedLevel>().kit = std::move(name);
}

const std::string& KitManager::ForcedKit(engine::Engine& engine) { return engine.Service<ForcedLevel>().kit; }

void KitManager::SetForcedChallenge(engine::Engine& engine, std::optional<std::pair<int, int>> level) {
  engine.Service<ForcedLevel>().challenge = level;
}

const std::optional<std::pair<int, int>>& KitManager::ForcedChallenge(engine::Engine& engine) {
  return engine.Service<ForcedLevel>().challenge;
}

LevelData::TextSource KitManager::Source() {
  // The returned function holds this manager's pointer, so it must not be called after the manager
  // is gone.
  return [this](std::string_view kit) { return engine::Resources::Of(engine()).LoadText(kit); };
}

bool KitManager::CacheKit(std::string_view kit) { return LevelData::Of(engine()).CacheKit(kit, Source()); }

bool KitManager::LoadKit(std::string_view kit) {
  MeshManager* mesh = MasterManager::MeshManager();
  const bool challenge = mesh && mesh->isChallengeMode;
  // Colours keep to the file in challenge rounds and until the tutorial is done.
  const bool shuffle = !challenge && SaveHandler::IsTutorialComplete();
  return LevelData::Of(engine()).LoadLevel(kit, Source(), engine().random(), shuffle, [mesh](int rows, int cols) {
    if (mesh) {
      mesh->maxRows = rows;
      mesh->maxCols = cols;
    }
  });
}

std::optional<int> KitManager::StackNextKit() { return StackKit(GetNextKitName()); }

std::optional<int> KitManager::StackKit(const std::string& kit) {
  LevelData& levelData = LevelData::Of(engine());
  const bool empty = levelData.MeshEmpty();
  // This has to be a copy taken before the load, because a successful load replaces the map and
  // AddToEndOfLevel still needs the old grid. The empty flag is read early for the same reason.
  const LevelMap previous = levelData.map;
  // A failed load leaves the map as it was; stacking the copy now would lay the
  // old grid over itself as if it were the kit.
  if (kit.empty() || !LoadKit(kit)) {
    engine::Log::Error("Kit " + (kit.empty() ? std::string("(none)") : kit) + " didn't load!");
    return std::nullopt;
  }
  const int rows = empty ? levelData.GetLastRowIndex() : levelData.AddToEndOfLevel(previous);
  engine().trace().Emit("kit", {{"name", kit}, {"position", spawnedKit}});
  return rows;
}

void KitManager::InitLoadedMap() {
  LevelData::Of(engine()).Clear();
  if (MeshManager* mesh = MasterManager::MeshManager(); mesh && mesh->isChallengeMode) {
    InitChallengeMap();
    return;
  }
  // Goes straight to StackKit, so a forced kit leaves spawnedKit where it was.
  if (const std::string& forcedKit = ForcedKit(engine()); !forcedKit.empty()) {
    if (!StackKit(forcedKit)) engine::Log::Error("The forced kit could not be loaded; the grid starts empty");
    return;
  }
  // Counts successes only. A failed draw has still advanced spawnedKit, so its replacement is
  // drawn for the next position, which may belong to a later level.
  int loaded = 0;
  // A kit that fails is replaced by another draw, within a bound so that a
  // table of nothing but broken kits still ends.
  for (int attempt = 0; attempt < 2 * ROUND_START_KITS && loaded < ROUND_START_KITS; ++attempt)
    if (StackNextKit()) ++loaded;
  if (loaded == 0) engine::Log::Error("No kit could be loaded for the round; the grid starts empty");
}

}  // namespace popfall
