// Localised label refresh, shared by both text renderers.
#include "game/services/ui_loc_label.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/gfx/text_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_text.h"
#include "game/services/loc_languages.h"
#include "game/services/loc_manager.h"
#include "game/services/loc_text.h"

namespace popfall {

// The percentage is a plain factor, not a number out of 100: 30 at 0.85 gives 25.5, which stays
// 25.5 in the world and becomes 25 on a canvas.
float ScaledLabelSize(float originalSize, float percentage, bool wholeSizes) {
  float size = originalSize * percentage;
  return wholeSizes ? std::trunc(size) : size;
}

void UILocLabelBase::Awake() {
  // A label without a renderer is a layout fault: say so, and try again at each refresh.
  if (!FindRenderer())
    engine::Log::Error("Could not find Text component attached to '" + gameObject().name() + "'");
}

// A set locKey wins over the number given here, because RefreshText writes csvLineNo again from
// the key before it looks the line up.
void UILocLabelBase::SetCSVLineNo(std::int32_t _csvLineNo) {
  if (_csvLineNo == csvLineNo) return;
  csvLineNo = _csvLineNo;
  RefreshText();
}

void UILocLabelBase::SetSubstituteStrings(std::vector<std::string> _subsituteStrings, bool _refreshText) {
  substituteStrings = std::move(_subsituteStrings);
  if (_refreshText) RefreshText();
}

void UILocLabelBase::RefreshText() {
  if (!isTranslated) return;
  LocManager* manager = LocManager::Instance();
  if (!locKey.empty()) {
    // Without a table (a bare scene) there is nothing to resolve the key against yet.
    if (!manager) return;
    if (std::optional<std::int32_t> line = manager->LineNumberOf(locKey)) csvLineNo = *line;
    else csvLineNo = 0;
  }
  // With no manager the lookup stays empty and must test false below, since the language is later
  // read through manager without another check.
  LocLookup lookup = manager ? manager->Lookup(csvLineNo) : LocLookup{};
  if (!lookup) {
    engine::Log::Error("Invalid loc text on '" + gameObject().name() + " CSV Line No '" + std::to_string(csvLineNo) +
                       "')");
    return;
  }
  // A line that exists but has no text still shows something: the MISSING_TEXT marker.
  std::string text = lookup.output.empty() ? std::string(LocManager::MISSING_TEXT) : std::move(lookup.output);
  // FontSize, SetFontSize, SetFont and Show use the renderer pointer unchecked, so nothing below
  // may run before this succeeds.
  if (!FindRenderer()) return;
  // The base size is read only until the first override. Reading it afterwards would compound the
  // factor: 40 at 0.5 gives 20, and the next refresh would give 10.
  if (!hasBeenResized) originalTextSize = FontSize();
  ApplySize(lookup);
  SetFont(lookup.useExtraSupportFont, engine::TextLanguage(LanguageCode(manager->currentLanguage())));
  // Placeholders are filled before upper-casing, so the substituted values are upper-cased too.
  text = ReplacePlaceholders(std::move(text), substituteStrings);
  if (forceUpperCase) text = ToUpperCase(text);
  Show(std::move(text));
}

void UILocLabelBase::ApplySize(const LocLookup& lookup) {
  if (lookup.overrideFontSizePercentage) {
    hasBeenResized = true;
    SetFontSize(ScaledLabelSize(originalTextSize, *lookup.overrideFontSizePercentage, WholeSizes()));
  } else if (hasBeenResized) {
    // hasBeenResized stays true after this, so originalTextSize is frozen and a font size set from
    // elsewhere is overwritten at the next refresh.
    SetFontSize(originalTextSize);
  }
}

bool UILocLabelText::FindRenderer() {
  // The pointer is kept once found; the search repeats only while it is null.
  if (!textLabel) textLabel = gameObject().GetComponent<engine::UIText>();
  return textLabel != nullptr;
}
float UILocLabelText::FontSize() const { return textLabel->fontSize; }
void UILocLabelText::SetFontSize(float size) { textLabel->fontSize = size; }
void UILocLabelText::Show(std::string text) {
  // The label now owns its text; a layout key would override it.
  textLabel->locKey.clear();
  textLabel->text = std::move(text);
}

void UILocLabelText::SetFont(bool useExtraSupportFont, engine::TextLanguage language) {
  textLabel->font = useExtraSupportFont ? engine::TextFont::ExtraSupport : engine::TextFont::Regular;
  textLabel->language = language;
}

bool UILocLabelTextMesh::FindRenderer() {
  if (!textMesh) textMesh = gameObject().GetComponent<engine::TextRenderer>();
  return textMesh != nullptr;
}
float UILocLabelTextMesh::FontSize() const { return textMesh->style.fontSize; }
void UILocLabelTextMesh::SetFontSize(float size) { textMesh->style.fontSize = size; }
void UILocLabelTextMesh::Show(std::string text) { textMesh->text = std::move(text); }
void UILocLabelTextMesh::SetFont(bool, engine::TextLanguage language) { textMesh->style.language = language; }

}  // namespace popfall
