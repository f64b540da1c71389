// The end of a round in the real scene: the tally's count and skip, the reward
// paid once, and continue leading into the next round through the pointer.
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "game/progression/inventory_manager.h"
#include "game/progression/score_manager.h"
#include "game/progression/stats_manager.h"
#include "game/ui/panel_manager.h"
#include "game/ui/ui_eor.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_reward.h"
#include "tests/game/core/game_scene_fixture.h"

namespace popfall::testing {
namespace {

// Plays the end of a round in the built scene: points are earned, the round is forced to end, and
// the tally is followed to its continue button, the reward screen and the next round. SetUp leaves
// a round in play, and score and statistics have to be added before EndRoundToTally. That call
// empties the event log, so later checks see nothing from before the round's end. Taps are sent as
// pointer events at canvas positions. The last test covers the splitting of a reward into coins
// and needs no scene.
class Tally : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    // Done before Build, so the scene already finds the tutorial finished when it starts its first
    // round.
    SaveHandler::MarkTutorialCompleteForTesting();
    GameTuning tuning = QuickTuning();
    // Puts the default milestones into the quick tuning, since the first test needs some that its
    // statistics can reach.
    tuning.milestones = DefaultStatCollections();
    Build(tuning);
    ASSERT_TRUE(RunUntil([&] { return Playing(); })) << "the first round never started";
  }
  // Kill-line points: ten a bubble.
  void Earn(int bubbles) {
    for (int i = 0; i < bubbles; ++i) MasterManager::ScoreManager()->PoppedBubble(BallColors::Red, true);
  }
  UIEOR& eor() { return *UIManager::EOR(); }
  UIReward& reward() { return *UIManager::Reward(); }
  std::int32_t Tokens() { return InventoryManager::Of(*engine_).GetItemCount(InventoryItems::Tokens); }
  // The log is cleared first, because a "tally_step" or "round_start" from earlier would satisfy a
  // wait at once. Returns false if no step is recorded within 1200 frames.
  bool EndRoundToTally() {
    events_.clear();
    hub().ForceQuit();
    return RunUntil([&] { return !Events("tally_step").empty(); }, 1200);
  }
  // Press and lift are fed in separate frames, so the game sees the finger down before it sees it
  // go.
  void Tap(engine::Vec2 at) {
    engine::Input& input = engine::Input::Of(*engine_);
    input.Feed(engine::InputEvent::Down(at));
    Frames(1);
    input.Feed(engine::InputEvent::Up(at));
    Frames(1);
  }
  // Aims at the button's centre on the canvas and goes through the pointer, without calling the
  // button's handler directly.
  void TapButton(engine::GameObject* button) {
    ASSERT_NE(button, nullptr);
    Tap(button->GetComponent<engine::RectTransform>()->CanvasRect().Center());
  }
};

TEST_F(Tally, CountsTheScoreThenEachMilestoneAndRanksTheTotal) {
  Earn(500);  // 5000
  MasterManager::StatsManager()->UpdateStat(StatTypes::LargestPop, 14);
  MasterManager::StatsManager()->UpdateStat(StatTypes::HighestCombo, 9);
  // Read while the round is still on, so the expected total and the number of bonus steps come
  // from the same statistics the tally will count.
  const std::vector<StatMilestone> reached = MasterManager::StatsManager()->GetReachedMilestones();
  ASSERT_FALSE(reached.empty());
  std::int32_t total = 5000;
  for (const StatMilestone& m : reached) total += m.pointReward;
  ASSERT_TRUE(EndRoundToTally());
  ASSERT_TRUE(RunUntil([&] { return eor().eorStage == EORStages::StatsComplete; }, 900));
  EXPECT_EQ(eor().baseScore, 5000);
  EXPECT_EQ(eor().finalScore, total);
  EXPECT_EQ(eor().lerpCurrentScore, total);
  EXPECT_EQ(eor().targetRank, MasterManager::ScoreManager()->GetScoreRank(static_cast<float>(total)));
  std::vector<std::string> steps = Steps("tally_step", "step");
  std::vector<std::string> expected{"prepare", "score"};
  // One bonus step for each milestone reached, between the score and the closing steps.
  for (std::size_t i = 0; i < reached.size(); ++i) expected.push_back("bonus");
  for (const char* s : {"highscore", "grade", "rank", "continue"}) expected.push_back(s);
  EXPECT_EQ(steps, expected);
}

TEST_F(Tally, ATapBeforeTheRevealShowsTheTotalAtOnceAndALaterTapDoesNothing) {
  Earn(300);
  MasterManager::StatsManager()->UpdateStat(StatTypes::LargestPop, 14);
  ASSERT_TRUE(EndRoundToTally());
  Tap({540, 1700});
  // Far too few frames for the normal count, so reaching the full total here can only come from
  // the skip.
  Frames(3);
  EXPECT_TRUE(eor().stageSkipped);
  EXPECT_EQ(eor().lerpCurrentScore, eor().finalScore);
  EXPECT_EQ(eor().eorStage, EORStages::StatsComplete);
  ASSERT_TRUE(RunUntil([&] { return eor().continueButton->activeSelf(); }, 60));

  // Not skipped this time: once the reveal is locked, a tap changes nothing.
  SetUp();
  // SetUp has just run again, so this half starts from a new scene and a new round with nothing
  // skipped.
  Earn(300);
  ASSERT_TRUE(EndRoundToTally());
  ASSERT_TRUE(RunUntil([&] { return eor().lockSkipping; }, 900));
  Tap({540, 1700});
  EXPECT_FALSE(eor().stageSkipped);
}

TEST_F(Tally, TheRewardIsPaidOnceAcrossASkipAClaimAndItsCoins) {
  Earn(1234);  // 12340 points, 1234 tokens at ten points a token
  const std::int32_t before = Tokens();
  ASSERT_TRUE(EndRoundToTally());
  Tap({540, 1700});  // skip the tally
  ASSERT_TRUE(RunUntil([&] { return eor().continueButton->activeSelf(); }, 120));
  // Waits out the click lock-out after the tap that skipped the tally; otherwise this press could
  // be swallowed.
  Seconds(0.4f);
  TapButton(eor().continueButton);
  ASSERT_TRUE(RunUntil([&] { return PanelManager::Instance()->IsScreenEnabled(PanelID::Reward); }, 120));
  // Worked out from the final score, so milestone points would be included: 12340 / 10 gives 1234
  // tokens.
  const std::int32_t earned = static_cast<std::int32_t>(eor().finalScore / MasterManager::ScoreManager()->ScoreRatio());
  // Paid as the screen opens, in one save: a kill from here on keeps exactly this.
  EXPECT_EQ(Tokens(), before + earned);
  Seconds(1.5f);
  TapButton(reward().claimButton);
  // Called directly because a second tap could be stopped by the lock-out or the closing screen.
  // This way the reward itself has to refuse it.
  reward().ClaimRewardPressed();   // a second claim
  reward().DoubleRewardPressed();  // a double after the claim
  ASSERT_TRUE(RunUntil([&] { return !Events("round_start").empty(); }, 600));
  // The balance rose when the reward screen opened. The coins just act out the amount: their
  // values add up to it, but their arrival pays nothing more.
  EXPECT_EQ(Tokens(), before + earned);
  EXPECT_EQ(reward().coinsArrivedValue, earned) << "the coins add up to the reward";
}

TEST_F(Tally, ARoundOfNoScoreSkipsTheRewardAndContinueStartsTheNextRound) {
  // Nothing was earned, so there is no reward to show and continue leads straight to the next
  // round.
  ASSERT_TRUE(EndRoundToTally());
  ASSERT_TRUE(RunUntil([&] { return eor().continueButton->activeSelf(); }, 900));
  // Nothing moves on by itself.
  Seconds(3);
  EXPECT_TRUE(Events("round_start").empty());
  TapButton(eor().continueButton);
  ASSERT_TRUE(RunUntil([&] { return !Events("round_start").empty(); }, 600));
  EXPECT_FALSE(PanelManager::Instance()->IsScreenEnabled(PanelID::Reward));
  EXPECT_EQ(Steps("tally_step", "step").back(), "finish");
}

TEST(CoinSplit, ARewardFliesAsCoinsThatAddUpToIt) {
  struct Case {
    std::int32_t tokens, value, count, remainder;
  };
  const Case cases[] = {{120, 2, 60, 0}, {149, 2, 74, 1}, {30, 1, 30, 0}, {50, 1, 50, 0}, {60, 1, 60, 0}, {0, 0, 0, 0}};
  // The cases fit a coin value of tokens / 50 rounded down, but at least 1 when there are tokens:
  // 149 gives 2, so 74 coins and 1 left over, and 30 gives 1, so 30 coins. The 50 is no upper
  // limit on the count, as 60 tokens fly as 60 coins.
  for (const Case& c : cases) {
    const UIReward::CoinSplit split = UIReward::SplitCoins(c.tokens, 50);
    EXPECT_EQ(split.value, c.value) << c.tokens;
    EXPECT_EQ(split.count, c.count) << c.tokens;
    EXPECT_EQ(split.remainder, c.remainder) << c.tokens;
    EXPECT_EQ(split.value * split.count + split.remainder, c.tokens);
  }
}

}  // namespace
}  // namespace popfall::testing
