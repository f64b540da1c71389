// The localisation manager: holds the string table, the language in use, and
// re-renders every localised element below its object when the language changes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/component.h"
#include "game/core/loc_ids.h"
#include "game/core/ui_types.h"
#include "game/services/loc_table.h"

namespace engine {
class Resources;
}

namespace popfall {

// What a line number gives in the current language (the four answers of Get).
struct LocLookup {
  bool found = false;
  std::string output;  // empty when not found
  bool useExtraSupportFont = false;
  std::optional<float> overrideFontSizePercentage;
  explicit operator bool() const { return found; }
};

// Whether `language` is one of `fontChangeLanguages`.
bool UsesExtraSupportFont(const std::vector<Languages>& fontChangeLanguages, Languages language);
// The multiplier paired with `language` (the last pair that matches), or none.
std::optional<float> SizePercentageFor(const std::vector<Languages>& languages, const std::vector<float>& percentages,
                                       Languages language);

class LocManager : public engine::Component {
 public:
  using Languages = popfall::Languages;
  using LanguageStrings = popfall::LanguageStrings;

  static constexpr std::string_view CSV_PATH = "CSVs/Loc_Strings";
  static constexpr std::string_view LANGUAGE_KEY = "CurrentLanguage";
  static constexpr std::string_view MISSING_TEXT = "[MISSING!]";

  // --- scene settings ---
  Languages defaultLanguage = Languages::English;  // when no choice is stored
  // Languages whose standard labels would take the extra font. Our renderer
  // picks a font per script by itself, so none is listed by default.
  std::vector<Languages> fontChangeLanguages;
  // Parallel lists: a language and its label size multiplier (such as 0.8).
  std::vector<Languages> languagesToUseDifferentSizes;
  std::vector<float> languageSizePercentages;
  // --lang: used for this run instead of the stored choice, and not stored.
  std::optional<Languages> languageOverride;

  static LocManager* Instance() { return instance_; }
  static void ResetForTests() { instance_ = nullptr; }

  // Reads and parses "CSVs/Loc_Strings". A missing table fails (DataError) with
  // "Could not open CSV file Resources/CSVs/Loc_Strings", placed at the .csv looked for;
  // a short line as ParseLanguageStrings says.
  static std::vector<LanguageStrings> GetLanguageStrings(engine::Resources& resources);

  // Fails with "Singleton instance already created" when a manager exists.
  void Awake() override;
  // currentLanguage from the store (or --lang), then every label is refreshed.
  void Start() override;
  void OnDestroy() override;

  Languages currentLanguage() const { return currentLanguage_; }
  std::size_t EntryCount() const { return allText_.size(); }

  // Line numbers run from 1 to EntryCount(); outside that nothing is found.
  LocLookup Lookup(std::int32_t _csvLineNo) const;
  // The text, or the empty string when the number is out of range.
  std::string Get(std::int32_t _csvLineNo) const;
  std::string Get(LocIDs _locID) const;
  static std::string GetLater(std::string _input) { return _input; }

  // The text for a canvas label's key: a LocIDs name (any case), an editor key
  // of the table, or a line number. An unknown key logs an error and is shown as is.
  std::string Localize(std::string_view key) const;
  // The line number a key names, as Localize reads keys; none when no line has it.
  std::optional<std::int32_t> LineNumberOf(std::string_view key) const;

  // Switches language for this run and re-renders; nothing is stored.
  void SetLanguage(Languages _language);
  // Stores the current language and writes the store to disk.
  void SaveLanguageSelection() const;
  // Labels (inactive ones too) under this object and on every screen, then link openers, then images, under this
  // object; then every canvas label with a key, wherever it is.
  void RefreshAllLocalizedText();

 private:
  static inline LocManager* instance_ = nullptr;
  std::vector<LanguageStrings> allText_;
  std::unordered_map<std::string, std::int32_t> lineOfKey_;  // editor keys
  Languages currentLanguage_ = Languages::English;
};

}  // namespace popfall
