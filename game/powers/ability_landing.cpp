// The landing of a row, column or ring ability: the set from the shared rule, then the landed bubble.
#include "game/powers/ability_landing.h"

#include "engine/engine.h"
#include "game/core/enum_names.h"
#include "game/core/master_manager.h"
#include "game/playfield/mesh_manager.h"
#include "game/playfield/square.h"
#include "game/shooting/ball.h"

namespace popfall {

AbilityGridView LiveAbilityGrid(const MeshManager& mesh) {
  AbilityGridView view;
  for (const Ball* ball : mesh.ActiveBalls())
    if (ball->square && ball->square->IsMesh() && ball->IsIdle() && !ball->newBall && ball->IsOnScreen())
      view.holds[ball->square->Index()] = true;
  const std::vector<Square*> top = mesh.GetSquaresHorizontal(0);
  view.topVisibleRow = top.empty() ? 0 : top.front()->row;
  return view;
}

bool ExecuteAbilityOnLand(Ball& ball) {
  MeshManager* mesh = MasterManager::MeshManager();
  if (!mesh || LandingRuleOf(ball.powerType).shape == AbilityShape::None) return false;
  const int cell = ball.square && ball.square->IsMesh() ? ball.square->Index() : -1;
  const std::vector<int> cells = AbilityTargetCells(LiveAbilityGrid(*mesh), ball.powerType, cell);
  std::vector<Ball*> targets;
  for (int index : cells)
    if (Square* square = mesh->SquareAt(index); square && square->CurrentBall()) targets.push_back(square->CurrentBall());
  mesh->DestroyBallsArray(targets, &ball);
  ball.engine().trace().Emit("power", {{"type", ToString(ball.powerType)}, {"phase", "landed"}, {"cells", cells}});
  return true;
}

}  // namespace popfall
