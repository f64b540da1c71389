// The string table reader's numbering and column rule, placeholders, upper case and language codes.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/core/data_error.h"
#include "game/services/loc_languages.h"
#include "game/services/loc_table.h"
#include "game/services/loc_text.h"

namespace popfall {
namespace {

// A line with a key and thirteen texts "<word> <language index>".
std::string Line(const std::string& key, const std::string& word) {
  // The indices count from 0, so Line("K5", "t5") runs from "t5 0" to "t5 12". No line ending is
  // added, which leaves each caller free to choose CR LF or LF.
  std::string line = key;
  for (int language = 0; language < LANGUAGE_COUNT; ++language) line += "\t" + word + " " + std::to_string(language);
  return line;
}

// The header, K2 to K5 and K6 make six entries, so entry n sits at index n - 1. Each text carries
// its own language index, so a column shifted by one shows up as a wrong number in the string.
TEST(LocTable, NumbersNonBlankLinesFromOneAndPicksColumnsByLanguage) {
  std::string text = Line("Header", "English") + "\r\n";  // a header is entry 1 like any other line
  for (int i = 2; i <= 5; ++i) text += Line("K" + std::to_string(i), "t" + std::to_string(i)) + "\r\n";
  // One line here is empty and the other holds only spaces around a tab. Had either been counted,
  // K6 would not be at index 5.
  text += "\n   \t  \n";                                   // blank lines take no number
  text += Line("K6", "t6") + "\textra note\n";             // cells past the thirteenth are ignored
  std::vector<LanguageStrings> entries = ParseLanguageStrings(text, "Loc_Strings.csv");
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_EQ(entries[0].strings[0], "English 0");
  EXPECT_EQ(entries[4].key, "K5");
  EXPECT_EQ(entries[4].strings[12], "t5 12");  // no CR left from the CR LF ending
  EXPECT_EQ(entries[5].key, "K6");
  EXPECT_EQ(entries[5].strings.size(), 13u);
  EXPECT_EQ(entries[5].strings[7], "t6 7");
}

struct ShortLineCase {
  const char* name;
  std::string line;
  int cells;
};

// The reported count leaves out the key when texts follow it: twelve texts after "Key" give 12,
// one short of the 13 needed. A line without a tab still counts as 1, and so does a lone space,
// which is therefore an error and not a blank line.
TEST(LocTable, ShortLineFailsWithItsLineAndCellCount) {
  const ShortLineCase cases[] = {
      {"one space", " ", 1},
      {"no tab", "JustAKey", 1},
      {"twelve texts", "Key\ta\tb\tc\td\te\tf\tg\th\ti\tj\tk\tl", 12},
  };
  for (const ShortLineCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = Line("First", "a") + "\n\n" + c.line + "\n";
    try {
      ParseLanguageStrings(text, "Loc_Strings.csv");
      // Reached only when the parser accepts the line. ADD_FAILURE records that without leaving
      // the test, so the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const DataError& error) {
      EXPECT_EQ(error.Message(), "Error parsing 'Loc_Strings.csv': Incorrect number of columns (has " +
                                     std::to_string(c.cells) + ", expected 13): '" + Excerpt(c.line) + "'");
      EXPECT_EQ(error.Line(), 3);  // the file's own line, for the validator and the start-up error
    }
  }
}

TEST(LocText, PlaceholdersAreReplacedInOrderAndUnmatchedOnesStay) {
  // Two values fill [0] and [1], and [0] is filled at both places. [2] has no value and stays as
  // written instead of becoming empty or failing.
  EXPECT_EQ(ReplacePlaceholders("[0] met [1]; [2] stays, [0] again", {"Tavik", "Nyxa"}),
            "Tavik met Nyxa; [2] stays, Tavik again");
  EXPECT_EQ(ReplacePlaceholders("[0]", {}), "[0]");
  EXPECT_EQ(ReplacePlaceholders("x[0]y", {"[0]"}), "x[0]y");  // a value holding its own placeholder is not looped on
  // Only brackets around digits count, so [x] and [] are passed over, and [12] shows that an index
  // may have more than one digit.
  EXPECT_EQ(PlaceholdersIn("Buy [0] for [1] ([x], [], [12])"), (std::set<int>{0, 1, 12}));
}

TEST(LocText, UpperCaseCoversTheCasedScriptsAndLeavesOthers) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Each row needs its own rule. The capital of ÿ (U+00FF) lies outside Latin-1 at U+0178, and ß
  // stays because it has no single-letter capital in common use. In the pair ĺ/Ĺ the capital has
  // the odd code point, U+0139, so clearing the lowest bit would not find it. ё is 0x50 above its
  // capital where the other Cyrillic letters here are 0x20 above theirs. A lone \xC3 is not valid
  // UTF-8 and must pass through without upsetting the letters after it.
  const Case cases[] = {
      {"Play again!", "PLAY AGAIN!"},
      {"Économie d'énergie ÿ", "ÉCONOMIE D'ÉNERGIE Ÿ"},
      {"Größter Knall", "GRÖßTER KNALL"},
      {"ĺ ł ž", "Ĺ Ł Ž"},
      {"Чёрная дыра", "ЧЁРНАЯ ДЫРА"},
      {"ブラックホール 黑洞 หลุมดำ الثقب", "ブラックホール 黑洞 หลุมดำ الثقب"},
      {"bad \xC3 byte", "BAD \xC3 BYTE"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToUpperCase(c.in), c.out) << c.in;
}

TEST(LocLanguages, CodesAndNamesMapToLanguages) {
  struct Case {
    const char* code;
    std::optional<Languages> language;
  };
  // Letter case does not matter, and both "_" and "-" may join the parts. Plain "zh" means
  // Simplified, while a region or script part can select Traditional. A full language name works
  // too, but a mere beginning such as "e" matches nothing.
  const Case cases[] = {
      {"en", Languages::English},        {"FR", Languages::French},
      {"pt_BR", Languages::Brazilian_Portuguese}, {"zh", Languages::Chinese_Simplified},
      {"zh-tw", Languages::Chinese_Traditional},  {"zh_Hant", Languages::Chinese_Traditional},
      {"ja", Languages::Japanese},        {"ar", Languages::Arabic},
      {"japanese", Languages::Japanese},  {"tr", std::nullopt},
      {"", std::nullopt},                 {"e", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(LanguageFromCode(c.code), c.language) << c.code;
  // Walks the enumeration's own name table, so a language added there is checked here without a
  // new row: its code must lead back to the same language.
  for (const EnumEntry<Languages>& entry : EnumNames<Languages>::Entries())
    EXPECT_EQ(LanguageFromCode(LanguageCode(entry.value)), entry.value) << entry.name;
}

}  // namespace
}  // namespace popfall
