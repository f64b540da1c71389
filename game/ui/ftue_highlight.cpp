// Drawing and placing the tutorial's highlights and arrows.
#include "game/ui/ftue_highlight.h"

#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/core/master_manager.h"
#include "game/presentation/ui_style.h"
#include "game/shooting/aim_manager.h"
#include "game/ui/ftue_buttons.h"

namespace popfall {

namespace {

using engine::Rect;
using engine::Vec2;
using engine::Vertex;

constexpr int ARC_STEPS = 16;
constexpr float RING_WIDTH = 8;
constexpr float RING_PAD = 10;         // the ring sits just outside the cut-out
constexpr float ARROW_W = 96, ARROW_H = 128;
constexpr float ARROW_BOB = 18;        // px it moves towards the target and back
constexpr float ARROW_BOB_HZ = 1.6f;
// While the player pulls back, the field lightens so the path and the ghost read clearly.
constexpr float DARKNESS_WHILE_AIMING = 0.2f;
constexpr float DARKNESS_EASE = 6;     // per second

struct Outline {
  std::vector<Vec2> points;  // clockwise on the canvas (y down)
};

// The cut-out's edge: an ellipse for round, else a rectangle with the style's card corners.
Outline HoleOutline(const Rect& hole, bool round, float grow) {
  Outline out;
  const Rect r{hole.x - grow, hole.y - grow, hole.w + 2 * grow, hole.h + 2 * grow};
  const Vec2 c = r.Center();
  if (round) {
    for (int i = 0; i < 4 * ARC_STEPS; ++i) {
      const float a = -engine::PI / 2 + 2 * engine::PI * static_cast<float>(i) / (4 * ARC_STEPS);
      out.points.push_back({c.x + std::cos(a) * r.w / 2, c.y + std::sin(a) * r.h / 2});
    }
    return out;
  }
  const float radius = std::min({ui_style::CARD_CORNER, r.w / 2, r.h / 2});
  const Vec2 centres[4] = {{r.x + r.w - radius, r.y + radius}, {r.x + r.w - radius, r.y + r.h - radius},
                           {r.x + radius, r.y + r.h - radius}, {r.x + radius, r.y + radius}};
  for (int corner = 0; corner < 4; ++corner)
    for (int i = 0; i <= ARC_STEPS / 2; ++i) {
      const float a = (-90.0f + 90.0f * corner + 90.0f * i / (ARC_STEPS / 2)) * engine::DEG2RAD;
      out.points.push_back(centres[corner] + Vec2{std::cos(a), std::sin(a)} * radius);
    }
  return out;
}

void Quad(std::vector<Vertex>& v, std::vector<uint32_t>& idx, Rect r, engine::Color color) {
  if (r.w <= 0 || r.h <= 0) return;
  const auto base = static_cast<uint32_t>(v.size());
  v.push_back({{r.x, r.y}, color, {}});
  v.push_back({{r.x + r.w, r.y}, color, {}});
  v.push_back({{r.x + r.w, r.y + r.h}, color, {}});
  v.push_back({{r.x, r.y + r.h}, color, {}});
  idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

HighlightLook HighlightLookFor(FTUEHighlightType type) {
  switch (type) {
    case FTUEHighlightType::Normal: return {false, false, true};
    case FTUEHighlightType::NormalWithBlocker: return {false, true, true};
    case FTUEHighlightType::Darkonator: return {true, false, false};
    case FTUEHighlightType::DarkonatorSquare: return {true, true, false};
    case FTUEHighlightType::DarkonatorWithBlocker: return {true, true, false};
    case FTUEHighlightType::DarkonatorCutout: return {true, true, true};
  }
  return {false, false, true};
}

void StickToOtherTransformsPosition::LateUpdate() {
  engine::GameObject* target = transformToFollow.IsNull() ? nullptr : world().Get(transformToFollow);
  auto* rect = gameObject().GetComponent<engine::RectTransform>();
  if (!target || !rect) return;
  const UI_FTUEButton* button = target->GetComponent<UI_FTUEButton>();
  const Rect r = button ? button->ArrowRect() : target->GetComponent<engine::RectTransform>()->CanvasRect();
  rect->anchoredPosition = r.Center() + offset;
}

void FTUEShade::Draw(engine::UIDrawContext& ctx) {
  const engine::Color base = FinalColor(ctx.node);
  std::vector<Vertex> v;
  std::vector<uint32_t> idx;
  if (shade && darkness > 0) {
    const engine::Color dark{0.02f, 0.02f, 0.06f, darkness * base.a};
    const Rect all = engine::CanvasBounds();
    const Rect h = hole;
    // Four bands around the cut-out's box, then the corners between the box and the outline.
    Quad(v, idx, {all.x, all.y, all.w, h.y - all.y}, dark);
    Quad(v, idx, {all.x, h.y + h.h, all.w, all.y + all.h - h.y - h.h}, dark);
    Quad(v, idx, {all.x, h.y, h.x - all.x, h.h}, dark);
    Quad(v, idx, {h.x + h.w, h.y, all.x + all.w - h.x - h.w, h.h}, dark);
    const Outline outline = HoleOutline(h, round, 0);
    const std::size_t n = outline.points.size();
    const Vec2 boxCorners[4] = {{h.x + h.w, h.y}, {h.x + h.w, h.y + h.h}, {h.x, h.y + h.h}, {h.x, h.y}};
    const Vec2 c = h.Center();
    for (std::size_t i = 0; i < n; ++i) {
      const Vec2 a = outline.points[i], b = outline.points[(i + 1) % n];
      const Vec2 mid = (a + b) * 0.5f;
      // The box corner on the same side of the centre as this piece of the edge.
      const int corner = mid.x >= c.x ? (mid.y < c.y ? 0 : 1) : (mid.y >= c.y ? 2 : 3);
      const auto base = static_cast<uint32_t>(v.size());
      v.push_back({boxCorners[corner], dark, {}});
      v.push_back({a, dark, {}});
      v.push_back({b, dark, {}});
      idx.insert(idx.end(), {base, base + 1, base + 2});
    }
  }
  if (!v.empty()) ctx.list.AddMesh(ctx.order, engine::NO_TEXTURE, v, idx);
  // The ring pulses slowly, once or so a second, so the eye finds it.
  const float pulse = 0.65f + 0.35f * std::sin(static_cast<float>(engine().time().unscaledTime) * 4.0f);
  engine::Color ring = ui_style::GOLD;
  ring.a = pulse * base.a;
  const Outline edge = HoleOutline(hole, round, RING_PAD);
  ctx.list.AddLine(ctx.order, edge.points, RING_WIDTH, ring, std::nullopt, true);
}

void UI_FTUEHighlight::Awake() {
  for (int i = 0; i < 4; ++i) {
    blockers_[i] = world().CreateObject("Blocker" + std::to_string(i), &gameObject());
    blockers_[i]->AddComponent<engine::RectTransform>()->SetFixed({0, 0}, {}, {0, 0});
    // Invisible, but it takes the tap: the player is kept to the one thing to do.
    blockers_[i]->AddComponent<engine::UIImage>(engine::Color{0, 0, 0, 0});
  }
}

void UI_FTUEHighlight::LateUpdate() {
  if (followScript) hole_ = followScript->HighlightRect();
  if (shade) {
    shade->hole = hole_;
    shade->round = look.round;
    shade->shade = look.shade;
    AimManager* aim = MasterManager::AimManager();
    const float target = aim && aim->hasGrabbedBall ? DARKNESS_WHILE_AIMING : ui_style::DARKEN_ALPHA;
    const float step = std::min(1.0f, DARKNESS_EASE * time().unscaledDeltaTime);
    shade->darkness += (target - shade->darkness) * step;
  }
  PlaceBlockers();
}

void UI_FTUEHighlight::PlaceBlockers() {
  const Rect all = engine::CanvasBounds();
  const Rect h = hole_;
  const Rect bands[4] = {{all.x, all.y, all.w, h.y - all.y},
                         {all.x, h.y + h.h, all.w, all.y + all.h - h.y - h.h},
                         {all.x, h.y, h.x - all.x, h.h},
                         {h.x + h.w, h.y, all.x + all.w - h.x - h.w, h.h}};
  for (int i = 0; i < 4; ++i) {
    if (!blockers_[i]) continue;
    blockers_[i]->SetActive(look.blockers && bands[i].w > 0 && bands[i].h > 0);
    auto* rect = blockers_[i]->GetComponent<engine::RectTransform>();
    rect->pivot = {0, 0};
    rect->SetFixed({0, 0}, {bands[i].x, bands[i].y}, {std::max(0.0f, bands[i].w), std::max(0.0f, bands[i].h)});
  }
}

void FTUEArrow::Draw(engine::UIDrawContext& ctx) {
  engine::Color fill = ui_style::GOLD;
  fill.a *= FinalColor(ctx.node).a;
  engine::Color rim = ui_style::Darker(ui_style::GOLD, 0.45f);
  rim.a = fill.a;
  // Pointing down in its own frame: a head and a stem, turned to its direction.
  const Vec2 c = ctx.node.canvasRect.Center();
  float angle = 0;  // degrees, canvas (y down): 0 points down
  switch (direction) {
    case FTUEArrowTypes::Downward: angle = 0; break;
    case FTUEArrowTypes::Upward: angle = 180; break;
    case FTUEArrowTypes::Left: angle = 90; break;
    case FTUEArrowTypes::Right: angle = -90; break;
    case FTUEArrowTypes::None: return;
  }
  const float bob = ARROW_BOB * 0.5f *
                    (1 + std::sin(static_cast<float>(engine().time().unscaledTime) * 2 * engine::PI * ARROW_BOB_HZ));
  const float s = std::sin(angle * engine::DEG2RAD), k = std::cos(angle * engine::DEG2RAD);
  auto at = [&](float x, float y) {
    y += bob;
    return Vec2{c.x + x * k - y * s, c.y + x * s + y * k};
  };
  const float hw = ARROW_W / 2, hh = ARROW_H / 2, stem = ARROW_W * 0.2f, headTop = hh * 0.05f;
  const Vec2 pts[7] = {at(-stem, -hh), at(stem, -hh), at(stem, headTop), at(hw, headTop),
                       at(0, hh),      at(-hw, headTop), at(-stem, headTop)};
  std::vector<Vertex> v;
  for (const Vec2& p : pts) v.push_back({p, fill, {}});
  const std::vector<uint32_t> idx = {0, 1, 2, 0, 2, 6, 3, 4, 5};
  ctx.list.AddMesh(ctx.order, engine::NO_TEXTURE, v, idx);
  std::vector<Vec2> outline(std::begin(pts), std::end(pts));
  ctx.list.AddLine(ctx.order, outline, ui_style::STROKE, rim, std::nullopt, true);
}

engine::GameObject* SpawnHighlight(engine::GameObject& parent, UI_FTUEButton* button, FTUEHighlightType type) {
  engine::GameObject* object = parent.world().CreateObject("Highlight", &parent);
  object->AddComponent<engine::RectTransform>()->Fill();
  auto* shade = object->AddComponent<FTUEShade>();
  shade->raycastTarget = false;
  auto* highlight = object->AddComponent<UI_FTUEHighlight>();
  highlight->followScript = button;
  highlight->shade = shade;
  highlight->look = HighlightLookFor(type);
  highlight->LateUpdate();
  return object;
}

engine::GameObject* SpawnArrow(engine::GameObject& parent, UI_FTUEButton& button, FTUEArrowTypes type, float distance) {
  if (type == FTUEArrowTypes::None) return nullptr;
  engine::GameObject* object = parent.world().CreateObject("Arrow", &parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  const Rect target = button.ArrowRect();
  // The arrow sits outside the control on the side it comes from.
  Vec2 offset{};
  const float gapX = target.w / 2 + ARROW_H / 2 + RING_PAD + distance;
  const float gapY = target.h / 2 + ARROW_H / 2 + RING_PAD + distance;
  switch (type) {
    case FTUEArrowTypes::Downward: offset = {0, -gapY}; break;
    case FTUEArrowTypes::Upward: offset = {0, gapY}; break;
    case FTUEArrowTypes::Left: offset = {gapX, 0}; break;
    case FTUEArrowTypes::Right: offset = {-gapX, 0}; break;
    case FTUEArrowTypes::None: break;
  }
  rect->SetFixed({0, 0}, target.Center() + offset, {ARROW_W, ARROW_H});
  object->AddComponent<FTUEArrow>()->direction = type;
  object->GetComponent<FTUEArrow>()->raycastTarget = false;
  auto* follow = object->AddComponent<StickToOtherTransformsPosition>();
  follow->transformToFollow = button.gameObject().handle();
  follow->offset = offset;
  return object;
}

}  // namespace popfall
