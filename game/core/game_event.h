// The game-event hub: the GameState machine, the end-of-round sequence and the second chance.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/seq/sequence.h"
#include "game/core/round_tuning.h"
#include "game/core/round_types.h"

namespace popfall {

class GameEvent : public engine::Component {
 public:
  float gameoverPreWait = ROUND_DEFAULTS.gameoverPreWait;
  float gameoverBubbleInterval = ROUND_DEFAULTS.gameoverBubbleInterval;
  float gameoverPostWait = ROUND_DEFAULTS.gameoverPostWait;
  float eorBlackFadeDuration = ROUND_DEFAULTS.eorBlackFadeDuration;
  // The end sequence has run (or a continue was granted) while the hub is enabled.
  bool hasDiedOnce = false;

  using StatusObserver = std::function<void(GameState)>;
  // Called with the new state after each change; replaced as a whole on change.
  static void AddStatusObserver(StatusObserver observer);
  static void ResetForTests();

  static GameEvent* Instance() { return instance_; }
  static bool IsEOR();

  GameState GameStatus() const { return gameStatus_; }
  // The hub's state, or `withoutHub` in a scene that has none.
  static GameState CurrentState(GameState withoutHub = GameState::Loading) {
    return instance_ ? instance_->gameStatus_ : withoutHub;
  }
  // The state machine's only door.
  void SetGameStatus(GameState value);

  // A resting bubble reached the kill line.
  void KillLineLoss();
  // The player quits from the pause screen: never a second chance.
  void ForceQuit();
  // A new round begins: its first loss may be a second chance again. The hub
  // lives for the whole session, so its OnEnable alone would grant one only
  // in the session's first round.
  void OnRoundStart() { hasDiedOnce = false; }

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  // The end sequence is running.
  bool EndSequenceRunning() const;

 private:
  void InitEOR(bool isChallengeMode);
  engine::Sequence EndSequence(bool isChallengeMode, bool hasLost);
  engine::Sequence ClearScreen();
  void Step(const char* name);

  static inline GameEvent* instance_ = nullptr;
  static inline std::vector<StatusObserver> onStatus_;
  GameState gameStatus_ = GameState::Loading;
  engine::SequenceId endSequence_;
};

}  // namespace popfall
