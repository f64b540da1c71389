// Start of the game on an engine.
#include "game/core/game_boot.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/res/resources.h"
#include "engine/scene/game_object.h"
#include "game/core/data_error.h"
#include "game/core/extensions.h"
#include "game/core/game_controller.h"
#include "game/core/game_scene.h"
#include "game/core/master_manager.h"
#include "game/ui/game_flow.h"
#include "game/core/scene_loaders.h"
#include "game/core/state_hash.h"
#include "game/core/tuning.h"
#include "game/presentation/background_art.h"
#include "game/presentation/figure_art.h"
#include "game/presentation/shooter_art.h"
#include "game/presentation/tint_palette.h"
#include "game/presentation/ui_art.h"
#include "game/playfield/kit_manager.h"
#include "game/progression/character_catalogue.h"
#include "game/progression/character_manager.h"
#include "game/progression/economy_dump.h"
#include "game/progression/progression_dump.h"
#include "game/progression/progression_tuning.h"
#include "game/services/analytics_manager.h"
#include "game/services/local_clock.h"
#include "game/services/loc_boot.h"
#include "game/services/loc_manager.h"
#include "game/services/player_settings.h"
#include "game/services/save_handler.h"
#include "game/services/remote_addresses.h"
#include "game/services/save_notice.h"
#include "game/startup/dfp_manager.h"
#include "game/startup/start_up_tuning.h"
#include "game/startup/video_rewards.h"
#include "game/startup/qelvo_popup.h"
#include "game/ui/panel_gallery.h"

namespace popfall {
namespace {

// The character --character names, checked at the start before any scene is built.
Characters ParseCharacterOption(std::string_view name) {
  const std::optional<Characters> character = Extensions::TryParseEnum<Characters>(name);
  if (!character || *character == Characters::NONE || *character == Characters::NUM_CHARACTERS)
    throw DataError("--character: '" + std::string(name) + "' names no character");
  return *character;
}

// As choosing it on a character screen would: equipped, saved and shown. Whether
// the save has it unlocked is known once the game scene's character manager read the save.
void EquipFromCommandLine(std::string_view name) {
  const Characters character = ParseCharacterOption(name);
  CharacterManager* characters = MasterManager::CharacterManager();
  if (!characters) return;
  if (!characters->IsCharacterUnlocked(character)) {
    std::string unlocked;
    for (std::int32_t c = 0; c < static_cast<std::int32_t>(Characters::NUM_CHARACTERS); ++c)
      if (characters->IsCharacterUnlocked(static_cast<Characters>(c)))
        unlocked += (unlocked.empty() ? "" : ", ") + ToString(static_cast<Characters>(c));
    throw DataError("--character: " + ToString(character) + " is not unlocked in this save (unlocked: " + unlocked + ")");
  }
  characters->SetEquippedCharacter(character);
  characters->SetCharacter(character);
}

// The start-up scenes read none of the game scene's tables: a plain launch
// reads them first, so a broken one fails the start with its file and line
// rather than the first build of the game scene, after the agreement.
void CheckGameTables(engine::Resources& resources) {
  CharacterCatalogue::Load([&](std::string_view path) { return resources.LoadText(path); });
  LocManager::GetLanguageStrings(resources);
  KitManager::LoadKitLists(resources);
}

// The start-up timings; a bad value is one error line and keeps its default.
StartUpTuning LoadStartUpTuning(engine::Resources& resources) {
  const std::optional<std::filesystem::path> file = resources.FindTextFile(STARTUP_TUNING);
  const std::optional<std::string> text = file ? resources.LoadText(STARTUP_TUNING) : std::nullopt;
  if (!text) return StartUpTuning{};
  std::vector<DataError> faults;
  const StartUpTuning tuning = ParseStartUpTuning(*text, file->string(), faults);
  for (const DataError& fault : faults) engine::Log::Error(std::string(fault.what()) + "; its default is used");
  return tuning;
}

}  // namespace

void BuildGame(engine::Engine& engine, const GameOptions& options) {
  if (options.store) SaveHandler::UseStore(options.store);
  // After the store is in place: the mark must land in the save that is played on.
  if (options.skipTutorial) SaveHandler::MarkTutorialCompleteForTesting();
  SaveHandler::SetTrace(&engine.trace());
  // After the store is in place: the setting that turns analytics off is in it.
  AnalyticsManager& analytics = AnalyticsManager::Of(engine);
  if (!options.dataDir.empty()) analytics.UseDataDir(options.dataDir);
  analytics.StartLifecycle();
  // Over every scene: the line saying progress is not being saved, and the retry of a failed save.
  engine::GameObject* notice = engine.world().CreateObject("SaveNotice");
  notice->KeepAlive();
  notice->AddComponent<SaveNotice>();
  engine::Resources& resources = engine.Service<engine::Resources>();
  RegisterBackgroundArt(resources);
  RegisterUIArt(resources);
  RegisterFigureArt(resources);
  // The character screens show ability bubbles before any round has built the playfield.
  RegisterPlayfieldArt(engine);
  TintPalette::Of(engine).Load(resources);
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
  tuning.timeServer =
      TimeServerSettings::FromRemoteConfig(remote, RemoteConfigPlace(shippedRemote, options.config, "timeServer"));
  const RemoteAddresses addresses = RemoteAddresses::FromRemoteConfig(
      remote, [&](std::string_view member) { return RemoteConfigPlace(shippedRemote, options.config, member); });
  // At every launch, whatever the agreement's state: a changed document must
  // prompt again, and the privacy and terms buttons need their texts.
  engine.world().CreateObject("QelvoPopup")->AddComponent<QelvoPopup>(addresses);
  const StartUpTuning startUpTuning = LoadStartUpTuning(resources);
  // The display ads' configuration is asked for at launch, so the interlude's banner may be ready.
  engine.world().CreateObject("DFPManager")->AddComponent<DFPManager>(addresses)->interstitialEveryRounds =
      startUpTuning.interstitialEveryRounds;
  VideoRewards::Of(engine).limits = {startUpTuning.storeTokens, startUpTuning.tokenVideosPerDay,
                                     startUpTuning.refillVideosPerDay};
  tuning.addresses = addresses;
  tuning.score = LoadScoreTuning(resources);
  tuning.milestones = LoadStatMilestones(resources);
  RegisterProgressionDump(engine.stateDump());
  RegisterEconomyDump(engine);
  RegisterStateHash(engine);
  RegisterSettingsDump(engine);
  std::optional<Languages> language = LanguageOption(options.language);
  const std::optional<std::string> showPanel = options.showPanel;
  const bool afterStartUp = options.startUp.has_value();
  if (options.character) ParseCharacterOption(*options.character);
  if (afterStartUp) CheckGameTables(resources);
  const std::optional<std::string> character = options.character;
  engine.world().RegisterScene(GAME_SCENE, [tuning, language, showPanel, afterStartUp, character](engine::World& world) {
    TraceScene(world, GAME_SCENE);
    BuildGameScene(world, tuning);
    AddLocManager(world, language);
    if (showPanel) AddPanelGallery(world, *showPanel);
    // Reached through the start-up scenes, the game scene takes the player's settings when it is built.
    if (!afterStartUp) return;
    ApplyStoredSettings(world.engine());
    if (character) EquipFromCommandLine(*character);
  });
  engine.Service<LaunchSettings>().playAtOnce = options.playAtOnce;
  KitManager::SetForcedKit(engine, options.forcedKit);
  KitManager::SetForcedChallenge(engine, options.forcedChallenge);
  engine.Service<LaunchSettings>().skipTutorial = options.skipTutorial;
  engine.Service<LocalClock>().SetOffsetSeconds(options.clockOffsetSeconds);
  if (options.startUp) {
    StartUpOptions startUp = *options.startUp;
    startUp.language = language;
    startUp.gameScene = GAME_SCENE;
    startUp.tuning = startUpTuning;
    RegisterStartUpScenes(engine.world(), startUp);
  }
  engine.world().LoadSceneNow(options.startUp ? START_UP_SCENE : GAME_SCENE);
  // The scene's sounds and bubbles exist now: the player's mutes and symbols take hold.
  ApplyStoredSettings(engine);
  if (options.character && !afterStartUp) EquipFromCommandLine(*options.character);
}

void QuitGame() {
  if (DFPManager* ads = DFPManager::Instance()) ads->OnApplicationQuit();
  if (GameController* controller = MasterManager::GameController())
    controller->OnApplicationQuit();
  else
    SaveHandler::OnApplicationQuit();
}

}  // namespace popfall
