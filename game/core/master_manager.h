// The manager registry: one reference per scene manager behind static accessors,
// the scene's creation step, quality settings and pause on focus loss.
#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "engine/seq/sequence.h"
#include "game/core/manager_ref.h"
#include "game/core/ui_types.h"

namespace engine {
class Engine;
}

namespace popfall {

class GameController;
class Mainscript;
class MeshManager;
class AimManager;
class CharacterManager;
class PowerUpManager;
class BackgroundManager;
class ScoreManager;
class KitManager;
class ObjectPoolManager;
class StatsManager;
class FTUEManager;
class SoundManager;
class FreeWheelManager;
class GameCenterManager;
class Shooter;

// The scene builder wires the fifteen references before the registry's object
// is activated; activation runs the creation step (Awake) before any other
// manager's, since those read the accessors at once.
class MasterManager : public engine::Component {
 public:
  ManagerRef<popfall::GameController> gameController;
  ManagerRef<popfall::Mainscript> mainScript;
  ManagerRef<popfall::MeshManager> meshManager;
  ManagerRef<popfall::AimManager> aimManager;
  ManagerRef<popfall::CharacterManager> characterManager;
  ManagerRef<popfall::PowerUpManager> powerUpManager;
  ManagerRef<popfall::BackgroundManager> backgroundManager;
  ManagerRef<popfall::ScoreManager> scoreManager;
  ManagerRef<popfall::KitManager> kitManager;
  ManagerRef<popfall::ObjectPoolManager> objectPoolManager;
  ManagerRef<popfall::StatsManager> statsManager;
  ManagerRef<popfall::FTUEManager> fTUEManager;
  ManagerRef<popfall::SoundManager> soundManager;
  ManagerRef<popfall::FreeWheelManager> freeWheelManager;
  ManagerRef<popfall::GameCenterManager> gameCenterManager;

  // The registered registry; null before the first one wakes and after it is destroyed.
  static MasterManager* Instance() { return instance_; }
  static void ResetForTests() { instance_ = nullptr; }

  static popfall::GameController* GameController();
  static popfall::Mainscript* MainScript();
  // The shooter as the layers below it see it (the grid, the kill line).
  static popfall::Shooter* Shooter();
  static popfall::MeshManager* MeshManager();
  static popfall::AimManager* AimManager();
  static popfall::CharacterManager* CharacterManager();
  static popfall::PowerUpManager* PowerUpManager();
  static popfall::BackgroundManager* BackgroundManager();
  static popfall::ScoreManager* ScoreManager();
  static popfall::KitManager* KitManager();
  static popfall::ObjectPoolManager* ObjectPoolManager();
  static popfall::StatsManager* StatsManager();
  static popfall::FTUEManager* FTUEManager();
  static popfall::SoundManager* SoundManager();
  static popfall::FreeWheelManager* FreeWheelManager();
  static popfall::GameCenterManager* GameCenterManager();

  // The integer under "PowerSaving" equals 1; writing stores 1 or 0.
  static bool isPowerSaving();
  static void SetPowerSaving(bool on);

  // Render resolution, frame rate and anti-aliasing from power saving and memory.
  static void HandleLowResDevices(engine::Engine& engine);
  // True when the start countdown is over, the state is Playing and the tutorial panel is not shown.
  static bool CanPause();
  // Whether the panel system shows this screen, for the layers below the
  // screens, which never include them; nothing without a panel system (the
  // grid alone, in tools and tests).
  static std::optional<bool> IsScreenShown(PanelID id);
  // At once with no registry registered; otherwise over two frames on the registry.
  static void QueueSetResolution(engine::Engine& engine, int width, int height, bool fullscreen);

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Sequence SetResolution(int width, int height, bool fullscreen);
  void OnApplicationPause(bool paused);
  void OnApplicationFocus(bool focused);
  static void PauseIfAllowed();

  static inline MasterManager* instance_ = nullptr;
  int focusCallback_ = 0;
  int pauseCallback_ = 0;
};

}  // namespace popfall
