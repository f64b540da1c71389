// Base of canvas elements that draw (images, labels) and may take the pointer.
#pragma once

#include "engine/core/math.h"
#include "engine/gfx/draw_list.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_node.h"

namespace engine {

struct UIDrawContext {
  DrawList& list;
  DrawOrder order;
  const UINode& node;
};

class UIGraphic : public Component {
 public:
  Color color = Color::White();
  // Hit by the pointer (an invisible element with alpha 0 still is).
  bool raycastTarget = true;
  // Set by a control driving this graphic (pressed, disabled looks).
  Color stateTint = Color::White();

  virtual void Draw(UIDrawContext& ctx) = 0;

 protected:
  // color × state × animation tint, with the node's opacity.
  Color FinalColor(const UINode& node) const;
};

}  // namespace engine
