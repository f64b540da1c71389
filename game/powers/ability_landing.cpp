// The live grid as the abilities see it.
#include "game/powers/ability_landing.h"

#include "game/playfield/mesh_manager.h"
#include "game/playfield/square.h"
#include "game/playfield/ball.h"

namespace popfall {

// Reduces the live bubbles to plain per-cell data: one pass keeps the colours of settled grid
// bubbles, and the ability view derives its occupancy from that result, so both agree on which
// bubbles count.
PowerGrid LivePowerGrid(const MeshManager& mesh) {
  PowerGrid out;
  for (const Ball* ball : mesh.ActiveBalls())
    if (ball->square && ball->square->IsMesh() && ball->IsIdle() && !ball->newBall && ball->IsOnScreen())
      out.shown[ball->square->Index()] = ball->GetBubbleColor();
  return out;
}

AbilityGridView LiveAbilityGrid(const MeshManager& mesh) {
  AbilityGridView view;
  const PowerGrid shown = LivePowerGrid(mesh);
  for (int i = 0; i < grid::CELL_COUNT; ++i) view.holds[i] = shown.Holds(i);
  const std::vector<Square*> top = mesh.GetSquaresHorizontal(0);
  // An empty list has no front() to read, so row 0 stands in.
  view.topVisibleRow = top.empty() ? 0 : top.front()->row;
  return view;
}

}  // namespace popfall
