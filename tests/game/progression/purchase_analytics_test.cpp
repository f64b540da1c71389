// The analytics events of purchases and rewards: posted for what was granted,
// never for a refusal.
#include <gtest/gtest.h>

#include "game/progression/pay_and_grant.h"
#include "game/services/analytics_manager.h"
#include "tests/engine/store/temp_dir.h"
#include "tests/game/progression/economy_fixture.h"
#include "tests/game/services/analytics_lines.h"

namespace popfall {
namespace {

// Joins a temporary directory, which supplies dir_ for the analytics file, with an economy to buy
// in.
struct PurchaseAnalytics : engine::testing::TempDirTest, testing::EconomyRig {};

TEST_F(PurchaseAnalytics, EventsFollowWhatWasGranted) {
  struct Case {
    const char* what;
    std::int32_t tokens;
    Purchase purchase;
    std::vector<nlohmann::json> expect;  // name and data of each event, in order
  };
  // A paid unlock gives two events, first the character and then the price. A reward character
  // gives only the first, as nothing was paid, and reward tokens give none. The two refusals must
  // leave the file without any event.
  const Case cases[] = {
      {"unlock", 3000, Purchase::UnlockCharacter(Characters::Fennick, 3000),
       {{{"name", "Unlocked Character"}, {"data", {{"Character ID", "Fennick"}}}},
        {{"name", "Purchase"}, {"data", {{"What", "unlock Fennick"}, {"Price", 3000}}}}}},
      {"upgrade reports the level reached", 300, Purchase::UpgradeCharacter(Characters::Mireth, SkillSet::Speed, 250),
       {{{"name", "Upgrade Character"}, {"data", {{"Skill Set ID", "Mireth_Speed"}, {"Skill Set Level", 1}}}},
        {{"name", "Purchase"}, {"data", {{"What", "upgrade Mireth_Speed"}, {"Price", 250}}}}}},
      {"a reward character costs nothing", 0, Purchase::RewardCharacter(Characters::Sparkmane, "reward C02L10"),
       {{{"name", "Unlocked Character"}, {"data", {{"Character ID", "Sparkmane"}}}}}},
      {"reward tokens", 0, Purchase::RewardTokens(250, "reward C01L05"), {}},
      {"cannot afford", 2999, Purchase::UnlockCharacter(Characters::Fennick, 3000), {}},
      {"already owned", 5000, Purchase::UnlockCharacter(Characters::Tavik, 0), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store->DeleteAll();
    store->SetInt(StaticStrings::SaveKeys::FTUEFinishedAll, 1);
    // Like the tutorial flag, this has to be in the store before Launch, so the run starts with
    // the agreement accepted.
    store->SetInt(StaticStrings::SaveKeys::AgreementAccepted, 1);
    Launch();
    std::error_code ec;
    // Removes the previous row's events, which would otherwise be read again as this row's. The
    // error code keeps a failed removal from throwing.
    std::filesystem::remove(dir_ / ANALYTICS_FILE, ec);
    AnalyticsManager::Of(*engine).UseDataDir(dir_);
    // The tokens are given after the file is chosen, so an event posted for the gift itself would
    // show up as an extra one.
    GiveTokens(c.tokens);
    // The answer is not checked here. The events alone must tell a purchase from a refusal.
    PayAndGrant(*engine, characters, c.purchase);
    std::vector<nlohmann::json> got;
    for (nlohmann::json line : testing::AnalyticsLines(dir_ / ANALYTICS_FILE)) {
      // The time differs from run to run, so it is dropped before comparing.
      line.erase("time");
      got.push_back(line);
    }
    // Comparing whole arrays also catches a wrong order, a missing event and an extra one.
    EXPECT_EQ(nlohmann::json(got), nlohmann::json(c.expect));
  }
}

}  // namespace
}  // namespace popfall
