// Canvas registry, top-down hit testing and the press / drag / click routing.
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_node.h"

namespace engine {

// Turns each frame's pointer into calls on canvas controls. ProcessPointer picks Began, Moved or
// Ended by phase: Began hit-tests the canvases and stores the nearest handler in press_, Moved may
// turn that press into a drag held in drag_, and Ended delivers the release and clears both.
// Stored targets are looked up through Live before use, so a control destroyed or hidden mid-press
// gets no further events. The click lock-out and the localisation version are independent of this
// routing.
UISystem::UISystem(Engine& engine) : engine_(engine) {
  // The input module first, so its begin-frame hook has set this frame's pointer.
  Input& input = Input::Of(engine);
  input.SetPointerOverUIQuery([this](Vec2 p) { return IsOverUI(p); });
  engine.OnBeginFrame([this](Engine&) { ProcessPointer(); });
}

UISystem& UISystem::Of(Engine& engine) { return engine.Service<UISystem>(); }

void UISystem::Register(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UISystem::Unregister(Canvas* canvas) { std::erase(canvases_, canvas); }

std::vector<Canvas*> UISystem::SortedCanvases() const {
  std::vector<Canvas*> sorted = canvases_;
  // Stable, so canvases equal in layer and order keep their registration order and the later one
  // counts as on top.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
    return a->orderInLayer < b->orderInLayer;
  });
  return sorted;
}

UIHit UISystem::HitTest(Vec2 p) const {
  UIHit hit;
  // Walk in draw order and keep the last element under the point: the one on top.
  for (Canvas* canvas : SortedCanvases()) {
    VisitCanvas(canvas->gameObject(), [&](const UINode& node) {
      // Returning false skips the whole subtree, so children of such an element cannot be hit
      // either.
      if (!node.blocksRaycasts) return false;
      if (node.clip && !node.clip->Contains(p)) return true;  // a child may not be clipped the same way
      if (!node.canvasRect.Contains(p)) return true;           // children may lie outside their parent
      for (const auto& c : node.object->components())
        if (auto* g = dynamic_cast<UIGraphic*>(c.get()); g && g->enabled() && g->raycastTarget)
          hit = {g, node.object};
      return true;
    });
  }
  return hit;
}

bool UISystem::TryAcceptClick() {
  double now = engine_.time().unscaledTime;
  // A refused click does not restart the wait: with 0.25, a click accepted at 10.0 refuses one at
  // 10.2 and allows one at 10.25.
  if (hasAccepted_ && now - lastAccepted_ < static_cast<double>(clickLockout)) return false;
  hasAccepted_ = true;
  lastAccepted_ = now;
  return true;
}

void UISystem::SetLocalizer(Localizer localizer) {
  localizer_ = std::move(localizer);
  localizationVersion_++;
}

std::string UISystem::Localize(std::string_view key) const { return localizer_ ? localizer_(key) : std::string(key); }

UISystem::Target UISystem::FindHandler(GameObject* from, bool dragOnly) const {
  // Starts at the object itself, so a hit on a child graphic reaches the control above it.
  for (GameObject* o = from; o; o = o->transform().Parent())
    for (const auto& c : o->components()) {
      auto* h = dynamic_cast<UIPointerHandler*>(c.get());
      if (h && c->enabled() && (!dragOnly || h->HandlesDrag())) return {o->handle(), h};
    }
  return {};
}

UIPointerHandler* UISystem::Live(const Target& t) const {
  if (!t.handler) return nullptr;
  GameObject* o = engine_.world().Get(t.object);
  // Components live as long as their object; a gone or hidden control gets nothing.
  if (!o || o->destroyRequested() || !o->activeInHierarchy()) return nullptr;
  return t.handler;
}

void UISystem::ProcessPointer() {
  Input& input = Input::Of(engine_);
  if (!input.HasPointer()) return;
  Vec2 p = input.pointerPosition();
  switch (input.pointerPhase()) {
    case PointerPhase::Began: Began(p); break;
    case PointerPhase::Moved:
    case PointerPhase::Stationary: Moved(p); break;
    case PointerPhase::Ended: Ended(p, false); break;
    case PointerPhase::Canceled: Ended(p, true); break;
  }
}

void UISystem::Began(Vec2 p) {
  // Cleared before the hit test, so after a press on empty space the moves and release reach no
  // control.
  press_ = drag_ = {};
  dragging_ = false;
  pressPosition_ = lastPosition_ = p;
  UIHit hit = HitTest(p);
  if (!hit) return;
  press_ = FindHandler(hit.object, false);
  if (UIPointerHandler* h = Live(press_)) h->OnPointerDown({p, {}, p});
}

void UISystem::Moved(Vec2 p) {
  PointerEvent e{p, p - lastPosition_, pressPosition_};
  lastPosition_ = p;
  if (!dragging_) {
    // Measured from the press point, not along the path: 15 out and 10 back counts as 5.
    if (Vec2::Distance(p, pressPosition_) < DRAG_THRESHOLD) return;
    UIPointerHandler* pressed = Live(press_);
    if (!pressed) return;
    if (pressed->HandlesDrag()) {
      drag_ = press_;
    } else {
      // A button inside a scroll view: the press becomes the scroll view's drag.
      GameObject* o = engine_.world().Get(press_.object);
      // Starts at the parent because the pressed control takes no drags. When nothing above does,
      // the press stays held and can still end as a click.
      drag_ = FindHandler(o ? o->transform().Parent() : nullptr, true);
      if (!drag_.handler) return;
      pressed->OnPointerCancel();
      // Emptied so that Ended sends no OnPointerUp after the cancel.
      press_ = {};
    }
    dragging_ = true;
    // The first drag event covers all travel since the press: steps of 12 and then 10 give 22, so
    // the content does not lag by the threshold.
    e.delta = p - pressPosition_;
    if (UIPointerHandler* d = Live(drag_)) d->OnBeginDrag(e);
  }
  if (e.delta == Vec2{}) return;
  if (UIPointerHandler* d = Live(drag_)) d->OnDrag(e);
}

void UISystem::Ended(Vec2 p, bool canceled) {
  PointerEvent e{p, p - lastPosition_, pressPosition_};
  if (dragging_) {
    if (UIPointerHandler* d = Live(drag_)) {
      if (e.delta != Vec2{}) d->OnDrag(e);
      d->OnEndDrag(e);
    }
  }
  if (UIPointerHandler* h = Live(press_)) {
    if (canceled) {
      h->OnPointerCancel();
    } else {
      UIHit hit = HitTest(p);
      Target under = hit ? FindHandler(hit.object, false) : Target{};
      // Handler and object must both match the press for the release to count as on the control.
      h->OnPointerUp(e, under.handler == press_.handler && under.object == press_.object);
    }
  }
  press_ = drag_ = {};
  dragging_ = false;
}

}  // namespace engine
