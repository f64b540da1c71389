// The frame loop: fixed 1/60 s logic frames, paced by real time in a window; screenshots, record, dump.
#include "app/run.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <memory>
#include <optional>

#include "app/frame_overlay.h"
#include "app/frame_stats.h"
#include "app/product.h"
#include "app/recording.h"
#include "app/window_pacing.h"
#include "engine/audio/audio_system.h"
#include "engine/backend/sdl/sdl_platform.h"
#include "engine/core/log.h"
#include "engine/core/read_file.h"
#include "engine/engine.h"
#include "engine/gfx/graphics.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/res/resources.h"
#include "engine/time/logic_pacer.h"
#include "engine/scene/game_object.h"
#include "engine/store/memory_store.h"
#include "game/core/data_error.h"
#include "game/core/game_boot.h"
#include "game/presentation/bubble_art.h"
#include "game/services/save_handler.h"
#include "game/ui/gallery_pick.h"
#include "game/core/master_manager.h"
#include "game/playfield/kit_manager.h"
#include "game/progression/inventory_manager.h"
#include "game/services/local_clock.h"
#include "game/services/save_store.h"
#include "game/shooting/autoplay.h"

namespace popfall {

using namespace engine;

namespace {

uint64_t DefaultSeed(const AppOptions& o) {
  if (o.seedGiven || o.headless) return o.seed;
  // A window plays a new round each launch; the seed is in the state dump to replay it.
  return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) | 1u;
}

std::filesystem::path Executable() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe;
}

// A plain launch opens on the start-up scenes (logos, the agreement when due,
// the interlude). The testers' shortcuts into a round go without them, and so
// do recorded sessions: a recording starts on the game scene, and its replay
// (--replay, or --input of a script with a recording header) must too.
std::optional<StartUpOptions> StartUpFor(const AppOptions& o) {
  if (o.play || o.challenge || o.showPanel || o.replay || o.recordFile || o.inputOrigin) return std::nullopt;
  StartUpOptions startUp;
  startUp.skipIntro = o.skipIntro;
  startUp.autoplay = o.autoplay || o.autoplaySpend;
  // The bot accepts for the player only in a directory a test named, never in the player's own save.
  if ((o.autoplay || o.autoplaySpend) && o.dataDirGiven) startUp.autoplayAcceptIn = o.dataDir.string();
  return startUp;
}

int Fail(const std::string& message, int code) {
  std::fprintf(stderr, "popfall: %s\n", message.c_str());
  return code;
}

// Which frames are drawn and saved.
struct ScreenshotPlan {
  const AppOptions& options;
  bool WantsFrame(uint64_t frame, bool lastFrame) const {
    for (const auto& s : options.screenshots)
      if (s.frame ? *s.frame == frame : lastFrame) return true;
    return false;
  }
  bool SaveFor(SdlPlatform& platform, uint64_t frame, bool lastFrame) const {
    bool ok = true;
    for (const auto& s : options.screenshots) {
      if (s.frame ? *s.frame != frame : !lastFrame) continue;
      std::string error;
      if (platform.SaveScreenshot(s.file.string(), error))
        Log::Info("Screenshot of frame " + std::to_string(frame) + " saved to " + s.file.string());
      else
        ok = (Log::Error("Screenshot '" + s.file.string() + "' failed: " + error), false);
    }
    return ok;
  }
};

}  // namespace

int Run(const AppOptions& options) {
  Log::SetLevel(*Log::ParseLevel(options.logLevel));
  Engine engine(EngineConfig{DefaultSeed(options)});
  if (options.traceFile && !engine.trace().Open(options.traceFile->string()))
    return Fail("cannot write --trace file '" + options.traceFile->string() + "'", 2);
  engine.trace().Emit("start", {{"seed", engine.random().seed()}, {"headless", options.headless}});
  if (engine.trace().Failed()) return Fail("cannot write --trace file '" + options.traceFile->string() + "'", 2);

  Resources& resources = Resources::Of(engine);
  resources.SetRoot(Resources::FindRoot(options.resourcesDir, Executable(), popfall::product::RESOURCES));
  Log::Debug("Resources from " + resources.root().string());
  if (!options.inputNote.empty()) Log::Info(options.inputNote);
  const bool recording = options.recordFile.has_value();
  const std::string data = recording || options.inputOrigin ? DataFingerprint(resources.root()) : std::string();
  if (options.inputOrigin)
    for (const std::string& warning : OriginWarnings(*options.inputOrigin, data, options.replay))
      Log::Warning(options.inputFile->string() + ": " + warning);

  SdlOptions sdlOptions;
  sdlOptions.headless = options.headless;
  sdlOptions.width = options.width;
  sdlOptions.height = options.height;
  sdlOptions.renderer = options.renderer;
  sdlOptions.repaintAll = options.renderAll;
  sdlOptions.title = popfall::product::NAME;
  if (!options.headless) sdlOptions.icon = popfall::MakeBubbleImage(popfall::BallColors::Blue, 0, false);
  std::string error;
  auto platform = SdlPlatform::Create(engine, sdlOptions, error);
  if (!platform) return Fail("cannot start: " + error, 1);
  // The game plays its events through the engine's audio system: the device mixes that one.
  AudioSystem& audio = AudioSystem::Of(engine);
  platform->StartAudio([&audio](float* out, int frames, int rate) { audio.Mix(out, frames, rate); });

  Input& input = Input::Of(engine);
  auto player = std::make_shared<ScriptPlayer>(options.inputScript);
  if (!options.inputScript.empty()) input.AddSource([player](Input& in, uint64_t frame) { player->Feed(in, frame); });
  input.SetScriptOnly(options.replay);
  // A recorded or replayed session, and any headless run (faster than the
  // wall clock), runs the game's clock on from its start in logic time, so
  // what the clock decides (the energy recharge) happens on the same frame.
  if (recording || options.sessionClock || options.headless)
    engine.Service<LocalClock>().FollowFrameClock(engine.time(), options.sessionClock);
  ScriptRecorder recorder;
  if (options.recordFile) {
    // What the game will read at its start: the clock with this run's --clock-offset.
    const double clock = engine.Service<LocalClock>().TotalSecondsNow() + options.clockOffsetSeconds;
    if (!recorder.Open(*options.recordFile, RecordingHeaderLines(options, engine.random().seed(), clock, data)))
      return Fail("cannot write --record file '" + options.recordFile->string() + "'", 2);
    input.SetRecorder([&recorder](const InputEvent& e, uint64_t frame) { recorder.Write({frame, e}); });
  }

  std::string forcedKit;
  if (options.kit) {
    const std::string kit = options.kit->rfind("Kits/", 0) == 0 ? *options.kit : "Kits/" + *options.kit;
    if (!resources.FindTextFile(kit)) return Fail("--kit: no kit '" + kit + "' under " + resources.root().string(), 2);
    forcedKit = kit;
  }
  engine.Service<AutoplaySettings>().enabled = options.autoplay;
  engine.Service<AutoplaySettings>().challenge = options.autoplayChallenge;
  engine.Service<AutoplaySettings>().spend = options.autoplaySpend;

  GameOptions gameOptions;
  // A replay never touches the player's save: it plays on an empty one in memory.
  gameOptions.store = options.replay ? std::make_shared<MemoryStore>() : OpenSaveStore(options.dataDir, options.fresh);
  // Nor does it add to the player's analytics.
  if (!options.replay) gameOptions.dataDir = options.dataDir;
  if (options.configFile) {
    std::optional<std::string> text = engine::ReadWholeFile(*options.configFile);
    if (!text) return Fail("cannot read --config file '" + options.configFile->string() + "'", 2);
    gameOptions.config = ConfigText{options.configFile->string(), std::move(*text)};
  }
  gameOptions.language = options.language;
  gameOptions.skipTutorial = options.skipTutorial;
  gameOptions.character = options.character;
  gameOptions.clockOffsetSeconds = options.clockOffsetSeconds;
  gameOptions.showPanel = options.showPanel;
  // A screen of the menus is pictured in the menus; the rest over a sample round.
  const bool galleryInMenus = options.showPanel && ParseGalleryPick(*options.showPanel)->inMenus;
  gameOptions.playAtOnce = options.play || options.challenge || (options.showPanel && !galleryInMenus);
  gameOptions.startUp = StartUpFor(options);
  gameOptions.forcedKit = forcedKit;
  if (options.challenge) gameOptions.forcedChallenge = KitManager::ParseChallengeID(*options.challenge);
  try {
    BuildGame(engine, gameOptions);
  } catch (const DataError& e) {
    return Fail(e.what(), 2);
  }
  for (const auto& [item, amount] : options.grants)
    InventoryManager::Of(engine).AddItem(static_cast<InventoryItems>(item), amount, true, "grant");
  if (KitManager* kits = MasterManager::KitManager(); options.challenge && kits) {
    const auto level = *KitManager::ParseChallengeID(*options.challenge);
    if (!kits->FindChallenge(level.first, level.second))
      return Fail("--challenge: no level " + *options.challenge + " in the catalogue (" +
                      std::to_string(kits->GetChapterCount()) + " chapters)", 2);
  }
  // F3 shows the frame times over whatever scene the game is in.
  auto* overlay = engine.world().CreateObject("FrameOverlay");
  overlay->KeepAlive();
  overlay->AddComponent<FrameOverlay>();

  Application& app = Application::Of(engine);
  FrameStats& stats = engine.Service<FrameStats>();
  std::optional<WindowPacing> pacing;
  if (!options.headless) pacing.emplace(*platform, engine);
  ScreenshotPlan plan{options};
  bool screenshotsOk = true;
  LogicPacer pacer;
  double last = SdlPlatform::Now();
  bool running = true;
  while (running && !app.quitRequested()) {
    const double passStart = SdlPlatform::Now();
    // Logic always advances in whole frames of LOGIC_FRAME_SECONDS: one per pass
    // headless (as fast as it goes), as many as real time has made due in a window.
    const int due = options.headless ? 1 : pacer.Advance(passStart - last);
    last = passStart;
    bool drew = false;
    double tickSeconds = 0;
    for (int i = 0; i < due && running; ++i) {
      const uint64_t frame = engine.time().frameCount + 1;
      const bool lastFrame = options.frames && frame >= *options.frames;
      // A window draws the newest frame of its pass; headless only the frames it saves.
      const bool draw = options.headless ? options.renderAll || plan.WantsFrame(frame, lastFrame)
                                         : !app.paused() && (i == due - 1 || lastFrame);
      engine.SetDrawThisFrame(draw);
      const double tickStart = SdlPlatform::Now();
      try {
        engine.Tick(LOGIC_FRAME_SECONDS);
      } catch (const DataError& e) {
        // Broken data met mid-run (a table read by a scene loaded later): say where, keep the save.
        SaveHandler::OnApplicationQuit();
        recorder.Finish(engine.time().frameCount);
        return Fail(e.what(), 2);
      }
      tickSeconds += SdlPlatform::Now() - tickStart;
      drew |= draw;
      if (draw && !options.screenshots.empty()) screenshotsOk &= plan.SaveFor(*platform, frame, lastFrame && options.headless);
      if (lastFrame || app.quitRequested()) running = false;
    }
    const double logicEnd = SdlPlatform::Now();
    if (pacing)
      pacing->EndFrame(passStart, logicEnd, drew, pacer.SecondsToNextFrame());
    else
      stats.Add({.frame = LOGIC_FRAME_SECONDS, .logic = float(tickSeconds)});
  }
  // A window closed early still gets its last-frame screenshots.
  if (!options.headless)
    for (const auto& s : options.screenshots)
      if (!s.frame) screenshotsOk &= plan.SaveFor(*platform, engine.time().frameCount, true);

  engine.trace().Emit("exit", {{"frames", engine.time().frameCount}});
  recorder.Finish(engine.time().frameCount);
  // Whatever the last round stored, or the round still on, reaches the disk before the scene goes.
  QuitGame();
  if (options.dumpStateFile && !engine.stateDump().WriteTo(options.dumpStateFile->string()))
    return Fail("cannot write --dump-state file '" + options.dumpStateFile->string() + "'", 2);
  // A file that stopped taking lines mid-run (a full disk) is not the run's record.
  if (engine.trace().Failed()) return Fail("--trace file '" + options.traceFile->string() + "' was cut short: a write failed", 1);
  if (recorder.Failed()) return Fail("--record file '" + options.recordFile->string() + "' was cut short: a write failed", 1);
  // It ran, but progress could not be saved: a failed save is never reported as a clean run.
  if (const SaveHandler::Health& health = SaveHandler::SaveHealth(); !health.saving)
    return Fail("progress was not saved: " + health.problem, 3);
  return screenshotsOk ? 0 : 1;
}

}  // namespace popfall
