// A string-table text styled for a language from the same rules as the labels.
#include "game/services/label_text.h"

#include "game/services/loc_languages.h"
#include "game/services/loc_manager.h"
#include "game/services/loc_text.h"
#include "game/services/ui_loc_label.h"

namespace popfall {

// Turns one string-table cell into the text, size, font and language tag for drawing it in the
// given language. Substitutes go in before upper-casing, so they are upper-cased too.
LabelTextStyle StyleLabelText(const std::string& cell, Languages language, float labelSize, bool forceUpperCase,
                              const std::vector<std::string>& substitutes, const LocSceneSettings& settings) {
  LabelTextStyle style;
  style.text = ReplacePlaceholders(cell, substitutes);
  if (forceUpperCase) style.text = ToUpperCase(style.text);
  style.fontSize = labelSize;
  // A language without a size multiplier keeps labelSize exactly as given; only a listed one goes
  // through ScaledLabelSize.
  if (auto k = SizePercentageFor(settings.languagesToUseDifferentSizes, settings.languageSizePercentages, language))
    style.fontSize = ScaledLabelSize(labelSize, *k, true);
  style.font = UsesExtraSupportFont(settings.fontChangeLanguages, language) ? engine::TextFont::ExtraSupport
                                                                            : engine::TextFont::Regular;
  style.language = engine::TextLanguage(LanguageCode(language));
  return style;
}

}  // namespace popfall
