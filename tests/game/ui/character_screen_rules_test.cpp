// What the character screens show, as tables over the shipped character table:
// the energy countdown, cards, the edit screen's controls, the trait row and
// the stat boxes, for locked, unlocked, challenge-reward, maxed and
// unaffordable characters.
#include <gtest/gtest.h>

#include "game/ui/character_screen_rules.h"
#include "tests/game/progression/economy_fixture.h"

namespace popfall {
namespace {

using testing::EconomyFixture;

// The level decides first: at or above the maximum the text is "Full" whatever the seconds say, as
// in the rows {5, 5, 245} and {6, 5, 0}. Below it the seconds are held between 0 and 900 and a
// fraction rounds up, so 5000 reads "15:00", NaN reads "0:00", and 59.2 becomes 60 and carries
// into the minutes as "1:00".
TEST(EnergyCountdown, MinutesAndTwoDigitSecondsBelowTheTopAndFullAtIt) {
  struct Case {
    std::int32_t level, max;
    double seconds;
    const char* text;
  };
  const Case cases[] = {
      {2, 5, 9, "0:09"},   {2, 5, 245, "4:05"},  {0, 5, 900, "15:00"}, {4, 5, 0, "0:00"},
      {4, 5, 59.2, "1:00"}, {3, 5, 5000, "15:00"}, {3, 5, -20, "0:00"},  {3, 5, std::nan(""), "0:00"},
      {5, 5, 245, "Full"}, {6, 5, 0, "Full"},
  };
  for (const Case& c : cases) EXPECT_EQ(EnergyCountdownText(c.level, c.max, c.seconds), c.text) << c.seconds;
}

// The result stays within 0 to 1: 750 of 3000 gives 0.25, 9000 of 3000 would be 3 and is cut to 1,
// and -5 gives 0. A zero price counts as paid even with no tokens, which keeps 0/0 from reaching
// the bar.
TEST(UnlockProgressRule, AFreeCharacterIsPaidAndNoPriceIsDividedByZero) {
  EXPECT_EQ(UnlockProgress(500, 0), 1.0f);
  EXPECT_EQ(UnlockProgress(0, 0), 1.0f);
  EXPECT_FLOAT_EQ(UnlockProgress(750, 3000), 0.25f);
  EXPECT_EQ(UnlockProgress(9000, 3000), 1.0f);
  EXPECT_EQ(UnlockProgress(-5, 3000), 0.0f);
}

struct CharacterScreens : EconomyFixture {
  // Index 4 is the last step of each skill, so twelve steps are taken in total, enough to pass
  // Bolund's last trait at level 8.
  void Maxed(Characters c) {
    characters->SetStatusForTests(c, {.unlocked = true, .upgradeLevelSkillAbility = 4, .upgradeLevelSkillSpeed = 4,
                                      .upgradeLevelSkillEnergy = 4, .energyLevel = 3});
  }
};

TEST_F(CharacterScreens, CardsAndPurchaseControlsFollowEachKindOfCharacter) {
  Maxed(Characters::Nyxa);
  // With no upgrade taken yet, the next one costs 250, which the two Tavik rows below rely on.
  characters->SetStatusForTests(Characters::Tavik, {.unlocked = true, .energyLevel = 3});
  struct Case {
    const char* what;
    Characters character;
    std::int32_t tokens;
    bool locked;
    EditAction action;
    std::int32_t cost;
    // True only when there is a price and the tokens fall short of it: 250 tokens meet a cost of
    // 250, 249 do not. The cost is still reported then.
    bool inactive;
    const char* label;  // the card's unlock progress, when locked and for tokens
  };
  const Case cases[] = {
      {"locked, affordable", Characters::Fennick, 5000, true, EditAction::UnlockForTokens, 3000, false, "3,000/3,000"},
      {"locked, short", Characters::Fennick, 1200, true, EditAction::UnlockForTokens, 3000, true, "1,200/3,000"},
      {"challenge reward", Characters::Sparkmane, 99999, true, EditAction::WinInChallenges, 0, false, nullptr},
      {"unlocked, affordable", Characters::Tavik, 250, false, EditAction::Upgrade, 250, false, nullptr},
      {"unlocked, short", Characters::Tavik, 249, false, EditAction::Upgrade, 250, true, nullptr},
      {"maxed", Characters::Nyxa, 99999, false, EditAction::MaxedOut, 0, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The tokens are passed in, so each row sets its own balance without touching an inventory.
    const CharacterCardState card = CardStateOf(*characters, nullptr, c.character, c.tokens);
    EXPECT_EQ(card.locked, c.locked);
    EXPECT_EQ(card.route.challengeReward, c.action == EditAction::WinInChallenges);
    if (c.label) {
      EXPECT_EQ(card.route.label, c.label);
    }
    const EditControlsState edit = EditControlsOf(*characters, c.character, c.tokens);
    EXPECT_EQ(edit.action, c.action);
    EXPECT_EQ(edit.cost, c.cost);
    EXPECT_EQ(edit.inactive, c.inactive);
  }
  EXPECT_EQ(CardStateOf(*characters, nullptr, Characters::Bolund, 0).rarity, CharacterRarity::Epic);
}

TEST_F(CharacterScreens, TraitRowLightsTheActiveSlotsAndNamesTheLevelOfTheOthers) {
  // Bolund's traits unlock at levels 1, 4 and 8: at level 0 one is active.
  const auto row = TraitRowOf(*characters, Characters::Bolund);
  // Stops the test here on a wrong size, since the lines below index up to slot 2.
  ASSERT_EQ(row.size(), 3u);
  EXPECT_TRUE(row[0].active);
  EXPECT_FALSE(row[1].active);
  EXPECT_FALSE(row[2].active);
  EXPECT_EQ(row[1].unlockLevel, 4);
  EXPECT_EQ(row[2].unlockLevel, 8);
  EXPECT_TRUE(row[0].connectorShown);
  // A connector leads from its slot to the next and glows only once both are active; here slot 1
  // is still locked.
  EXPECT_FALSE(row[0].connectorGlows);
  EXPECT_FALSE(row[2].connectorShown) << "no connector after the last slot";
  Maxed(Characters::Bolund);
  // The row is worked out afresh, because the status has changed since the first call.
  const auto full = TraitRowOf(*characters, Characters::Bolund);
  EXPECT_TRUE(full[2].active);
  EXPECT_TRUE(full[0].connectorGlows && full[1].connectorGlows);
}

TEST_F(CharacterScreens, AStatBoxAtItsLastLevelHasNoNextValue) {
  characters->SetStatusForTests(Characters::Tavik,
                                {.unlocked = true, .upgradeLevelSkillAbility = 4, .upgradeLevelSkillSpeed = 1, .energyLevel = 3});
  const StatBoxState ability = StatBoxOf(*characters, Characters::Tavik, SkillSet::Ability);
  EXPECT_EQ(ability.index, 4);
  EXPECT_FLOAT_EQ(ability.current, 8);
  EXPECT_FALSE(ability.next.has_value()) << "a maxed skill shows no next value, never 'next 0'";
  const StatBoxState speed = StatBoxOf(*characters, Characters::Tavik, SkillSet::Speed);
  EXPECT_FLOAT_EQ(speed.current, 6.5f);
  // Must hold before the value is dereferenced below. Speed at index 1 is 6.5 and its next step is
  // 7.
  ASSERT_TRUE(speed.next.has_value());
  EXPECT_FLOAT_EQ(*speed.next, 7);
  EXPECT_EQ(StatText(6.5f), "6.5");
  EXPECT_EQ(StatText(7), "7");
}

}  // namespace
}  // namespace popfall
