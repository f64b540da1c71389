// The registry's accessors, creation step, quality settings and pause on focus loss.
#include "game/core/master_manager.h"

#include "engine/device/device.h"
#include "engine/engine.h"
#include "engine/platform/application.h"
#include "game/core/game_controller.h"
#include "game/core/game_event.h"
#include "game/core/low_end_device.h"
#include "game/playfield/kit_manager.h"
#include "game/playfield/mesh_manager.h"
#include "game/playfield/object_pool_manager.h"
#include "game/powers/power_up_manager.h"
#include "game/presentation/background_manager.h"
#include "game/presentation/sound_manager.h"
#include "game/progression/character_manager.h"
#include "game/progression/game_center_manager.h"
#include "game/progression/score_manager.h"
#include "game/progression/stats_manager.h"
#include "game/services/save_handler.h"
#include "game/services/save_keys.h"
#include "game/shooting/aim_manager.h"
#include "game/shooting/mainscript.h"
#include "game/startup/free_wheel_manager.h"
#include "game/ui/ftue_manager.h"
#include "game/ui/panel_manager.h"

namespace popfall {

namespace {
// Gives the game static access to its scene managers through one registered instance, and ties
// them to device quality and application events. Awake sets quality, registers the instance,
// subscribes to pause and focus changes and then runs Init on four managers; the accessors read
// null until registration. Losing focus or going to the background pauses the round if CanPause
// agrees. OnDestroy undoes the subscriptions and the registration, but only for the registered
// instance.
constexpr int LOW_MEMORY_MB = 1024;

// Takes a pointer to the member so that one function serves all the references. The result is null
// without a registry, with an unset reference or once the manager's object is destroyed, so
// callers check it on each use.
template <class T>
T* Read(ManagerRef<T> MasterManager::*field) {
  MasterManager* registry = MasterManager::Instance();
  return registry ? (registry->*field).Get(registry->world()) : nullptr;
}
}  // namespace

popfall::GameController* MasterManager::GameController() { return Read(&MasterManager::gameController); }
popfall::Mainscript* MasterManager::MainScript() { return Read(&MasterManager::mainScript); }
// The conversion to the base class needs the full Mainscript type, which this file includes; a
// null stays null.
popfall::Shooter* MasterManager::Shooter() { return MainScript(); }
popfall::MeshManager* MasterManager::MeshManager() { return Read(&MasterManager::meshManager); }
popfall::AimManager* MasterManager::AimManager() { return Read(&MasterManager::aimManager); }
popfall::CharacterManager* MasterManager::CharacterManager() { return Read(&MasterManager::characterManager); }
popfall::PowerUpManager* MasterManager::PowerUpManager() { return Read(&MasterManager::powerUpManager); }
popfall::BackgroundManager* MasterManager::BackgroundManager() { return Read(&MasterManager::backgroundManager); }
popfall::ScoreManager* MasterManager::ScoreManager() { return Read(&MasterManager::scoreManager); }
popfall::KitManager* MasterManager::KitManager() { return Read(&MasterManager::kitManager); }
popfall::ObjectPoolManager* MasterManager::ObjectPoolManager() { return Read(&MasterManager::objectPoolManager); }
popfall::StatsManager* MasterManager::StatsManager() { return Read(&MasterManager::statsManager); }
popfall::FTUEManager* MasterManager::FTUEManager() { return Read(&MasterManager::fTUEManager); }
popfall::SoundManager* MasterManager::SoundManager() { return Read(&MasterManager::soundManager); }
popfall::FreeWheelManager* MasterManager::FreeWheelManager() { return Read(&MasterManager::freeWheelManager); }
popfall::GameCenterManager* MasterManager::GameCenterManager() { return Read(&MasterManager::gameCenterManager); }

// A key that was never saved reads as 0, so power saving starts off.
bool MasterManager::isPowerSaving() { return SaveHandler::Store().GetInt(StaticStrings::SaveKeys::PowerSaving, 0) == 1; }

void MasterManager::SetPowerSaving(bool on) { SaveHandler::SetDirectInt(StaticStrings::SaveKeys::PowerSaving, on ? 1 : 0, true); }

void MasterManager::HandleLowResDevices(engine::Engine& engine) {
  const bool powerSaving = isPowerSaving();
  // The limit itself counts as low: 1024 MB gets the reduced settings, 1025 MB the full ones.
  const bool lowMemory = engine.Service<engine::Device>().SystemMemoryMB() <= LOW_MEMORY_MB;
  // Either condition is enough. The native branch must also act, since this may run after power
  // saving was switched off and the reduced scale would otherwise remain.
  if (powerSaving || lowMemory)
    LowEndDevice::Of(engine).DownRes();
  else
    LowEndDevice::Of(engine).ResetRes();
  engine::Application& app = engine::Application::Of(engine);
  app.SetTargetFrameRate(powerSaving || lowMemory ? 30 : 60);
  app.SetAntiAliasing(!powerSaving && !lowMemory);
}

bool MasterManager::CanPause() {
  popfall::MeshManager* mesh = MeshManager();
  GameEvent* hub = GameEvent::Instance();
  // Without a panel system there is no answer about the tutorial, which counts as not shown and
  // does not block the pause.
  return mesh && mesh->CanPlay() && hub && hub->GameStatus() == GameState::Playing &&
         !IsScreenShown(PanelID::FTUE).value_or(false);
}

std::optional<bool> MasterManager::IsScreenShown(PanelID id) {
  PanelManager* panels = PanelManager::Instance();
  if (!panels) return std::nullopt;
  return panels->IsScreenEnabled(id);
}

void MasterManager::QueueSetResolution(engine::Engine& engine, int width, int height, bool fullscreen) {
  // A sequence needs a live component to run on, so without a registry the change is made
  // directly.
  if (!instance_) {
    LowEndDevice::Of(engine).ApplyResolution(width, height, fullscreen);
    return;
  }
  instance_->StartSequence(instance_->SetResolution(width, height, fullscreen), "SetResolution");
}

// The engine's one camera is not a scene object, and the backend takes a new
// render scale at its next draw; the two frames keep the change off the frame
// that asked for it, as settings screens expect.
engine::Sequence MasterManager::SetResolution(int width, int height, bool fullscreen) {
  co_await engine::NextFrame();
  LowEndDevice::Of(engine()).ApplyResolution(width, height, fullscreen);
  co_await engine::NextFrame();
}

void MasterManager::Awake() {
  engine::Trace& trace = engine().trace();
  // The engine's input tracks one pointer only, so multi-touch is off by construction.
  trace.Emit("bootstrap", {{"step", "HandleLowResDevices"}});
  // Runs before registration, so the first registry finds no instance and its resolution is
  // applied at once. A duplicate waking later queues the change on the live registry instead, and
  // so is not cut off by its own destruction below.
  HandleLowResDevices(engine());
  if (!instance_) {
    instance_ = this;
    trace.Emit("bootstrap", {{"step", "Register"}});
  } else if (instance_ != this) {
    // A second registry goes; it leaves the live managers alone, since running
    // their Init again would re-read tables and saved state under a live round.
    trace.Emit("bootstrap", {{"step", "DuplicateDestroyed"}});
    world().Destroy(&gameObject());
    // Leaving here keeps the duplicate from subscribing, so one event does not pause the round
    // twice.
    return;
  }
  engine::Application& app = engine::Application::Of(engine());
  // The callbacks hold this pointer, so the returned ids are kept for OnDestroy to remove them
  // before the object is gone.
  pauseCallback_ = app.OnPauseChanged([this](bool paused) { OnApplicationPause(paused); });
  focusCallback_ = app.OnFocusChanged([this](bool focused) { OnApplicationFocus(focused); });

  auto init = [&](const char* name, auto* manager) {
    if (!manager) return;
    trace.Emit("bootstrap", {{"step", std::string(name) + ".Init"}});
    manager->Init();
  };
  // These accessors go through instance_, so the calls must follow the registration above. A
  // manager missing from the scene is skipped without a trace entry.
  init("FTUEManager", FTUEManager());
  init("CharacterManager", CharacterManager());
  init("KitManager", KitManager());
  init("StatsManager", StatsManager());
}

void MasterManager::OnDestroy() {
  // A destroyed duplicate also comes through here; it has no callbacks of its own and must not
  // clear the live registry.
  if (instance_ != this) return;
  engine::Application& app = engine::Application::Of(engine());
  app.RemoveCallback(pauseCallback_);
  app.RemoveCallback(focusCallback_);
  // Cleared so a later game scene registers its own registry instead of destroying it.
  instance_ = nullptr;
}

void MasterManager::PauseIfAllowed() {
  if (!CanPause()) return;
  if (popfall::GameController* controller = GameController()) controller->OnPause();
}

void MasterManager::OnApplicationPause(bool paused) {
  // Coming back to the foreground does nothing here: a paused round is not resumed by this
  // handler.
  if (!paused) return;
  // The save below does not depend on this: it also runs when no round can be paused, such as
  // during the start countdown.
  PauseIfAllowed();
  // The system may end a backgrounded game without warning: save what is pending.
  SaveHandler::OnApplicationBackground();
}

void MasterManager::OnApplicationFocus(bool focused) {
  // Unlike going to the background, losing focus alone does not trigger a save.
  if (!focused) PauseIfAllowed();
}

}  // namespace popfall
