// Name tables of the vocabulary: every value round-trips, lookups ignore case, gaps stay gaps.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "game/core/vocabulary.h"

namespace popfall {
namespace {

// Tests the EnumNames lookups in two ways. A typed suite runs one round trip over the Entries()
// table of each enum in AllEnums, with WithCase supplying the names in all upper or all lower
// case. The plain tests then pin particular numbers, names and gaps, which a table could change
// and still round-trip.
std::string WithCase(std::string_view text, bool upper) {
  std::string out(text);
  // std::toupper is undefined for negative values other than EOF, so a char goes through unsigned
  // char first.
  for (char& c : out) c = upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : ascii::ToLower(c);
  return out;
}

// The fixture holds no state; it only carries the enum type into the typed test as TypeParam.
template <typename T>
class EnumNamesTyped : public ::testing::Test {};

using AllEnums = ::testing::Types<BallColors, BallStates, BubbleType, BubbleColorTypes, SquareType, MeshManagerStates,
                                  BallSounds, GameState, PowerUpTypes, PowerUpSkins, BoostType, InventoryItems,
                                  Characters, CharacterRarity, RarityColorTypes, CharacterTraits, SkillSet, Anims,
                                  CharacterLocations, CharacterVO, StatTypes, Achievements, RewardType, PanelID,
                                  PopupIDs, BackgroundIDs, ColorVariantCategories, HapticTypes, Languages,
                                  AudioCategory, LocIDs>;
// An enum left out of AllEnums gets no round-trip check, so a new one has to be added to that
// list.
TYPED_TEST_SUITE(EnumNamesTyped, AllEnums);

TYPED_TEST(EnumNamesTyped, EveryValueRoundTripsInAnyCase) {
  using Names = EnumNames<TypeParam>;
  // An empty table would skip the loop below and pass with nothing checked, so the test stops
  // here.
  ASSERT_FALSE(Names::Entries().empty());
  std::set<std::string> lowerNames;
  std::set<std::int64_t> numbers;
  for (const auto& entry : Names::Entries()) {
    SCOPED_TRACE(std::string(entry.name));
    EXPECT_EQ(ToString(entry.value), entry.name);
    // Parse gives an optional, and an empty optional equals no value, so a failed lookup fails the
    // comparison too.
    EXPECT_EQ(Names::Parse(entry.name), entry.value);
    EXPECT_EQ(Names::Parse(WithCase(entry.name, true)), entry.value);
    EXPECT_EQ(Names::Parse(WithCase(entry.name, false)), entry.value);
    EXPECT_EQ(Names::FromValue(static_cast<std::int64_t>(entry.value)), entry.value);
    // A lookup has to match the whole name, not just its beginning. A table holding both a name
    // and that name followed by x would fail here.
    EXPECT_EQ(Names::Parse(std::string(entry.name) + "x"), std::nullopt);
    // Two names equal but for case, or two names for one number, would make a lookup ambiguous.
    EXPECT_TRUE(lowerNames.insert(WithCase(entry.name, false)).second);
    // insert reports false in second when the number is already in the set, which is how a
    // duplicate shows.
    EXPECT_TRUE(numbers.insert(static_cast<std::int64_t>(entry.value)).second);
  }
  EXPECT_EQ(Names::Parse(""), std::nullopt);
}

TEST(EnumNames, ListedValuesKeepTheirNumbersAndGapsStayEmpty) {
  EXPECT_EQ(static_cast<int>(Characters::NONE), -1);
  // Mixed case within one name is tried here, as the typed test uses only all upper and all lower.
  EXPECT_EQ(EnumNames<Characters>::Parse("eMbErJoLt"), Characters::Emberjolt);
  EXPECT_EQ(static_cast<int>(Characters::Emberjolt), 12);
  EXPECT_EQ(static_cast<int>(Characters::NUM_CHARACTERS), 14);
  EXPECT_EQ(static_cast<int>(PopupIDs::None), -1);
  EXPECT_EQ(static_cast<int>(PowerUpTypes::Sparkmane), 18);
  EXPECT_EQ(static_cast<int>(BallColors::NUM_COLORS), 12);
  EXPECT_EQ(static_cast<int>(AudioCategory::CATEGORY_COUNT), 8);

  // Localisation ids are string-table lines, misspellings and the capital J included.
  EXPECT_EQ(EnumNames<LocIDs>::Parse("Reward_Unocked"), static_cast<LocIDs>(119));
  EXPECT_EQ(EnumNames<LocIDs>::Parse("Popup_Unlock_Promt"), static_cast<LocIDs>(159));
  EXPECT_EQ(EnumNames<LocIDs>::Parse("CharName_Mireth"), static_cast<LocIDs>(31));
  EXPECT_EQ(ToString(static_cast<LocIDs>(43)), "CharName_EmberJolt");
  EXPECT_EQ(ToString(static_cast<LocIDs>(86)), "AbilityDescription_Nyxa");
  EXPECT_EQ(EnumNames<LocIDs>::Parse("Stats_Speed_Description"), static_cast<LocIDs>(113));
  for (int gap : {1, 6, 8, 24, 116, 117, 118, 126, 127, 137, 138, 152, 158, 162}) {
    SCOPED_TRACE(gap);
    EXPECT_EQ(EnumNames<LocIDs>::FromValue(gap), std::nullopt);
    // A number without a name prints as its decimal digits, so 116 gives "116", while FromValue
    // returns nothing for it.
    EXPECT_EQ(ToString(static_cast<LocIDs>(gap)), std::to_string(gap));  // keys stay readable
  }
  EXPECT_EQ(EnumNames<PanelID>::FromValue(30), std::nullopt);
  EXPECT_EQ(EnumNames<Characters>::FromValue(15), std::nullopt);
}

TEST(EnumNames, InventoryItemsShareNamesAndNumbersWithPowerUps) {
  // Both names are looked up from the same number, so renaming one of these four entries in one
  // enum alone fails.
  for (int v = 1; v <= 4; ++v)
    EXPECT_EQ(EnumNames<InventoryItems>::Name(static_cast<InventoryItems>(v)),
              EnumNames<PowerUpTypes>::Name(static_cast<PowerUpTypes>(v)));
}

TEST(EnumNames, NestedTypesNameTheirOuterClasses) {
  EXPECT_EQ(EnumNames<Characters>::FullTypeName(), "CharacterManager+Characters");
  EXPECT_EQ(EnumNames<Characters>::TypeName(), "Characters");
  // The full name joins each enclosing class with a plus sign, here two levels deep, and TypeName
  // keeps only the last part.
  EXPECT_EQ(EnumNames<SkillSet>::FullTypeName(), "CharacterManager+CharacterStatus+SkillSet");
  EXPECT_EQ(EnumNames<SkillSet>::TypeName(), "SkillSet");
  EXPECT_EQ(EnumNames<BallColors>::TypeName(), "BallColors");
}

}  // namespace
}  // namespace popfall
