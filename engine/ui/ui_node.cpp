// The canvas walk shared by drawing and hit testing.
#include "engine/ui/ui_node.h"

#include "engine/anim/animator.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

template <class T>
const T* Enabled(const GameObject& o) {
  const T* c = o.GetComponent<T>();
  return c && c->enabled() ? c : nullptr;
}

void Visit(GameObject& object, const UINode& parent, const std::function<bool(const UINode&)>& enter,
           const std::function<void(const UINode&)>& leave) {
  if (!object.activeSelf()) return;
  UINode node = parent;
  node.object = &object;
  node.tint = Color::White();
  if (const RectTransform* rt = object.GetComponent<RectTransform>()) {
    node.layout = rt->LayoutRect(parent.layout);
    node.toCanvas = parent.toCanvas.Then(rt->LocalVisual(node.layout));
  }
  // An object without a RectTransform takes its parent's place.
  node.canvasRect = node.toCanvas.Apply(node.layout);
  if (const Animator* anim = Enabled<Animator>(object)) {
    node.alpha *= anim->properties().opacity;
    node.tint = anim->properties().tint;
  }
  if (const CanvasGroup* g = Enabled<CanvasGroup>(object)) {
    node.alpha *= g->alpha;
    node.interactable = node.interactable && g->interactable;
    node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts;
  }
  bool descend = enter(node);
  if (descend) {
    UINode childParent = node;
    // Children lay out in this element's rect, in its layout space.
    childParent.layout = node.layout;
    // Any enabled mask, the scroll view's included (it derives from RectMask).
    for (const auto& c : object.components())
      if (auto* mask = dynamic_cast<const RectMask*>(c.get()); mask && mask->enabled())
        childParent.clip = parent.clip ? Intersect(*parent.clip, node.canvasRect) : node.canvasRect;
    for (GameObject* child : object.transform().Children())
      // A canvas inside another draws and takes the pointer as its own root.
      if (!child->GetComponent<Canvas>()) Visit(*child, childParent, enter, leave);
  }
  if (leave) leave(node);
}

}  // namespace

void VisitCanvas(GameObject& root, const std::function<bool(const UINode&)>& enter,
                 const std::function<void(const UINode&)>& leave) {
  if (!root.activeInHierarchy()) return;
  UINode top;
  top.layout = CanvasBounds();
  Visit(root, top, enter, leave);
}

bool IsInteractableInHierarchy(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->transform().Parent())
    if (const CanvasGroup* g = Enabled<CanvasGroup>(*o); g && !g->interactable) return false;
  return true;
}

}  // namespace engine
