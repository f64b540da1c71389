// The bubble grid manager: the lattice of cells, the registered grid bubbles, map loading and the pop and fall queues.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/core/ball_types.h"
#include "game/playfield/grid_geometry.h"

namespace engine {
class GameObject;
}

namespace popfall {

class Ball;
class Square;
struct FlightGrid;

// Not built yet (the next issues): the slide towards targetPos, the drop timer,
// the height check with kit stacking during play, the kill line and the
// special-bubble timers. Round start places the grid once.
class MeshManager : public engine::Component {
 public:
  using States = MeshManagerStates;

  float startTime = 3;  // start delay before aiming and the drop timer begin
  float startTimer = 0;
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
  // One more second of start delay after a pause or a purchase.
  void ResetTimer() { startTimer = startTime - 1; }
  // Builds the lattice once, fills it from the kits (or the forced kit), places
  // the grid so the bottom rows show, and sets the state Playing.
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

  // ---- Maps.
  // Rebuilds the bubbles from LevelData.map; rows above freshRows (rounded down to
  // even) get new bubbles, below it existing bubbles of the right colour move in.
  void LoadMap(int freshRows);
  // Moves the anchor up so that the bottom rows show, and counts the bubbles.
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

 private:
  void BuildRoundMap();
  void ReleaseEverything();
  void RegisterDump();
  std::vector<Ball*> OnScreenScan() const;

  std::vector<Square*> squares_;
  std::vector<Ball*> activeBalls_;
  std::vector<Ball*> executionList_;
  std::vector<Ball*> fallList_;
  Ball* throwingBall_ = nullptr;
};

}  // namespace popfall
