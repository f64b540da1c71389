// Grid manager: the lattice, cell queries, the registered-bubble list, bubble creation and measurements.
#include "game/playfield/mesh_manager.h"

#include "engine/core/int_math.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "game/core/game_controller.h"
#include "game/core/master_manager.h"
#include "game/core/static_strings.h"
#include "game/playfield/kill_line.h"
#include "game/playfield/level_data.h"
#include "game/playfield/object_pool_manager.h"
#include "game/playfield/row_advance_art.h"
#include "game/playfield/square.h"
#include "game/playfield/ball.h"
#include "game/playfield/grid_snapshot.h"

namespace popfall {
namespace {

// A bubble without a lattice cell gets the largest key and so sorts behind those that have one.
int ListKey(const Ball* ball) { return ball->square && ball->square->IsMesh() ? ball->square->Index() : INT_MAX; }

}  // namespace

void MeshManager::Awake() { RegisterDump(); }

void MeshManager::OnDisable() { ReleaseEverything(); }

void MeshManager::OnDestroy() {
  engine().stateDump().Remove("map");
  engine().stateDump().Remove("activeBalls");
}

// Bubbles are destroyed outright here (leaving the gameplay screen), so first
// every cell, box, queue and the thrown-bubble reference lets go of them.
void MeshManager::ReleaseEverything() {
  if (gameObject().destroyRequested()) {
    // The scene is going: cells and bubbles may already be gone, so touch none of them.
    squares_.clear();
    activeBalls_.clear();
    executionList_.clear();
    fallList_.clear();
    throwingBall_ = nullptr;
    catapultBox = nullptr;
    killLine_ = nullptr;
    // The lattice list is empty now, so a later Init must build it again. The branch below keeps
    // the cells and leaves this flag alone.
    initialized = false;
    return;
  }
  for (Square* square : squares_) square->currentBall = nullptr;
  // A copy, because the list itself is emptied before the bubbles are destroyed.
  std::vector<Ball*> doomed = activeBalls_;
  if (catapultBox) {
    // Bubbles waiting in the launcher's two boxes are collected here as well. The second box may
    // be missing, hence the null checks.
    for (Square* box : {catapultBox, catapultBox->boxSecond ? catapultBox->boxSecond->GetComponent<Square>() : nullptr}) {
      if (box && box->currentBall) doomed.push_back(box->currentBall);
      if (box) box->currentBall = nullptr;
    }
  }
  activeBalls_.clear();
  executionList_.clear();
  fallList_.clear();
  throwingBall_ = nullptr;
  for (Ball* ball : doomed) {
    // The lists are already empty, so the cell link and the registered flag are reset by hand
    // instead of through UnsubscribeBall.
    ball->square = nullptr;
    ball->registeredWithGrid = false;
    world().Destroy(&ball->gameObject());
  }
}

// ---- Lattice.

void MeshManager::Init() {
  if (initialized) return;
  maxCols = grid::MAX_COLS;
  maxRows = grid::MAX_ROWS;
  // An anchor already set wins, then the round controller's, and only then is a new object made.
  // The mesh anchor must be settled first, as the other three are created under it.
  if (GameController* controller = MasterManager::GameController()) {
    if (!meshParent) meshParent = controller->MeshsParent();
    if (!ballParent) ballParent = controller->BallParent();
    if (!boxParent) boxParent = controller->BoxParent();
    if (!topBorder) topBorder = controller->TopBorder();
  }
  if (!meshParent) meshParent = world().CreateObject("MeshsParent");
  if (!ballParent) ballParent = world().CreateObject("BallParent", meshParent);
  if (!boxParent) boxParent = world().CreateObject("BoxParent", meshParent);
  if (!topBorder) topBorder = world().CreateObject("TopBorder", meshParent);
  // Cells are placed by local position under boxParent, so the top border's world height is first
  // turned into that space.
  const float topY = boxParent->transform().InverseTransformPoint(topBorder->transform().Position()).y;
  squares_.reserve(grid::CELL_COUNT);
  // Cells are appended row by row, left to right. Look-ups through grid::Index depend on this
  // order.
  for (int row = 0; row < grid::LATTICE_ROWS; ++row) {
    for (int col = 0; col < grid::MAX_COLS; ++col) {
      engine::GameObject* cell = world().CreateObject("Square", boxParent);
      cell->tag = std::string(StaticStrings::Tags::Mesh);
      cell->transform().localPosition = grid::CellLocalPosition(row, col, topY);
      Square* square = cell->AddComponent<Square>();
      square->squareType = SquareType::Mesh;
      square->row = row;
      square->col = col;
      square->offset = row % 2 == 1 ? offsetStep : 0.0f;
      squares_.push_back(square);
    }
  }
  MakeKillLine();
  initialized = true;
}

// Under the gameplay root when there is one, so the line exists exactly while a round is on.
void MeshManager::MakeKillLine() {
  if (killLine_) return;
  GameController* controller = MasterManager::GameController();
  engine::GameObject* root = controller ? controller->gameplayMaster : nullptr;
  engine::GameObject* object = world().CreateObject("KillLine", root);
  killLine_ = object->AddComponent<KillLine>();
  object->AddComponent<RowAdvanceArt>();
}

Square* MeshManager::GetSquare(int row, int col) const {
  if (squares_.empty()) return nullptr;
  // Out-of-range coordinates give the nearest edge cell: with 70 rows, row 75 reads row 69, so the
  // lattice's spare row is not reached this way. Use SquareAt where a miss must be null.
  row = std::clamp(row, 0, maxRows - 1);
  col = std::clamp(col, 0, maxCols - 1);
  return squares_[grid::Index(row, col)];
}

Square* MeshManager::SquareAt(int index) const {
  return index >= 0 && index < static_cast<int>(squares_.size()) ? squares_[index] : nullptr;
}

std::vector<Square*> MeshManager::GetSquaresAround(const Square* square) const {
  std::vector<Square*> out;
  if (!square || squares_.empty()) return out;
  for (int index : grid::NeighbourCells(square->row, square->col)) out.push_back(squares_[index]);
  return out;
}

std::vector<Square*> MeshManager::GetSquaresAround(Square* square, int layers) const {
  std::vector<Square*> out;
  if (!square || squares_.empty()) return out;
  for (int index : grid::CellsWithinRings(square->Index(), layers)) out.push_back(squares_[index]);
  return out;
}

std::vector<Square*> MeshManager::GetSquaresHorizontal(int row) const {
  std::vector<Square*> out;
  if (squares_.empty()) return out;
  // The column-0 cell stands for its whole row. The search may reach the spare row, and the result
  // is empty when no row from `row` down lies below the visible top.
  for (int r = std::max(row, 0); r < grid::LATTICE_ROWS; ++r) {
    if (squares_[grid::Index(r, 0)]->transform().Position().y >= grid::ON_SCREEN_Y) continue;
    for (int c = 0; c < grid::MAX_COLS; ++c) out.push_back(squares_[grid::Index(r, c)]);
    break;
  }
  return out;
}

std::vector<Square*> MeshManager::GetSquaresVertical(int col) const {
  std::vector<Square*> out;
  if (squares_.empty() || col < 0 || col >= grid::MAX_COLS) return out;
  for (int r = 0; r < grid::MAX_ROWS; ++r) out.push_back(squares_[grid::Index(r, col)]);
  return out;
}

engine::Vec2 MeshManager::CellWorldPosition(int index) const {
  Square* square = SquareAt(index);
  return square ? square->transform().Position() : engine::Vec2{};
}

Square* MeshManager::GetClosestSquares(engine::Vec2 position, bool hasBall) const {
  if (squares_.empty()) return nullptr;
  // The snapshot is built anew on each call, at the cost of a pass over the registered bubbles, so
  // the answer fits the grid as it stands now.
  return SquareAt(ClosestCell(BuildFlightGrid(), position, hasBall));
}

std::vector<Ball*> MeshManager::GetBallsFromSquares(const std::vector<Square*>& squares) const {
  std::vector<Ball*> out;
  for (Square* square : squares)
    if (square && square->currentBall && square->currentBall->IsOnScreen()) out.push_back(square->currentBall);
  return out;
}

FlightGrid MeshManager::BuildFlightGrid() const {
  FlightGrid flight;
  flight.cell0 = CellWorldPosition(0);
  flight.targetDifference = TargetDifference();
  flight.catapultY = catapultBox ? catapultBox->transform().Position().y : DEFAULT_CATAPULT_Y;
  // Popping or falling bubbles, those still marked newBall and those outside the lattice leave
  // their cell free in the snapshot.
  for (Ball* ball : activeBalls_)
    if (ball->square && ball->square->IsMesh() && ball->IsIdle() && !ball->newBall)
      flight.occupied[ball->square->Index()] = 1;
  return flight;
}

// ---- Registered bubbles.

bool MeshManager::IsSubscribed(const Ball* ball) const { return ball && ball->registeredWithGrid; }

// Kept in cell-index order, so the list always runs from the top rows to the
// bottom ones and every on-screen scan from the end stops at the right place,
// even after a bubble lands high up in a risen grid.
void MeshManager::SubscribeBall(Ball* ball) {
  if (!ball || ball->registeredWithGrid) return;
  const int key = ListKey(ball);
  // The walk goes backwards from the end, so a bubble landing near the bottom passes few others.
  // With keys 3, 7, 12 a new 9 steps over 12 and stops after 7. The key is read only on insertion,
  // so the bubble's cell must be set before this call.
  auto at = activeBalls_.end();
  while (at != activeBalls_.begin() && ListKey(*(at - 1)) > key) --at;
  activeBalls_.insert(at, ball);
  ball->registeredWithGrid = true;
}

void MeshManager::UnsubscribeBall(Ball* ball) {
  if (!ball) return;
  if (ball->registeredWithGrid) std::erase(activeBalls_, ball);
  ball->registeredWithGrid = false;
  // The queues and the thrown-bubble reference are cleared even for a bubble that was not
  // registered, so none of them keeps a pointer to one that has left.
  std::erase(executionList_, ball);
  std::erase(fallList_, ball);
  if (throwingBall_ == ball) throwingBall_ = nullptr;
}

Ball* MeshManager::CreateBall(engine::Vec2 position, BallColors colour, bool newBall, int stage) {
  if (colour == BallColors::Random) {
    engine::Random& random = engine().random();
    const std::vector<BallColors>& colours = LevelData::Of(engine()).colorsDict;
    // An empty pool falls back to an even draw from the plain colours 1 to 6. Otherwise repeated
    // entries weigh the draw: a pool of Red, Red, Blue gives Red two times in three.
    colour = colours.empty() ? static_cast<BallColors>(random.Range(1, 7))
                             : colours[random.Range(0, static_cast<int>(colours.size()))];
  }
  ObjectPoolManager* pool = MasterManager::ObjectPoolManager();
  Ball* ball = nullptr;
  if (pool) {
    ball = pool->CreateBall();
  } else {
    engine::GameObject* object = world().CreateObject("ball");
    // The object stays inactive until it has its parent and position, which are set below for both
    // paths.
    object->SetActive(false);
    ball = object->AddComponent<Ball>();
  }
  // The reset comes before stage, parent, position and colour are set, so it cannot undo any of
  // them.
  ball->ResetBall();
  ball->stage = stage;
  engine::GameObject& object = ball->gameObject();
  object.SetParent(ballParent, false);
  object.transform().SetPosition(position);
  object.SetActive(true);
  ball->SetBubbleColor(colour);
  ball->SetupBall(newBall);
  return ball;
}

bool MeshManager::CanShoot() const { return !throwingBall_ || !throwingBall_->launched; }

int MeshManager::GetIdleBallCount() const {
  return static_cast<int>(std::count_if(activeBalls_.begin(), activeBalls_.end(), [](const Ball* b) { return b->IsIdle(); }));
}

bool MeshManager::HasClearedLevel() const {
  // An empty list also counts as cleared, and bubbles still popping or falling do not hold it
  // back.
  return std::none_of(activeBalls_.begin(), activeBalls_.end(), [](const Ball* b) { return b->IsIdle(); });
}

// A round that began with no bubbles reads as no progress instead of dividing by 0.
float MeshManager::GetChallengeProgress() const {
  if (challengeModeBallCount <= 0) return 0;
  // This is the share of bubbles still registered, so it falls as the round goes on: 10 left of 40
  // gives 0.25. The clamp caps it at 1 if more are registered than were counted at the start.
  return engine::Clamp01(static_cast<float>(activeBalls_.size()) / static_cast<float>(challengeModeBallCount));
}

// ---- Measurements.

float MeshManager::GetMeshSize() const {
  std::vector<float> heights;
  const int count = static_cast<int>(activeBalls_.size());
  for (int i = 0; i < count; ++i) {
    // The list runs from the top rows down, so the extremes are sought at its ends: with 50
    // bubbles, entries 0 to 5 and 30 to 49. Up to 26 bubbles, none is skipped.
    if (i >= 6 && i < count - 20) continue;
    const Ball* ball = activeBalls_[i];
    if (ball->square && ball->IsIdle()) heights.push_back(ball->transform().Position().y);
  }
  // With fewer than two heights there is no span to measure, so a grid of one bubble and an empty
  // one both give 0.
  if (heights.size() < 2) return 0;
  const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
  return *high - *low;
}

// The height runs between bubble centres, one pitch less than the rows, hence the + 1: 5.4 at a
// pitch of 0.6 is 10 rows. An empty grid therefore reads as 1. The height is the cached one, so
// call UpdateMapData first when bubbles have changed.
int MeshManager::GetBubbleCount() const { return engine::ClampToInt(std::nearbyint(updatedMeshSize / meshMoveScale + 1)); }

float MeshManager::GetBottomOfMeshYPos(int rows) const {
  // Rows are counted down from the anchor: at y = 3 with a pitch of 0.6, ten rows end at -3.
  const float anchorY = meshParent ? meshParent->transform().Position().y : 0.0f;
  return anchorY - meshMoveScale * rows;
}

int MeshManager::GetBubbleDisplayingCount() const {
  // Whole pitches between the visible top and the grid's bottom: a bottom 3 units below the top
  // shows 5 rows at a pitch of 0.6. The result is negative while the grid's bottom is well above
  // the screen, so callers must allow for that.
  return engine::ClampToInt(std::nearbyint((grid::ON_SCREEN_Y - GetBottomOfMeshYPos()) / meshMoveScale));
}

float MeshManager::TargetDifference() const {
  return meshParent ? meshParent->transform().Position().y - targetPos.y : 0.0f;
}

// The tolerance absorbs float error. MoveMesh stops sliding and the height check stops refusing on
// this same test, so the two agree on when the grid has arrived.
bool MeshManager::IsAtTarget() const { return std::fabs(TargetDifference()) < 0.01f; }

}  // namespace popfall
