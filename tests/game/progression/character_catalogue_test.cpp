// The character catalogue: reading the table whole, its faults with line and
// column, the guarded per-level lookups and the shipped table.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/read_file.h"
#include "game/progression/character_catalogue.h"

namespace popfall {
namespace {

using CSVCols = CharacterData::CSVCols;
// The resource name handed to the reader and expected back in its faults. It has no ".csv" ending,
// which the file on disk does have.
constexpr const char* RESOURCE = "CSVs/Characters";

// A sound fourteen-row table whose cells a test changes before reading it.
class Table {
 public:
  // Builds one row per character in enum order, so the enum value is also the row index. Cell, Row
  // and LineOf all depend on this order.
  Table() {
    for (int c = 0; c < 14; ++c) {
      std::string name = ToString(static_cast<Characters>(c));
      // The text ids spell this one character with a capital J, while the enum name does not.
      // Without the exception its four text cells would name ids that do not exist.
      std::string loc = name == "Emberjolt" ? "EmberJolt" : name;
      // The cells must stand in the order of CSVCols and of the header in Text. The per-level
      // lists hold five values for skill levels 0 to 4, and UpgradeCosts holds three, so each
      // character has three upgrades.
      rows_.push_back({name, "CharName_" + loc, "CharDescription_" + loc, "AbilityName_" + loc,
                       "AbilityDescription_" + loc, "Red", "Common", "100", "10|20|30", "1|2|3|4|5",
                       "5|5.5|6|6.5|7", "3|3|4|4|5", "ComboBonus|NullBonus", "2|4"});
    }
  }
  // Returns a reference so that a test can overwrite the cell in place before it calls Text.
  std::string& Cell(Characters c, CSVCols column) {
    return rows_[static_cast<std::size_t>(c)][static_cast<std::size_t>(column)];
  }
  // Gives the whole row, for tests that change how many cells it has and not what one of them
  // says.
  std::vector<std::string>& Row(Characters c) { return rows_[static_cast<std::size_t>(c)]; }
  // File line of a character's row: the header is line 1.
  static int LineOf(Characters c) { return static_cast<int>(c) + 2; }
  // Joins the rows as they stand, without checks, so a broken cell or a short row reaches the
  // reader unchanged.
  std::string Text() const {
    std::string text = "Character\tName\tDescription\tAbilityName\tAbilityDescription\tColor\tRarity\tCost\t"
                       "UpgradeCosts\tCharge\tBallSpeed\tEnergy\tTraits\tTraitLevels\n";
    for (const auto& row : rows_) {
      // The tab goes before each cell but the first, which leaves no empty cell at the end of a
      // row.
      for (std::size_t i = 0; i < row.size(); ++i) text += (i ? "\t" : "") + row[i];
      text += "\n";
    }
    return text;
  }

 private:
  std::vector<std::vector<std::string>> rows_;
};

// Names are matched without regard to case ("pink", "LEGENDARY"), an empty rarity means Common,
// and a cost of -1 is accepted as it stands.
TEST(CharacterCatalogue, ReadsEveryColumnWithTrailingZeroAndEmptyCellDefaults) {
  Table table;
  table.Cell(Characters::Nyxa, CSVCols::Color) = "pink";
  table.Cell(Characters::Nyxa, CSVCols::Rarity) = "";
  table.Cell(Characters::Nyxa, CSVCols::Cost) = "-1";
  table.Cell(Characters::Nyxa, CSVCols::Traits) = "";
  table.Cell(Characters::Nyxa, CSVCols::TraitLevels) = "";
  table.Cell(Characters::Tavik, CSVCols::Rarity) = "LEGENDARY";
  // The added line feed leaves a blank line at the end of the table, which must not count as a row
  // or a fault.
  CharacterCatalogue catalogue = CharacterCatalogue::FromText(table.Text() + "\n", RESOURCE);

  EXPECT_EQ(catalogue.GetCharacterCount(), 14);
  const CharacterData& nyxa = catalogue.Get(Characters::Nyxa);
  EXPECT_EQ(nyxa.name, LocIDs::CharName_Nyxa);
  EXPECT_EQ(nyxa.abilityDescription, LocIDs::AbilityDescription_Nyxa);
  EXPECT_EQ(nyxa.color, BallColors::Pink);
  EXPECT_EQ(nyxa.rarity, CharacterRarity::Common);
  EXPECT_EQ(nyxa.cost, -1);
  // Every per-level list gets a 0 added at its end on reading, so "10|20|30" becomes four entries.
  // The lookups count that extra entry as part of the list.
  EXPECT_EQ(nyxa.upgradeCosts, (std::vector<std::int32_t>{10, 20, 30, 0}));
  EXPECT_EQ(nyxa.ballSpeed, (std::vector<float>{5, 5.5f, 6, 6.5f, 7, 0}));
  // An empty trait cell is VirusBonus at level 0: active from the start.
  EXPECT_EQ(nyxa.traits, (std::vector<CharacterTraits>{CharacterTraits::VirusBonus}));
  EXPECT_EQ(nyxa.traitLevels, (std::vector<std::int32_t>{0}));
  EXPECT_EQ(catalogue.Get(Characters::Tavik).rarity, CharacterRarity::Legendary);
  EXPECT_EQ(catalogue.Get(Characters::Emberjolt).name, LocIDs::CharName_EmberJolt);
}

// Each case breaks one cell of a sound table; the fault must name that line and column.
struct BrokenCell {
  const char* what;
  Characters character;
  CSVCols column;
  std::string cell;
  std::string message;  // the fault's message, whole
  // Most broken cells cause one fault. A case sets another number when the damage has a second
  // effect elsewhere in the table.
  std::size_t faultCount = 1;
};

class CharacterTableFaults : public ::testing::TestWithParam<BrokenCell> {};

// Reads the same broken table twice: Read returns the faults as a list, and FromText throws. Both
// must point to the same line.
TEST_P(CharacterTableFaults, NameLineAndColumn) {
  const BrokenCell& c = GetParam();
  Table table;
  table.Cell(c.character, c.column) = c.cell;
  CharacterCatalogue::ReadResult result = CharacterCatalogue::Read(table.Text(), RESOURCE);
  // The streamed text checks for an empty list first, because back() on an empty vector is
  // undefined.
  ASSERT_EQ(result.faults.size(), c.faultCount) << (result.faults.empty() ? "" : result.faults.back().what());
  const DataError& fault = result.faults.front();
  EXPECT_EQ(fault.Message(), c.message);
  EXPECT_EQ(fault.Resource(), RESOURCE);
  EXPECT_EQ(fault.Line(), Table::LineOf(c.character));
  EXPECT_EQ(fault.Column(), ToString(c.column));

  // The load fails with one line, printed once by its caller, however many faults.
  engine::LogCapture log;
  try {
    CharacterCatalogue::FromText(table.Text(), RESOURCE);
    ADD_FAILURE() << "accepted";
  } catch (const DataError& error) {
    // The thrown text has to stay on one line and under 400 characters, even for the 10 MB cell,
    // so a caller can print it as a single log line.
    EXPECT_EQ(std::string(error.what()).find('\n'), std::string::npos);
    EXPECT_LT(std::string(error.what()).size(), 400u);
    EXPECT_EQ(error.Line(), fault.Line());
  }
  // Throwing is the whole report: the caller decides where it is printed, and a log line here
  // would show the same fault twice.
  EXPECT_TRUE(log.Records().empty()) << "the faults are logged besides being thrown";
}

// Skill levels in the messages count from 0, so "3|4|3|4|5" falls at level 2, but upgrades count
// from 1, so the 0 in "10|0|30" is upgrade 2. A trait at level 4 is accepted with three upgrades,
// as in the sound table, while level 5 is refused. List items are split at the bar alone, so "5,5"
// is one bad float. A quoted cell is cut after 200 characters.
const BrokenCell BROKEN_CELLS[] = {
    {"unknown colour", Characters::Mireth, CSVCols::Color, "Mauve", "Could not parse 'Mauve' into BallColors"},
    {"unknown trait", Characters::Vorra, CSVCols::Traits, "ComboBonus|Luck",
     "Could not parse 'Luck' into CharacterManager+CharacterTraits"},
    {"bad number in a list", Characters::Brakk, CSVCols::Energy, "3|3||4|5", "Could not parse '' into int."},
    {"bad float", Characters::Pomble, CSVCols::BallSpeed, "5|5,5|6|6.5|7", "Could not parse '5,5' into float."},
    {"bad cost", Characters::Tavik, CSVCols::Cost, "cheap", "Could not parse 'cheap' into int."},
    {"character that is a count", Characters::Nyxa, CSVCols::Character, "NUM_CHARACTERS",
     "'NUM_CHARACTERS' is not a playable character", 2},  // and Nyxa has no row
    {"special colour", Characters::Ostrel, CSVCols::Color, "Null", "'Null' is not a playable bubble colour (Red to Pink)"},
    {"missing name", Characters::Wildkin, CSVCols::Name, "", "Name is empty; the screens show this text"},
    {"speed of 0", Characters::Fennick, CSVCols::BallSpeed, "0|5.5|6|6.5|7",
     "BallSpeed at skill level 0 is 0; it must be above 0"},
    {"short per-level cell", Characters::Bolund, CSVCols::Charge, "1|2|3",
     "Charge holds 3 values; expected 5, one per skill level 0 to 4"},
    {"empty per-level cell", Characters::Bolund, CSVCols::Energy, "",
     "Energy holds 0 values; expected 5, one per skill level 0 to 4"},
    {"an upgrade that weakens", Characters::Sparkmane, CSVCols::Energy, "3|4|3|4|5",
     "Energy falls from 4 to 3 at skill level 2; an upgrade must not weaken a character"},
    {"a skill that never improves", Characters::Sparkmane, CSVCols::BallSpeed, "6|6|6|6|6",
     "BallSpeed is 6 at skill level 0 and 6 at skill level 4; upgrading this skill would buy nothing"},
    {"charge level past the ability levels", Characters::Grumbletrio, CSVCols::Charge, "1|2|3|4|9",
     "charge level 9 is above 8, the last charge level the ability levels cover"},
    {"too many upgrades", Characters::Shardcrown, CSVCols::UpgradeCosts, "1|2|3|4|5|6|7|8|9|10|11|12|13",
     "UpgradeCosts holds 13 values; a character has 1 to 12 upgrades"},
    {"free upgrade", Characters::Shardcrown, CSVCols::UpgradeCosts, "10|0|30",
     "upgrade 2 costs 0; an upgrade costs at least 1 token"},
    {"trait out of reach", Characters::Emberjolt, CSVCols::TraitLevels, "2|5",
     "trait NullBonus at level 5 can never be active with 3 upgrades"},
    {"trait levels not matching traits", Characters::Emberjolt, CSVCols::TraitLevels, "2",
     "TraitLevels holds 1 values for 2 traits"},
    {"trait twice", Characters::Tavik, CSVCols::Traits, "NullBonus|NullBonus", "trait NullBonus is listed twice"},
    {"negative price", Characters::Vorra, CSVCols::Cost, "-2500",
     "Cost is -2500; a price is 0 tokens or more, and -1 marks a challenge reward"},
    {"a 10 MB cell", Characters::Mireth, CSVCols::Color, std::string(10'000'000, 'x'),
     "Could not parse '" + std::string(200, 'x') + "...' into BallColors"},
};

// Turns each case's description into its test name, so a failure names the case and not a bare
// index.
INSTANTIATE_TEST_SUITE_P(CharacterCatalogue, CharacterTableFaults, ::testing::ValuesIn(BROKEN_CELLS),
                         [](const auto& info) {
                           std::string name = info.param.what;
                           // GoogleTest allows just letters, digits and underscores here, so "bad
                           // cost" becomes "bad_cost". Names must stay unique after this change.
                           // The cast is needed because isalnum is undefined for negative char
                           // values.
                           for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

TEST(CharacterCatalogue, WholeTableFaults) {
  {  // a header with its line feed parses to no character: every one is missing
    auto result = CharacterCatalogue::Read("Character\tName\n", RESOURCE);
    ASSERT_EQ(result.faults.size(), 14u);
    EXPECT_EQ(result.faults.back().Message(), "'Nyxa' has no row; every character needs one");
    EXPECT_EQ(result.faults.back().Line(), 0);
  }
  {  // a header alone
    // Without the line feed the reader sees no data at all and stops with one fault for the table,
    // in place of one per character.
    auto result = CharacterCatalogue::Read("Character\tName", RESOURCE);
    ASSERT_EQ(result.faults.size(), 1u);
    EXPECT_EQ(result.faults[0].Message(), "There was no data in this CSV: CSVs/Characters");
  }
  {  // a short row names the first column it lacks
    Table table;
    // Keeps the cells at indices 0 to 8, Character to UpgradeCosts, so the first column missing is
    // Charge at index 9.
    table.Row(Characters::Vorra).resize(9);
    auto result = CharacterCatalogue::Read(table.Text(), RESOURCE);
    ASSERT_EQ(result.faults.size(), 1u);  // Vorra has a row, if a broken one: not reported missing too
    EXPECT_EQ(result.faults[0].Message(), "row has 9 cells; expected 14");
    EXPECT_EQ(result.faults[0].Line(), Table::LineOf(Characters::Vorra));
    EXPECT_EQ(result.faults[0].Column(), "Charge");
  }
  {  // a second row for a character names the first
    Table table;
    // Makes the last row a second one for Tavik, in lower case to show that the duplicate check
    // compares characters and not spellings. Nyxa is then left without a row, which accounts for
    // the second fault.
    table.Cell(Characters::Nyxa, CSVCols::Character) = "tavik";
    auto result = CharacterCatalogue::Read(table.Text(), RESOURCE);
    ASSERT_EQ(result.faults.size(), 2u);
    EXPECT_EQ(result.faults[0].Message(), "'Tavik' already has a row on line 2");
    EXPECT_EQ(result.faults[0].Line(), Table::LineOf(Characters::Nyxa));
  }
}

TEST(CharacterCatalogue, LoadFailsWithoutTheResource) {
  try {
    // Load gets its text through a function passed in, so a test needs no files. An empty optional
    // stands for a resource that could not be read and must end in a DataError, not an empty
    // catalogue.
    CharacterCatalogue::Load([](std::string_view) { return std::optional<std::string>(); });
    ADD_FAILURE() << "no failure";
  } catch (const DataError& fault) {
    EXPECT_EQ(fault.Message(), "Could not load CSV file 'CSVs/Characters'");
  }
  std::string asked;
  Table table;
  // Records the path that Load asks for and returns a sound table, which ties the path to the name
  // used in the faults.
  auto catalogue = CharacterCatalogue::Load([&](std::string_view path) {
    asked = path;
    return std::optional<std::string>(table.Text());
  });
  EXPECT_EQ(asked, "CSVs/Characters");
  EXPECT_EQ(catalogue.GetCharacterCount(), 14);
}

TEST(CharacterCatalogue, LevelLookupsPastEitherEndLogAndAnswerTheSentinel) {
  const CharacterCatalogue catalogue = CharacterCatalogue::FromText(Table().Text(), RESOURCE);
  // Created after the table is read, so the records hold messages from the lookups alone.
  engine::LogCapture log;
  EXPECT_EQ(catalogue.GetCharactersUpgradeCost(Characters::Tavik, 2), 30);
  EXPECT_EQ(catalogue.GetCharactersUpgradeCost(Characters::Tavik, 3), 0);  // the trailing 0
  EXPECT_TRUE(log.Records().empty());

  // Three upgrade costs and the added 0 make four entries, at indices 0 to 3. Index 3 is still
  // valid and silent; 4 is the first one past the end. The "4 upgrades" in the message is this
  // stored length.
  EXPECT_EQ(catalogue.GetCharactersUpgradeCost(Characters::Tavik, 4), CharacterCatalogue::LOOKUP_SENTINEL);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Upgrade level '4' too high, character 'Tavik' only has '4' upgrades"));
  // The sentinel 999999999 has no exact float, and the nearest one is 1e9, so the speed lookup is
  // compared with that value. Nyxa's five speeds and the added 0 make six entries, so index 6 is
  // the first too high.
  EXPECT_EQ(catalogue.GetCharactersSpeed(Characters::Nyxa, 6), 1e9f);
  EXPECT_TRUE(log.Contains("Upgrade level '6' too high, character 'Nyxa' only has '6' upgrades"));
  EXPECT_EQ(catalogue.GetCharactersEnergy(Characters::Brakk, -1), CharacterCatalogue::LOOKUP_SENTINEL);
  EXPECT_TRUE(log.Contains("Upgrade level '-1' too low, character 'Brakk' only has '6' upgrades"));
  EXPECT_EQ(catalogue.GetCharactersAbilityChargeLevel(Characters::Vorra, 4), 5);
  // An unknown character is treated more strictly than an unknown level: Get throws, since it
  // returns a reference and has no sentinel to give.
  EXPECT_THROW(catalogue.Get(Characters::NONE), std::out_of_range);
}

TEST(CharacterCatalogue, AbilityChargeIsGuardedOnBothEndsOfTheAbilityLevels) {
  const CharacterCatalogue catalogue = CharacterCatalogue::FromText(Table().Text(), RESOURCE);
  // Charge levels count from 1 and this array from 0, so charge level 1 reads 30 at index 0 and
  // charge level 3 reads 20 at index 2.
  const std::int32_t abilityLevel[] = {30, 25, 20};
  engine::LogCapture log;
  EXPECT_EQ(catalogue.GetCharactersAbilityCharge(Characters::Tavik, 0, abilityLevel), 30);  // charge level 1
  EXPECT_EQ(catalogue.GetCharactersAbilityCharge(Characters::Tavik, 2, abilityLevel), 20);  // charge level 3
  EXPECT_TRUE(log.Records().empty());

  // Three ways to miss the array. Upgrade 3 gives charge level 4, past its three entries. Upgrade
  // 5 gives the added 0, which would read index -1. Upgrade 9 is past the charge list, so the
  // sentinel of the first lookup becomes the charge level and must be caught here too.
  const struct {
    std::int32_t upgradeNo;
    const char* message;
  } cases[] = {
      {3, "Ability charge level '4' of character 'Tavik' has no entry in the '3' ability levels"},
      {5, "Ability charge level '0' of character 'Tavik' has no entry in the '3' ability levels"},  // trailing 0
      {9, "Ability charge level '999999999' of character 'Tavik' has no entry in the '3' ability levels"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(catalogue.GetCharactersAbilityCharge(Characters::Tavik, c.upgradeNo, abilityLevel),
              CharacterCatalogue::LOOKUP_SENTINEL);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.message)) << c.message;
  }
}

TEST(CharacterCatalogue, DisplayValuesPowerTypesAndSpritePaths) {
  EXPECT_EQ(CharacterCatalogue::GetCharactersColor(BallColors::Pink), engine::Color(1, 0, 0.5f, 1));
  EXPECT_EQ(CharacterCatalogue::GetCharactersColor(BallColors::Yellow), engine::Color(1, 0.92f, 0.016f, 1));
  EXPECT_EQ(CharacterCatalogue::GetCharactersColor(BallColors::Glitch), engine::Color(0.5f, 0.5f, 0.5f, 1));

  EXPECT_EQ(CharacterCatalogue::GetCharactersPowerUpType(Characters::Brakk), PowerUpTypes::Brakk);
  // Characters without a power-up type of their own share the answer given for NONE, so a result
  // of Emberjolt does not prove that the character was Emberjolt.
  EXPECT_EQ(CharacterCatalogue::GetCharactersPowerUpType(Characters::Bolund), PowerUpTypes::Emberjolt);
  EXPECT_EQ(CharacterCatalogue::GetCharactersPowerUpType(Characters::NONE), PowerUpTypes::Emberjolt);

  EXPECT_EQ(CharacterCatalogue::AbilitySpritePath(Characters::Emberjolt), "UI/Bubbles/Textures/Bubble_Ability_Emberjolt");
  EXPECT_EQ(CharacterCatalogue::ColorSpritePath(BallColors::Blue), "UI/Bubbles/Textures/Bubble_Blue");
  EXPECT_EQ(CharacterCatalogue::PortraitSpritePath(Characters::Tavik), "Characters/Portraits/Portrait_Tavik");
  // Ranks count from 0 and the picture names from 1, so rank 4 gives picture 5. Ranks outside the
  // range are held to pictures 1 and 13.
  EXPECT_EQ(CharacterCatalogue::RankPortraitSpritePath(-5), "UI/RankPortraits/RankPortrait_1");
  EXPECT_EQ(CharacterCatalogue::RankPortraitSpritePath(4), "UI/RankPortraits/RankPortrait_5");
  EXPECT_EQ(CharacterCatalogue::RankPortraitGlowSpritePath(20), "UI/RankPortraits/RankPortrait_13_glow");
  // The largest int shows that the rank must be limited before 1 is added: adding first would
  // overflow, which is undefined for signed numbers.
  EXPECT_EQ(CharacterCatalogue::RankPortraitSpritePath(2147483647), "UI/RankPortraits/RankPortrait_13");
}

// Runs the real table through the same checks as the made-up ones, so a bad edit to the data fails
// here. The build has to define POPFALL_SOURCE_RESOURCES as the folder that holds it.
TEST(CharacterCatalogue, ShippedTableLoadsWhole) {
  const auto text = engine::ReadWholeFile(std::string(POPFALL_SOURCE_RESOURCES) + "/CSVs/Characters.csv");
  ASSERT_TRUE(text) << "no shipped character table";
  auto result = CharacterCatalogue::Read(*text, RESOURCE);
  // Adds one failure per fault and goes on, so a single run lists everything wrong with the table.
  for (const DataError& fault : result.faults) ADD_FAILURE() << fault.what();
  EXPECT_EQ(result.catalogue.GetCharacterCount(), 14);
}

}  // namespace
}  // namespace popfall
