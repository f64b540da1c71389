// Unlocks and upgrades for tokens: paid once and applied at once, refused
// without a charge for challenge rewards, maxed skills and short balances,
// and every attempt traced.
#include <gtest/gtest.h>

#include "game/progression/character_purchase.h"
#include "tests/game/progression/economy_fixture.h"

namespace popfall {
namespace {

using testing::EconomyFixture;

// Buys unlocks and upgrades through BuyCharacterUnlock and BuyCharacterUpgrade, then compares the
// result with the token balance, the character manager and the purchase events. The balance is
// read through this helper from the engine's inventory at the moment of the call, so it stays
// usable after Launch has replaced the engine. Launch starts the game again on the same store and
// so shows what was saved, while the rig's list of events carries on.
std::int32_t Tokens(testing::EconomyRig& rig) { return rig.Inventory().GetItemCount(InventoryItems::Tokens); }

TEST_F(EconomyFixture, AnUnlockPaysOnceHoweverOftenItIsPressed) {
  GiveTokens(5000);
  EXPECT_EQ(BuyCharacterUnlock(*engine, *characters, Characters::Fennick), PurchaseResult::Done);
  EXPECT_EQ(BuyCharacterUnlock(*engine, *characters, Characters::Fennick), PurchaseResult::NotAvailable);
  // 5000 minus one price of 3000 leaves 2000; a second charge would have shown as -1000.
  EXPECT_EQ(Tokens(*this), 2000);
  EXPECT_TRUE(characters->IsCharacterUnlocked(Characters::Fennick));
  const auto trace = Events("purchase");
  ASSERT_EQ(trace.size(), 2u);
  EXPECT_EQ(trace[0]["what"], "unlock Fennick");
  EXPECT_EQ(trace[0]["cost"], 3000);
  EXPECT_EQ(trace[0]["ok"], true);
  EXPECT_EQ(trace[1]["ok"], false);
  Launch();
  EXPECT_EQ(Tokens(*this), 2000) << "the payment is on disk";
  EXPECT_TRUE(characters->IsCharacterUnlocked(Characters::Fennick));
}

TEST_F(EconomyFixture, RefusedPurchasesTakeNothing) {
  GiveTokens(100000);
  // Ability stands at 4, the top of one skill, while the six upgrades in Tavik's table are not
  // used up, so it is the skill's own limit that refuses here.
  characters->SetStatusForTests(Characters::Tavik, {.unlocked = true, .upgradeLevelSkillAbility = 4, .energyLevel = 3});
  struct Case {
    const char* what;
    PurchaseResult expect;
    std::function<PurchaseResult()> buy;
  };
  const Case cases[] = {
      {"a challenge reward for tokens", PurchaseResult::NotAvailable,
       [&] { return BuyCharacterUnlock(*engine, *characters, Characters::Sparkmane); }},
      {"an already unlocked character", PurchaseResult::NotAvailable,
       [&] { return BuyCharacterUnlock(*engine, *characters, Characters::Mireth); }},
      {"a skill at its top level", PurchaseResult::NotAvailable,
       [&] { return BuyCharacterUpgrade(*engine, *characters, Characters::Tavik, SkillSet::Ability); }},
      {"a locked character's upgrade", PurchaseResult::NotAvailable,
       [&] { return BuyCharacterUpgrade(*engine, *characters, Characters::Nyxa, SkillSet::Speed); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // NotAvailable is a different answer from CannotAfford, so a case refused over its price would
    // fail here.
    EXPECT_EQ(c.buy(), c.expect);
    EXPECT_EQ(Tokens(*this), 100000);
  }
  EXPECT_EQ(characters->GetCharactersUpgradeSkillIndex(Characters::Tavik, SkillSet::Ability), 4);
}

TEST_F(EconomyFixture, AnUpgradeIsAppliedTheMomentItIsPaid) {
  GiveTokens(300);
  EXPECT_EQ(BuyCharacterUpgrade(*engine, *characters, Characters::Mireth, SkillSet::Speed), PurchaseResult::Done);
  EXPECT_EQ(characters->GetCharactersUpgradeSkillIndex(Characters::Mireth, SkillSet::Speed), 1);
  // Mireth's first step costs 250, so 300 becomes 50, and the second step at 400 is out of reach.
  EXPECT_EQ(Tokens(*this), 50);
  EXPECT_EQ(BuyCharacterUpgrade(*engine, *characters, Characters::Mireth, SkillSet::Speed), PurchaseResult::CannotAfford);
  EXPECT_EQ(Tokens(*this), 50);
  Launch();
  EXPECT_EQ(characters->GetCharactersUpgradeSkillIndex(Characters::Mireth, SkillSet::Speed), 1);
}

}  // namespace
}  // namespace popfall
