// Paying tokens for what they buy, and rewards: refusals change nothing, and
// a payment and its goods reach the disk in the same write.
#include <gtest/gtest.h>

#include "game/progression/energy_clock.h"
#include "game/progression/pay_and_grant.h"
#include "tests/game/progression/economy_fixture.h"

namespace popfall {
namespace {

using testing::EconomyFixture;
namespace Names = SaveKeyNames;

// One row of the purchase table: the balance the player starts with, the purchase tried, the
// answer PayAndGrant must give, and the balance expected both in memory and after a relaunch. The
// text in what names the row when a check fails.
struct Deal {
  const char* what;
  std::int32_t tokens;
  Purchase purchase;
  PurchaseResult expect;
  std::int32_t tokensAfter;
};

// Runs each deal on a wiped save, so that one deal's goods can't satisfy the next. Balance and
// goods are checked after a relaunch as well, because a change made only in memory would be gone
// by then.
TEST_F(EconomyFixture, PurchasesAndRewardsPayOnlyForWhatTheyGrant) {
  // The two Fennick unlocks mark the border: 3000 tokens for a price of 3000 leave 0, while 2999
  // are refused and stay 2999. The last row overwrites the price after the factory has run, since
  // a price of -500 taken as a plain subtraction would turn a balance of 0 into 500.
  const Deal deals[] = {
      {"unlock", 3000, Purchase::UnlockCharacter(Characters::Fennick, 3000), PurchaseResult::Done, 0},
      {"unlock short by one", 2999, Purchase::UnlockCharacter(Characters::Fennick, 3000), PurchaseResult::CannotAfford, 2999},
      {"unlock an owned one", 5000, Purchase::UnlockCharacter(Characters::Tavik, 0), PurchaseResult::NotAvailable, 5000},
      {"upgrade", 300, Purchase::UpgradeCharacter(Characters::Mireth, SkillSet::Speed, 250), PurchaseResult::Done, 50},
      {"power-up", 120, Purchase::PowerUp(InventoryItems::BlackHole, 100), PurchaseResult::Done, 20},
      {"refill a full bar", 500, Purchase::EnergyRefill(Characters::Mireth, 100), PurchaseResult::NotAvailable, 500},
      {"refill a locked one", 500, Purchase::EnergyRefill(Characters::Nyxa, 100), PurchaseResult::NotAvailable, 500},
      {"reward tokens", 10, Purchase::RewardTokens(250, "reward C01L05"), PurchaseResult::Done, 260},
      {"reward character", 0, Purchase::RewardCharacter(Characters::Sparkmane, "reward C02L10"), PurchaseResult::Done, 0},
      {"negative price", 0, [] { Purchase p = Purchase::PowerUp(InventoryItems::Rainbow, 0); p.price = -500; return p; }(),
       PurchaseResult::NotAvailable, 0},
  };
  for (const Deal& d : deals) {
    SCOPED_TRACE(d.what);
    // Both writes go straight to the store, so they must come before Launch, which builds the run
    // from what the store holds. Otherwise the run would still carry the previous row's state.
    store->DeleteAll();
    // With the tutorial marked finished, these deals don't depend on a forced flush. The next test
    // covers the unfinished case.
    store->SetInt(StaticStrings::SaveKeys::FTUEFinishedAll, 1);
    Launch();
    GiveTokens(d.tokens);
    // Taken before the purchase, as the reference for the refused rows at the end of the loop.
    const CharacterStatus before = characters->Status(Characters::Fennick);
    EXPECT_EQ(PayAndGrant(*engine, characters, d.purchase), d.expect);
    EXPECT_EQ(Inventory().GetItemCount(InventoryItems::Tokens), d.tokensAfter);
    Launch();  // what reached the disk
    EXPECT_EQ(Inventory().GetItemCount(InventoryItems::Tokens), d.tokensAfter);
    const bool done = d.expect == PurchaseResult::Done;
    // Tavik is left out because he is owned from the start. His row is refused and yet he is
    // unlocked, so comparing his unlocked state with done would fail.
    if (d.purchase.unlock && *d.purchase.unlock != Characters::Tavik) {
      EXPECT_EQ(characters->IsCharacterUnlocked(*d.purchase.unlock), done);
    }
    // The first member of upgrade is the character. One upgrade on a fresh save brings the level
    // from 0 to 1, and a refusal must leave it at 0.
    if (d.purchase.upgrade) {
      EXPECT_EQ(characters->GetCharactersLevel(d.purchase.upgrade->first), done ? 1 : 0);
    }
    // Tokens are skipped because tokensAfter already covers them: the reward of 250 on top of 10
    // is expected as 260, not as the granted amount. Other items start at 0, so a refused power-up
    // must still read 0.
    for (const auto& [item, amount] : d.purchase.items) {
      if (item != InventoryItems::Tokens) {
        EXPECT_EQ(Inventory().GetItemCount(item), done ? amount : 0);
      }
    }
    if (!done) {
      EXPECT_EQ(characters->Status(Characters::Fennick).unlocked, before.unlocked);
    }
  }
}

// Covers a payment made while ordinary flushes are still refused. The purchase has to reach the
// store anyway, with price and character together, or a relaunch would lose one of the two.
TEST_F(EconomyFixture, AnUnlockBoughtBeforeTheTutorialEndsIsKeptWithItsPayment) {
  store->DeleteAll();  // the tutorial is not complete: unforced flushes are refused
  Launch();
  GiveTokens(4000);
  ASSERT_EQ(PayAndGrant(*engine, characters, Purchase::UnlockCharacter(Characters::Emberjolt, 4000)),
            PurchaseResult::Done);
  EXPECT_EQ(Events("unlock").back()["character"], "Emberjolt");
  // No flush is asked for between the purchase and this relaunch, so PayAndGrant alone must have
  // stored the result.
  Launch();
  EXPECT_EQ(Inventory().GetItemCount(InventoryItems::Tokens), 0);
  EXPECT_TRUE(characters->IsCharacterUnlocked(Characters::Emberjolt));
  EXPECT_EQ(characters->GetCharacterEnergyLevel(Characters::Emberjolt), 3) << "unlocked with a full bar";
}

// Follows one offer from an empty bar to a paid refill, then repeats it with too few tokens.
// ShowEnergyPurchasePopup creates the pending offer and BuyEnergyRefill acts on it, so they must
// be called in that order.
TEST_F(EconomyFixture, TheOutOfEnergyOfferSaysItsPriceAndRefillsForIt) {
  // Starting from a copy of the real status keeps the character's other fields, so only energy and
  // clock differ.
  CharacterStatus empty = characters->Status(Characters::Mireth);
  empty.energyLevel = 0;
  // A value other than RECHARGE_SECONDS, so the later check can tell that the refill restarted the
  // clock and didn't just leave it alone.
  empty.timeLeft = 400;
  characters->SetStatusForTests(Characters::Mireth, empty);
  ASSERT_FALSE(characters->CanStartRound());
  GiveTokens(150);
  characters->ShowEnergyPurchasePopup();
  // ASSERT rather than EXPECT, because the next lines dereference the offer.
  ASSERT_TRUE(characters->PendingEnergyOffer());
  EXPECT_EQ(characters->PendingEnergyOffer()->price, 100);
  EXPECT_TRUE(characters->PendingEnergyOffer()->affordable);
  EXPECT_EQ(Events("out_of_energy").back()["character"], "Mireth");
  ASSERT_TRUE(characters->BuyEnergyRefill());
  // The refill fills the whole bar of 4, not a single unit, and costs 100 of the 150 tokens.
  EXPECT_EQ(characters->GetCurrentCharactersEnergyLevel(), 4);
  EXPECT_EQ(characters->Status(Characters::Mireth).timeLeft, RECHARGE_SECONDS);
  // A purchase uses up its offer, so a second confirmation can't be charged for the same one.
  EXPECT_FALSE(characters->PendingEnergyOffer());
  Launch();
  EXPECT_EQ(Inventory().GetItemCount(InventoryItems::Tokens), 50);
  EXPECT_EQ(characters->GetCurrentCharactersEnergyLevel(), 4);

  // Short of the price: the offer says so and confirming takes nothing.
  characters->SetStatusForTests(Characters::Mireth, empty);
  characters->ShowEnergyPurchasePopup();
  // 50 tokens are left from the first refill, against a price of 100. The offer is still made, but
  // marked as not affordable.
  EXPECT_FALSE(characters->PendingEnergyOffer()->affordable);
  EXPECT_FALSE(characters->BuyEnergyRefill());
  EXPECT_EQ(Inventory().GetItemCount(InventoryItems::Tokens), 50);
  EXPECT_EQ(characters->GetCurrentCharactersEnergyLevel(), 0);
}

// A disk that refuses the write: the refill is paid and granted in memory
// (the save notice tells of the disk), so it answers as bought and the round
// the player asked for can start, as every other purchase answers then.
TEST(EnergyRefill, PaidWhileTheDiskRefusesIsStillARefill) {
  // Builds its own rig instead of using the fixture, since the failing store has to be in place
  // from the start.
  testing::EconomyRig rig(std::make_shared<engine::MemoryStore>("the disk is full"));
  CharacterStatus empty = rig.characters->Status(Characters::Mireth);
  empty.energyLevel = 0;
  empty.timeLeft = 400;
  rig.characters->SetStatusForTests(Characters::Mireth, empty);
  rig.GiveTokens(150);
  rig.characters->ShowEnergyPurchasePopup();
  ASSERT_TRUE(rig.characters->PendingEnergyOffer());
  // True here means paid and granted in memory. Answering false because of the disk would keep the
  // player out of a round whose refill has already cost 100 tokens.
  EXPECT_TRUE(rig.characters->BuyEnergyRefill());
  EXPECT_EQ(rig.Inventory().GetItemCount(InventoryItems::Tokens), 50);
  EXPECT_TRUE(rig.characters->CanStartRound());
}

// Energy comes back by the clock, whether the game is running or closed. The test moves now by
// hand, so the results don't depend on real time.
TEST_F(EconomyFixture, SpendingAndRechargeAcrossLaunches) {
  // Three rounds with Mireth (4 units): one unit each, the first from full starts the clock.
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(characters->CanStartRound());
    ASSERT_TRUE(characters->UseCurrentCharacterEnergy());
    // Three rounds take 180 seconds in all, which the wait before the relaunch subtracts again.
    now += 60;
  }
  EXPECT_EQ(characters->GetCurrentCharactersEnergyLevel(), 1);
  EXPECT_EQ(Events("energy").back()["level"], 1);
  // Closed for 30 minutes after the first spend: two units back, a third 15 minutes later.
  now += 1800 - 180;
  // The clock now stands 1800 seconds after the first spend. At 900 seconds a unit that gives two
  // units, so 1 + 2 = 3, credited by the launch itself.
  Launch();
  EXPECT_EQ(characters->GetCurrentCharactersEnergyLevel(), 3);
  now += RECHARGE_SECONDS;
  // While the game runs, time is credited through this call. One more interval brings the third
  // unit and fills the bar.
  characters->UpdateAllCharactersEnergyTimestamp();
  EXPECT_EQ(characters->GetCurrentCharactersEnergyLevel(), 4);
  // The last unit: nothing more to spend, and a round cannot start.
  CharacterStatus status = characters->Status(Characters::Mireth);
  status.energyLevel = 0;
  characters->SetStatusForTests(Characters::Mireth, status);
  EXPECT_FALSE(characters->CanStartRound());
  // A refused spend must leave the level at 0 and not take it to -1.
  EXPECT_FALSE(characters->UseCurrentCharacterEnergy());
  EXPECT_EQ(characters->GetCurrentCharactersEnergyLevel(), 0);
}

TEST_F(EconomyFixture, RotatingToACharacterWithEnergy) {
  CharacterStatus empty = characters->Status(Characters::Mireth);
  empty.energyLevel = 0;
  characters->SetStatusForTests(Characters::Mireth, empty);
  // Rotating also equips the character it finds, which the next check confirms.
  EXPECT_EQ(characters->RotateToCharacterWithEnergy(), Characters::Tavik);
  EXPECT_EQ(characters->EquippedCharacter(), Characters::Tavik);
  CharacterStatus tavik = characters->Status(Characters::Tavik);
  tavik.energyLevel = 0;
  characters->SetStatusForTests(Characters::Tavik, tavik);
  // With Tavik empty as well there is nobody to turn to, so NONE is returned. It is only an
  // answer: the current character stays Tavik and is not replaced by NONE.
  EXPECT_EQ(characters->RotateToCharacterWithEnergy(), Characters::NONE);
  EXPECT_EQ(characters->CurrentCharacter(), Characters::Tavik);
}

}  // namespace
}  // namespace popfall
