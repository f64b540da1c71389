// The kit manager's challenge side on a small catalogue: identifiers, the
// selected level, its colour order, progression queries, completion, claims
// and the record across launches.
#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "game/playfield/kit_manager.h"
#include "tests/game/progression/economy_fixture.h"

namespace popfall {
namespace {

namespace Keys = StaticStrings::SaveKeys;

// Chapter 0: eight levels of 10, 20 ... tokens, the last one a character;
// chapter 1: one level with a three-colour order.
constexpr const char* CATALOGUE = R"({"chapters":[
 {"levels":[{"kit":"Kits/A","coinCount":10},{"kit":"Kits/A","coinCount":20},{"kit":"Kits/A","coinCount":30},
            {"kit":"Kits/A","coinCount":40},{"kit":"Kits/A","coinCount":50},{"kit":"Kits/A","coinCount":60},
            {"kit":"Kits/A","coinCount":70},{"kit":"Kits/A","reward":"Character","characterReward":"Sparkmane"}]},
 {"levels":[{"kit":"Kits/B","turnCount":9,"ballOrder":["Blue","Red","Blue"],"coinCount":5,
             "ranking":[100,200,300,400,500,600,700,800,900,1000]}]}]})";

struct ChallengeProgress : testing::EconomyFixture {
  KitManager* kits = nullptr;

  ChallengeProgress() { Relaunch(); }
  // A new run on the same store: the catalogue and the stored record read afresh.
  void Relaunch() {
    Launch();
    kits = engine->world().CreateObject("KitManager")->AddComponent<KitManager>();
    kits->rewardCharacters = characters;
    kits->ReadChallengeCatalogue(CATALOGUE, "Chapters.json");
    kits->LoadChallengeUserData();
  }
  std::int32_t Tokens() { return Inventory().GetItemCount(InventoryItems::Tokens); }
  std::string StoredRecord() { return store->GetString(Keys::ChallengesCompleted, ""); }
};

TEST(ChallengeIdentifier, PadsByIndexAndReadsBack) {
  struct Case {
    int chapter, level;
    const char* id;
  };
  const Case cases[] = {{0, 0, "C01L01"}, {0, 4, "C01L05"}, {8, 8, "C09L09"}, {9, 9, "C010L010"},
                        {10, 0, "C11L01"}, {9, 10, "C010L11"}, {99, 99, "C100L100"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(KitManager::GetChallengeID(c.chapter, c.level), c.id);
    EXPECT_EQ(KitManager::ParseChallengeID(c.id), std::pair(c.chapter, c.level));
  }
  for (const char* bad : {"", "C", "C01", "C1L1", "C00L01", "C01L00", "c01l01", "C01L01x", "C001L01", "C10L01", "CxxLyy",
                          "C-1L01", "C01L1"})
    EXPECT_FALSE(KitManager::ParseChallengeID(bad).has_value()) << bad;
}

TEST_F(ChallengeProgress, OutsideTheListsThereIsNothingToPlayRecordOrClaim) {
  for (auto [chapter, level] : {std::pair{-1, 0}, {2, 0}, {0, 8}, {1, -1}, {1, 1}}) {
    SCOPED_TRACE(KitManager::GetChallengeID(chapter, level));
    kits->SetChallangeChapter(chapter);
    kits->SetChallangeIndex(level);
    EXPECT_FALSE(kits->GetChallangeKitData());
    EXPECT_EQ(kits->GetChallangeKitMaxTurns(), 0);
    EXPECT_FALSE(kits->CanStartCurrentChallenge());
    EXPECT_EQ(kits->GetChallangeKitBallOrder(), nullptr);
    EXPECT_EQ(kits->GetChallangeKitNextBall(), BallColors::Random);
    kits->CompleteChallengeLevel(chapter, level, 100);
    EXPECT_FALSE(kits->IsChallengeComplete(chapter, level));
    EXPECT_FALSE(kits->ReceiveChallengeReward(chapter, level));
    EXPECT_EQ(kits->GetCurrentChallengeRewardCharacter(), Characters::NONE);
  }
  EXPECT_TRUE(kits->GetChallengeUserData().levelsCompleted.empty());
  for (int chapter : {-1, 2}) {
    EXPECT_EQ(kits->GetChapterChallengeCount(chapter), -1);
    EXPECT_EQ(kits->GetChapterProgression(chapter), -1.0f);
    EXPECT_EQ(kits->GetChapterProgressionIndex(chapter), -1);
  }
}

TEST_F(ChallengeProgress, TheOrderGivesItsColoursThenRandomEachRound) {
  kits->SetChallangeChapter(1);
  kits->SetChallangeIndex(0);
  EXPECT_EQ(kits->GetChallangeKitMaxTurns(), 9);
  for (int round = 0; round < 2; ++round) {
    kits->challengeBallsLoaded = 0;
    std::vector<BallColors> given;
    for (int i = 0; i < 5; ++i) given.push_back(kits->GetChallangeKitNextBall());
    EXPECT_EQ(given, (std::vector<BallColors>{BallColors::Blue, BallColors::Red, BallColors::Blue, BallColors::Random,
                                              BallColors::Random}));
  }
}

TEST_F(ChallengeProgress, ChapterAndCharacterProgression) {
  EXPECT_EQ(kits->GetChapterChallengeCount(0), 8);
  EXPECT_EQ(kits->GetChapterProgression(0), 0.0f);
  for (int level : {0, 1, 2, 5}) kits->CompleteChallengeLevel(0, level, 10);
  EXPECT_FLOAT_EQ(kits->GetChapterProgression(0), 3.0f / 8.0f);
  EXPECT_EQ(kits->GetChapterProgressionIndex(0), 3);
  EXPECT_EQ(kits->GetCharacterUnlockingChapter(Characters::Sparkmane), 0);
  EXPECT_EQ(kits->GetCharacterUnlockingProgressionIndex(Characters::Sparkmane), 3);
  EXPECT_EQ(kits->GetCharacterUnlockingChapter(Characters::Tavik), -1);
  EXPECT_EQ(kits->GetCharacterUnlockingProgression(Characters::Tavik), -1.0f);
  for (int level = 0; level < 8; ++level) kits->CompleteChallengeLevel(0, level, 10);
  EXPECT_EQ(kits->GetChapterProgression(0), 1.0f);
  EXPECT_EQ(kits->GetChapterProgressionIndex(0), 8);
}

// Win, lose and replay: a loss records nothing, a lower replay keeps the
// best and its rank, a higher one raises both; all of it survives a relaunch.
TEST_F(ChallengeProgress, BestScoreAndRankFollowTheBestWin) {
  EXPECT_EQ(kits->GetChallengeRank(1, 0), 0);
  kits->CompleteChallengeLevel(1, 0, 450);
  EXPECT_EQ(kits->GetChallengeRank(1, 0), 3);
  kits->CompleteChallengeLevel(1, 0, 120);
  EXPECT_EQ(kits->GetChallengeHighScore(1, 0), 450);
  EXPECT_EQ(kits->GetChallengeRank(1, 0), 3);
  kits->CompleteChallengeLevel(1, 0, 1000);
  EXPECT_EQ(kits->GetChallengeRank(1, 0), 9);
  ASSERT_TRUE(SaveHandler::Flush(true));
  Relaunch();
  EXPECT_TRUE(kits->IsChallengeComplete(1, 0));
  EXPECT_EQ(kits->GetChallengeHighScore(1, 0), 1000);
  EXPECT_EQ(kits->GetChallengeUserData().levelsCompleted, (std::vector<std::string>{"1_0"}));
}

TEST_F(ChallengeProgress, ARewardIsPaidOnceAndItsClaimIsOnDiskWithIt) {
  EXPECT_FALSE(kits->ReceiveChallengeReward(0, 1));  // not won yet
  kits->CompleteChallengeLevel(0, 1, 10);
  EXPECT_TRUE(kits->ReceiveChallengeReward(0, 1));
  EXPECT_EQ(Tokens(), 20);
  // The claim went to the store in the reward's transaction, not to a later flush.
  EXPECT_NE(StoredRecord().find("\"levelRewardsClaimed\":[\"0_1\"]"), std::string::npos) << StoredRecord();
  EXPECT_FALSE(kits->ReceiveChallengeReward(0, 1));
  Relaunch();
  EXPECT_TRUE(kits->IsChallengeRewardClaimed(0, 1));
  EXPECT_FALSE(kits->ReceiveChallengeReward(0, 1));
  kits->ReceiveUnclaimedRewards();
  EXPECT_EQ(Tokens(), 20);
  ASSERT_EQ(Events("reward").size(), 1u);
  EXPECT_EQ(Events("reward")[0]["value"], 20);
}

TEST_F(ChallengeProgress, ACharacterRewardUnlocksTheCharacterOnce) {
  ASSERT_FALSE(characters->IsCharacterUnlocked(Characters::Sparkmane));
  kits->CompleteChallengeLevel(0, 7, 10);
  EXPECT_TRUE(kits->ReceiveChallengeReward(0, 7));
  EXPECT_TRUE(characters->IsCharacterUnlocked(Characters::Sparkmane));
  EXPECT_EQ(Tokens(), 0);
  EXPECT_EQ(Events("reward")[0]["kind"], "character");
  EXPECT_EQ(Events("reward")[0]["value"], "Sparkmane");
  Relaunch();
  EXPECT_TRUE(characters->IsCharacterUnlocked(Characters::Sparkmane));
  EXPECT_TRUE(kits->IsChallengeRewardClaimed(0, 7));
}

// Unclaimed rewards are offered one after another, chapter order first, then
// level order, each claimed by the screen that shows it.
TEST_F(ChallengeProgress, UnclaimedRewardsAreShownInChapterThenLevelOrder) {
  kits->CompleteChallengeLevel(1, 0, 10);
  kits->CompleteChallengeLevel(0, 4, 10);
  kits->CompleteChallengeLevel(0, 2, 10);
  std::vector<std::string> shown;
  std::function<void()> next;
  kits->showReward = [&](const KitManager::RewardOffer& offer, std::function<void()> finished) {
    shown.push_back(KitManager::GetChallengeID(offer.chapter, offer.level) + ":" + std::to_string(offer.tokens));
    EXPECT_EQ(kits->GetCurrentChallengeID(), KitManager::GetChallengeID(offer.chapter, offer.level));
    kits->ReceiveChallengeReward();
    next = std::move(finished);
    return true;
  };
  kits->ReceiveUnclaimedRewards();
  // Another caller while the screen shows the first reward opens nothing over it.
  kits->ReceiveUnclaimedRewards();
  EXPECT_EQ(shown.size(), 1u);
  while (next) std::exchange(next, nullptr)();
  EXPECT_EQ(shown, (std::vector<std::string>{"C01L03:30", "C01L05:50", "C02L01:5"}));
  EXPECT_EQ(Tokens(), 85);
}

// A stored record that cannot be read starts with no progress, and its text
// is kept aside, not overwritten by the next save.
TEST_F(ChallengeProgress, AnUnreadableStoredRecordIsKeptAside) {
  store->SetString(Keys::ChallengesCompleted, "{\"levelsCompleted\": [\"0_0\"");
  ASSERT_TRUE(store->Save());
  Relaunch();
  EXPECT_TRUE(kits->GetChallengeUserData().levelsCompleted.empty());
  kits->CompleteChallengeLevel(0, 0, 5);
  ASSERT_TRUE(SaveHandler::Flush(true));
  EXPECT_EQ(store->GetString(Keys::ChallengesCompletedUnreadable, ""), "{\"levelsCompleted\": [\"0_0\"");
  Relaunch();
  EXPECT_TRUE(kits->IsChallengeComplete(0, 0));
}

}  // namespace
}  // namespace popfall
