// The statistics screen and the offline leaderboard in the real scene, over saved results.
#include "engine/ui/ui_text.h"
#include "game/progression/stats_manager.h"
#include "game/services/loc_boot.h"
#include "game/services/save_keys.h"
#include "game/ui/ui_offline_leaderboards.h"
#include "game/ui/ui_stats.h"
#include "game/ui/widget_access.h"
#include "tests/game/core/game_scene_fixture.h"

namespace popfall::testing {
namespace {

// Checks the two screens that show saved results, and the rounding behind the most-played
// percentage. The scene tests write numbers straight into the save, with no rounds played, and
// open the screen afterwards, so the values are in place when it fills its labels. What is
// compared is the label's final text, with its thousands commas and percent sign.
TEST(MostPlayedShare, WholePercentRoundedUpWithoutFloatingPoint) {
  struct Case {
    std::int64_t part, total;
    std::int32_t percent;
  } const cases[] = {
      {3, 4, 75}, {1, 3, 34}, {2, 3, 67}, {1, 10, 10}, {7, 100, 7}, {5, 5, 100}, {0, 0, 0}, {4, 0, 0}, {9, 4, 100},
  };
  // A third is 33.3 and gives 34, while 7 of 100 has to stay 7: in floating point 0.07 * 100 comes
  // out just above 7 and would round up to 8. A total of 0 gives 0, and a part larger than its
  // total is held at 100.
  for (const Case& c : cases) EXPECT_EQ(PercentRoundedUp(c.part, c.total), c.percent) << c.part << " of " << c.total;
}

class StatsScreens : public GameSceneTest {
 protected:
  // Controller has to be the component type that sits on this panel's object. The reference stays
  // usable when the panel is closed and opened again, which the most-played test relies on.
  template <class Controller>
  Controller& Open(PanelID id) {
    PanelManager::Instance()->EnableScreen(id);
    Seconds(0.4f);
    return *PanelManager::Instance()->GetPanel(id)->gameObject().GetComponent<Controller>();
  }
  void Start() {
    Build();
    AddLocManager(engine_->world(), std::nullopt);
    Frames(2);
  }
  static std::string Text(engine::GameObject* label) { return TextOf(label)->text; }
  static void Rounds(Characters character, int rounds) {
    SaveHandler::SetInt(SaveKeyNames::MostUsedCharacter(character), rounds);
  }
};

// The screen reads the play counts under the key the statistics write ("Stats_MostUsedCharacter" + name).
TEST_F(StatsScreens, MostPlayedIsTheCharacterWithMostRoundsAndItsShare) {
  Start();
  Rounds(Characters::Mireth, 3);
  Rounds(Characters::Tavik, 1);
  UIStats& stats = Open<UIStats>(PanelID::Stats);
  // Three of four rounds: 3 / 4 is 75%.
  EXPECT_EQ(Text(stats.txtMostPlayedPercent), "75%");
  EXPECT_TRUE(stats.characterName->activeSelf());
  EXPECT_EQ(Text(stats.characterName), "Mireth");
  // Pins the key's exact text, because counts already saved under it would no longer be found if
  // it changed.
  EXPECT_EQ(SaveKeyNames::MostUsedCharacter(Characters::Mireth), "Stats_MostUsedCharacterMireth");

  // The counts change while the screen is closed, and opening it again has to replace the old
  // winner and share, not keep them.
  PanelManager::Instance()->DisableScreen(PanelID::Stats);
  Seconds(0.4f);
  Rounds(Characters::Mireth, 0);
  Rounds(Characters::Tavik, 0);
  Open<UIStats>(PanelID::Stats);
  EXPECT_EQ(Text(stats.txtMostPlayedPercent), "0%");
  EXPECT_FALSE(stats.characterName->activeSelf()) << "no rounds: no winner shown";
  EXPECT_FALSE(stats.imgCharacterPortrait->activeSelf());
}

TEST_F(StatsScreens, EachRowShowsItsBestAndATapShowsItsHintForAWhile) {
  Start();
  SaveHandler::SetInt(SaveKeyNames::Stat(StatTypes::LargestPop), 14);
  SaveHandler::SetInt(std::string(StaticStrings::SaveKeys::HighScore), 12345);
  UIStats& stats = Open<UIStats>(PanelID::Stats);
  EXPECT_EQ(Text(stats.milestoneValues[0]), "12,345");
  // Row 0 is the high score, which has a key of its own; the statistics follow in StatTypes order,
  // hence the 1 + index below.
  EXPECT_EQ(Text(stats.milestoneValues[1 + static_cast<int>(StatTypes::LargestPop)]), "14");
  // Nothing was saved for this one, so a missing value shows as 0 and not as an empty label.
  EXPECT_EQ(Text(stats.milestoneValues[1 + static_cast<int>(StatTypes::HighestCombo)]), "0");

  EXPECT_FALSE(stats.statHint->activeSelf());
  Seconds(0.35f);
  Tap(stats.statButtons[3]);
  ASSERT_TRUE(stats.statHint->activeSelf());
  EXPECT_EQ(Text(stats.txtStatDescription), "Most bubbles popped in one shot");
  // Taken from the screen's own hide time plus a margin, so the test still holds when that time is
  // tuned.
  Seconds(stats.hintHideTime + 0.2f);
  EXPECT_FALSE(stats.statHint->activeSelf());
}

TEST_F(StatsScreens, TheLeaderboardTicksTheFirstChaptersLevelsThatHaveAScore) {
  Start();
  SaveHandler::SetInt(SaveKeyNames::HighScoreChallenge("C01L02"), 4321);
  SaveHandler::SetInt(std::string(StaticStrings::SaveKeys::HighScore), 999);
  auto& board = Open<UIOfflineLeaderboards>(PanelID::OfflineLeaderboard);
  EXPECT_EQ(Text(board.endlessHighscore), "999");
  for (std::size_t i = 0; i < UIOfflineLeaderboards::LEVEL_ROWS; ++i) {
    SCOPED_TRACE(i);
    // The one score was saved for C01L02, the second level, which is row 1. The other rows have to
    // show the cross and 0.
    const bool scored = i == 1;
    EXPECT_EQ(board.challengeTicks[i]->activeSelf(), scored);
    EXPECT_EQ(board.challengeCrosses[i]->activeSelf(), !scored);
    EXPECT_EQ(Text(board.challengeChapterHighscores[i]), scored ? "4,321" : "0");
    EXPECT_EQ(Text(board.challengeLevelNames[i]), "Level " + std::to_string(i + 1));
  }
}

}  // namespace
}  // namespace popfall::testing
