// Grid manager: round start, turning the level map into bubbles, placing the grid, and the state dump.
#include "game/playfield/mesh_manager.h"

#include <algorithm>
#include <deque>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "game/core/game_event.h"
#include "game/core/master_manager.h"
#include "game/playfield/kit_manager.h"
#include "game/playfield/level_data.h"
#include "game/playfield/square.h"
#include "game/progression/character_manager.h"
#include "game/playfield/ball.h"

namespace popfall {

void MeshManager::OnPlayGame() {
  Init();
  meshMovementTimer = infectionTimer = glitchTimer = 0;
  quedMapUpdate = false;
  failingState = panicWarning = dropTimerOnHold = false;
  dropProgress = 0;
  shakeOffset = {};
  if (GameEvent* hub = GameEvent::Instance()) hub->SetGameStatus(GameState::Playing);
  if (CharacterManager* characters = MasterManager::CharacterManager()) characters->PlayVO(CharacterVO::Equip);
  startTimer = 0;
  targetPos = {0, grid::ON_SCREEN_Y};
  meshParent->transform().SetPosition(targetPos);
  BuildRoundMap();
  LoadMap(99999);
  InitMapHeight();
  // The drop timer reads full until it first counts: a tutorial screen may hold it from the start.
  KitManager* kits = MasterManager::KitManager();
  dropSecondsLeft = (kits ? kits->GetCurrentDifficultySet() : KitManager::FALLBACK_SET).movement;
  // The grid slides down into its place during the start countdown.
  engine::Vec2 above = targetPos;
  above.y += SLIDE_IN_DISTANCE;
  meshParent->transform().SetPosition(above);
  for (Ball* ball : activeBalls_) ball->UpdateArtAndCollider();
}

void MeshManager::BuildRoundMap() {
  LevelData::Of(engine()).Clear();
  if (KitManager* kits = MasterManager::KitManager()) kits->InitLoadedMap();
}

void MeshManager::LoadMap(int freshRows) {
  Init();
  const float previousHeight = GetMeshSize();
  std::deque<Ball*> reuse(activeBalls_.begin(), activeBalls_.end());
  for (Ball* ball : activeBalls_) ball->registeredWithGrid = false;
  activeBalls_.clear();
  for (Square* square : squares_) square->SetCurrentBall(nullptr);
  const int freshLimit = freshRows - freshRows % 2;
  LevelData& levelData = LevelData::Of(engine());
  for (int row = 0; row < grid::MAX_ROWS; ++row) {
    for (int col = 0; col < grid::MAX_COLS; ++col) {
      const int index = grid::Index(row, col);
      const int value = levelData.map[index];
      if (value < 1 || value > 11) continue;
      Square* square = squares_[index];
      const engine::Vec2 at = square->transform().Position();
      Ball* ball = nullptr;
      if (row < freshLimit || reuse.empty() || reuse.front()->BubbleColor() != static_cast<BallColors>(value)) {
        ball = CreateBall(at, static_cast<BallColors>(value), false, 0);
      } else {
        ball = reuse.front();
        reuse.pop_front();
        ball->gameObject().transform().SetPosition(at);
      }
      square->SetCurrentBall(ball);
      if (value == static_cast<int>(BallColors::Random)) levelData.SetBall(index, static_cast<int>(ball->BubbleColor()));
    }
  }
  // Through the one way back to the pool, which takes a bubble once.
  for (auto it = reuse.rbegin(); it != reuse.rend(); ++it) (*it)->ReturnToPool();
  ConnectNearBallsGlobal(false);
  updatedMeshSize = GetMeshSize();
  if (previousHeight > 0) meshSizeDifferance = updatedMeshSize - previousHeight;
}

void MeshManager::InitMapHeight() {
  const float height = GetMeshSize();
  const float keep = isChallengeMode ? minRowsDisplayedChallange : minRowsDisplayed;
  // Never down: a level shorter than `keep` rows would leave the top band, and
  // the first connectivity pass would drop it whole.
  const float rowsAbove = std::max(0.0f, height / meshMoveScale + 1 - keep);
  engine::Vec2 at = meshParent->transform().Position();
  at.y += rowsAbove * meshMoveScale;
  meshParent->transform().SetPosition(at);
  targetPos = at;
  for (Ball* ball : activeBalls_) ball->UpdateArtAndCollider();
  updatedMeshSize = height;
  challengeModeBallCount = static_cast<int>(activeBalls_.size());
}

void MeshManager::RegisterDump() {
  engine().stateDump().Set("map", [&levelData = LevelData::Of(engine())] { return nlohmann::json(levelData.map); });
  engine().stateDump().Set("activeBalls", [this] {
    nlohmann::json out = nlohmann::json::array();
    for (const Ball* ball : activeBalls_)
      out.push_back({{"cell", ball->square && ball->square->IsMesh() ? ball->square->Index() : -1},
                     {"color", ToString(ball->BubbleColor())},
                     {"state", ToString(ball->state)}});
    return out;
  });
}

}  // namespace popfall
