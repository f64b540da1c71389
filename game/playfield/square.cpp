// Putting a bubble into a cell or box, and the launcher highlight.
#include "game/playfield/square.h"

#include "engine/scene/game_object.h"
#include "game/core/master_manager.h"
#include "game/core/static_strings.h"
#include "game/playfield/mesh_manager.h"
#include "game/playfield/ball.h"

namespace popfall {

void Square::SetCurrentBall(Ball* ball) {
  if (currentBall && currentBall->square == this) currentBall->square = nullptr;
  if (ball) {
    // A bubble leaves the cell it sat in before, so no two cells claim it.
    if (ball->square && ball->square != this && ball->square->currentBall == ball) ball->square->currentBall = nullptr;
    ball->square = this;
    if (IsMesh()) {
      if (MeshManager* mesh = MasterManager::MeshManager()) mesh->SubscribeBall(ball);
    }
    ball->UpdateArtAndCollider();
    ball->SetDrawOrder(ball->gameObject().tag == StaticStrings::Tags::CreatorBall ? 100 : 0);
  }
  currentBall = ball;
}

void Square::ShowBallPromt(bool on) {
  if (!activeBallHighlight) return;
  bool ready = false;
  if (currentBall) {
    engine::Vec2 d = currentBall->transform().Position() - transform().Position();
    ready = d.SqrLength() <= 0.2f * 0.2f;
  }
  activeBallHighlight->SetActive(on && ready);
}

}  // namespace popfall
