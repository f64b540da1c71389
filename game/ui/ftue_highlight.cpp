// Drawing and placing the tutorial's highlights and arrows.
#include "game/ui/ftue_highlight.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/core/master_manager.h"
#include "game/presentation/ui_style.h"
#include "game/playfield/mesh_manager.h"
#include "game/shooting/aim_manager.h"
#include "game/ui/ftue_buttons.h"

namespace popfall {

namespace {

using engine::Rect;
using engine::Vec2;
using engine::Vertex;

// Draws and places what a tutorial screen lays over the game: one shared dark field with holes, a
// ring and optional tap blockers per highlight, and arrows. The Spawn functions build these as
// objects under the screen and place highlights at once, so their first draw already has a
// position. After that each highlight follows its target in LateUpdate and keeps the resulting
// hole, which its ring and blockers use and which the shared field collects from the highlights
// under the screen. The field gathers again while drawing, so its holes match where the targets
// ended up in that frame.
constexpr float RING_WIDTH = 8;
constexpr float RING_PAD = 10;         // the ring sits just outside the cut-out
constexpr float CUTOUT_PAD = 12;       // the cut-out clears its target's edge
constexpr float ARROW_W = 96, ARROW_H = 128;
constexpr float ARROW_BOB = 18;        // px it moves towards the target and back
constexpr float ARROW_BOB_HZ = 1.6f;
// While the player pulls back and the shot flies, the field lightens so the path, the ghost and the landing read clearly.
constexpr float DARKNESS_WHILE_AIMING = 0.2f;
constexpr std::string_view SHADE_NAME = "Shade";

// Moves the corner out by grow and adds twice that to each side, so the centre stays put: {10, 20,
// 100, 50} grown by 12 becomes {-2, 8, 124, 74}.
Rect Grown(const Rect& r, float grow) { return {r.x - grow, r.y - grow, r.w + 2 * grow, r.h + 2 * grow}; }

// The screen's one dark field, made with its first highlight and drawn under every highlight's ring.
void EnsureShade(engine::GameObject& screen) {
  // Only direct children are searched, and both the name and the component must match, so a second
  // highlight on the same screen reuses the field.
  for (engine::GameObject* child : screen.transform().Children())
    if (child->name() == SHADE_NAME && child->GetComponent<FTUEShade>()) return;
  engine::GameObject* object = screen.world().CreateObject(std::string(SHADE_NAME), &screen);
  object->AddComponent<engine::RectTransform>()->Fill();
  // The field only darkens; stopping taps is left to the blockers, which can leave the target
  // reachable.
  object->AddComponent<FTUEShade>()->raycastTarget = false;
}

// The shade is ensured before the highlight is created, so the dark field precedes the rings under
// the parent. The hole is still empty on return: the caller must set a target and run LateUpdate.
engine::GameObject* MakeHighlight(engine::GameObject& parent, FTUEHighlightType type) {
  EnsureShade(parent);
  engine::GameObject* object = parent.world().CreateObject("Highlight", &parent);
  object->AddComponent<engine::RectTransform>()->Fill();
  object->AddComponent<FTUERing>()->raycastTarget = false;
  object->AddComponent<UI_FTUEHighlight>()->look = HighlightLookFor(type);
  return object;
}

}  // namespace

// A missing manager simply doesn't count: with neither present the answer is false. A grabbed ball
// is enough by itself, and so is a mesh that cannot take a shot.
bool PlayerIsShooting() {
  const AimManager* aim = MasterManager::AimManager();
  const MeshManager* mesh = MasterManager::MeshManager();
  return (aim && aim->hasGrabbedBall) || (mesh && !mesh->CanShoot());
}

// The values are shade, blockers, round. DarkonatorSquare and DarkonatorWithBlocker give the same
// look, and DarkonatorCutout differs from them only in its round hole.
HighlightLook HighlightLookFor(FTUEHighlightType type) {
  switch (type) {
    case FTUEHighlightType::Normal: return {false, false, true};
    case FTUEHighlightType::NormalWithBlocker: return {false, true, true};
    case FTUEHighlightType::Darkonator: return {true, false, false};
    case FTUEHighlightType::DarkonatorSquare: return {true, true, false};
    case FTUEHighlightType::DarkonatorWithBlocker: return {true, true, false};
    case FTUEHighlightType::DarkonatorCutout: return {true, true, true};
  }
  // Reached only by a value outside the named types, which then looks like Normal.
  return {false, false, true};
}

void StickToOtherTransformsPosition::LateUpdate() {
  // The target is looked up by handle each frame; once it is gone the object stays where it last
  // was.
  engine::GameObject* target = transformToFollow.IsNull() ? nullptr : world().Get(transformToFollow);
  auto* rect = gameObject().GetComponent<engine::RectTransform>();
  if (!target || !rect) return;
  const UI_FTUEButton* button = target->GetComponent<UI_FTUEButton>();
  // A tutorial button supplies its own arrow rectangle. Any other target must carry a
  // RectTransform, since its canvas rectangle is read directly.
  const Rect r = button ? button->ArrowRect() : target->GetComponent<engine::RectTransform>()->CanvasRect();
  rect->anchoredPosition = r.Center() + offset;
}

bool FTUEShade::Gather() {
  // Rebuilt from nothing on each call, so a highlight that moved or went away leaves no old hole
  // behind.
  cutouts.clear();
  bool shades = false;
  if (engine::GameObject* screen = gameObject().transform().Parent()) {
    std::vector<UI_FTUEHighlight*> highlights;
    screen->GetComponentsInChildren(highlights);
    for (const UI_FTUEHighlight* highlight : highlights) {
      const engine::GameObject& object = highlight->gameObject();
      // A highlight awaiting destruction can still be found under the screen, so it is passed over
      // here, as are inactive ones and looks without shade.
      if (!object.activeInHierarchy() || object.destroyRequested() || !highlight->look.shade) continue;
      shades = true;
      // The hole may be empty. The highlight still counts as shading, so the field then darkens
      // without an opening for it.
      cutouts.push_back(highlight->Hole());
    }
  }
  return shades;
}

void FTUEShade::LateUpdate() {
  const bool shades = Gather();
  // No shading highlight means fade to clear. While shooting the goal is 0.2, otherwise the
  // style's full darkness.
  const float target = !shades ? 0 : PlayerIsShooting() ? DARKNESS_WHILE_AIMING : ui_style::DARKEN_ALPHA;
  // The look's darkener pace: the whole way from clear to dark in its seconds.
  const float pace = ui_style::DARKEN_ALPHA / ui_style::DARKEN_SECONDS;
  // The step uses unscaled time, so the fade keeps its pace when game time is slowed or stopped.
  // MoveTowards stops at the target instead of overshooting.
  darkness = engine::MoveTowards(darkness, target, pace * time().unscaledDeltaTime);
}

void FTUEShade::Draw(engine::UIDrawContext& ctx) {
  // Below this the field is too faint to see, so neither the gathering nor the mesh is done.
  if (darkness <= 0.005f) return;
  Gather();  // the holes as they are now, after every highlight followed its target
  const engine::Color dark{0.02f, 0.02f, 0.06f, darkness * FinalColor(ctx.node).a};
  std::vector<Vertex> v;
  std::vector<uint32_t> idx;
  ShadeMesh(engine::CanvasBounds(), cutouts, dark, v, idx);
  if (!v.empty()) ctx.list.AddMesh(ctx.order, engine::NO_TEXTURE, v, idx);
}

void FTUERing::Draw(engine::UIDrawContext& ctx) {
  const auto* highlight = gameObject().GetComponent<UI_FTUEHighlight>();
  if (!highlight) return;
  const Cutout hole = highlight->Hole();
  // Without a hole there is nothing to ring, for example while the followed object is inactive.
  if (hole.rect.w <= 0 || hole.rect.h <= 0) return;
  // The ring pulses slowly, once or so a second, so the eye finds it.
  const float pulse = 0.65f + 0.35f * std::sin(static_cast<float>(engine().time().unscaledTime) * 4.0f);
  engine::Color ring = ui_style::GOLD;
  // The pulse runs from 0.3 to 1 (0.65 plus or minus 0.35). Multiplying by the node's final alpha
  // lets the ring fade along with its screen.
  ring.a = pulse * FinalColor(ctx.node).a;
  ctx.list.AddLine(ctx.order, CutoutOutline(hole, RING_PAD), RING_WIDTH, ring, std::nullopt, true);
}

// The four blockers are made once with no size; PlaceBlockers then moves and switches these same
// objects every frame.
void UI_FTUEHighlight::Awake() {
  for (int i = 0; i < 4; ++i) {
    blockers_[i] = world().CreateObject("Blocker" + std::to_string(i), &gameObject());
    blockers_[i]->AddComponent<engine::RectTransform>()->SetFixed({0, 0}, {}, {0, 0});
    // Invisible, but it takes the tap: the player is kept to the one thing to do.
    blockers_[i]->AddComponent<engine::UIImage>(engine::Color{0, 0, 0, 0});
  }
}

// Follow must run first, because the blockers are laid around the hole it computes.
void UI_FTUEHighlight::LateUpdate() {
  Follow();
  PlaceBlockers();
}

// followScript wins over followRect when both are set. With no target, or one that is gone, the
// hole becomes empty.
void UI_FTUEHighlight::Follow() {
  Rect target{};
  if (followScript) {
    target = followScript->HighlightRect();
  } else if (const engine::GameObject* object = followRect.IsNull() ? nullptr : world().Get(followRect)) {
    if (!object->activeInHierarchy()) {
      hole_ = {};
      return;
    }
    if (const auto* rect = object->GetComponent<engine::RectTransform>()) target = rect->CanvasRect();
  }
  // An empty target is kept empty: growing it by 12 on each side would cut a 24 by 24 hole around
  // nothing.
  hole_ = target.w > 0 && target.h > 0 ? Grown(target, CUTOUT_PAD) : Rect{};
}

void UI_FTUEHighlight::PlaceBlockers() {
  const Rect all = engine::CanvasBounds();
  const Rect h = hole_;
  // Around the cut-out's box; with nothing cut out, the first band is the whole field.
  const bool none = h.w <= 0 || h.h <= 0;
  // Bands above, below, left and right of the hole. On a 1000 by 2000 canvas at the origin, a hole
  // {300, 800, 200, 100} gives {0, 0, 1000, 800}, {0, 900, 1000, 1100}, {0, 800, 300, 100} and
  // {500, 800, 500, 100}, which meet without overlapping.
  const Rect bands[4] = {none ? all : Rect{all.x, all.y, all.w, h.y - all.y},
                         none ? Rect{} : Rect{all.x, h.y + h.h, all.w, all.y + all.h - h.y - h.h},
                         none ? Rect{} : Rect{all.x, h.y, h.x - all.x, h.h},
                         none ? Rect{} : Rect{h.x + h.w, h.y, all.x + all.w - h.x - h.w, h.h}};
  for (int i = 0; i < 4; ++i) {
    if (!blockers_[i]) continue;
    // A hole touching or crossing the canvas edge leaves a band of zero or negative size on that
    // side, and that blocker is switched off.
    blockers_[i]->SetActive(look.blockers && bands[i].w > 0 && bands[i].h > 0);
    auto* rect = blockers_[i]->GetComponent<engine::RectTransform>();
    // The bands are given by their corner, so the pivot has to be the corner too.
    rect->pivot = {0, 0};
    rect->SetFixed({0, 0}, {bands[i].x, bands[i].y}, {std::max(0.0f, bands[i].w), std::max(0.0f, bands[i].h)});
  }
}

void FTUEArrow::Draw(engine::UIDrawContext& ctx) {
  engine::Color fill = ui_style::GOLD;
  // Fill and rim share one alpha, so the whole arrow fades together.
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
  // Runs between 0 and 18 px, 1.6 times a second. It is added to y before the turn, so the arrow
  // always moves along the way it points.
  const float bob = ARROW_BOB * 0.5f *
                    (1 + std::sin(static_cast<float>(engine().time().unscaledTime) * 2 * engine::PI * ARROW_BOB_HZ));
  // For Left the angle is 90, so s is 1 and k is 0: the tip at (0, 64) lands 64 px left of the
  // centre.
  const float s = std::sin(angle * engine::DEG2RAD), k = std::cos(angle * engine::DEG2RAD);
  auto at = [&](float x, float y) {
    y += bob;
    return Vec2{c.x + x * k - y * s, c.y + x * s + y * k};
  };
  // With a 96 by 128 arrow these are 48, 64, 19.2 and 3.2: the head begins just past the middle.
  const float hw = ARROW_W / 2, hh = ARROW_H / 2, stem = ARROW_W * 0.2f, headTop = hh * 0.05f;
  const Vec2 pts[7] = {at(-stem, -hh), at(stem, -hh), at(stem, headTop), at(hw, headTop),
                       at(0, hh),      at(-hw, headTop), at(-stem, headTop)};
  std::vector<Vertex> v;
  for (const Vec2& p : pts) v.push_back({p, fill, {}});
  // Two triangles make the stem (points 0, 1, 2, 6) and one the head (3, 4, 5). The point order
  // also traces the outline, so the same array serves the rim.
  const std::vector<uint32_t> idx = {0, 1, 2, 0, 2, 6, 3, 4, 5};
  ctx.list.AddMesh(ctx.order, engine::NO_TEXTURE, v, idx);
  std::vector<Vec2> outline(std::begin(pts), std::end(pts));
  ctx.list.AddLine(ctx.order, outline, ui_style::STROKE, rim, std::nullopt, true);
}

engine::GameObject* SpawnHighlight(engine::GameObject& parent, UI_FTUEButton* button, FTUEHighlightType type) {
  engine::GameObject* object = MakeHighlight(parent, type);
  auto* highlight = object->GetComponent<UI_FTUEHighlight>();
  // A plain pointer, so the button must outlive the highlight. Null leaves the hole empty, and a
  // look with blockers then covers the whole canvas.
  highlight->followScript = button;
  highlight->LateUpdate();
  return object;
}

engine::GameObject* SpawnHighlight(engine::GameObject& parent, engine::GameObject& rectObject, FTUEHighlightType type) {
  engine::GameObject* object = MakeHighlight(parent, type);
  auto* highlight = object->GetComponent<UI_FTUEHighlight>();
  // Kept as a handle because the followed object may vanish first; the hole then empties.
  highlight->followRect = rectObject.handle();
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
  // Centre to centre distance. For a target 200 px wide and distance 0 it is 100 + 64 + 12 + 10 =
  // 186, so the tip rests 22 px from the edge and the 18 px bob still stops 4 px short. ARROW_H
  // serves both axes because the arrow is turned to its direction.
  const float gapX = target.w / 2 + ARROW_H / 2 + CUTOUT_PAD + RING_PAD + distance;
  const float gapY = target.h / 2 + ARROW_H / 2 + CUTOUT_PAD + RING_PAD + distance;
  switch (type) {
    // Canvas y grows downwards, so an arrow pointing down sits above its target at a negative
    // offset. Likewise the Left arrow sits on the right.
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
  // The offset comes from the control's size at this moment. Later frames follow its position but
  // do not widen the gap if it grows.
  follow->offset = offset;
  return object;
}

}  // namespace popfall
