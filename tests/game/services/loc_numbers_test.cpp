// Numbers as each interface language groups them.
#include "game/services/loc_numbers.h"

#include <gtest/gtest.h>

#include <limits>

#include "game/core/enum_names.h"

namespace popfall {
namespace {

// Checks FormatNumber against exact UTF-8 strings, first row by row from CASES and then with the
// third argument that asks for a plus sign. The expected separators include non-breaking spaces,
// so they are written as escapes where the eye could not tell them apart. Arabic text also carries
// U+2066 and U+2069 around the digits, which keep the number reading left to right inside
// right-to-left text.
struct NumberCase {
  Languages language;
  std::int64_t value;
  const char* expected;
};

// One sample per language, and the edges of grouping on a few.
const NumberCase CASES[] = {
    {Languages::English, 12345, "12,345"},
    {Languages::French, 12345, "12\u202F345"},
    {Languages::Italian, 12345, "12.345"},
    {Languages::German, 1234567, "1.234.567"},
    {Languages::Spanish, 12345, "12.345"},
    {Languages::Chinese_Simplified, 12345, "12,345"},
    {Languages::Chinese_Traditional, 12345, "12,345"},
    {Languages::Japanese, 12345, "12,345"},
    {Languages::Korean, 12345, "12,345"},
    {Languages::Brazilian_Portuguese, 12345, "12.345"},
    {Languages::Russian, 12345, "12\u00A0345"},
    {Languages::Thai, 12345, "12,345"},
    {Languages::Arabic, 28000, "\u206628,000\u2069"},
    {Languages::English, 0, "0"},
    {Languages::English, 999, "999"},
    {Languages::English, 1000, "1,000"},
    {Languages::German, -1000, "-1.000"},
    {Languages::English, std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
};

TEST(FormatNumber, GroupsThousandsAsEachLanguageWritesThem) {
  // EXPECT_EQ lets the loop go on after a wrong row, so one run lists every failing language. The
  // smallest int64 is a row because its magnitude, one above the largest int64, cannot be reached
  // by negating the value.
  for (const NumberCase& c : CASES)
    EXPECT_EQ(FormatNumber(c.value, c.language), c.expected) << ToString(c.language) << " " << c.value;
}

TEST(FormatNumber, SignsOnlyWhenAskedAndNeverOnZero) {
  EXPECT_EQ(FormatNumber(120, Languages::English, true), "+120");
  EXPECT_EQ(FormatNumber(0, Languages::English, true), "0");
  EXPECT_EQ(FormatNumber(-5, Languages::English, true), "-5");
  // The plus sign belongs inside the isolate marks, next to the digits. Outside them it could be
  // drawn on the wrong side of the number.
  EXPECT_EQ(FormatNumber(1500, Languages::Arabic, true), "\u2066+1,500\u2069");
}

}  // namespace
}  // namespace popfall
