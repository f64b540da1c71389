// A canvas label: plain text or a localisation key the game's resolver turns into text.
#pragma once

#include <string>

#include "engine/gfx/draw_types.h"
#include "engine/ui/ui_graphic.h"

namespace engine {

class UIText : public UIGraphic {
 public:
  UIText() { raycastTarget = false; }
  explicit UIText(std::string t) : UIText() { text = std::move(t); }

  std::string text;
  // When set, the label shows the resolver's text for this key instead of `text`.
  std::string locKey;
  float fontSize = 48;  // canvas pixels per line
  TextAlign align = TextAlign::Center;
  TextVAlign valign = TextVAlign::Middle;
  bool wrap = true;  // wraps at the rect's width
  bool bold = false;

  // What the label shows now (resolved once per language change).
  const std::string& DisplayText();
  void Draw(UIDrawContext& ctx) override;

 private:
  std::string resolved_;
  std::string resolvedKey_;
  uint64_t resolvedVersion_ = 0;
};

}  // namespace engine
