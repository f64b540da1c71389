// A process killed at any instant of a purchase keeps either the tokens or
// what they bought, never both and never neither: every token that left is
// accounted for by an unlock, an upgrade or a power-up on disk.
#include <unistd.h>  // _exit in the child

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/store/sqlite_store.h"
#include "game/progression/pay_and_grant.h"
#include "tests/engine/store/kill_child.h"
#include "tests/engine/store/temp_dir.h"
#include "tests/game/progression/economy_fixture.h"

namespace popfall {
namespace {

namespace Names = SaveKeyNames;

constexpr std::int32_t START_TOKENS = 10'000'000;
constexpr std::int32_t UPGRADE_PRICE = 10;
constexpr std::int32_t POWER_UP_PRICE = 7;
constexpr std::int32_t POWER_UP_AMOUNT = 3;

std::int32_t UnlockPrice(Characters c) { return 1000 + static_cast<std::int32_t>(c); }

bool IsStarting(Characters c) {
  return std::find(DEFAULT_STARTING_CHARACTERS.begin(), DEFAULT_STARTING_CHARACTERS.end(), c) !=
         DEFAULT_STARTING_CHARACTERS.end();
}

std::vector<Characters> AllCharacters() {
  std::vector<Characters> all;
  for (std::int32_t c = 0; c < static_cast<std::int32_t>(Characters::NUM_CHARACTERS); ++c)
    all.push_back(static_cast<Characters>(c));
  return all;
}

// The next thing to buy: every locked character, then every upgrade, then power-ups for ever.
Purchase NextPurchase(const CharacterManager& characters) {
  for (Characters c : AllCharacters())
    if (!characters.IsCharacterUnlocked(c)) return Purchase::UnlockCharacter(c, UnlockPrice(c));
  for (Characters c : AllCharacters()) {
    if (!characters.CanCharacterUpgrade(c)) continue;
    for (SkillSet skill : {SkillSet::Ability, SkillSet::Speed, SkillSet::Energy})
      if (characters.GetCharactersUpgradeSkillIndex(c, skill) < CharacterCatalogue::NUM_SKILL_LEVELS)
        return Purchase::UpgradeCharacter(c, skill, UPGRADE_PRICE);
  }
  return Purchase::PowerUp(InventoryItems::BlackHole, POWER_UP_PRICE, POWER_UP_AMOUNT);
}

// A launch that buys until it is killed. The tutorial is not complete, so
// only the purchase's own commit can save anything.
[[noreturn]] void BuyForever(const std::string& path) {
  engine::Log::SetEcho(false);
  engine::StoreOpenResult opened = engine::SqliteStore::Open(path);
  if (!opened.store) _exit(3);
  testing::EconomyRig rig(std::shared_ptr<engine::KeyValueStore>(std::move(opened.store)), false);
  for (;;)
    if (PayAndGrant(*rig.engine, rig.characters, NextPurchase(*rig.characters)) != PurchaseResult::Done) _exit(4);
}

using PayAndGrantKillTest = engine::testing::TempDirTest;

TEST_F(PayAndGrantKillTest, EveryTokenSpentIsOnDiskAsWhatItBought) {
  const std::string path = PathOf("save.db");
  {
    engine::StoreOpenResult opened = engine::SqliteStore::Open(path);
    ASSERT_TRUE(opened.store) << opened.error;
    opened.store->SetInt(Names::Inventory(InventoryItems::Tokens), START_TOKENS);
    ASSERT_TRUE(opened.store->Save());
  }
  std::int32_t lastSpent = 0;
  // Kills from early to late; on a loaded machine a launch may not reach its
  // first purchase in time, so later kills follow until one has been written.
  std::vector<int> delays = {5, 17, 40, 90, 150, 260, 400};
  for (size_t k = 0; k < delays.size(); ++k) {
    const int delayMs = delays[k];
    if (k + 1 == delays.size() && lastSpent == 0 && delayMs < 8000) delays.push_back(delayMs * 2);
    SCOPED_TRACE("killed after " + std::to_string(delayMs) + " ms");
    ASSERT_TRUE(engine::testing::KillChildAfter(delayMs, [&] { BuyForever(path); }));

    engine::StoreOpenResult opened = engine::SqliteStore::Open(path);
    ASSERT_TRUE(opened.store) << opened.error;
    const engine::KeyValueStore& store = *opened.store;
    const std::int32_t spent = START_TOKENS - store.GetInt(Names::Inventory(InventoryItems::Tokens), 0);
    const std::int32_t powerUps = store.GetInt(Names::Inventory(InventoryItems::BlackHole), 0);
    std::int32_t paidFor = powerUps / POWER_UP_AMOUNT * POWER_UP_PRICE;
    EXPECT_EQ(powerUps % POWER_UP_AMOUNT, 0);
    for (Characters c : AllCharacters()) {
      if (!IsStarting(c) && store.GetInt(Names::CharacterUnlocked(c), 0) != 0) paidFor += UnlockPrice(c);
      for (SkillSet skill : {SkillSet::Ability, SkillSet::Speed, SkillSet::Energy})
        paidFor += UPGRADE_PRICE * store.GetInt(Names::CharacterUpgradeLevel(skill, c), 0);
    }
    ASSERT_EQ(spent, paidFor) << "tokens out and goods in were saved apart";
    EXPECT_GE(spent, lastSpent);
    lastSpent = spent;
  }
  // The kills must have landed on purchases being written, not only before the first.
  EXPECT_GT(lastSpent, 0);
}

}  // namespace
}  // namespace popfall
