// The string table checker.
#include "game/services/loc_check.h"

#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "engine/core/read_file.h"
#include "game/core/data_error.h"
#include "game/core/loc_ids.h"
#include "game/core/ui_types.h"
#include "game/services/loc_languages.h"
#include "game/services/loc_manager.h"
#include "game/services/loc_table.h"
#include "game/services/loc_text.h"

namespace popfall {

namespace {

// Lines whose text may equal English in another language: names that Latin
// alphabets write the same way, words several languages share with English, and
// the languages' own names.
bool MaySameAsEnglish(std::string_view key) {
  // Game_Title: the game's own name, written the same in every language.
  static constexpr std::string_view SAME_WORDS[] = {"Confirm_Ok", "Confirm_No", "Game_Title"};
  if (key.starts_with("CharName_")) return true;
  // A language's own name, written the same whatever the interface language.
  if (key.starts_with("LanguageName_")) return true;
  // Matches the whole key, unlike the prefixes above, so a key that merely starts with one of
  // these words is still checked.
  for (std::string_view word : SAME_WORDS)
    if (key == word) return true;
  return false;
}

// Numbers, placeholders and punctuation read the same everywhere.
bool HasLetters(std::string_view text) {
  std::string_view rest = text;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    // Without the unsigned conversion, bytes of non-ASCII text would be negative where char is
    // signed, and the 0x80 test below would fail for them.
    unsigned char c = static_cast<unsigned char>(rest[i]);
    // A bracketed part is skipped whole, so \"[0]/[1]\" has no letters. A '[' that is never closed
    // counts as ordinary punctuation.
    if (c == '[') {
      std::size_t close = rest.find(']', i);
      if (close != std::string_view::npos) {
        i = close;
        continue;
      }
    }
    // Each byte from 0x80 up counts as a letter, which covers non-Latin scripts but also non-ASCII
    // punctuation.
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80) return true;
  }
  return false;
}

// Text columns follow the numeric order of Languages, starting at 0.
std::string LanguageName(std::size_t column) {
  return ToString(static_cast<Languages>(static_cast<int>(column)));
}

// The set is sorted, so {2, 0} reads \"[0] [2]\".
std::string Join(const std::set<int>& numbers) {
  std::string list;
  for (int n : numbers) list += (list.empty() ? "[" : " [") + std::to_string(n) + "]";
  return list.empty() ? "none" : list;
}

// Needs at least LANGUAGE_COUNT cells, since the columns are indexed unchecked; CheckLocTable
// skips shorter lines before calling this.
void CheckTexts(const LocLine& line, const std::string& file, std::vector<LocFault>& faults) {
  const std::string& english = line.cells[0];
  const std::string key = Excerpt(line.key);
  const std::set<int> englishPlaceholders = PlaceholdersIn(english);
  for (std::size_t column = 0; column < static_cast<std::size_t>(LANGUAGE_COUNT); ++column) {
    const std::string& text = line.cells[column];
    const std::string language = LanguageName(column);
    // Only spaces count as blank here. English is tested too, which is why column 0 is left out
    // only after this step.
    if (text.find_first_not_of(" ") == std::string::npos) {
      faults.push_back({file, line.fileLine, language + " text of '" + key + "' is empty"});
      continue;
    }
    if (column == 0) continue;
    std::set<int> placeholders = PlaceholdersIn(text);
    // Sets are compared, so a translation may reorder or repeat placeholders: \"[1] [0]\" agrees
    // with \"[0] [1]\", but dropping [1] is a fault.
    if (placeholders != englishPlaceholders)
      faults.push_back({file, line.fileLine,
                        language + " text of '" + key + "' has placeholders " + Join(placeholders) +
                            " where English has " + Excerpt(Join(englishPlaceholders))});
    if (text == english && HasLetters(text) && !MaySameAsEnglish(line.key))
      faults.push_back({file, line.fileLine,
                        language + " text of '" + key + "' is the English text '" + english + "' untranslated"});
  }
}

}  // namespace

// Gathers all faults instead of stopping at the first. Those with a final `true` are the ones
// CheckStringTable turns into a DataError.
std::vector<LocFault> CheckLocTable(std::string_view text, const std::string& fileName) {
  std::vector<LocFault> faults;
  std::vector<LocLine> lines = SplitLocTable(text);
  std::map<std::string, int> firstLineOfKey;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const LocLine& line = lines[index];
    // Entries count from 1 and this number is compared with LocID values; line.fileLine serves
    // only to tell the reader where the fault is.
    const auto number = static_cast<std::int64_t>(index + 1);
    if (line.cells.size() < static_cast<std::size_t>(LANGUAGE_COUNT)) {
      faults.push_back({fileName, line.fileLine,
                        "has " + std::to_string(line.cells.size()) + " texts after its key; " +
                            std::to_string(LANGUAGE_COUNT) + " expected, one per language",
                        true});
      // A short line gets this one fault only. Its key is not recorded either, so a later use of
      // the same key is not reported as a repeat.
      continue;
    }
    // emplace keeps the first entry when the key exists, so a third use also points to the first
    // line.
    auto [first, isNew] = firstLineOfKey.emplace(line.key, line.fileLine);
    if (!isNew)
      faults.push_back({fileName, line.fileLine,
                        "key '" + Excerpt(line.key) + "' is already used on line " + std::to_string(first->second),
                        true});
    // `expected` is the id that belongs at this position, `named` the id the key spells. An extra
    // line inserted as entry 3 therefore faults there and at the following entries, whose keys
    // have all moved by one. Past the known ids, a key that names no LocID is accepted.
    std::optional<LocIDs> expected = EnumNames<LocIDs>::FromValue(number);
    std::optional<LocIDs> named = EnumNames<LocIDs>::Parse(line.key);
    if (expected && line.key != EnumNames<LocIDs>::Name(*expected))
      faults.push_back({fileName, line.fileLine,
                        "entry " + std::to_string(number) + " is LocID '" + ToString(*expected) +
                            "' but its key is '" + Excerpt(line.key) + "'",
                        true});
    else if (!expected && named)
      faults.push_back({fileName, line.fileLine,
                        "key '" + Excerpt(line.key) + "' names LocID " + std::to_string(static_cast<int>(*named)) +
                            " but this is entry " + std::to_string(number),
                        true});
    CheckTexts(line, fileName, faults);
  }
  // A short table misses every id past its end: one fault says so, not one per id.
  std::size_t missing = 0;
  std::optional<EnumEntry<LocIDs>> firstMissing;
  // The counter moves only for ids beyond the table: with 10 entries and ids up to 13, missing
  // ends at 3 and firstMissing is the first of them that Entries() lists.
  for (const EnumEntry<LocIDs>& id : EnumNames<LocIDs>::Entries())
    if (static_cast<std::size_t>(id.value) > lines.size() && missing++ == 0) firstMissing = id;
  if (firstMissing)
    faults.push_back({fileName, 0,
                      std::to_string(missing) + " LocIDs have no line, from '" + std::string(firstMissing->name) +
                          "' (entry " + std::to_string(static_cast<int>(firstMissing->value)) + "); the table has " +
                          std::to_string(lines.size()) + " entries",
                      true});
  return faults;
}

std::vector<LocFault> CheckLocStrings(const std::filesystem::path& resources) {
  // The .csv file wins over the .txt one. The first that exists decides the result, so an
  // unreadable .csv is reported without trying the other.
  for (const char* extension : {".csv", ".txt"}) {
    std::filesystem::path path = resources / (std::string(LocManager::CSV_PATH) + extension);
    if (!std::filesystem::is_regular_file(path)) continue;
    const std::optional<std::string> text = engine::ReadWholeFile(path);
    if (!text) return {{path.string(), 0, "cannot be read"}};
    return CheckLocTable(*text, path.string());
  }
  // Neither file exists, so the fault names the preferred .csv path, with 0 for the line.
  std::string where = (resources / (std::string(LocManager::CSV_PATH) + ".csv")).string();
  return {{where, 0, "Could not open CSV file Resources/" + std::string(LocManager::CSV_PATH), true}};
}

}  // namespace popfall
