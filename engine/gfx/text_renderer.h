// Draws a line or block of shaped text anchored at its object's position.
#pragma once

#include <string>

#include "engine/gfx/renderer.h"

namespace engine {

class TextRenderer : public Renderer {
 public:
  std::string text;
  TextDraw style;  // style.position is an offset from the object's position

  void Submit(DrawList& list) override;
};

}  // namespace engine
