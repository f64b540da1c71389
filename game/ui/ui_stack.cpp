// Stack layout of shown children.
#include "game/ui/ui_stack.h"

#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace popfall {

// Places the active children one after another along one axis, every late update, from their
// current sizes. It sums sizes and gaps first, because both the parent's size and the centred
// start depend on the total. Two children of 100 with a gap of 36 total 236, start at -118 and get
// centres -68 and 68.
void UIStack::LateUpdate() {
  std::vector<engine::RectTransform*> shown;
  for (engine::GameObject* child : gameObject().transform().Children())
    if (child->activeSelf())
      if (auto* rect = child->GetComponent<engine::RectTransform>()) shown.push_back(rect);
  float total = 0;
  for (engine::RectTransform* rect : shown) total += vertical ? rect->sizeDelta.y : rect->sizeDelta.x;
  // The empty case is split off because size() - 1 is unsigned and would wrap.
  total += gap * static_cast<float>(shown.empty() ? 0 : shown.size() - 1);
  if (fitParent)
    if (auto* own = gameObject().GetComponent<engine::RectTransform>())
      if (engine::RectTransform* parent = own->ParentRect()) {
        float& parentSize = vertical ? parent->sizeDelta.y : parent->sizeDelta.x;
        // A stretched stack has a negative sizeDelta: total 236 with -80 makes the parent 316.
        parentSize = total - (vertical ? own->sizeDelta.y : own->sizeDelta.x);
      }
  float at = fromStart ? 0 : -total / 2;
  engine::Vec2 anchor = !fromStart ? engine::Vec2{0.5f, 0.5f} : vertical ? engine::Vec2{0.5f, 0} : engine::Vec2{0, 0.5f};
  const bool fromRight = rightToLeft && !vertical;
  if (fromRight) anchor.x = 1 - anchor.x;
  for (engine::RectTransform* rect : shown) {
    const float size = vertical ? rect->sizeDelta.y : rect->sizeDelta.x;
    rect->anchorMin = rect->anchorMax = anchor;
    rect->pivot = {0.5f, 0.5f};
    const float centre = at + size / 2;
    rect->anchoredPosition = vertical ? engine::Vec2{0, centre} : engine::Vec2{fromRight ? -centre : centre, 0};
    at += size + gap;
  }
}

}  // namespace popfall
