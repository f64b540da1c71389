// The shooter core: launcher boxes and their refill, the swap, the launch, ability charge, combo and the round start.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/core/ball_types.h"
#include "game/core/round_types.h"
#include "game/core/shooter.h"
#include "game/playfield/ball_flight.h"

namespace engine {
class GameObject;
}

namespace popfall {

class Ball;
class Square;
class MeshManager;
class AimManager;
class GatlingGunArt;

// A shot as the trace and the state dump report it. Every cell is in the
// numbering of the landing: the release comes before anything can move or
// renumber the grid, and the grid checks its height only once the shot is down.
struct ShotRecord {
  int num = 0;         // the aim line it flew along (0, or 1 and 2 for the bubbles of a multi-bubble shot)
  engine::Vec2 direction;
  int predicted = -1;  // line 0's target cell by the aim's own rule, as the last frame drew it
  int ghost = -1;      // the landing preview worked out again at the release
  int shown = -1;      // the ghost the last frame showed: the landing it promised
  LandingOutcome shownOutcome = LandingOutcome::None;
  bool complete = false;
  int landed = -2;     // -2 while flying, -1 when it entered no cell
  LandingOutcome outcome = LandingOutcome::None;
  int bounces = 0;     // wall bounces of the whole flight

  bool Flying() const { return landed == -2; }
  // Landed where and as its ghost showed.
  bool KeptItsPromise() const { return shown == landed && shownOutcome == outcome; }
};

// Where a pop's charge and points go on screen: the HUD sets these while it is
// shown (the charge then reaches the meter when its marker arrives); with no
// HUD a pop's charge counts at once and no points text shows.
struct PopFeedbackSinks {
  explicit PopFeedbackSinks(engine::Engine&) {}
  std::function<void(engine::Vec2 world, BallColors color)> carryCharge;
  std::function<void(engine::Vec2 world, std::int32_t points)> showPoints;
};

class Mainscript : public engine::Component, public Shooter {
 public:
  static constexpr float ballColliderRadius = grid::BUBBLE_RADIUS;

  float leftBorder = -3.25f, rightBorder = 3.25f;
  engine::GameObject* lowerBorder = nullptr;
  int lightningBallThreshold = 10;
  int maxCombo = 5, maxComboBonus = 7;
  // String-table keys of the feedback shown as the combo climbs.
  std::vector<std::string> bonusPopupMessages{"Feedback_Nice", "Feedback_Great", "Feedback_Amazing", "Feedback_Unstoppable"};
  std::vector<int> clearRateCounts{3, 5, 8, 12};
  float swapBallTime = 0.25f;
  float swapBallTimer = 0.25f;  // at swapBallTime: no swap running
  float swapBallProgress = 0;
  // While set (a swap or push-up animation runs) no launcher box refills and nothing is thrown.
  bool waitForAnim = false;
  engine::Vec2 primaryBallPos, secondaryBallPos;
  int bubblesPopped = 0;  // the ability charge
  int ballMatchCombo = 0;
  Ball* lauchingBall = nullptr;
  Ball* latestLaunchedBall = nullptr;
  PowerUpTypes lastUsedBallPower = PowerUpTypes::NONE;
  engine::Vec2 ballLandingPos;
  Square* boxCatapult = nullptr;
  Square* boxSecond = nullptr;
  // A fixed order of colours for the next box (challenge levels, tests); used up front to back.
  std::deque<BallColors> scriptedOrder;
  // The gatling gun's display, under the launcher box; hidden until the power is loaded.
  GatlingGunArt* gunObject = nullptr;

  // The swap curves over [0, 1]: x eases in and out, y arcs over the straight line.
  static float CurveBallSwapX(float p);
  static float CurveBallSwapY(float p);

  void Awake() override;
  // Lives under the gameplay root, so activating the root starts the round.
  void OnEnable() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // ---- Round.
  void ResetStats();
  // The launcher holds the gatling gun's bubble.
  bool CurrentBallIsGatling() const;
  // The round is over: the gun hides, the burst resets and its bullets go, so
  // nothing of it fires in a later round.
  void ForceEndGatling();
  void ShowBallPromt(bool on);
  void SetLowerBorderActive(bool active);

  // ---- The queue.
  bool IsBallLaunched() const;
  // The player's swap: refused while the launcher holds a power.
  void SwapBall();
  void Swap();
  void PushBallUp();
  void FinishedSwap();
  // Both box refills (Square.UpdateSquare), each only when it is empty.
  void UpdateSquares();
  void UpdateSwap(float dt);

  // ---- The launch. Fires the launcher's bubble along aim line 0; false when not allowed.
  bool ThrowBall(Ball* ball);
  float LaunchSpeed() const;

  // ---- Ability charge.
  // A bubble of the character's colour popped at `world`: its charge sets off
  // for the meter (or counts at once without a HUD to carry it).
  void ChargeFromPop(engine::Vec2 world, BallColors color);
  // One destroyed bubble of the character's colour reached the meter: the only
  // place the charge grows.
  void AddPoppedBubble();
  // A pop scored `points` at `world`.
  void ShowPoints(engine::Vec2 world, std::int32_t points);
  // The ability was fired: the meter empties and the all-time count grows.
  void UsePower();
  float GetBubblesPopped() const { return static_cast<float>(bubblesPopped); }
  // The meter as the HUD shows it (0..1), and whether the ability may be fired.
  float AbilityFill() const;
  bool AbilityCharged() const;
  // The ability control: with the meter full and the launcher's bubble waiting
  // unpowered in a round in play, spends the charge and gives that bubble the
  // current character's ability. False, with nothing changed, otherwise.
  bool FireAbility();
  bool CanFireAbility() const;
  // The tutorial's gift: the meter full, whatever was popped so far.
  void FillAbilityMeter();

  // ---- Combo.
  void AddToCombo();
  void EndCombo();
  int GetCombo() const { return ballMatchCombo > 1 ? ballMatchCombo : 1; }
  int GetComboCapped() const;
  // The feedback text last shown for the combo, empty for none.
  const std::string& LastComboText() const { return lastComboText_; }

  // ---- What matching and flight report.
  void PulseLightning(engine::Vec2 position);
  void PlayExplotion(engine::Vec2 position);
  void SetLastLanding(Ball* ball);
  // A shot's flight ended: in `cell` (-1 for none), how, after so many bounces.
  void OnShotStopped(Ball* ball, int cell, LandingOutcome outcome, int bounces);
  engine::Vec2 GetLastLandingPos() const { return ballLandingPos; }
  void AddFallenBall() override;
  void ResetClearRateTimer() { clearRateTimer_ = 0; }

  // ---- Gatling bullets: they use no turn and block nothing.
  // A bullet of fromBall's colour leaves along aim line 0; returns the cells
  // its preview says it will pop (what the highlight showed), empty for none.
  std::vector<int> FireGatlingBullet(const Ball& fromBall, int num);
  void OnBulletStopped(Ball* bullet, int hitCell);
  // The bullets flying, in the order they were fired (the order they step in).
  std::vector<FlightState> BulletStates() const;
  bool BulletsInFlight() const { return !bullets_.empty(); }

  const std::vector<ShotRecord>& Shots() const { return shots_; }
  // A bubble of the last throw other than `except` still flies: the round stays
  // blocked until the last of them is down.
  bool ShotsInFlight(const Ball* except = nullptr) const;

  // ---- What the grid asks (Shooter).
  float LeftBorder() const override { return leftBorder; }
  float RightBorder() const override { return rightBorder; }
  bool ShotOut() const override;

 private:
  struct FlyingShot {
    Ball* ball;
    size_t record;  // its entry in shots_
    int seenBounces;
  };
  ShotRecord RecordShot(const AimManager& aim, int line, int ghost) const;
  Ball* MakeClone(const Ball& main, int num);
  BallColors CloneColor() const;
  void Launch(Ball& ball, engine::Vec2 direction, std::optional<engine::Vec2> nearMissTarget, bool mainBall);
  void Track(Ball* ball, const ShotRecord& record, int line);
  void MakeWalls();
  void FitCamera();
  Square* MakeBox(const char* name, engine::Vec2 position, float scale, SquareType type);
  void RefillSecond();
  void RefillCatapult();
  BallColors NextColor();
  void MoveSwapping(Ball* ball, Square* from, Square* to, float p, engine::GameObject* follower);
  void WatchBounces();
  void EmitShot(const ShotRecord& shot);
  // {"ev":"ability"}: the meter changed.
  void EmitAbilityCharge();

  std::string lastComboText_;
  float clearRateTimer_ = 0;
  std::vector<FlyingShot> inFlight_;  // the bubbles of the last throw, until each reports its landing
  std::vector<Ball*> bullets_;        // gatling bullets in flight, oldest first
  std::vector<ShotRecord> shots_;
  engine::GameObject* primaryBallLineTrans_ = nullptr;
  engine::GameObject* secondaryBallLineTrans_ = nullptr;
};

}  // namespace popfall
