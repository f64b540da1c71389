// Label placement inside its rect and localisation lookup.
#include "engine/ui/ui_text.h"

#include "engine/engine.h"
#include "engine/ui/ui_system.h"

namespace engine {

// Supplies a label's string and style for drawing. Draw takes the text from DisplayText, which
// caches the resolved key, and the placement from Style, then queues both on the draw list unless
// the text is empty or nearly transparent.
const std::string& UIText::DisplayText() {
  if (locKey.empty()) return text;
  UISystem& ui = UISystem::Of(engine());
  // The version starts at 1 and the cached one at 0, so the first call resolves.
  if (resolvedKey_ != locKey || resolvedVersion_ != ui.localizationVersion()) {
    resolved_ = ui.Localize(locKey);
    resolvedKey_ = locKey;
    resolvedVersion_ = ui.localizationVersion();
  }
  return resolved_;
}

TextDraw UIText::Style(const Rect& r, float scale) const {
  TextDraw s;
  s.fontSize = fontSize * scale;
  s.align = align;
  s.valign = valign;
  s.bold = bold;
  s.font = font;
  s.language = language.empty() ? UISystem::Of(engine()).textLanguage() : language;
  s.fit = fit;
  s.maxWidth = fit || wrap ? r.w : 0;
  s.maxHeight = fit ? r.h : 0;
  // Start and End become a physical side first. With r.x 100 and r.w 200, Left anchors at 100,
  // Right at 300, otherwise 200.
  TextAlign edge = PhysicalAlign(align, s.language);
  float x = edge == TextAlign::Left ? r.x : edge == TextAlign::Right ? r.x + r.w : r.x + r.w * 0.5f;
  float y = valign == TextVAlign::Top ? r.y : valign == TextVAlign::Bottom ? r.y + r.h : r.y + r.h * 0.5f;
  s.position = {x, y};
  return s;
}

void UIText::Draw(UIDrawContext& ctx) {
  const std::string& shown = DisplayText();
  Color c = FinalColor(ctx.node);
  if (shown.empty() || c.a <= 0.001f) return;
  TextDraw s = Style(ctx.node.canvasRect, std::fabs(ctx.node.toCanvas.scale.y));
  s.color = c;
  ctx.list.AddText(ctx.order, shown, s);
}

}  // namespace engine
