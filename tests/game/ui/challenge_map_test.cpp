// The challenge map in the real scene, walked as a player walks it: from the
// navigation bar to the map, a node, its popup and start, the round, and back
// to the map with the node ticked and the next one open; the energy check at
// the start; chapters by arrows, swipes and keys, wrapping at both ends.
#include <gtest/gtest.h>

#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/playfield/kit_manager.h"
#include "game/progression/character_manager.h"
#include "game/shooting/autoplay.h"
#include "game/services/ui_loc_label.h"
#include "game/ui/popup_window_ui.h"
#include "game/ui/rank_label.h"
#include "game/ui/screen_scroller.h"
#include "game/ui/ui_challenge_popup.h"
#include "game/ui/ui_challenge_select.h"
#include "game/ui/ui_main_nav.h"
#include "game/ui/ui_splash_screen.h"
#include "game/ui/widget_access.h"
#include "tests/game/shooting/shooting_scene_fixture.h"

namespace popfall::testing {
namespace {

// Walks the map through the real screens. The helpers wait for a state with a limit in frames
// instead of sleeping a fixed time, so they still work if a transition changes length within that
// limit.
class ChallengeMap : public ShootingSceneTest {
 protected:
  void SetUp() override {
    ShootingSceneTest::SetUp();
    // Marked before the scene is built, so the walk to the map starts from a finished tutorial.
    SaveHandler::MarkTutorialCompleteForTesting();
    Build(QuickTuning(), /*throughScreens=*/true);
  }
  PanelManager& panels() { return *PanelManager::Instance(); }
  // A panel can still count as enabled while it is on its way out, so both questions are asked.
  bool Settled(PanelID id) { return panels().IsScreenEnabled(id) && !panels().IsLeaving(id); }
  KitManager& kits() { return *MasterManager::KitManager(); }
  CharacterManager& characters() { return *MasterManager::CharacterManager(); }
  UIChallengeSelect& map() { return *UIManager::ChallengeSelect(); }
  UIChallengePopup& popup() { return *UIManager::ChallengePopup(); }
  // Chapter and level count from 0 here, while ids count from 1: Node(0, 0) is C01L01.
  UIChallengeNode& Node(int chapter, int level) { return *map().challengeGroups[chapter]->challengeNodes[level]; }

  // Waits up to 600 frames for the button, then a little longer before the tap. A failed ASSERT
  // leaves only this helper, so the test that called it goes on with its next step.
  void Press(engine::GameObject* button) {
    ASSERT_TRUE(RunUntil([&] { return Pressable(button); }, 600)) << button->name() << " never became pressable";
    Seconds(0.35f);
    Tap(button);
  }
  // Splash, menus, then the map's button on the navigation bar.
  void ToMap() {
    ASSERT_TRUE(RunUntil([&] { return Settled(PanelID::SplashCharacters); }, 900));
    auto* splash = panels().GetPanel(PanelID::SplashCharacters)->gameObject().GetComponent<UISplashScreen>();
    Press(splash->tapArea);
    ASSERT_TRUE(RunUntil([&] { return Settled(PanelID::Navigation); }, 300));
    engine::GameObject* mapButton = nullptr;
    // Found by the panel it leads to, so the order of the buttons on the bar may change.
    for (const UIMainNavButton& b : UIManager::MainNav()->mainNavButtons)
      if (b.targetPanelID == PanelID::ChallengeSelect) mapButton = &b.button->gameObject();
    ASSERT_NE(mapButton, nullptr) << "the navigation bar has no button for the map";
    Press(mapButton);
    // The map must accept input and the scroll between screens must be over before a test touches
    // a node.
    ASSERT_TRUE(RunUntil([&] { return map().TakesInput() && !UIManager::Scroller()->scrolling; }, 300));
  }
  // Turns forward until the chapter matches. Turning wraps from the last chapter to the first, so
  // a chapter before the shown one is reached too, but an index outside the catalogue would never
  // match and the loop would not end.
  void OpenLevel(int chapter, int level) {
    while (map().selectedChapter != chapter) Press(map().nextChapterButton);
    Press(Node(chapter, level).nodeButton);
    ASSERT_TRUE(RunUntil([&] { return Settled(PanelID::Challenge); }, 120));
  }
  // One letter per node, the first of its state's name: "CALLL" is a won level, an open one and
  // three locked.
  std::string States() {
    std::string out;
    const nlohmann::json dump = map().DumpState();
    for (const auto& s : dump["nodes"]) out += s.get<std::string>()[0];
    return out;
  }
  // Changes a copy of the current status and writes it back, so the character's other values stay
  // as they were.
  void SetEnergy(int units) {
    CharacterStatus status = characters().Status(characters().CurrentCharacter());
    status.energyLevel = units;
    characters().SetStatusForTests(characters().CurrentCharacter(), status);
  }
  // Sends the drag as six equal moves, one per frame, at a constant height. From 300 to 800 they
  // land near 383, 467, 550, 633, 717 and 800, so the map sees a movement over time and not one
  // jump.
  void Swipe(float fromX, float toX) {
    engine::Input& input = engine::Input::Of(*engine_);
    input.Feed(engine::InputEvent::Down({fromX, 800}));
    Frames(1);
    for (int i = 1; i <= 6; ++i) {
      input.Feed(engine::InputEvent::Move({fromX + (toX - fromX) * static_cast<float>(i) / 6, 800}));
      Frames(1);
    }
    input.Feed(engine::InputEvent::Up({toX, 800}));
    Frames(2);
  }
};

TEST_F(ChallengeMap, FromTheBarThroughAWonLevelBackToTheMapWithTheNextNodeOpen) {
  ToMap();
  EXPECT_EQ(States(), "ALLLL");
  EXPECT_FALSE(Pressable(Node(0, 1).nodeButton)) << "a locked level does not open";
  OpenLevel(0, 0);
  EXPECT_TRUE(popup().rewardHierarchy->activeInHierarchy());
  EXPECT_FALSE(popup().completedHierarchy->activeInHierarchy());
  // Read before the start, because the round costs one unit and the check below is against this
  // value.
  const int energy = characters().GetCurrentCharactersEnergyLevel();
  Press(popup().startButton);
  ASSERT_TRUE(RunUntil([&] { return ReadyToShoot(); }, 4000));
  EXPECT_EQ(Events("challenge_start").at(0)["id"], "C01L01");
  EXPECT_EQ(characters().GetCurrentCharactersEnergyLevel(), energy - 1);
  EXPECT_FALSE(panels().IsScreenEnabled(PanelID::ChallengeSelect)) << "the map steps aside for the round";

  // Clear the grid in one shot: two bubbles of the launcher's colour above it.
  LevelMap grid{};
  // The launcher's current ball decides the colour, so the two bubbles and the shot make three of
  // a kind whichever ball was dealt.
  grid[grid::Index(0, 5)] = grid[grid::Index(0, 6)] =
      static_cast<int>(shooter().boxCatapult->CurrentBall()->BubbleColor());
  LoadGrid(grid);
  // Straight up, towards the pair in the middle of the top row.
  Fire({0.0f, 1.0f});
  ASSERT_TRUE(RunUntil([&] { return !Events("challenge_end").empty(); }, 1500));
  ASSERT_EQ(Events("challenge_end")[0]["won"], true);
  ASSERT_TRUE(PassEndOfRoundScreens());

  ASSERT_TRUE(RunUntil([&] { return map().TakesInput(); }, 600)) << "the round's end leads back to the map";
  EXPECT_FALSE(mesh().isChallengeMode);
  EXPECT_EQ(States(), "CALLL");
  EXPECT_TRUE(Node(0, 0).rankBadge->activeInHierarchy());
  OpenLevel(0, 0);
  EXPECT_TRUE(popup().completedHierarchy->activeInHierarchy());
  EXPECT_EQ(popup().txtHighscore->text, LocalNumber(kits().GetChallengeHighScore(0, 0)));
  // The stored best has to be the score the round reported at its end; the line above only
  // compares the label with the store.
  EXPECT_EQ(kits().GetChallengeHighScore(0, 0), Events("challenge_end")[0]["score"].get<int>());
  Press(popup().closeButton);
  ASSERT_TRUE(RunUntil([&] { return map().TakesInput(); }, 120));
  // The same node that could not be pressed at the start of the test.
  EXPECT_TRUE(Pressable(Node(0, 1).nodeButton));
  const auto selections = Events("challenge_select");
  ASSERT_FALSE(selections.empty());
  // The selection event counts from 0, unlike the "C01L01" in challenge_start. The last node
  // opened was the first level, for its second popup.
  EXPECT_EQ(selections.back()["chapter"], 0);
  EXPECT_EQ(selections.back()["level"], 0);
}

// One round per press whatever the energy: none at 0 (the refill is offered),
// and a second press while the first start runs spends nothing more.
TEST_F(ChallengeMap, StartSpendsOneUnitPerRoundAndOffersTheRefillAtZero) {
  ToMap();
  struct Case {
    int energy;
    int presses;
    bool starts;
  };
  // With 1 unit, two presses must leave 0. With 3 units there is enough for two rounds, so a
  // second press that also paid would show as 1 instead of 2.
  const Case cases[] = {{0, 1, false}, {1, 2, true}, {3, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("energy " + std::to_string(c.energy) + ", " + std::to_string(c.presses) + " presses");
    SetEnergy(c.energy);
    OpenLevel(0, 0);
    // Events add up over the cases, so a new round is seen as a growth of this count.
    const size_t rounds = Events("round_start").size();
    ASSERT_TRUE(RunUntil([&] { return Pressable(popup().startButton); }, 120));
    // Clicks the button directly with no frame in between, so the second press arrives while the
    // first start is still running. Press() would wait and miss that moment.
    for (int i = 0; i < c.presses; ++i) popup().startButton->GetComponent<engine::Button>()->Click();
    Seconds(3);
    EXPECT_EQ(Events("round_start").size(), rounds + (c.starts ? 1 : 0));
    EXPECT_EQ(characters().GetCurrentCharactersEnergyLevel(), c.starts ? c.energy - 1 : 0);
    if (!c.starts) {
      PopupWindowUI& popups = *PopupWindowUI::Instance();
      ASSERT_TRUE(popups.IsShowing());
      EXPECT_EQ(popups.Current()->popupId, PopupIDs::NoEnergy);
      EXPECT_TRUE(Settled(PanelID::Challenge)) << "the screens stay as they were";
      // The refill popup goes first, then the challenge popup under it, so that the next case
      // finds the map taking input.
      popups.PopupCancelled();
      Press(popup().closeButton);
      ASSERT_TRUE(RunUntil([&] { return map().TakesInput(); }, 120));
      continue;
    }
    hub().ForceQuit();
    // A challenge_end from an earlier case is still in the log, so in the last case it is the end
    // of play that this waits for.
    ASSERT_TRUE(RunUntil([&] { return Events("challenge_end").size() > 0 && !Playing(); }, 1500));
    ASSERT_TRUE(PassEndOfRoundScreens());
    ASSERT_TRUE(RunUntil([&] { return map().TakesInput(); }, 600));
  }
}

TEST_F(ChallengeMap, ChaptersTurnByArrowSwipeAndKeyAndWrapAtBothEnds) {
  ToMap();
  const int chapters = kits().GetChapterCount();
  ASSERT_GE(chapters, 2);
  EXPECT_EQ(map().chapterCount, chapters);
  EXPECT_TRUE(map().paginationParent->activeInHierarchy());
  Press(map().previousChapterButton);
  EXPECT_EQ(map().selectedChapter, chapters - 1) << "back from the first chapter is the last";
  // The choice is also handed to the KitManager, and the two must agree after a turn.
  EXPECT_EQ(kits().challengeChapter, chapters - 1);
  Press(map().nextChapterButton);
  EXPECT_EQ(map().selectedChapter, 0) << "on from the last chapter is the first";
  // The key turns on from chapter 0 to 1, which the two swipes below then leave and return to.
  engine::Input::Of(*engine_).Feed(engine::InputEvent::KeyPress(engine::Key::Right));
  Frames(2);
  EXPECT_EQ(map().selectedChapter, 1);
  Swipe(300, 800);
  EXPECT_EQ(map().selectedChapter, 2) << "a right swipe turns to the next chapter";
  Swipe(800, 300);
  EXPECT_EQ(map().selectedChapter, 1);
  // Only the shown chapter's group is on screen, and its page dot is lit.
  for (int c = 0; c < chapters; ++c)
    EXPECT_EQ(map().challengeGroups[c]->gameObject().activeSelf(), c == 1) << c;
  EXPECT_NE(map().paginationDots[1]->color, map().paginationDots[0]->color);
}

TEST_F(ChallengeMap, ASingleChapterHasNoPageDotsAndIgnoresSwipes) {
  // Replaced before the walk to the map, so that the map is set up from a single chapter with a
  // single level.
  kits().ReadChallengeCatalogue(R"({"chapters":[{"levels":[{"kit":"Kits/C01L01","turnCount":9}]}]})", "one.json");
  ToMap();
  EXPECT_EQ(map().chapterCount, 1);
  EXPECT_FALSE(map().paginationParent->activeInHierarchy());
  Swipe(300, 800);
  // Called directly as well, so the switch itself, and not only the swipe, has to stay on chapter
  // 0 when there is nowhere to turn.
  map().SwitchChapter(+1);
  EXPECT_EQ(map().selectedChapter, 0);
  EXPECT_EQ(States(), "A");
}

// The popup of a won level shows that level's best score and its rank; of a
// level still to win, its reward: tokens by count, a character by name.
TEST_F(ChallengeMap, ThePopupShowsTheLevelsOwnBestOrItsReward) {
  // Level 1 won at its lowest rank's threshold, level 2 far above its top one.
  const ChallengeKit& first = *kits().FindChallenge(0, 0);
  // Both wins are recorded before the map opens, which then shows them as "CCALL" with the third
  // level open.
  kits().CompleteChallengeLevel(0, 0, static_cast<int>(first.ranking.GetRequirdScore(0)));
  kits().CompleteChallengeLevel(0, 1, 1000000);
  ToMap();
  EXPECT_EQ(States(), "CCALL");
  struct Case {
    int chapter, level;
    bool complete;
  };
  // The last case is a level of the fourth chapter that is still locked: the popup is filled
  // directly by Init, without going through its node.
  for (const Case c : {Case{0, 0, true}, Case{0, 1, true}, Case{0, 2, false}, Case{3, 4, false}}) {
    SCOPED_TRACE(KitManager::GetChallengeID(c.chapter, c.level));
    popup().Init(c.chapter, c.level);
    // The popup is filled but not opened here, so this asks for each part's own switch;
    // activeInHierarchy would also depend on its parents.
    EXPECT_EQ(popup().completedHierarchy->activeSelf(), c.complete);
    EXPECT_EQ(popup().rewardHierarchy->activeSelf(), !c.complete);
    EXPECT_EQ(popup().labelChallengeName->substituteStrings, std::vector<std::string>{LocalNumber(c.level + 1)});
    if (c.complete) {
      EXPECT_EQ(TextOf(popup().rankBadge)->text, RankLabelText(kits().GetChallengeRank(c.chapter, c.level)));
      EXPECT_EQ(popup().txtHighscore->text, LocalNumber(kits().GetChallengeHighScore(c.chapter, c.level)));
      continue;
    }
    // The catalogue decides which branch a level takes. A character is checked by the key of its
    // name, tokens by the text put into the title, "x" and the count.
    if (kits().GetCurrentChallengeRewardType(c.chapter, c.level) == RewardType::Character) {
      const Characters who = kits().GetCurrentChallengeRewardCharacter(c.chapter, c.level);
      EXPECT_EQ(popup().labelRewardTitle->locKey, ToString(characters().Catalogue()->Find(who)->name));
    } else {
      EXPECT_EQ(popup().labelRewardTitle->substituteStrings,
                std::vector<std::string>{"x" + LocalNumber(kits().GetCurrentChallengeRewardTokens(c.chapter, c.level))});
    }
  }
  // If both levels had the same rank, the label check above could not tell a level's own rank from
  // the other's.
  EXPECT_NE(kits().GetChallengeRank(0, 0), kits().GetChallengeRank(0, 1)) << "the fixture needs two ranks apart";
}


// --autoplay=challenge: the bot takes the map's next open level through the
// real controls, and stops at one it has not won in three tries, naming it.
TEST_F(ChallengeMap, TheBotStopsAtALevelItCannotWinInThreeTries) {
  // One turn for a level that takes many: it cannot be won.
  kits().ReadChallengeCatalogue(R"({"chapters":[{"levels":[{"kit":"Kits/C01L05","turnCount":1},{"kit":"Kits/C01L01"}]}]})",
                                "hard.json");
  AutoplaySettings& bot = engine_->Service<AutoplaySettings>();
  // No ToMap() here: the bot has to find its own way from the splash to the map.
  bot.enabled = bot.challenge = true;
  ASSERT_TRUE(RunUntil([&] { return !Events("autoplay_stop").empty(); }, 20000));
  // The id comes from the place in the catalogue, not from the kit: the first level here plays the
  // kit C01L05 and is still C01L01.
  EXPECT_EQ(Events("autoplay_stop")[0]["id"], "C01L01");
  EXPECT_EQ(Steps("challenge_start", "id"), (std::vector<std::string>{"C01L01", "C01L01", "C01L01"}));
  // Time enough for another start to show, if the bot were to make one.
  Seconds(5);
  EXPECT_EQ(Events("challenge_start").size(), 3u) << "no fourth try";
  EXPECT_TRUE(map().TakesInput()) << "it stops on the map";
}

}  // namespace
}  // namespace popfall::testing
