// Start of the game on an engine.
#include "game/core/game_boot.h"

#include "engine/engine.h"
#include "engine/res/resources.h"
#include "game/core/game_scene.h"
#include "game/core/scene_loaders.h"
#include "game/core/tuning.h"
#include "game/presentation/background_art.h"
#include "game/progression/progression_dump.h"
#include "game/progression/progression_tuning.h"
#include "game/services/loc_boot.h"
#include "game/services/save_handler.h"

namespace popfall {

void BuildGame(engine::Engine& engine, const GameOptions& options) {
  if (options.store) SaveHandler::UseStore(options.store);
  // After the store is in place: the mark must land in the save that is played on.
  if (options.skipTutorial) SaveHandler::MarkTutorialCompleteForTesting();
  SaveHandler::SetTrace(&engine.trace());
  engine::Resources& resources = engine.Service<engine::Resources>();
  RegisterBackgroundArt(resources);
  GameTuning tuning = LoadGameTuning([&](std::string_view path) -> std::optional<TuningFile> {
    auto file = resources.FindTextFile(path);
    if (!file) return std::nullopt;
    auto text = resources.LoadText(path);
    if (!text) return std::nullopt;
    return TuningFile{file->string(), std::move(*text)};
  });
  std::optional<ConfigText> shippedRemote;
  if (auto file = resources.FindTextFile(REMOTE_CONFIG))
    if (auto text = resources.LoadText(REMOTE_CONFIG)) shippedRemote = ConfigText{file->string(), std::move(*text)};
  nlohmann::json remote = MergeRemoteConfig(shippedRemote, options.config);
  tuning.timeServer = TimeServerSettings::FromRemoteConfig(
      remote, options.config ? options.config->fileName : std::string(REMOTE_CONFIG));
  tuning.score = LoadScoreTuning(resources);
  tuning.milestones = LoadStatMilestones(resources);
  RegisterProgressionDump(engine.stateDump());
  std::optional<Languages> language = LanguageOption(options.language);
  engine.world().RegisterScene(GAME_SCENE, [tuning, language](engine::World& world) {
    BuildGameScene(world, tuning);
    AddLocManager(world, language);
  });
  engine.world().LoadSceneNow(GAME_SCENE);
}

}  // namespace popfall
