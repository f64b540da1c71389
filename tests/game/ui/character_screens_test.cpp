// The edit, unlock and upgrade screens in the real scene, through the pointer:
// what the edit screen offers in each state, an unlock that pays once and
// equips, an upgrade that pays at the choice and then plays its sequence, and
// the ways back.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/ui/character_screen_rules.h"
#include "game/ui/character_screens.h"
#include "game/progression/economy_dump.h"
#include "game/shooting/autoplay.h"
#include "game/ui/popup_window_ui.h"
#include "game/ui/ui_character_unlock.h"
#include "game/ui/ui_character_upgrade.h"
#include "tests/game/ui/character_screens_fixture.h"

namespace popfall::testing {
namespace {

class CharacterScreenFlow : public CharacterScreensTest {
 protected:
  UICharacterUpgrade& Upgrade() {
    return *panels().GetPanel(PanelID::CharacterUpgrade)->gameObject().GetComponent<UICharacterUpgrade>();
  }
  static bool Greyed(engine::GameObject* button) {
    return button->GetComponent<engine::Button>()->normalColor != engine::Color::White();
  }
  void OpenUpgrade(const std::string& name) {
    OpenEdit(name);
    Press(Edit("LevelUp"));
    ASSERT_TRUE(RunUntil([&] { return Settled(PanelID::CharacterUpgrade); }, 60));
    Seconds(0.3f);
  }
};

TEST_F(CharacterScreenFlow, TheEditScreenOffersWhatEachCharacterNeeds) {
  characters().SetStatusForTests(Characters::Tavik, {.unlocked = true, .upgradeLevelSkillAbility = 4,
                                                     .upgradeLevelSkillSpeed = 4, .upgradeLevelSkillEnergy = 4,
                                                     .energyLevel = 3});
  SetTokens(500);
  struct Case {
    const char* name;
    const char* shown;   // the control offered
    const char* hidden;  // one that must not show
    bool greyed;         // the offered button waits for more tokens
    const char* amount;  // the price or progress beside it
    const char* missing; // a press on the greyed button says this many tokens are missing
  } cases[] = {
      {"Bolund", "UnlockCharacter", "EditUnlockChallenge", true, "9,000", "8,500"},
      {"Sparkmane", "EditUnlockChallenge", "UnlockCharacter", false, nullptr, nullptr},
      {"Mireth", "LevelUp", "EditMaxedOut", false, "250", nullptr},
      {"Tavik", "EditMaxedOut", "LevelUp", false, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenEdit(c.name);
    EXPECT_TRUE(Shown(Edit(c.shown)));
    EXPECT_FALSE(Shown(Edit(c.hidden)));
    if (Edit(c.shown)->GetComponent<engine::Button>()) {
      EXPECT_EQ(Greyed(Edit(c.shown)), c.greyed);
    }
    if (c.amount) {
      engine::GameObject* amount = Edit(std::string(c.shown) == "LevelUp" ? "EditUpgradeCost" : "EditUnlockAmount");
      EXPECT_EQ(Text(amount), c.amount);
    }
    if (c.missing) {
      Press(Edit(c.shown));
      EXPECT_TRUE(Shown(Edit("EditStatHint")));
      EXPECT_EQ(Key(Edit("EditStatHintText")), "Edit_TokensShort");
      EXPECT_EQ(On<UILocLabelText>(Edit("EditStatHintText"))->substituteStrings, std::vector<std::string>{c.missing});
      EXPECT_EQ(Tokens(), 500);
    }
    Press(Edit("EditClose"));
    ASSERT_TRUE(RunUntil([&] { return Settled(PanelID::Characters) && !panels().IsScreenEnabled(PanelID::CharacterEdit); }, 60));
    Press(Named(PanelID::Characters, "CharactersClose"));
    ASSERT_TRUE(RunUntil([&] { return !panels().IsScreenEnabled(PanelID::Characters); }, 60));
  }
}

TEST_F(CharacterScreenFlow, TheTraitRowShowsWhatIsEarnedAndAtWhichLevelTheRestComes) {
  // Bolund: three traits, the first earned at level 1, the others at 4 and 8.
  OpenEdit("Bolund");
  // The state dump names the figures in view and where they stand: Bolund on the edit screen, the
  // current Mireth still on the menu beneath it.
  const nlohmann::json display = DisplayDump(characters());
  EXPECT_EQ(display["character"], "Mireth");
  EXPECT_EQ(display["shown"], nlohmann::json::parse(R"([{"character": "Mireth", "parent": "CharacterSpot"},
                                                        {"character": "Bolund", "parent": "EditFigureSpot"}])"));
  EXPECT_TRUE(Shown(Edit("Trait2")));
  EXPECT_TRUE(Shown(Edit("TraitGlow0")));
  EXPECT_FALSE(Shown(Edit("TraitLock0")));
  for (int i : {1, 2}) {
    EXPECT_FALSE(Shown(Edit("TraitGlow" + std::to_string(i)))) << i;
    EXPECT_TRUE(Shown(Edit("TraitLock" + std::to_string(i)))) << i;
  }
  EXPECT_EQ(On<UILocLabelText>(Edit("TraitLockLevel1"))->substituteStrings, std::vector<std::string>{"4"});
  EXPECT_EQ(On<UILocLabelText>(Edit("TraitLockLevel2"))->substituteStrings, std::vector<std::string>{"8"});
  // Both connectors show; neither glows, since only the first trait is earned.
  auto* beam0 = On<engine::UIImage>(Edit("TraitConnection0"));
  auto* beam1 = On<engine::UIImage>(Edit("TraitConnection1"));
  EXPECT_TRUE(beam0->gameObject().activeInHierarchy() && beam1->gameObject().activeInHierarchy());
  EXPECT_EQ(beam0->color, beam1->color);
  // Mireth has two: the third slot and the second connector are gone.
  Press(Edit("EditClose"));
  ASSERT_TRUE(RunUntil([&] { return Settled(PanelID::Characters); }, 60));
  Press(Card("Mireth"));
  ASSERT_TRUE(RunUntil([&] { return Settled(PanelID::CharacterEdit); }, 60));
  Seconds(0.3f);
  EXPECT_FALSE(Shown(Edit("Trait2")));
  EXPECT_FALSE(Shown(Edit("TraitConnection1")));
}

TEST_F(CharacterScreenFlow, AnUnlockAsksFirstThenPaysOnceAtTheClaimAndEquips) {
  SetTokens(10000);
  OpenEdit("Bolund");
  Press(Edit("UnlockCharacter"));
  PopupWindowUI& popups = *PopupWindowUI::Instance();
  ASSERT_TRUE(RunUntil([&] { return popups.IsShowing(); }, 60));
  EXPECT_EQ(popups.Current()->popupId, PopupIDs::UnlockCharacter);
  EXPECT_EQ(popups.Current()->messageSubstrings.at(1), "9,000") << "the price as the button shows it";
  EXPECT_EQ(Tokens(), 10000) << "nothing is paid before the claim";
  Seconds(0.35f);
  popups.PopupConfirmed(0);
  ASSERT_TRUE(RunUntil([&] { return Settled(PanelID::CharacterUnlock); }, 60));
  EXPECT_FALSE(characters().IsCharacterUnlocked(Characters::Bolund));

  Press(Named(PanelID::CharacterUnlock, "UnlockButton"));
  engine::GameObject* claim = Named(PanelID::CharacterUnlock, "ClaimButton");
  ASSERT_TRUE(RunUntil([&] { return Pressable(claim); }, 120)) << "claim comes after the flash";
  Seconds(0.35f);
  Tap(claim);
  panels().GetPanel(PanelID::CharacterUnlock)->gameObject().GetComponent<UICharacterUnlock>()->ClaimPressed();
  EXPECT_EQ(Tokens(), 1000);
  EXPECT_EQ(Purchases(), 1) << "a second claim tries nothing";
  EXPECT_TRUE(characters().IsCharacterUnlocked(Characters::Bolund));
  EXPECT_EQ(characters().EquippedCharacter(), Characters::Bolund);
  ASSERT_TRUE(RunUntil([&] { return Settled(PanelID::CharacterEdit) && !panels().IsScreenEnabled(PanelID::CharacterUnlock); }, 60));
  EXPECT_TRUE(Shown(Edit("LevelUp"))) << "the edit screen shows the unlocked character";
  EXPECT_TRUE(Shown(Edit("EditLevel")));
}

TEST_F(CharacterScreenFlow, AChallengeRewardIsWonInTheChallengesNotBought) {
  SetTokens(100000);
  OpenEdit("Sparkmane");
  Press(Edit("EditUnlockChallenge"));
  EXPECT_TRUE(RunUntil([&] { return UIManager::Scroller()->CurrentPanel() == PanelID::ChallengeSelect; }, 60));
  EXPECT_TRUE(RunUntil([&] { return !CharacterScreenShown(); }, 60)) << "the screens leave with the menu";
  EXPECT_EQ(Purchases(), 0);
  EXPECT_FALSE(characters().IsCharacterUnlocked(Characters::Sparkmane));
}

TEST_F(CharacterScreenFlow, AnUpgradeIsPaidAtTheChoiceAndItsSequenceEndsAtContinue) {
  // Mireth one step from her second trait (earned at level 5): the next upgrade unlocks it.
  characters().SetStatusForTests(Characters::Mireth, {.unlocked = true, .upgradeLevelSkillAbility = 2,
                                                      .upgradeLevelSkillSpeed = 1, .upgradeLevelSkillEnergy = 0,
                                                      .energyLevel = 3});
  const std::int32_t price = characters().GetCharactersNextUpgradeCost(Characters::Mireth);
  SetTokens(price);
  const std::size_t traits = characters().GetCharactersTraitsActive(Characters::Mireth).size();
  OpenUpgrade("Mireth");
  engine::GameObject* plus = Named(PanelID::CharacterUpgrade, "BoxEnergyUpgrade");
  Press(plus);
  Upgrade().UpgradeEnergy();  // a second press during the slide
  EXPECT_EQ(Tokens(), 0);
  EXPECT_EQ(characters().Status(Characters::Mireth).upgradeLevelSkillEnergy, 1) << "applied with the payment";
  EXPECT_EQ(Purchases(), 1);
  ASSERT_GT(characters().GetCharactersTraitsActive(Characters::Mireth).size(), traits);
  ASSERT_TRUE(RunUntil([&] { return Upgrade().step() == UICharacterUpgrade::Step::Banner; }, 120));
  EXPECT_TRUE(Shown(Named(PanelID::CharacterUpgrade, "UpgradeTraitBanner")));
  ASSERT_TRUE(RunUntil([&] { return Upgrade().step() == UICharacterUpgrade::Step::Continue; }, 240));
  // No tokens for another: continue goes back to the edit screen.
  Press(Named(PanelID::CharacterUpgrade, "UpgradeContinue"));
  EXPECT_TRUE(RunUntil([&] { return Settled(PanelID::CharacterEdit) && !panels().IsScreenEnabled(PanelID::CharacterUpgrade); }, 60));
  EXPECT_EQ(Text(Edit("StatEnergyValue")),
            StatText(characters().GetCharactersUpgradeSkillValue(Characters::Mireth, SkillSet::Energy)));
}

TEST_F(CharacterScreenFlow, WithTokensForAnotherContinueOffersTheNextChoice) {
  // Past her first trait (level 2) and short of the second (level 5).
  characters().SetStatusForTests(Characters::Mireth, {.unlocked = true, .upgradeLevelSkillAbility = 1, .energyLevel = 3});
  SetTokens(100000);
  OpenUpgrade("Mireth");
  Press(Named(PanelID::CharacterUpgrade, "BoxSpeedUpgrade"));
  ASSERT_TRUE(RunUntil([&] { return Upgrade().step() == UICharacterUpgrade::Step::Continue; }, 240));
  EXPECT_FALSE(Shown(Named(PanelID::CharacterUpgrade, "UpgradeTraitBanner"))) << "no trait came with it";
  Press(Named(PanelID::CharacterUpgrade, "UpgradeContinue"));
  EXPECT_TRUE(RunUntil([&] { return Upgrade().step() == UICharacterUpgrade::Step::Choosing; }, 10));
  Seconds(1);
  for (const char* box : {"StatBoxAbility", "StatBoxSpeed", "StatBoxEnergy"}) EXPECT_TRUE(Shown(Named(PanelID::CharacterUpgrade, box))) << box;
  EXPECT_TRUE(Settled(PanelID::CharacterUpgrade));
}

TEST_F(CharacterScreenFlow, BackDuringTheSlideKeepsThePaidUpgrade) {
  SetTokens(100000);
  OpenUpgrade("Mireth");
  const std::int32_t before = Tokens();
  Press(Named(PanelID::CharacterUpgrade, "BoxAbilityUpgrade"));
  ASSERT_EQ(Upgrade().step(), UICharacterUpgrade::Step::Sliding);
  Upgrade().BackButtonPressed();
  EXPECT_TRUE(RunUntil([&] { return Settled(PanelID::CharacterEdit) && !panels().IsScreenEnabled(PanelID::CharacterUpgrade); }, 60));
  EXPECT_EQ(before - Tokens(), 250);
  EXPECT_EQ(characters().Status(Characters::Mireth).upgradeLevelSkillAbility, 1);
  EXPECT_EQ(Purchases(), 1);
  EXPECT_EQ(Text(Edit("EditLevel")), "2");
}

}  // namespace
}  // namespace popfall::testing

namespace popfall::testing {
namespace {

// The bot with --autoplay-spend: it shops through the screens by the pointer,
// then plays; what it buys is what the table's prices allow, cheapest first.
TEST_F(CharacterScreenFlow, TheSpendingBotBuysThroughTheScreensThenPlays) {
  SetTokens(2750);  // Vorra (2,500), then one first upgrade (250)
  AutoplaySettings& bot = engine_->Service<AutoplaySettings>();
  bot.enabled = true;
  bot.spend = true;
  ASSERT_TRUE(RunUntil([&] { return Purchases() >= 2; }, 3000)) << Purchases() << " purchases";
  const std::vector<nlohmann::json> bought = Events("purchase");
  EXPECT_EQ(bought[0]["what"], "unlock Vorra");
  EXPECT_TRUE(bought[1]["what"].get<std::string>().starts_with("upgrade ")) << bought[1]["what"];
  for (const nlohmann::json& p : bought) EXPECT_EQ(p["result"], "Done") << p["what"];
  EXPECT_EQ(Tokens(), 0);
  EXPECT_EQ(characters().EquippedCharacter(), Characters::Vorra) << "the claim equips";
  // Nothing more to buy: the bot leaves the screens and presses Play.
  EXPECT_TRUE(RunUntil([&] { return Playing(); }, 3000));
  EXPECT_EQ(Purchases(), 2);
}

}  // namespace
}  // namespace popfall::testing
