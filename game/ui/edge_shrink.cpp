// The edge-shrink effects on scene objects.
#include "game/ui/edge_shrink.h"

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"

namespace popfall {

namespace {

using engine::RectTransform;

// Items scale about their centre: a card pinned by its corner would shrink
// towards that corner. The rect stays where the layout put it.
void PivotOnCentre(RectTransform& rect, engine::Vec2 size) {
  const engine::Vec2 centre{0.5f, 0.5f};
  // Moving the pivot alone would shift the rect, so anchoredPosition takes up the difference. A
  // 200 by 100 card with its pivot at (0, 1) moves by (100, -50). A rect already pivoted on its
  // centre moves by nothing, so collecting the same items on every enable does not make them
  // drift.
  rect.anchoredPosition += engine::Vec2{(centre.x - rect.pivot.x) * size.x, (centre.y - rect.pivot.y) * size.y};
  rect.pivot = centre;
}

// The items are the container's children, each pivoted on its centre.
std::vector<ScrollShrinkItem> CollectItems(RectTransform& container, const engine::Rect& containerLayout) {
  std::vector<ScrollShrinkItem> items;
  for (engine::GameObject* child : container.gameObject().transform().Children()) {
    auto* rect = child->GetComponent<RectTransform>();
    // Children without a rect, or already on their way out, are left out. The list is a snapshot
    // that holds plain pointers: a child added later is not scaled until the effect is enabled
    // again.
    if (!rect || child->destroyRequested()) continue;
    const engine::Rect r = rect->LayoutRect(containerLayout);
    PivotOnCentre(*rect, {r.w, r.h});
    items.push_back({rect});
  }
  return items;
}

// The container a frame moves: its scroll view's content, else its first child.
RectTransform* ContainerOf(engine::GameObject& frame) {
  // A scroll view that has no content set falls through to the child search.
  if (auto* view = frame.GetComponent<engine::ScrollView>(); view && view->content) return view->content;
  for (engine::GameObject* child : frame.transform().Children())
    if (auto* rect = child->GetComponent<RectTransform>()) return rect;
  return nullptr;
}

void ShowArrow(engine::GameObject* arrow, bool shown) {
  // Arrows are optional, so null is accepted. SetActive is called only on a change, because
  // LateUpdate comes through here every frame.
  if (arrow && arrow->activeSelf() != shown) arrow->SetActive(shown);
}

float Along(engine::Vec2 v, ShrinkDirection direction) { return direction == ShrinkDirection::Vertical ? v.y : v.x; }

}  // namespace

// The effect and the arrow names are not taken over: the effect has already decided which class
// this is, and the arrows are held here as objects.
void EdgeShrinkBase::Configure(const EdgeShrinkSettings& settings) {
  direction = settings.direction;
  edgeShrinkProximity = settings.edgeShrinkProximity;
  minScale = settings.minScale;
  maxScale = settings.maxScale;
}

// Built afresh from the public fields, so a change to one of them takes effect at the next
// LateUpdate. The effect and arrow names keep their defaults, which the scale functions do not
// read.
EdgeShrinkSettings EdgeShrinkBase::Settings() const {
  EdgeShrinkSettings settings;
  settings.direction = direction;
  settings.edgeShrinkProximity = edgeShrinkProximity;
  settings.minScale = minScale;
  settings.maxScale = maxScale;
  return settings;
}

void ScrollShrink::OnEnable() {
  scrollView = gameObject().GetComponent<engine::ScrollView>();
  viewport = gameObject().GetComponent<RectTransform>();
  content = ContainerOf(gameObject());
  // Cleared before the early return, so that an enable that finds no viewport or content leaves no
  // items of an earlier one behind.
  scrollItems.clear();
  if (!viewport || !content) return;
  scrollItems = CollectItems(*content, content->LayoutRect(viewport->Resolve().layout));
}

void ScrollShrink::LateUpdate() {
  if (!viewport || !content) return;
  // One layout space for the three rects: the viewport's parent's (scales leave layout rects alone).
  const engine::Rect view = viewport->Resolve().layout;
  const engine::Rect inside = content->LayoutRect(view);
  const EdgeShrinkSettings settings = Settings();
  const float half = Along({view.w, view.h}, direction) / 2;
  for (const ScrollShrinkItem& item : scrollItems) {
    // A hidden item keeps its last scale and gets a new one in the first LateUpdate after it is
    // shown.
    if (!item.rectTransform->gameObject().activeSelf()) continue;
    // Signed distance between the centres along the axis. ScrollShrinkScale takes the nearer edge,
    // so the same distance on either side gives the same scale.
    const float offset = Along(item.rectTransform->LayoutRect(inside).Center() - view.Center(), direction);
    const float scale = ScrollShrinkScale(offset, half, settings);
    item.rectTransform->localScale = {scale, scale};
  }
  // This effect does not work out whether more lies on a side, so arrows bound to it are kept
  // hidden.
  ShowArrow(leftArrowAnim, false);
  ShowArrow(rightArrowAnim, false);
}

void ShrinkScrollEdgeItems::OnEnable() {
  frameRect = gameObject().GetComponent<RectTransform>();
  containerRect = ContainerOf(gameObject());
  scrollItems.clear();
  if (!frameRect || !containerRect) return;
  const engine::Rect frame = frameRect->Resolve().layout;
  // The limits are measured from the frame's own minimum edge, as `at` is in LateUpdate, so the
  // frame's place on the canvas does not matter. They are taken once per enable.
  leftLimit = 0;
  rightLimit = Along({frame.w, frame.h}, direction);
  scrollItems = CollectItems(*containerRect, containerRect->LayoutRect(frame));
}

void ShrinkScrollEdgeItems::LateUpdate() {
  if (!frameRect || !containerRect) return;
  const engine::Rect frame = frameRect->Resolve().layout;
  const engine::Rect inside = containerRect->LayoutRect(frame);
  const EdgeShrinkSettings settings = Settings();
  // Reset each frame, then raised by whichever active item is far enough along the curve; one such
  // item is enough to show an arrow.
  showLeftArrow = showRightArrow = false;
  for (const ScollShrinkItem& item : scrollItems) {
    if (!item.rectTransform->gameObject().activeSelf()) continue;
    const float at = Along(item.rectTransform->LayoutRect(inside).Center() - frame.Min(), direction);
    const EdgeValue edge = ShrinkScrollEdgeValue(at, leftLimit, rightLimit, edgeShrinkProximity);
    showLeftArrow = showLeftArrow || edge.leftArrowDue;
    showRightArrow = showRightArrow || edge.rightArrowDue;
    const float scale = EdgeValueScale(edge.value, settings);
    item.rectTransform->localScale = {scale, scale};
  }
  ShowArrow(leftArrowAnim, showLeftArrow);
  ShowArrow(rightArrowAnim, showRightArrow);
}

EdgeShrinkBase* AddEdgeShrink(engine::GameObject& widget, const EdgeShrinkSettings& settings) {
  // The cast gives both branches the base type; two pointers to sibling classes would not compile
  // in one conditional.
  EdgeShrinkBase* effect = settings.effect == EdgeShrinkEffect::ScrollShrink
                               ? static_cast<EdgeShrinkBase*>(widget.AddComponent<ScrollShrink>())
                               : widget.AddComponent<ShrinkScrollEdgeItems>();
  effect->Configure(settings);
  return effect;
}

}  // namespace popfall
