// Character status over launches: the first run, unlock, equip, rotate,
// upgrade with its refusals, the trait rule, and stored values that no build
// of ours could have written.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/progression/energy_clock.h"
#include "tests/game/progression/economy_fixture.h"

namespace popfall {
namespace {

using testing::EconomyFixture;
namespace Names = SaveKeyNames;

// Drives the character manager through launches, unlocks, rotation, upgrades and damaged saves,
// and checks both its answers and what a new launch reads back. SetStatusForTests or direct writes
// to the store prepare a state, a call on the manager changes it, and Launch builds a new manager
// on the same store. Launch also replaces the characters pointer, so a reference taken from Status
// belongs to one launch. Time moves when a test changes now. The TraitRule tests need no engine
// and ask the catalogue directly.
TEST_F(EconomyFixture, FirstRunUnlocksTheStartingCharactersWithFullEnergyThatSurvivesARestart) {
  EXPECT_EQ(characters->CurrentCharacter(), Characters::Mireth);
  EXPECT_EQ(characters->EquippedCharacter(), Characters::Mireth);
  for (Characters c : {Characters::Mireth, Characters::Tavik}) {
    EXPECT_TRUE(characters->IsCharacterUnlocked(c));
    EXPECT_EQ(characters->GetCharacterEnergyLevel(c), characters->GetCharacterEnergyCapacity(c));
    EXPECT_EQ(characters->Status(c).timeLeft, RECHARGE_SECONDS);
    EXPECT_EQ(characters->Status(c).timestamp, now);
  }
  EXPECT_FALSE(characters->IsCharacterUnlocked(Characters::Nyxa));
  // The full bars were stored with the unlock flags, not only kept in memory.
  EXPECT_EQ(store->GetInt(Names::CharacterEnergyLevel(Characters::Mireth), -1), 4);
  // Three hours are twelve recharge periods of 900 seconds, and the bars must come back full but
  // not above their capacities of 4 and 3.
  now += 3 * 3600;
  Launch();
  EXPECT_EQ(characters->GetCharacterEnergyLevel(Characters::Mireth), 4);
  EXPECT_EQ(characters->GetCharacterEnergyLevel(Characters::Tavik), 3);
}

TEST_F(EconomyFixture, UnlockedBeforeEnergyWasStoredLoadsFull) {
  // A save from a build that stored only the unlock flag.
  store->DeleteAll();
  // DeleteAll also removed the tutorial flag, which the rig writes in its constructor and not in
  // Launch, so it has to be put back by hand.
  store->SetInt(StaticStrings::SaveKeys::FTUEFinishedAll, 1);
  store->SetInt(Names::CharacterUnlocked(Characters::Mireth), 1);
  store->SetInt(Names::CharacterUnlocked(Characters::Tavik), 1);
  store->SetInt(Names::CharacterUnlocked(Characters::Brakk), 1);
  Launch();
  // Brakk fills to 5 and Mireth to 4, so the missing level comes from the character's own capacity
  // and not from one shared number.
  EXPECT_EQ(characters->GetCharacterEnergyLevel(Characters::Brakk), 5);
  EXPECT_EQ(characters->GetCharacterEnergyLevel(Characters::Mireth), 4);
}

TEST_F(EconomyFixture, RotatingSkipsLockedCharactersWrapsAndEquips) {
  // An empty status locks a character. Both starting characters are locked first so that the
  // unlocked set becomes exactly Tavik, Pomble and Nyxa; Tavik is opened again just below.
  for (Characters c : {Characters::Tavik, Characters::Mireth}) characters->SetStatusForTests(c, {});
  for (Characters c : {Characters::Tavik, Characters::Pomble, Characters::Nyxa})
    characters->SetStatusForTests(c, {.unlocked = true, .energyLevel = 3});
  struct Case {
    Characters from;
    int direction;
    Characters expect;
  };
  // Nyxa has the highest index, 13, so a step of 1 from there wraps to the low end and passes
  // locked characters until it meets Tavik; a step of -1 from Tavik wraps the other way to Nyxa.
  const Case cases[] = {
      {Characters::Nyxa, 1, Characters::Tavik},
      {Characters::Nyxa, -1, Characters::Pomble},
      {Characters::Tavik, -1, Characters::Nyxa},
      {Characters::Tavik, 1, Characters::Pomble},
  };
  for (const Case& c : cases) {
    characters->SetCharacter(c.from);
    EXPECT_EQ(characters->RotateUnlockedCharacter(c.direction, 1), c.expect) << ToString(c.from) << " " << c.direction;
    EXPECT_EQ(characters->CurrentCharacter(), c.expect);
    EXPECT_EQ(characters->EquippedCharacter(), c.expect);
  }
  // With only the current character unlocked the search comes back to it.
  characters->SetStatusForTests(Characters::Pomble, {});
  characters->SetStatusForTests(Characters::Nyxa, {});
  // The last case left Pomble current, and Pomble has just been locked, so Tavik is made current
  // before the search starts.
  characters->SetCharacter(Characters::Tavik);
  EXPECT_EQ(characters->RotateUnlockedCharacter(1, 1), Characters::Tavik);
  // No character unlocked at all: nothing moves, and nothing loops forever.
  characters->SetStatusForTests(Characters::Tavik, {});
  EXPECT_EQ(characters->RotateUnlockedCharacter(-1, 1), Characters::Tavik);
}

TEST_F(EconomyFixture, EquippingIsSavedAndALockedCharacterIsIgnored) {
  // Nyxa is locked on a first run, so this call must leave Mireth equipped.
  characters->SetEquippedCharacter(Characters::Nyxa);
  EXPECT_EQ(characters->EquippedCharacter(), Characters::Mireth);
  characters->RotateUnlockedCharacter(1, 1);  // Mireth -> ... -> Tavik, past the locked ones
  EXPECT_EQ(characters->EquippedCharacter(), Characters::Tavik);
  Launch();
  EXPECT_EQ(characters->CurrentCharacter(), Characters::Tavik);
}

TEST_F(EconomyFixture, UpgradesAreAcceptedUpToTheTableAndSurviveARestart) {
  // Tavik's table holds six upgrades; one skill set stops at level 4.
  const struct {
    SkillSet skill;
    bool accepted;
  } steps[] = {{SkillSet::Speed, true},   {SkillSet::Speed, true},   {SkillSet::Speed, true},
               {SkillSet::Speed, true},   {SkillSet::Speed, false},  {SkillSet::Energy, true},
               {SkillSet::Ability, true}, {SkillSet::Energy, false}, {SkillSet::Ability, false}};
  engine::LogCapture log;
  std::int32_t level = 0;
  // The fifth Speed step is refused by the skill's limit of 4 although two upgrades of the table
  // remain. Energy and Ability then use up those two, and their second steps are refused at a
  // skill level of 1 because the table is exhausted.
  for (const auto& step : steps) {
    const std::int32_t before = characters->GetCharactersUpgradeSkillIndex(Characters::Tavik, step.skill);
    // A refused upgrade returns the unchanged skill level, which is why the expected value is
    // before plus 0 or 1.
    const std::int32_t after = characters->UpgradeCharacter(Characters::Tavik, step.skill);
    EXPECT_EQ(after, before + (step.accepted ? 1 : 0)) << ToString(step.skill) << " at level " << level;
    if (step.accepted) ++level;
  }
  EXPECT_EQ(characters->GetCharactersLevel(Characters::Tavik), 6);
  EXPECT_FALSE(characters->CanCharacterUpgrade(Characters::Tavik));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Trying to upgrade 'Tavik' beyond level '6'"));
  EXPECT_EQ(characters->GetCharactersNextUpgradeCost(Characters::Tavik), 0) << "the list's trailing 0";
  // Nine attempts were made and six accepted; a refusal leaves no upgrade event.
  EXPECT_EQ(Events("upgrade").size(), 6u);
  EXPECT_EQ(Events("upgrade").back()["skill"], "Ability");
  Launch();
  EXPECT_EQ(characters->GetCharactersUpgradeSkillIndex(Characters::Tavik, SkillSet::Speed), 4);
  EXPECT_EQ(characters->GetCharactersUpgradeSkillValue(Characters::Tavik, SkillSet::Speed), 8.0f);
}

TEST_F(EconomyFixture, UpgradingEnergyWhileFullLeavesTheUnitsAndRechargesTowardsTheNewCapacity) {
  // Mireth's capacity goes 4 -> 4 -> 5 with the Energy skill.
  characters->UpgradeCharacter(Characters::Mireth, SkillSet::Energy);
  characters->UpgradeCharacter(Characters::Mireth, SkillSet::Energy);
  EXPECT_EQ(characters->GetCharacterEnergyCapacity(Characters::Mireth), 5);
  // A larger capacity adds no unit by itself: the bar was full at 4 and now has room for one more.
  EXPECT_EQ(characters->GetCharacterEnergyLevel(Characters::Mireth), 4);
  // The wait of a full bar stands at a whole period, so after exactly that time one unit falls
  // due.
  now += RECHARGE_SECONDS;
  characters->UpdateAllCharactersEnergyTimestamp();
  EXPECT_EQ(characters->GetCharacterEnergyLevel(Characters::Mireth), 5);
}

TEST_F(EconomyFixture, LevelLookupsFollowTheCurrentCharactersSkillLevels) {
  // Mireth: Charge 3|4|5|6|7, BallSpeed 5.5|6|6.5|7|7.5.
  EXPECT_EQ(characters->GetCurrentCharactersAbilityCharge(), CharacterCatalogue::DEFAULT_ABILITY_LEVEL[2]);
  EXPECT_EQ(characters->GetCurrentCharactersSpeed(), 5.5f);
  characters->UpgradeCurrentCharacter(SkillSet::Ability);
  characters->UpgradeCurrentCharacter(SkillSet::Speed);
  characters->UpgradeCurrentCharacter(SkillSet::Speed);
  // The Charge value counts from one and the table from zero: Charge 4, reached with one Ability
  // upgrade, reads entry 3.
  EXPECT_EQ(characters->GetCurrentCharactersAbilityCharge(), CharacterCatalogue::DEFAULT_ABILITY_LEVEL[3]);
  EXPECT_EQ(characters->GetCurrentCharactersSpeed(), 6.5f);
  EXPECT_EQ(characters->GetCharactersUpgradeSkillValue(Characters::Mireth, SkillSet::Ability), 4.0f);
  // The price follows the total level and not one skill: one Ability and two Speed upgrades make
  // three, which is entry 3 of the list.
  EXPECT_EQ(characters->GetCurrentCharactersNextUpgradeCost(), 850) << "the fourth step of 250|400|600|850|...";
}

// The endless start resets an overdue clock of the character it is given, not the current one's.
TEST_F(EconomyFixture, ThePlayingTimeLeftResetIsForTheCharacterAsked) {
  // Both characters get the same overdue clock, so a reset that went to the current one, Mireth,
  // would fail both checks.
  const CharacterStatus overdue{.unlocked = true, .energyLevel = 1, .timeLeft = -30, .timestamp = now};
  characters->SetStatusForTests(Characters::Mireth, overdue);
  characters->SetStatusForTests(Characters::Tavik, overdue);
  characters->UpdateCharacterPlayingTimeLeft(Characters::Tavik);
  EXPECT_EQ(characters->Status(Characters::Tavik).timeLeft, RECHARGE_SECONDS);
  EXPECT_EQ(characters->Status(Characters::Mireth).timeLeft, -30);
}

// A trait is active when the level is at least the trait level minus one. Trait level 3 is thus
// off at level 1 and on at level 2, and trait levels 0 and 1 are both on from level 0.
TEST(TraitRule, ActiveFromOneLevelBelowTheTraitLevel) {
  const struct {
    std::int32_t traitLevel, level;
    bool active;
  } cases[] = {{0, 0, true}, {1, 0, true}, {2, 0, false}, {2, 1, true}, {3, 1, false},
               {3, 2, true}, {13, 11, false}, {13, 12, true}};
  for (const auto& c : cases)
    EXPECT_EQ(CharacterCatalogue::IsTraitActive(c.traitLevel, c.level), c.active)
        << "trait level " << c.traitLevel << " at level " << c.level;
}

TEST(TraitRule, EveryShippedTraitSwitchesOnByTheLastUpgrade) {
  const CharacterCatalogue catalogue = testing::ShippedCatalogue();
  for (const auto& [character, data] : catalogue.CharacterInfo()) {
    // The cost list ends with a 0 that is no upgrade, so it is one entry longer than the number of
    // upgrades: seven entries give six for Tavik.
    const auto upgrades = static_cast<std::int32_t>(data.upgradeCosts.size()) - 1;
    EXPECT_EQ(catalogue.GetCharactersTraitsActive(character, upgrades), data.traits) << ToString(character);
  }
  // A level-1 trait is there from the start; SecondChance at 13 needs all twelve upgrades.
  EXPECT_TRUE(catalogue.GetCharactersOwnedTrait(Characters::Bolund, CharacterTraits::RainbowBonus, 0));
  EXPECT_FALSE(catalogue.GetCharactersOwnedTrait(Characters::Nyxa, CharacterTraits::SecondChance, 11));
  EXPECT_TRUE(catalogue.GetCharactersOwnedTrait(Characters::Nyxa, CharacterTraits::SecondChance, 12));
}

TEST_F(EconomyFixture, TheCurrentCharactersTraitsFollowItsLevel) {
  // Mireth: BlackHoleBonus at trait level 2 (from level 1), VirusBonus at 5 (from level 4).
  EXPECT_TRUE(characters->GetCurrentCharactersTraitsActive().empty());
  characters->UpgradeCurrentCharacter(SkillSet::Speed);
  EXPECT_EQ(characters->GetCurrentCharactersTraitsActive(), std::vector{CharacterTraits::BlackHoleBonus});
  // Three Ability upgrades on top of one Speed upgrade make level 4, since traits go by the sum
  // over the skills.
  for (int i = 0; i < 3; ++i) characters->UpgradeCurrentCharacter(SkillSet::Ability);
  EXPECT_TRUE(characters->GetCurrentCharactersOwnedTrait(CharacterTraits::VirusBonus));
}

// Values a hand-edited or damaged save may hold: each is logged with its key
// and read as a safe value, and the game goes on.
TEST_F(EconomyFixture, StoredValuesOutOfRangeAreLoggedAndReadSafely) {
  const struct {
    std::string key;
    // The store has separate calls for numbers and text. The clock values are kept as text, which
    // is how words such as 'nan' can get into them.
    std::variant<std::int32_t, std::string> value;
    const char* logged;
  } cases[] = {
      {std::string(StaticStrings::SaveKeys::CurrentCharacter), -1, "CurrentCharacter_ holds -1"},
      {std::string(StaticStrings::SaveKeys::CurrentCharacter), 14, "CurrentCharacter_ holds 14"},
      {std::string(StaticStrings::SaveKeys::CurrentCharacter), 13, "the equipped character Nyxa is locked"},
      {Names::CharacterUpgradeLevel(SkillSet::Speed, Characters::Tavik), -1, "Speed_Tavik holds -1, outside 0 to 4"},
      {Names::CharacterUpgradeLevel(SkillSet::Energy, Characters::Tavik), 5, "Energy_Tavik holds 5, outside 0 to 4"},
      {Names::CharacterEnergyLevel(Characters::Tavik), -3, "CharacterEnergyLevel_Tavik holds -3"},
      {Names::CharacterTimeLeft(Characters::Tavik), std::string("abc"), "CharacterTimeLeft_Tavik holds 'abc'"},
      {Names::CharacterTimeLeft(Characters::Tavik), std::string("nan"), "CharacterTimeLeft_Tavik holds 'nan'"},
      {Names::CharacterTimestamp(Characters::Tavik), std::string("inf"), "CharacterTimestamp_Tavik holds 'inf'"},
      {Names::CharacterTimestamp(Characters::Tavik), std::string(""), "CharacterTimestamp_Tavik holds ''"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Launch();  // a sound save first
    std::visit([&](const auto& v) {
      if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::int32_t>) store->SetInt(c.key, v);
      else store->SetString(c.key, v);
    }, c.value);
    // The capture starts after the sound launch, so the expected warning has to come from the
    // launch that reads the damaged value.
    engine::LogCapture log;
    Launch();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.logged)) << c.logged;
    EXPECT_TRUE(characters->IsCharacterUnlocked(characters->CurrentCharacter()));
    // Taken after the second Launch, because that call destroyed the manager an earlier reference
    // would point into.
    const CharacterStatus& tavik = characters->Status(Characters::Tavik);
    EXPECT_GE(tavik.upgradeLevelSkillSpeed, 0);
    EXPECT_LE(tavik.upgradeLevelSkillEnergy, CharacterCatalogue::NUM_SKILL_LEVELS);
    EXPECT_GE(characters->GetCharacterEnergyLevel(Characters::Tavik), 0);
    // The upper limit alone would let minus infinity through, so the value is also checked to be
    // finite.
    EXPECT_TRUE(std::isfinite(tavik.timeLeft) && tavik.timeLeft <= RECHARGE_SECONDS);
    EXPECT_TRUE(std::isfinite(tavik.timestamp));
    // The store outlives the launches, so the damaged key is removed here; otherwise it would
    // spoil the sound save of the next case.
    store->DeleteKey(c.key);
  }
}

}  // namespace
}  // namespace popfall
