// Cut-outs on every bubble of a kind, made when enabled and gone when disabled.
#include "game/ui/highlight_bubbles_of_type.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "engine/gfx/graphics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "game/core/master_manager.h"
#include "game/playfield/grid_geometry.h"
#include "game/playfield/mesh_manager.h"
#include "game/playfield/ball.h"
#include "game/ui/ftue_highlight.h"
#include "game/ui/panel.h"
#include "game/ui/panel_manager.h"

namespace popfall {

namespace {

// The bubble with a rim of field around it, so the eye sees what it sits among.
constexpr float CUTOUT_PER_DIAMETER = 1.25f;

struct Placed {
  engine::Vec2 centre;
  float diameter = 0;
};

// Where a bubble is on the canvas, and how wide.
Placed OnCanvas(engine::Engine& engine, const Ball& ball) {
  const engine::Graphics& graphics = engine::Graphics::Of(engine);
  const engine::Vec2 at = ball.transform().Position();
  const engine::Vec2 centre = graphics.WorldToCanvas(at);
  const engine::Vec2 edge = graphics.WorldToCanvas(at + engine::Vec2{grid::BUBBLE_RADIUS, 0});
  return {centre, 2 * std::abs(edge.x - centre.x)};
}

// The bubble behind a handle while it still is one of the kind and in the grid.
const Ball* Still(const engine::World& world, engine::ObjectHandle handle, BallColors kind) {
  const engine::GameObject* object = handle.IsNull() ? nullptr : world.Get(handle);
  const Ball* ball = object && object->activeInHierarchy() ? object->GetComponent<Ball>() : nullptr;
  const MeshManager* mesh = MasterManager::MeshManager();
  if (!ball || ball->BubbleColor() != kind || !mesh || !mesh->IsSubscribed(ball)) return nullptr;
  return ball;
}

// Where the HUD's top bar ends on the canvas: a bubble behind it is in the
// grid's rows on screen but not to be seen, so it gets no cut-out.
float BelowTheTopBar() {
  PanelManager* panels = PanelManager::Instance();
  Panel* hud = panels ? panels->GetPanel(PanelID::HUD) : nullptr;
  const engine::GameObject* bar = hud ? hud->gameObject().FindChild("TopBar") : nullptr;
  const auto* rect = bar && bar->activeInHierarchy() ? bar->GetComponent<engine::RectTransform>() : nullptr;
  return rect ? rect->CanvasRect().y + rect->CanvasRect().h : -1e9f;
}

}  // namespace

engine::Vec2 HighlightBubblesOfType::CutoutSize(float bubbleDiameter) {
  return engine::Vec2{bubbleDiameter, bubbleDiameter} * CUTOUT_PER_DIAMETER;
}

void HighlightBubblesOfType::OnEnable() {
  Clear();
  Collect();
}

// The grid's bubbles from the last (the lowest rows) up, until the first one
// off screen. Asked again every frame: a screen shown as the first of its kind
// lands may come before the rest of the grid is in, and more may scroll in.
void HighlightBubblesOfType::Collect() {
  MeshManager* mesh = MasterManager::MeshManager();
  engine::GameObject* screen = gameObject().transform().Parent();
  if (!mesh || !screen) return;
  const std::vector<Ball*>& active = mesh->ActiveBalls();
  const float visibleTop = BelowTheTopBar();
  for (std::size_t fromEnd = 1; fromEnd <= active.size(); ++fromEnd) {
    Ball* ball = active[active.size() - fromEnd];
    if (!ball->IsOnScreen()) break;
    if (ball->BubbleColor() != targetBubbles || !ball->gameObject().activeInHierarchy()) continue;
    const engine::ObjectHandle handle = ball->gameObject().handle();
    if (std::find(balls.begin(), balls.end(), handle) != balls.end()) continue;
    const Placed placed = OnCanvas(engine(), *ball);
    if (placed.centre.y < visibleTop) continue;
    engine::GameObject* node = world().CreateObject("targetBall" + std::to_string(fromEnd), &gameObject());
    node->AddComponent<engine::RectTransform>()->SetFixed({0, 0}, placed.centre, CutoutSize(placed.diameter));
    engine::GameObject* highlight = SpawnHighlight(*screen, *node, FTUEHighlightType::DarkonatorCutout);
    balls.push_back(handle);
    cutouts.push_back(node->handle());
    highlights_.push_back(highlight->handle());
  }
}

void HighlightBubblesOfType::LateUpdate() {
  Collect();
  const float visibleTop = BelowTheTopBar();
  for (std::size_t i = 0; i < balls.size(); ++i) {
    engine::GameObject* node = world().Get(cutouts[i]);
    if (!node) continue;
    const Ball* ball = Still(world(), balls[i], targetBubbles);
    const Placed placed = ball ? OnCanvas(engine(), *ball) : Placed{};
    // A bubble gone (popped, fallen, turned) or moved up behind the top bar takes its cut-out with it.
    const bool seen = ball && placed.centre.y >= visibleTop;
    node->SetActive(seen);
    if (seen) node->GetComponent<engine::RectTransform>()->SetFixed({0, 0}, placed.centre, CutoutSize(placed.diameter));
  }
}

void HighlightBubblesOfType::OnDisable() { Clear(); }

void HighlightBubblesOfType::Clear() {
  for (engine::ObjectHandle handle : highlights_) world().Destroy(handle);
  for (engine::ObjectHandle handle : cutouts) world().Destroy(handle);
  highlights_.clear();
  cutouts.clear();
  balls.clear();
}

}  // namespace popfall
