// Stack layout of shown children.
#include "game/ui/ui_stack.h"

#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace popfall {

void UIStack::LateUpdate() {
  std::vector<engine::RectTransform*> shown;
  for (engine::GameObject* child : gameObject().transform().Children())
    if (child->activeSelf())
      if (auto* rect = child->GetComponent<engine::RectTransform>()) shown.push_back(rect);
  float total = 0;
  for (engine::RectTransform* rect : shown) total += vertical ? rect->sizeDelta.y : rect->sizeDelta.x;
  total += gap * static_cast<float>(shown.empty() ? 0 : shown.size() - 1);
  float at = -total / 2;
  for (engine::RectTransform* rect : shown) {
    const float size = vertical ? rect->sizeDelta.y : rect->sizeDelta.x;
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = vertical ? engine::Vec2{0, at + size / 2} : engine::Vec2{at + size / 2, 0};
    at += size + gap;
  }
}

}  // namespace popfall
