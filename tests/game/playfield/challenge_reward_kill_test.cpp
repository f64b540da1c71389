// A process killed at any instant of winning and claiming challenge levels
// keeps every reward paid exactly as often as its claim is on disk: once.
// Launches after a kill hand out what was won but not claimed, and nothing twice.
#include <unistd.h>  // _exit in the child

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/store/sqlite_store.h"
#include "game/playfield/kit_manager.h"
#include "tests/engine/store/kill_child.h"
#include "tests/engine/store/temp_dir.h"
#include "tests/game/progression/economy_fixture.h"

namespace popfall {
namespace {

namespace Keys = StaticStrings::SaveKeys;

constexpr int LEVELS = 4000;
constexpr int SPARKMANE_LEVEL = 3;
constexpr int SHARDCROWN_LEVEL = 12;

// Level l pays l + 1 tokens, so that any reward paid twice shows in the sum.
std::int32_t Coins(int level) { return level + 1; }

std::string Catalogue() {
  std::string levels;
  for (int l = 0; l < LEVELS; ++l) {
    if (!levels.empty()) levels += ",";
    if (l == SPARKMANE_LEVEL)
      levels += R"({"kit":"Kits/A","reward":"Character","characterReward":"Sparkmane"})";
    else if (l == SHARDCROWN_LEVEL)
      levels += R"({"kit":"Kits/A","reward":"Character","characterReward":"Shardcrown"})";
    else
      levels += R"({"kit":"Kits/A","coinCount":)" + std::to_string(Coins(l)) + "}";
  }
  return R"({"chapters":[{"levels":[)" + levels + "]}]}";
}

struct Launch {
  testing::EconomyRig rig;
  KitManager* kits;
  explicit Launch(std::shared_ptr<engine::KeyValueStore> store, const std::string& catalogue)
      : rig(std::move(store), false) {
    kits = rig.engine->world().CreateObject("KitManager")->AddComponent<KitManager>();
    kits->rewardCharacters = rig.characters;
    kits->ReadChallengeCatalogue(catalogue, "Chapters.json");
    kits->LoadChallengeUserData();
  }
};

// Wins every level in turn, its completion saved on its own, then claims it;
// first hands out whatever an earlier launch won and never claimed.
[[noreturn]] void WinAndClaimForever(const std::string& path) {
  engine::Log::SetEcho(false);
  engine::StoreOpenResult opened = engine::SqliteStore::Open(path);
  if (!opened.store) _exit(3);
  const std::string catalogue = Catalogue();
  Launch launch(std::shared_ptr<engine::KeyValueStore>(std::move(opened.store)), catalogue);
  KitManager& kits = *launch.kits;
  kits.ReceiveUnclaimedRewards();
  for (int l = 0; l < LEVELS; ++l) {
    if (kits.IsChallengeComplete(0, l)) continue;
    kits.CompleteChallengeLevel(0, l, 100 + l);
    if (!SaveHandler::Flush(true)) _exit(4);
    if (!kits.ReceiveChallengeReward(0, l)) _exit(5);
  }
  _exit(6);
}

// The record on disk and what was paid agree: every claimed level paid once, no other.
void ExpectPaidAsClaimed(const engine::KeyValueStore& store, int& claimedCount) {
  const ChallengeUserData::Parsed parsed =
      ChallengeUserData::Parse(store.GetString(Keys::ChallengesCompleted, "{}"), "disk");
  ASSERT_TRUE(parsed.problems.empty()) << parsed.problems.front();
  std::int64_t owed = 0;
  for (const std::string& key : parsed.record.levelRewardsClaimed) {
    ASSERT_TRUE(parsed.record.IsComplete(key)) << key;
    const int level = std::stoi(key.substr(2));
    if (level != SPARKMANE_LEVEL && level != SHARDCROWN_LEVEL) owed += Coins(level);
  }
  EXPECT_EQ(store.GetInt(SaveKeyNames::Inventory(InventoryItems::Tokens), 0), owed);
  EXPECT_EQ(store.GetInt(SaveKeyNames::CharacterUnlocked(Characters::Sparkmane), 0) != 0,
            parsed.record.IsClaimed("0_" + std::to_string(SPARKMANE_LEVEL)));
  EXPECT_EQ(store.GetInt(SaveKeyNames::CharacterUnlocked(Characters::Shardcrown), 0) != 0,
            parsed.record.IsClaimed("0_" + std::to_string(SHARDCROWN_LEVEL)));
  claimedCount = static_cast<int>(parsed.record.levelRewardsClaimed.size());
}

using ChallengeRewardKillTest = engine::testing::TempDirTest;

TEST_F(ChallengeRewardKillTest, EveryRewardOnDiskIsPaidExactlyOnce) {
  const std::string path = PathOf("save.db");
  int lastClaimed = 0;
  for (int delayMs : {3, 11, 25, 45, 80, 130, 210, 330, 500}) {
    SCOPED_TRACE("killed after " + std::to_string(delayMs) + " ms");
    ASSERT_TRUE(engine::testing::KillChildAfter(delayMs, [&] { WinAndClaimForever(path); }));
    engine::StoreOpenResult opened = engine::SqliteStore::Open(path);
    ASSERT_TRUE(opened.store) << opened.error;
    int claimed = 0;
    ExpectPaidAsClaimed(*opened.store, claimed);
    EXPECT_GE(claimed, lastClaimed);
    lastClaimed = claimed;
  }
  EXPECT_GT(lastClaimed, 0) << "the kills must land on claims being written";
  // The next launch pays what was won and not claimed, and then nothing is owed.
  {
    engine::StoreOpenResult opened = engine::SqliteStore::Open(path);
    ASSERT_TRUE(opened.store);
    Launch launch(std::shared_ptr<engine::KeyValueStore>(std::move(opened.store)), Catalogue());
    launch.kits->ReceiveUnclaimedRewards();
    EXPECT_FALSE(launch.kits->NextUnclaimedReward().has_value());
  }
  engine::StoreOpenResult opened = engine::SqliteStore::Open(path);
  ASSERT_TRUE(opened.store);
  int claimed = 0;
  ExpectPaidAsClaimed(*opened.store, claimed);
}

}  // namespace
}  // namespace popfall
