// One bubble, wherever it is: launcher box, flight, grid cell or falling away.
// Declared beside the grid, which holds, queues and drops bubbles; what a bubble
// does to the shooter, the powers and the score is in game/shooting/ (ball.cpp,
// matching_ball.cpp, special_ball.cpp), which the grid never includes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/core/ball_types.h"
#include "game/core/round_types.h"
#include "game/powers/ball_pow.h"
#include "game/playfield/grid_geometry.h"

namespace engine {
class Engine;
class GameObject;
class CircleCollider2D;
}  // namespace engine

namespace popfall {

class Square;
class MeshManager;
struct FlightState;
struct FlightStepResult;

// Art: each colour's art object is taken from the object pool under
// ART_OBJECT_PREFIX + colour name (a maker registered there builds it); with no
// maker, the bubble draws the sprite ART_TEXTURE_PREFIX + colour name
// ("UI/Bubbles/Textures/Bubble_Red"), which the presentation's sprite factory serves.
//
// Flight: the shooter starts a shot with StartBall; every fixed step the bubble
// advances through the pure flight step (game/playfield/ball_flight.h) and, when
// that step reports a stop, snaps into the cell it chose and hands over to matching.
class Ball : public engine::Component {
 public:
  static constexpr std::string_view ART_OBJECT_PREFIX = "UI/Bubbles/GameObjects/Bubble_GameObject_";
  static constexpr std::string_view ART_TEXTURE_PREFIX = "UI/Bubbles/Textures/Bubble_";
  static constexpr float colorCheckDistSqr = 0.49f;  // squared match distance between neighbours
  static constexpr float RADIUS = grid::BUBBLE_RADIUS;
  static constexpr float ART_SIZE = 0.68f;            // drawn a touch larger than 2r so rows close up
  static constexpr float GRAVITY = -9.81f;            // falling bubbles, world units per s²

  BallColors prevBubbleColor = BallColors::NONE;
  BallColors bubbleColor = BallColors::NONE;
  BallStates state = BallStates::Idle;
  Square* square = nullptr;  // the cell or box it sits in (mySquare)
  // The power the bubble carries (none for a plain one): see SetPowerUp and AttachPower.
  std::unique_ptr<BallPow> myPower;
  bool executedPowerUp = false;
  BallColors aimedColor = BallColors::NONE;  // what aim line 0 ended on at the release (the rainbow's target)
  std::vector<Ball*> nearBalls;  // neighbours as of the last rebuild: readers check their state
  int num = 0;                   // clone number in a multi-bubble shot; 0 for the main shot
  bool newBall = false;          // a shot that has not landed yet
  bool inCatapult = false;
  bool launched = false;
  // Where a shot's centre turns at the walls; the same walls as the aim preview's.
  float leftBorder = -grid::BORDER_X, rightBorder = grid::BORDER_X;
  int stage = 0;  // virus art variant
  // Marked as the virus's next victim; the mark's art is a child of the bubble.
  bool infectedNext = false;
  engine::GameObject* infectedHighlight = nullptr;
  // A glitch bubble's place in the grid's glitchColorOrder and the colour it
  // shows. Kept on the bubble, not read back from its art: a bubble may have none.
  int glitchColorIndex = -1;
  BallColors glitchShownColor = BallColors::NONE;
  int wallCollisionsCount = 0;
  engine::Vec2 lastPos{};
  engine::Vec2 velocity{};  // shot or fall, world units per second
  float popWait = 0.08f, popTime = 0.15f, flashWait = 0.02f, flashTime = 0.04f;
  // How the queued pop was asked for.
  bool destroyAnyway = false;
  bool instantDestroy = false;
  bool isKillLine = false;
  bool matchSoundToPlayer = false;
  bool poppedFromKillLine = false;
  std::string previousArtString;
  engine::GameObject* ballArt = nullptr;
  // The aim line's predicted landing position: a shot skimming a bubble far from it is a near miss.
  std::optional<engine::Vec2> aimTarget;
  // A shot of the shooter's current throw: the shooter steps its flight (in line order), not the bubble itself.
  bool steppedByShooter = false;
  // Kept by MeshManager: the bubble is in its activeBalls list.
  bool registeredWithGrid = false;

  // What all the bubbles of one engine share.
  struct Shared {
    // Latest end (game clock) of any running pop animation; the row advance waits for it.
    double pfxFinishTime = 0;
  };
  static Shared& SharedOf(engine::Engine& engine);
  static bool PlayingBubblePFX(engine::Engine& engine, double now) { return now < SharedOf(engine).pfxFinishTime; }

  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // --- Screen bands, corrected by the grid's pending slide; false for a pooled (inactive) bubble.
  bool IsOnScreen() const;
  bool IsColliderable() const;
  bool IsUnderTopRow() const;

  // --- States.
  bool IsLaunched() const { return launched; }
  bool IsIdle() const { return state == BallStates::Idle; }
  bool IsFalling() const { return state == BallStates::Falling; }
  bool IsDestroyed() const { return state == BallStates::Destroying; }
  bool IsQueFalling() const { return state == BallStates::FallAtEndOfFrame; }
  bool IsQueDestroyed() const { return state == BallStates::DestroyAtEndOfFrame; }
  // Destroying and Falling also clear the bubble's cell in the level map.
  void SetState(BallStates value);

  // --- Colour and kind.
  BallColors BubbleColor() const { return bubbleColor; }
  // Stores the previous colour, reloads the art and, in a cell, writes the map (not for Random).
  void SetBubbleColor(BallColors color);
  // The colour shown: a glitch bubble's current cycle colour, the stored colour otherwise.
  BallColors GetBubbleColor() const {
    return bubbleColor == BallColors::Glitch && glitchShownColor != BallColors::NONE ? glitchShownColor : bubbleColor;
  }
  bool IsGlitch() const { return bubbleColor == BallColors::Glitch; }
  bool IsBreakable() const { return bubbleColor == BallColors::Infected || bubbleColor == BallColors::WhiteHole; }
  bool IsWhiteHole() const { return bubbleColor == BallColors::WhiteHole; }
  bool IsNull() const { return bubbleColor == BallColors::Null; }
  bool IsVirus() const { return bubbleColor == BallColors::Infected; }
  // A power other than BlackHole and LineExtender: matches anything, two suffice.
  bool HasMatchAnyPower() const;
  PowerUpTypes PowerType() const { return GetPowerUpType(myPower.get()); }
  // Gives the bubble a power and the power's art: a power-up's own (types
  // 1-4), or for any ability the current character's, whatever ability was
  // asked for. A gatling bubble in a box hides (the gun shows in its place).
  void SetPowerUp(PowerUpTypes type);
  // Puts exactly the power of `type` on the bubble (NONE takes it off), art
  // unchanged: the clones and bullets of a shot carry the shot's own power.
  void AttachPower(PowerUpTypes type);

  // --- Special bubbles.
  // Puts the virus mark on (a highlight from the pool) or takes it off.
  void SetInfectedNext(bool marked);
  // A glitch bubble shows the next colour of the order; SetRandomGlitchColor picks any.
  void GlitchBall();
  void SetRandomGlitchColor();
  // An existing virus grows one art stage, up to MeshManager::MAX_VIRUS_STAGE.
  void AdvanceVirusStage();
  // After a landing: neighbouring viruses and white holes pop at once, and so
  // does the shot when no other live bubble holds it.
  void CheckNearBreakable();
  // The first-sight tutorial screen for a special bubble in view; true when one
  // was shown (aiming is then locked until the tutorial lets go).
  bool ActivateFUTEPopup();

  // --- Pooling and art.
  // Back to a clean grid state: no cell, no power, no motion, Idle, layer and tag "Ball".
  void ResetBall();
  // Idle; a shot (newBall) steps every fixed step on the shot layer, a grid bubble does not.
  void SetupBall(bool isNewBall);
  void SetBallArt(const std::string& path);
  // Returns the current art to the pool stack it came from.
  void UnloadOldArt();
  // Art only on screen, collider only in the collision band.
  void UpdateArtAndCollider();
  static std::string ArtPathFor(BallColors color, int stage);
  // Draw order of the art within its layer (a "CreatorBall" draws in front).
  void SetDrawOrder(int order);
  engine::Color ArtTint() const;

  // --- Flight (the shooter launches; the step itself is the pure flight function).
  // Starts a flight along `direction` at `speed` units per second; a main shot
  // blocks the game state and, in challenge rounds, uses a turn.
  void StartBall(engine::Vec2 direction, float speed, bool mainBall,
                 std::optional<engine::Vec2> target = std::nullopt);
  // Ends a flight: with pulltoMesh it snaps into `cell` (or the nearest free cell
  // touching the grid when cell < 0); without, it pops at once. Returns the
  // cell it entered, -1 for none.
  int StopBall(bool pulltoMesh, int cell = -1);
  // One fixed step of a flight (while it is launched, resting nowhere and the round is on).
  void StepInFlight(float dt);
  // Where the flight stands, as the pure step and the previews take it.
  FlightState CurrentFlightState() const;
  int PullToMesh(int cell);
  // A forced, instant pop now; a bubble the pop refuses goes straight back to the pool.
  void PopNow();
  void ReturnToPool();
  void ReportSecondReturn() const;

  // --- Matching, popping and falling.
  void ConnectNearBalls();
  // After snapping: a power that has not acted yet acts; otherwise look for a match.
  void ExecuteBallLanding();
  void DestroyMatchColors();
  // Requests a pop at the end of the frame; the grid carries it out.
  void DestroyBall(bool _destroyAnyway, bool instant, bool _isKillLine);
  void ChargeTheAbility() const;
  void ExecuteBall();
  void StartFall();
  void InstigateFall();
  void AddPoints();

 private:
  void StepFlightOnce(float dt);
  // A gatling bullet's end: the bubble it hit pops (and what it held falls), then the bullet goes.
  void EndBullet(MeshManager& mesh, const FlightStepResult& step);
  void CutThrough(MeshManager& mesh, const std::vector<int>& cells);
  void StepFall(float dt);
  void BoundaryTest();
  engine::Sequence TimedPop();
  void TransitionToPopEffect();
  void SetArtScale(float scale);
  void SetArtTint(engine::Color color);
  void EnsureCollider();
  void ShowGlitchColor(BallColors shown, int index);
  static std::string_view FirstSightScreen(BallColors color);

  engine::CircleCollider2D* collider_ = nullptr;
  bool stepping_ = false;  // the per-step behaviour (shots and falls)
  bool hasLastPos_ = false;
  // Scratch marks of the connectivity pass (MeshManager), compared with its pass number.
  friend class MeshManager;
  unsigned visitMark_ = 0, supportMark_ = 0, aliveMark_ = 0;
  unsigned groupMark_ = 0;  // the match test's pass number
  std::string artKey_;     // the pool stack the current art came from
  bool inPool_ = false;    // returned to the pool and not handed out since
  int points_ = 0;         // what this pop scored, for its points text
};

}  // namespace popfall
