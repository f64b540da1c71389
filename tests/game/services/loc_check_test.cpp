// The string table checker: the shipped table passes, and each kind of fault in
// a copy of it is reported at its file line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/res/resources.h"
#include "game/core/data_error.h"
#include "game/core/loc_ids.h"
#include "game/services/loc_boot.h"
#include "game/services/loc_check.h"
#include "game/services/loc_manager.h"
#include "game/services/loc_table.h"
#include "tests/engine/store/temp_dir.h"

namespace popfall {
namespace {

// Checks the string table in three ways: the shipped file must pass CheckLocStrings, edited copies
// must be reported at the right file line, and the start-up check must throw for tables whose
// lines no longer match the ids. The copies are made in a temporary directory from the text of
// this file, so the shipped one is only read. Ids and file lines are both counted from 1, and the
// tests rely on that to find the line to edit.
const std::filesystem::path SHIPPED = std::filesystem::path(POPFALL_SOURCE_RESOURCES) / "CSVs/Loc_Strings.csv";

// Joins the faults as "file:line: message" lines, to be shown when a check fails.
std::string Describe(const std::vector<LocFault>& faults) {
  std::string all;
  for (const LocFault& f : faults) all += f.file + ":" + std::to_string(f.line) + ": " + f.message + "\n";
  return all;
}

// Character names, "OK" and "No" are the same in several languages and "[0]"
// has no letters, so the shipped table passing also shows the allow-list works.
TEST(LocCheck, ShippedTablePassesAndServesEveryIdInEveryLanguage) {
  std::vector<LocFault> faults = CheckLocStrings(POPFALL_SOURCE_RESOURCES);
  EXPECT_TRUE(faults.empty()) << Describe(faults);
  engine::Resources resources;
  resources.SetRoot(POPFALL_SOURCE_RESOURCES);
  std::vector<LanguageStrings> table = LocManager::GetLanguageStrings(resources);
  for (const EnumEntry<LocIDs>& id : EnumNames<LocIDs>::Entries()) {
    // None stands for no text, so it has no line in the table.
    if (id.value == LocIDs::None) continue;
    // Ids count from 1 and the vector from 0: id 2, Confirm_Yes, is at index 1. An id equal to the
    // table's size is therefore still inside, and the ASSERT keeps the index below in range.
    ASSERT_LE(static_cast<std::size_t>(id.value), table.size()) << id.name;
    EXPECT_EQ(table[static_cast<std::size_t>(id.value) - 1].key, id.name);
  }
}

// One line of the shipped table changed, and the fault expected there.
struct BrokenCase {
  const char* name;
  int line;                  // 1-based line of the shipped file to change
  // A plain function pointer, so the lambdas in the table cannot capture anything.
  std::string (*edit)(const std::string& original);
  bool blankLineAbove;       // also insert a blank line just above it
  int reportedLine;          // the file line the checker must name
  const char* messagePart;
};

// Cell 0 is the key and the texts follow from cell 1. Empty cells survive the split and the join,
// so the other columns keep their places; a cell number past the end throws from at().
std::string ReplaceCell(const std::string& line, std::size_t cell, const std::string& text) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
    cells.push_back(line.substr(start, tab - start));
  // The last cell has no tab after it, so the loop leaves it over.
  cells.push_back(line.substr(start));
  cells.at(cell) = text;
  std::string joined;
  for (std::size_t i = 0; i < cells.size(); ++i) joined += (i ? "\t" : "") + cells[i];
  return joined;
}

// An id's number is also its line in the shipped file, so these serve both as the line to edit and
// as the line expected in the report.
constexpr int CONFIRM_YES = static_cast<int>(LocIDs::Confirm_Yes);
constexpr int UNLOCK = static_cast<int>(LocIDs::Popup_Unlock_Promt);

// The cells edited are 0 for the key, 4 for German, 11 for Russian and 12 for Thai. Cutting a line
// at its last tab removes the last of its 13 texts, hence the 12 in that message. The last case
// separates file line from entry: the blank line moves the report down by one, yet the message
// still names the same key.
const BrokenCase BROKEN[] = {
    {"key respelled", CONFIRM_YES, [](const std::string& l) { return ReplaceCell(l, 0, "Confirm_Yess"); }, false,
     CONFIRM_YES, "entry 2 is LocID 'Confirm_Yes' but its key is 'Confirm_Yess'"},
    {"Thai text empty", UNLOCK, [](const std::string& l) { return ReplaceCell(l, 12, ""); }, false, UNLOCK,
     "Thai text of 'Popup_Unlock_Promt' is empty"},
    {"Russian lost a placeholder", UNLOCK, [](const std::string& l) { return ReplaceCell(l, 11, "Открыть [0]?"); },
     false, UNLOCK, "Russian text of 'Popup_Unlock_Promt' has placeholders [0] where English has [0] [1]"},
    {"German left in English", UNLOCK,
     [](const std::string& l) { return ReplaceCell(l, 4, "Unlock [0] for [1] tokens?"); }, false, UNLOCK,
     "German text of 'Popup_Unlock_Promt' is the English text"},
    {"line cut short", UNLOCK, [](const std::string& l) { return l.substr(0, l.rfind('\t')); }, false, UNLOCK,
     "has 12 texts after its key; 13 expected"},
    {"a blank line above moves the file line, not the entry", UNLOCK,
     [](const std::string& l) { return ReplaceCell(l, 12, ""); }, true, UNLOCK + 1,
     "Thai text of 'Popup_Unlock_Promt' is empty"},
};

// A suite of its own, because GoogleTest does not allow TEST and TEST_F to share a suite name.
class LocCheckBroken : public engine::testing::TempDirTest {};

TEST_F(LocCheckBroken, EachFaultIsReportedAtItsFileLine) {
  const std::string shipped = engine::testing::ReadBytes(SHIPPED.string());
  std::vector<std::string> lines;
  // Splits without the newlines. A newline at the end of the file adds no empty last line, and a
  // file without one still gives its last line.
  for (std::size_t start = 0, end; start < shipped.size(); start = end + 1) {
    end = shipped.find('\n', start);
    if (end == std::string::npos) end = shipped.size();
    lines.push_back(shipped.substr(start, end - start));
  }
  std::filesystem::create_directories(dir_ / "CSVs");
  for (const BrokenCase& c : BROKEN) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> copy = lines;
    const std::string changed = c.edit(copy.at(static_cast<std::size_t>(c.line) - 1));
    copy[static_cast<std::size_t>(c.line) - 1] = changed;
    // Inserted after the edit, so the changed line moves from index line - 1 to index line, which
    // is file line + 1.
    if (c.blankLineAbove) copy.insert(copy.begin() + (c.line - 1), "");
    std::string text;
    for (const std::string& line : copy) text += line + "\n";
    engine::testing::WriteBytes(PathOf("CSVs/Loc_Strings.csv"), text);

    std::vector<LocFault> faults = CheckLocStrings(dir_);
    ASSERT_FALSE(faults.empty());
    EXPECT_EQ(faults.front().file, PathOf("CSVs/Loc_Strings.csv"));
    // Only the first fault is compared; an edit may lead to more.
    EXPECT_EQ(faults.front().line, c.reportedLine) << Describe(faults);
    EXPECT_NE(faults.front().message.find(c.messagePart), std::string::npos) << Describe(faults);
  }
}

TEST(LocCheck, MissingTableIsOneFaultNamingThePath) {
  std::vector<LocFault> faults = CheckLocStrings("/nonexistent-resources");
  // A missing file must give one fault, not one for every id that cannot be found.
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].file, "/nonexistent-resources/CSVs/Loc_Strings.csv");
  EXPECT_EQ(faults[0].message, "Could not open CSV file Resources/CSVs/Loc_Strings");
}

// The start runs the same checks: strings are found by line, so a table that
// would shift or lose them is refused at its place, and a text's own fault plays on.
TEST_F(LocCheckBroken, StartRefusesATableThatWouldShiftOrLoseStrings) {
  const std::string shipped = engine::testing::ReadBytes(SHIPPED.string());
  const std::size_t thirdLine = shipped.find('\n', shipped.find('\n') + 1) + 1;
  const std::string third = shipped.substr(thirdLine, shipped.find('\n', thirdLine) + 1 - thirdLine);
  struct Case {
    const char* name;
    std::string text;
    int line;  // -1: accepted
    const char* messagePart;
  };
  const Case cases[] = {
      {"a row duplicated", shipped.substr(0, thirdLine) + third + shipped.substr(thirdLine), 4, "is already used on line 3"},
      {"an empty table", "", 0, "LocIDs have no line"},
      {"cut after 40 lines", shipped.substr(0, shipped.find("\nCharName_Nyxa")), 0, "LocIDs have no line"},
      {"a Thai text empty", ReplaceCell(shipped, 12, ""), -1, ""},
  };
  std::filesystem::create_directories(dir_ / "CSVs");
  engine::Resources resources;
  resources.SetRoot(dir_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::WriteBytes(PathOf("CSVs/Loc_Strings.csv"), c.text);
    try {
      CheckStringTable(resources);
      // Reached when nothing was thrown, which is right just for the case marked -1.
      EXPECT_EQ(c.line, -1) << "accepted";
    } catch (const DataError& error) {
      EXPECT_EQ(error.Resource(), PathOf("CSVs/Loc_Strings.csv"));
      EXPECT_EQ(error.Line(), c.line) << error.what();
      EXPECT_NE(error.Message().find(c.messagePart), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace popfall
