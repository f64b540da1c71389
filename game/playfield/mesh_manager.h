// The bubble grid manager: the lattice of cells, the registered grid bubbles, map loading and the pop and fall queues.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/core/ball_types.h"
#include "game/core/round_tuning.h"
#include "game/playfield/grid_geometry.h"

namespace engine {
class GameObject;
}

namespace popfall {

class Ball;
class Square;
struct FlightGrid;

class KillLine;
struct DifficultySet;

// Every frame the grid slides towards targetPos, and after the start delay the
// drop timer lowers it a row when it runs out (endless rounds), the height check
// keeps enough rows on screen and stacks kits above, and the special-bubble
// timers spread viruses and cycle glitch colours.
class MeshManager : public engine::Component {
 public:
  using States = MeshManagerStates;
  static constexpr float SLIDE_SPEED = 3;         // units per second: a row of 0.6 in 0.2 s
  static constexpr float SLIDE_IN_DISTANCE = 3;   // the round's grid slides in from this far above its place
  static constexpr int FAILING_ROWS = 11;         // rows on screen that start the proximity warning
  static constexpr int MAX_VIRUS_STAGE = 4;       // virus art stages

  float startTime = ROUND_DEFAULTS.startTime;  // start delay before aiming and the drop timer begin
  float startTimer = 0;
  float resumeCountdownInterval = 1;
  float dTime = 0;
  float infectionTimer = 0;
  float glitchTimer = 0;
  float minRowsLoaded = 15;
  // The shake before a drop, applied to the bubbles' art only, so aiming and
  // matching never see it: amplitude over drop progress, rising near the end.
  engine::Vec2 shakingDistance{0.1f, 0};
  float shakeSpeed = 10;
  float shakeStart = 0.8f;  // drop progress where the shake starts to rise
  // Drops faster than this (seconds between drops) show the panic warning.
  float panicSpeedThreshold = 6;
  std::vector<BallColors> glitchColorOrder{BallColors::Red,  BallColors::Yellow, BallColors::Green,
                                           BallColors::Blue, BallColors::Purple, BallColors::Pink};
  // What the drop-timer display reads.
  float dropProgress = 0;      // 0..1 (beyond 1 while the drop waits)
  float dropSecondsLeft = 0;
  bool dropTimerOnHold = false;
  bool panicWarning = false;
  bool failingState = false;
  engine::Vec2 shakeOffset{};
  engine::Vec2 targetPos{};
  bool isChallengeMode = false;
  float meshMoveScale = grid::ROW_PITCH;
  float updatedMeshSize = 0;
  int challengeModeBallCount = 0;
  bool initialized = false;
  float offsetStep = grid::OFFSET_STEP;
  int maxCols = grid::MAX_COLS;
  int maxRows = grid::MAX_ROWS;
  bool updateAloneBallsNextFrame = false;
  bool quedMapUpdate = false;
  float meshMovementTimer = 0;
  float matchBoostTime = 0.75f;
  float minRowsDisplayed = 5;
  float minRowsDisplayedChallange = 7;
  float meshSizePrevious = 0, meshSizeDifferance = 0;
  // The scene anchors; set when the scene is built (Init falls back to the round controller's).
  engine::GameObject* meshParent = nullptr;
  engine::GameObject* ballParent = nullptr;
  engine::GameObject* boxParent = nullptr;
  engine::GameObject* topBorder = nullptr;
  // The launcher box, set by the shooter: the landing-cell search stops below it.
  Square* catapultBox = nullptr;
  static constexpr float DEFAULT_CATAPULT_Y = -4.5f;

  void Awake() override;
  void Update() override;
  // The frame's pop and fall requests are carried out here, after every update.
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

  // ---- Round start and countdown.
  bool CanPlay() const { return startTimer >= startTime; }
  float ResumeCountdownInterval() const { return resumeCountdownInterval; }
  // One more second of start delay after a pause or a purchase.
  void ResetTimer() { startTimer = startTime - 1; }
  // Builds the lattice once, fills it from the kits (or the forced kit), places
  // the grid above its place so it slides in, and sets the state Playing.
  void OnPlayGame();
  void EnableChallengeMode() { isChallengeMode = true; }
  void DisableChallengeMode() { isChallengeMode = false; }

  // ---- The lattice.
  void Init();
  const std::vector<Square*>& Squares() const { return squares_; }
  // Both coordinates clamped into range; null before Init.
  Square* GetSquare(int row, int col) const;
  // Null for an index outside the lattice.
  Square* SquareAt(int index) const;
  std::vector<Square*> GetSquaresAround(const Square* square) const;
  // The cell and every cell within `layers` neighbour steps.
  std::vector<Square*> GetSquaresAround(Square* square, int layers) const;
  // The 11 cells of the first row at or below `row` whose column-0 cell lies below the visible top.
  std::vector<Square*> GetSquaresHorizontal(int row) const;
  std::vector<Square*> GetSquaresVertical(int col) const;
  // The nearest cell whose occupancy equals hasBall (a free one must touch a bubble), or null.
  Square* GetClosestSquares(engine::Vec2 position, bool hasBall) const;
  std::vector<Ball*> GetBallsFromSquares(const std::vector<Square*>& squares) const;
  engine::Vec2 CellWorldPosition(int index) const;
  // The grid as the pure flight step sees it: Idle bubbles occupy, everything else is free.
  FlightGrid BuildFlightGrid() const;

  // ---- Registered bubbles, in cell-index order (top rows first).
  const std::vector<Ball*>& ActiveBalls() const { return activeBalls_; }
  bool IsSubscribed(const Ball* ball) const;
  void SubscribeBall(Ball* ball);
  void UnsubscribeBall(Ball* ball);
  // A ready bubble from the pool; Random picks from the colour pool.
  Ball* CreateBall(engine::Vec2 position, BallColors colour, bool newBall, int stage);
  void SetThrownBall(Ball* ball) { throwingBall_ = ball; }
  Ball* GetThrowingBall() const { return throwingBall_; }
  bool CanShoot() const;
  int GetIdleBallCount() const;
  // No registered bubble is Idle.
  bool HasClearedLevel() const;
  float GetChallengeProgress() const;
  int GetChallengeTotalBallCount() const { return challengeModeBallCount; }

  // ---- Measurements.
  float GetMeshSize() const;
  int GetBubbleCount() const;
  float GetBottomOfMeshYPos() const { return GetBottomOfMeshYPos(GetBubbleCount()); }
  float GetBottomOfMeshYPos(int rows) const;
  int GetBubbleDisplayingCount() const;
  // Refreshes the cached grid height.
  void UpdateMapData() { updatedMeshSize = GetMeshSize(); }
  // Mesh anchor y minus its target y: positive while the grid still slides down.
  float TargetDifference() const;
  bool IsAtTarget() const;
  KillLine* GetKillLine() const { return killLine_; }

  // ---- Row advance.
  // The drop timer and the special-bubble timers for one frame of dt seconds.
  void UpdateMap(float dt);
  // The height check: stacks a kit when fewer than minRowsLoaded rows wait above
  // the screen, warns near the line, and sets the target so that enough rows show
  // (one more with moveDownOne). False when it refused: the round is ending, the
  // grid is moving or busy, or a drop was asked for while a shot flies.
  bool UpdateMapHeight(bool moveDownOne);
  void ForceMapUpdate() { quedMapUpdate = true; }
  // Stacks the next kit above the grid, keeping the bubbles on screen in place.
  void LoadInNextKit();
  void AdjustBallMeshHeight();
  const std::vector<BallColors>& GetGlitchColorOrder() const { return glitchColorOrder; }

  // ---- Special bubbles.
  // One virus step: last step's marked bubbles turn, then one new victim is marked.
  void InfectNextBall();
  // A virus popped: marks that no Idle virus touches any more are cleared.
  void UpdateInfectingBalls();
  // Every glitch bubble on screen shows the next colour of glitchColorOrder.
  void GlitchBalls();
  // A first-sight tutorial screen for a special bubble: asked once per scene,
  // and only while the HUD shows with no tutorial or popup over it. True when
  // the tutorial showed it (through the engine's FirstSightHook); the trace
  // notes every ask.
  bool AskFirstSight(std::string_view screen);
  // Set by the tutorial, one per engine: shows the named screen, true when it did.
  // Empty (no tutorial) answers "not shown".
  using FirstSightHook = std::function<bool(std::string_view screen)>;
  static FirstSightHook& FirstSightHookOf(engine::Engine& engine);

  // ---- Maps.
  // Rebuilds the bubbles from LevelData.map; rows above freshRows (rounded down to
  // even) get new bubbles, below it existing bubbles of the right colour move in.
  void LoadMap(int freshRows);
  // Moves the anchor up so that only the bottom rows show (never down: a level
  // shorter than that keeps its top row in the top band), and counts the bubbles.
  void InitMapHeight();

  // ---- Matching, popping and dropping.
  void ConnectNearBallsGlobal(bool update);
  // Forced, timed pops of every bubble, then a forced, instant pop of originBall.
  void DestroyBallsArray(const std::vector<Ball*>& balls, Ball* originBall);
  void DropBalls(const std::vector<Ball*>& balls);
  // The connectivity pass: bubbles on screen that lost their hold on the top row fall.
  void SeekAndDestroyAloneBall();
  bool IsBallAlive(const Ball* ball) const;
  void AddMatchTime() { meshMovementTimer -= matchBoostTime; }
  void FindBallStateChanges();
  void ApplyBallStateChanges();
  const std::vector<Ball*>& ExecutionList() const { return executionList_; }
  const std::vector<Ball*>& FallList() const { return fallList_; }
  // A new number for the visit marks a search leaves on the bubbles (match groups,
  // the connectivity pass): marks of earlier searches never equal it. Counted
  // per engine, which outlives every bubble (pooled ones keep their marks).
  unsigned NextSearchPass();

 private:
  void BuildRoundMap();
  void MakeKillLine();
  void MoveMesh();
  bool HeightCheckRefused(bool moveDownOne) const;
  bool ShotInFlight() const;
  void DropTimer(float dt, const DifficultySet& set);
  void ApplyShake(engine::Vec2 offset);
  Ball* CatapultBall() const;
  void ReleaseEverything();
  void RegisterDump();
  std::vector<Ball*> OnScreenScan() const;

  std::vector<Square*> squares_;
  std::vector<Ball*> activeBalls_;
  std::vector<Ball*> executionList_;
  std::vector<Ball*> fallList_;
  Ball* throwingBall_ = nullptr;
  KillLine* killLine_ = nullptr;
  std::set<std::string, std::less<>> firstSightAsked_;
};

}  // namespace popfall
