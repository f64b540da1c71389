// Text submission anchored at the object.
#include "engine/gfx/text_renderer.h"

#include "engine/scene/game_object.h"

namespace engine {

void TextRenderer::Submit(DrawList& list) {
  if (text.empty()) return;
  TextDraw s = style;
  s.position = transform().Position() + style.position;
  s.fontSize = style.fontSize * transform().LossyScale().y;
  list.AddText(Order(), text, s);
}

}  // namespace engine
