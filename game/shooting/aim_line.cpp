// The predicted path's target search and its dotted drawing.
#include "game/shooting/aim_line.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/physics/physics_2d.h"
#include "engine/res/resources.h"
#include "engine/scene/game_object.h"
#include "game/core/master_manager.h"
#include "game/playfield/mesh_manager.h"
#include "game/playfield/square.h"
#include "game/presentation/art_paths.h"
#include "game/playfield/ball.h"
#include "game/playfield/ball_flight.h"
#include "game/shooting/mainscript.h"

namespace popfall {

using engine::Vec2;

AimLineArt ShapeAimLine(const AimPath& path, bool extended, float bounceDistance, float edgePinch, float endPinch) {
  AimLineArt art;
  const auto& w = path.waypoints;
  // A single point makes no segment; the empty art is then skipped by Submit.
  if (w.size() < 2) return art;
  art.points.push_back(w[0]);
  for (size_t i = 0; i + 1 < w.size(); ++i) {
    const Vec2 p = w[i], q = w[i + 1];
    // The pinch points lie on the segment itself, so they add vertices without bending the line.
    // At 0.12, a segment 5 long gets one 0.6 from its start.
    art.points.push_back(Vec2::Lerp(p, q, edgePinch));
    const bool last = i + 2 == w.size();
    // Two waypoints mean no bounce, so that segment is drawn in full. With three or more, only the
    // last can become a stub, and only when the line is not extended.
    if (extended || w.size() < 3 || !last) {
      art.points.push_back(Vec2::Lerp(p, q, 1 - endPinch));
      art.points.push_back(q);
      continue;
    }
    // The mark describes this path only: a later, longer bounce gets its stub again.
    const Vec2 b = (q - p).Normalized() * bounceDistance;
    // With a bounceDistance of 1.6, a last segment of 1.2 is drawn whole, while one of 4 gets
    // points at 0.8 and 1.6 and stops there.
    art.drawnWhole = (q - p).Length() <= b.Length();
    if (art.drawnWhole) {
      art.points.push_back(Vec2::Lerp(p, q, 1 - endPinch));
      art.points.push_back(q);
    } else {
      art.points.push_back(p + b * 0.5f);
      art.points.push_back(p + b);
    }
  }
  // A stub does not reach the path's end, so one marker is dropped, though at least one is asked
  // for. With three waypoints and numReflections 2, the stub shows only w[1]; the extended line
  // shows w[1] and w[2].
  int shown = extended || art.drawnWhole ? path.numReflections : std::max(path.numReflections - 1, 1);
  // A path that ends in open field met nothing at its last point: no marker there.
  const int impactPoints = static_cast<int>(w.size()) - (path.endsInMiss ? 2 : 1);
  // This cap can undo the minimum of one: a straight miss has two waypoints, so 2 - 2 leaves no
  // marker. It also keeps w[i + 1] in range.
  shown = std::min(shown, impactPoints);
  for (int i = 0; i < shown; ++i) art.impacts.push_back(w[i + 1]);
  return art;
}

void AimLine::Init(AimManager* manager, int id, Vec2 root) {
  manager_ = manager;
  aimerId = id;
  rootPos = root;
  sortingLayer = engine::sorting_layers::EFFECTS;
  orderInLayer = -10 + id;
  gameObject().SetActive(false);
}

void AimLine::Toggle(bool on) {
  // DrawRequiredLines calls this every frame, so the active state is touched only when it changes.
  if (gameObject().activeSelf() != on) gameObject().SetActive(on);
}

bool AimLine::Shown() const { return gameObject().activeSelf(); }

void AimLine::SetAimData(Vec2 start, Vec2 direction, bool extended, const FlightGrid& grid) {
  rootPos = start;
  targetDirection = direction;
  lineExtended = extended;
  engine::Physics2D& physics = engine().Service<engine::Physics2D>();
  // The casts read the physics world, so objects moved earlier in the frame must be synced before
  // the path is worked out.
  physics.SyncTransforms();
  AimPathRequest request;
  request.rootPos = rootPos;
  request.direction = direction;
  request.radius = Mainscript::ballColliderRadius;
  request.maxIters = maxAimIters;
  request.maxImpacts = maxImpacts;
  path = CalculateWaypoints(physics.world(), request);
  // An error is logged but does not stop the update: the target and the art are still replaced
  // from the path returned, so none of the previous aim's art remains.
  if (path.error) engine::Log::Error(*path.error);
  FindTarget(grid);
  art = ShapeAimLine(path, extended, bounceDistance, aimerEdgePinch, aimerEndPinch);
}

// A path with no end, or an end with no free cell beside the grid, has no
// target: keeping the last direction's cell would feed a stale cell to the
// near-miss test and the power highlights.
void AimLine::FindTarget(const FlightGrid& grid) {
  targetCell = -1;
  targetColor = BallColors::NONE;
  const auto end = path.End();
  if (!end) return;
  // The landing cell and the colour come from two separate searches around the same end, one for a
  // free cell and one for a taken cell. A path can therefore have a colour while targetCell is -1.
  // targetPosition then keeps its old value, so test the cell first, as NearMissTarget does.
  targetCell = ClosestCell(grid, *end, false);
  if (targetCell >= 0) targetPosition = grid.CellPosition(targetCell);
  const int taken = ClosestCell(grid, *end, true);
  MeshManager* mesh = MasterManager::MeshManager();
  if (taken >= 0 && mesh)
    if (Square* square = mesh->SquareAt(taken); square && square->CurrentBall())
      targetColor = square->CurrentBall()->GetBubbleColor();
}

void AimLine::Submit(engine::DrawList& list) {
  if (art.points.size() < 2) return;
  engine::Resources& res = engine().Service<engine::Resources>();
  const engine::TextureId dot = res.GetSprite(art_paths::AIM_DOT);
  const engine::TextureId marker = res.GetSprite(art_paths::AIM_IMPACT);
  // Dots at a fixed spacing along the polyline, growing smaller towards its end.
  float total = 0;
  // The full length is needed before the first dot, because size and opacity depend on each dot's
  // share of it.
  for (size_t i = 0; i + 1 < art.points.size(); ++i) total += Vec2::Distance(art.points[i], art.points[i + 1]);
  // Both distances run along the whole polyline, so the spacing carries over corners. The dots
  // fall at 0.24, 0.56, 0.88 and 1.20; if the first segment is 1 long, the fourth lies 0.20 into
  // the second.
  float travelled = 0, nextDot = DOT_SPACING * 0.75f;
  for (size_t i = 0; i + 1 < art.points.size(); ++i) {
    const Vec2 a = art.points[i], b = art.points[i + 1];
    const float len = Vec2::Distance(a, b);
    // Neighbouring points may coincide, and the length check keeps such a segment from dividing by
    // zero below.
    while (len > 0 && nextDot <= travelled + len) {
      const float t = total > 0 ? nextDot / total : 0;
      engine::SpriteDraw s;
      s.texture = dot;
      s.center = Vec2::Lerp(a, b, (nextDot - travelled) / len);
      // From start to end, t goes from 0 towards 1: an armed dot shrinks from 0.17 to 0.10, a
      // dimmed one from 0.13 to 0.06.
      const float size = (armed ? 0.17f : 0.13f) - 0.07f * t;
      s.size = {size, size};
      // Opacity falls from 0.95 to 0.50 when armed; the 0.35 factor makes that about 0.33 to 0.18
      // below the firing pull.
      s.tint = color.WithAlpha((0.95f - 0.45f * t) * (armed ? 1.0f : 0.35f));
      list.AddSprite(Order(), s);
      nextDot += DOT_SPACING;
    }
    travelled += len;
  }
  if (!armed) {
    if (fireCue) {
      engine::SpriteDraw s;
      s.texture = marker;
      s.center = *fireCue;
      s.size = {0.5f, 0.5f};
      s.tint = color.WithAlpha(0.55f);
      list.AddSprite(Order(), s);
    }
    return;
  }
  for (const Vec2& p : art.impacts) {
    engine::SpriteDraw s;
    s.texture = marker;
    s.center = p;
    s.size = {0.42f, 0.42f};
    s.tint = color;
    list.AddSprite(Order(), s);
  }
}

}  // namespace popfall
