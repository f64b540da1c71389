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
  TextAlign align = TextAlign::Center;  // Start and End follow the language
  TextVAlign valign = TextVAlign::Middle;
  // The label rule: keeps inside its rect by shrinking to 80 %, then taking a
  // second line, then an ellipsis. Without it the text wraps at the rect's
  // width (when `wrap`) onto as many lines as it needs.
  bool fit = true;
  bool wrap = true;
  bool bold = false;
  TextFont font = TextFont::Regular;
  TextLanguage language;  // empty: the interface language

  // What the label shows now (resolved once per language change).
  const std::string& DisplayText();
  // The style it draws with inside `rect` (canvas pixels) at `scale`.
  TextDraw Style(const Rect& rect, float scale) const;
  void Draw(UIDrawContext& ctx) override;

 private:
  std::string resolved_;
  std::string resolvedKey_;
  uint64_t resolvedVersion_ = 0;
};

}  // namespace engine
