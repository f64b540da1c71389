// Colour composition shared by the canvas graphics.
#include "engine/ui/ui_graphic.h"

namespace engine {

Color UIGraphic::FinalColor(const UINode& node) const {
  Color c = color * stateTint * node.tint;
  c.a *= node.alpha;
  return c;
}

}  // namespace engine
