// Cell parsers: what each accepts, and the exact message of each refusal.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/core/character_types.h"
#include "game/core/ball_types.h"
#include "game/core/extensions.h"
#include "game/core/helpers.h"

namespace popfall {
namespace {

// Runs `parse` on a cell that must fail and answers the message it raised.
std::string FailureOf(const std::function<void()>& parse) {
  // Only DataError is caught here, so another exception type escapes and fails the calling test. A
  // parse that succeeds gives "(no failure)", which then shows up as a mismatch against the
  // expected message.
  try {
    parse();
  } catch (const DataError& fault) {
    return fault.Message();
  }
  return "(no failure)";
}

TEST(CellParsers, IntegersAcceptSignsAndSurroundingSpaceWithin32Bits) {
  // The lowest value is written as -2147483647 - 1 because 2147483648 does not fit a 32-bit int
  // and the minus sign is applied after the literal is read.
  const std::pair<const char*, std::int32_t> good[] = {
      {"42", 42}, {"-7", -7}, {"+7", 7}, {"  12 ", 12}, {"\t3\r", 3}, {"0", 0},
      {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}};
  for (const auto& [cell, value] : good) EXPECT_EQ(Extensions::ParseInt(cell), value) << cell;

  // One past each 32-bit limit is refused rather than wrapped or clamped. The message quotes the
  // cell untrimmed, so a lone space appears between its quotes.
  for (const char* cell : {"", " ", "2147483648", "-2147483649", "1.5", "12a", "+-1", "--1", "++1", "0x10", "1 2", "+"})
    EXPECT_EQ(FailureOf([&] { Extensions::ParseInt(cell); }), "Could not parse '" + std::string(cell) + "' into int.");
}

TEST(CellParsers, FloatsUseAPointAndRefuseWhatIsNotAFiniteNumber) {
  const std::pair<const char*, float> good[] = {
      {"1.5", 1.5f}, {"-0.25", -0.25f}, {"+2", 2.0f}, {"3", 3.0f}, {".5", 0.5f}, {"1e3", 1000.0f}, {" 7.25 ", 7.25f}};
  for (const auto& [cell, value] : good) EXPECT_FLOAT_EQ(Extensions::ParseFloat(cell), value) << cell;

  // 1e999 is well formed but too large for a float, and 1e has an exponent mark without digits.
  // Both are refused like plain text.
  for (const char* cell : {"", "1,5", "abc", "inf", "-nan", "1e", "1e999", "1.2.3", "5 m"})
    EXPECT_EQ(FailureOf([&] { Extensions::ParseFloat(cell); }),
              "Could not parse '" + std::string(cell) + "' into float.");
}

TEST(CellParsers, BooleansAreTrueOrFalseInAnyCase) {
  EXPECT_TRUE(Extensions::ParseBool("True"));
  EXPECT_TRUE(Extensions::ParseBool("TRUE"));
  EXPECT_FALSE(Extensions::ParseBool("false"));
  for (const char* cell : {"", "yes", "1", "truee", "F"})
    EXPECT_EQ(FailureOf([&] { Extensions::ParseBool(cell); }), "Could not parse '" + std::string(cell) + "' into bool.");
}

TEST(CellParsers, EnumsTakeANameInAnyCaseOrTheNumberOfAListedValue) {
  EXPECT_EQ(Helpers::ParseEnum<Characters>("emberjolt"), Characters::Emberjolt);
  EXPECT_EQ(Helpers::ParseEnum<Characters>("EMBERJOLT"), Characters::Emberjolt);
  // Digits are matched against the enum's own values: 12 is Emberjolt and -1 is NONE, so
  // renumbering the enum changes what such cells mean.
  EXPECT_EQ(Helpers::ParseEnum<Characters>("12"), Characters::Emberjolt);
  EXPECT_EQ(Helpers::ParseEnum<Characters>("-1"), Characters::NONE);
  EXPECT_EQ(Helpers::ParseEnum<BallColors>("pink"), BallColors::Pink);

  // 15 reads as a number but matches no listed value, so it is refused instead of being cast to an
  // unnamed enumerator.
  const std::pair<const char*, const char*> bad[] = {
      {"Ember jolt", "Could not parse 'Ember jolt' into CharacterManager+Characters"},
      {"15", "Could not parse '15' into CharacterManager+Characters"},
      {"", "Could not parse '' into CharacterManager+Characters"}};
  for (const auto& [cell, message] : bad)
    EXPECT_EQ(FailureOf([&] { Helpers::ParseEnum<Characters>(cell); }), message);
  EXPECT_EQ(FailureOf([] { Helpers::ParseEnum<BallColors>("Mauve"); }), "Could not parse 'Mauve' into BallColors");
  EXPECT_EQ(FailureOf([] { Helpers::ParseEnum<SkillSet>("Luck"); }),
            "Could not parse 'Luck' into CharacterManager+CharacterStatus+SkillSet");
}

TEST(CellParsers, BridgeEnumMessageHasNoClosingQuoteAndTheShortTypeName) {
  EXPECT_EQ(Extensions::ParseEnum<Characters>("nyxa"), Characters::Nyxa);
  // This parser's message differs from the Helpers one for the same enum, and the comparison is
  // exact, so adding the missing quote would fail here.
  EXPECT_EQ(FailureOf([] { Extensions::ParseEnum<Characters>("Nobody"); }), "Could not parse 'Nobody into Characters");
}

}  // namespace
}  // namespace popfall
