// The round controller: loading, beginning and ending rounds, shot reactions, pause and time scale.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/seq/sequence.h"
#include "game/core/character_types.h"
#include "game/core/round_tuning.h"
#include "game/core/ui_types.h"

namespace engine {
class GameObject;
}

namespace popfall {

class GameController : public engine::Component {
 public:
  static constexpr float SLOW_MO_SCALE = 0.1f;

  // Everything that exists only during a round; active exactly while one is on.
  engine::GameObject* gameplayMaster = nullptr;
  float beginGameAnimDuration = ROUND_DEFAULTS.beginGameAnimDuration;
  engine::GameObject* meshsParent = nullptr;
  engine::GameObject* ballParent = nullptr;
  engine::GameObject* boxParent = nullptr;
  engine::GameObject* topBorder = nullptr;
  std::int32_t ballExplostionsLoaded = ROUND_DEFAULTS.ballExplostionsLoaded;
  // Loading steps this many items (a kit parsed, a pop effect made or put back) before it waits a frame.
  std::int32_t loadingItemsPerFrame = ROUND_DEFAULTS.loadingItemsPerFrame;
  bool isPaused = false;
  bool slowMoWasPlayed = false;
  bool hasWonChallengeMode = false;
  bool reachedNewHighScore = false;
  // Counts round starts, so screens that come back mid-round know it is the same round.
  int roundNumber = 0;
  // The CharacterVO last played by the shot reactions, -1 when the last one stayed silent.
  int lastPlayedSound = 0;

  // Where the loading bar stands, 0..1.
  float loadingProgress = 0;
  bool loadingDone = false;
  // Stand-ins for screens not built yet: the loading screen moving on, and the
  // end-of-round screen starting (UIEOR.BeginEOR). The round loop sets them.
  std::function<void()> onLoadingFinished;
  std::function<void()> onBeginEOR;
  // Stand-in for the menus: what follows the end-of-round screens (the round loop starts the next round).
  std::function<void()> onEORFinished;

  static bool IsPaused();
  static bool PlayingGame();
  // The grid is in challenge mode.
  static bool ChallengeMode();
  engine::GameObject* MeshsParent() const { return meshsParent; }
  engine::GameObject* BallParent() const { return ballParent; }
  engine::GameObject* BoxParent() const { return boxParent; }
  engine::GameObject* TopBorder() const { return topBorder; }
  engine::Vec2 GetMeshsPos() const;
  void SetMeshsPos(engine::Vec2 position);

  void Start() override;

  void LoadGame();
  void OnEnterGame();
  void BeginGame();
  void ActiveGame(bool isOn);
  void OnStartGame();

  void OnIdle();
  void OnGoodMove();
  void OnBadMove();
  void OnAbilityMove();
  void SetFailingState(bool isCloseToDying);

  void SetSlowMo(bool toggle, bool forced);
  bool WasSlowMoPlayed() const { return slowMoWasPlayed; }
  void ResetTimeScale();
  void PauseTime();

  void OnPause();
  void OnBuyPowerup();
  void OnResume();

  void SetChallengeWinState();
  bool GetChallengeWinState() const { return hasWonChallengeMode; }
  bool GetReachedNewHighscore() const { return reachedNewHighScore; }
  void OnChallengeFinish();
  // The high score when beaten and the statistics' bests of the round on now.
  void StoreRoundBests();
  void GerericEOR();
  void OnGameOver() { GerericEOR(); }
  void OnGameOverRewardClaimed();
  void StartEOR();
  void EndEOR();

  void OnQuit(bool challengeMode);
  // The application is closing: a round in progress keeps its bests, then
  // whatever is pending reaches the disk.
  void OnApplicationQuit();
  void OnResetGame();

  // "Endless", or the current challenge's id in challenge mode.
  static std::string GameType();

 private:
  // "Game type" and "Character used", the values every round event carries.
  nlohmann::json RoundAnalytics() const;
  engine::Sequence LoadingSequence();
  engine::Sequence BeginSequence();
  // A begin sequence is running: until the round is on, a second start is refused.
  bool beginning_ = false;
  void SetLoadingBar(float progress);
  void SetTimeScale(float scale);
  void PlaySound(const char* name);
  void StopSound(const char* name);
  void PlayVO(CharacterVO line);
  void PlayAnim(Anims anim);
  void ShowPanel(PanelID id);
  void HidePanel(PanelID id);

  engine::SequenceId loading_;
};

}  // namespace popfall
