// The localisation manager's table, language and refresh.
#include "game/services/loc_manager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/res/resources.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_system.h"
#include "game/core/data_error.h"
#include "game/core/extensions.h"
#include "game/services/loc_languages.h"
#include "game/services/localised_image_switch.h"
#include "game/services/localised_url_opener.h"
#include "game/services/save_handler.h"
#include "game/services/ui_loc_label.h"

namespace popfall {

// Loads the string table once and answers lookups from it in the language in use. Awake parses the
// table, publishes the single instance and hands the UI system a localizer; Start then picks the
// language. Canvas keys pass through Localize, LineNumberOf and Lookup, while Get goes straight to
// Lookup with a line number. Start and SetLanguage both end in RefreshAllLocalizedText, so that
// labels, links and images follow the change.
std::vector<LocManager::LanguageStrings> LocManager::GetLanguageStrings(engine::Resources& resources) {
  const std::optional<std::filesystem::path> file = resources.FindTextFile(CSV_PATH);
  // A file that is not found and one that fails to load both leave text empty, so the one check
  // below covers both. Past it, file is known to be set and can be dereferenced.
  const std::optional<std::string> text = file ? resources.LoadText(CSV_PATH) : std::nullopt;
  if (!text) {
    const std::string where = (resources.root() / (std::string(CSV_PATH) + ".csv")).string();
    throw DataError("Could not open CSV file Resources/" + std::string(CSV_PATH), where, 0, "");
  }
  return ParseLanguageStrings(*text, file->string());
}

bool UsesExtraSupportFont(const std::vector<Languages>& fontChangeLanguages, Languages language) {
  for (Languages listed : fontChangeLanguages)
    if (listed == language) return true;
  return false;
}

// Pairs by index and ignores the tail of the longer list. With German, Russian, German against
// 0.8, 0.9, 0.7, German gets 0.7, because the loop runs on after a match.
std::optional<float> SizePercentageFor(const std::vector<Languages>& languages, const std::vector<float>& percentages,
                                       Languages language) {
  std::optional<float> found;
  for (std::size_t i = 0; i < languages.size() && i < percentages.size(); ++i)
    if (languages[i] == language) found = percentages[i];
  return found;
}

void LocManager::Awake() {
  if (instance_) throw std::logic_error("Singleton instance already created");
  // Parsed before instance_ is set, so a table that throws leaves no half-built manager behind
  // Instance().
  allText_ = GetLanguageStrings(engine::Resources::Of(engine()));
  instance_ = this;
  // Line numbers are the index plus one. When two lines share a key, emplace keeps the first.
  for (std::size_t i = 0; i < allText_.size(); ++i)
    if (!allText_[i].key.empty()) lineOfKey_.emplace(allText_[i].key, static_cast<std::int32_t>(i + 1));
  // Canvas labels ask through the engine; the resolver finds whichever manager is live.
  engine::UISystem::Of(engine()).SetLocalizer([](std::string_view key) {
    return instance_ ? instance_->Localize(key) : std::string(key);
  });
}

void LocManager::Start() {
  const std::int32_t stored = SaveHandler::Store().GetInt(LANGUAGE_KEY, static_cast<std::int32_t>(defaultLanguage));
  // The stored integer is checked against the enum because Lookup later uses the language as an
  // index into the strings of a line.
  std::optional<Languages> language = EnumNames<Languages>::FromValue(stored);
  if (!language) {
    engine::Log::Warning("Stored language " + std::to_string(stored) + " under '" + std::string(LANGUAGE_KEY) +
                         "' is not a language; using " + ToString(defaultLanguage));
    language = defaultLanguage;
  }
  currentLanguage_ = languageOverride.value_or(*language);
  RefreshAllLocalizedText();
}

// A second manager, whose Awake threw, must not clear the pointer to the live one.
void LocManager::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

LocLookup LocManager::Lookup(std::int32_t _csvLineNo) const {
  LocLookup result;
  // With 250 entries, 1 and 250 are found, 0 and 251 are not. Zero has to stop here because the
  // index below subtracts one.
  if (_csvLineNo < 1 || static_cast<std::size_t>(_csvLineNo) > allText_.size()) return result;
  result.found = true;
  const LanguageStrings& entry = allText_[static_cast<std::size_t>(_csvLineNo) - 1];
  result.output = entry.strings[static_cast<std::size_t>(currentLanguage_)];
  result.useExtraSupportFont = UsesExtraSupportFont(fontChangeLanguages, currentLanguage_);
  result.overrideFontSizePercentage =
      SizePercentageFor(languagesToUseDifferentSizes, languageSizePercentages, currentLanguage_);
  return result;
}

std::string LocManager::Get(std::int32_t _csvLineNo) const { return Lookup(_csvLineNo).output; }

std::string LocManager::Get(LocIDs _locID) const { return Get(static_cast<std::int32_t>(_locID)); }

// The order decides clashes: a LocIDs name wins over an editor key, and an editor key made of
// digits wins over the line number it spells.
std::optional<std::int32_t> LocManager::LineNumberOf(std::string_view key) const {
  if (auto id = EnumNames<LocIDs>::Parse(key)) return static_cast<std::int32_t>(*id);
  if (auto it = lineOfKey_.find(std::string(key)); it != lineOfKey_.end()) return it->second;
  return Extensions::TryParseInt(key);
}

std::string LocManager::Localize(std::string_view key) const {
  std::optional<std::int32_t> line = LineNumberOf(key);
  LocLookup found = line ? Lookup(*line) : LocLookup{};
  if (!found) {
    engine::Log::Error("Invalid loc key '" + std::string(key) + "' (no line of the string table has it)");
    return std::string(key);
  }
  // A line that exists but has no text in this language shows the marker, whereas an unknown key
  // shows itself.
  return found.output.empty() ? std::string(MISSING_TEXT) : found.output;
}

void LocManager::SetLanguage(Languages _language) {
  currentLanguage_ = _language;
  RefreshAllLocalizedText();
}

void LocManager::SaveLanguageSelection() const {
  SaveHandler::SetDirectInt(LANGUAGE_KEY, static_cast<std::int32_t>(currentLanguage_), true);
}

void LocManager::RefreshAllLocalizedText() {
  // Every label is laid out in the language's direction and forms, keyed or not.
  engine::UISystem::Of(engine()).SetTextLanguage(engine::TextLanguage(LanguageCode(currentLanguage_)));
  // Holds each label once: those below this object come first, and the search of the world adds
  // only labels not yet in the list, so none is refreshed twice.
  std::vector<UILocLabelBase*> labels;
  gameObject().GetComponentsInChildren(labels);
  // The screens are built beside the manager, not below it: their labels, shown or not, change too.
  for (UILocLabelBase* label : world().FindComponents<UILocLabelBase>(true))
    if (std::find(labels.begin(), labels.end(), label) == labels.end()) labels.push_back(label);
  for (UILocLabelBase* label : labels) label->RefreshText();
  std::vector<LocalisedURLOpener*> links;
  gameObject().GetComponentsInChildren(links);
  for (LocalisedURLOpener* link : links) link->RefreshURL();
  std::vector<LocalisedImageSwitch*> images;
  gameObject().GetComponentsInChildren(images);
  for (LocalisedImageSwitch* image : images) image->UpdateImage();
  engine::UISystem::Of(engine()).RefreshLocalization();
}

}  // namespace popfall
