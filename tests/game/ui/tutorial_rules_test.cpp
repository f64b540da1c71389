// The tutorial's rules as the rest of the game keeps them, in the real scene:
// the first sight of a special bubble, the back key, and the layouts built
// again (F5) in the middle of a chapter.
#include "engine/scene/world.h"
#include "game/core/static_strings.h"
#include "game/services/save_keys.h"
#include "game/services/ui_loc_label.h"
#include "game/ui/back_button.h"
#include "engine/gfx/graphics.h"
#include "game/ui/ftue_highlight.h"
#include "game/ui/ftue_manager.h"
#include "game/ui/highlight_bubbles_of_type.h"
#include "game/ui/ui_ftue.h"
#include "game/ui/ui_ftue_screen.h"
#include "tests/game/shooting/shooting_scene_fixture.h"

namespace popfall::testing {
namespace {

namespace FTUE = StaticStrings::FTUE;

class TutorialRules : public ShootingSceneTest {
 protected:
  FTUEManager& tutorial() { return *MasterManager::FTUEManager(); }
  UIFTUE& card() { return *engine_->world().FindComponent<UIFTUE>(true); }
  std::string Showing() { return tutorial().currentScreen ? tutorial().currentScreenKey : ""; }
  // A round on, with the special bubbles never met.
  void StartRoundNewToSpecials() {
    StartRound();
    for (std::string_view key : {FTUE::BlackHoleBubbleStart, FTUE::VirusBubbleStart, FTUE::NullBubbleStart})
      SaveHandler::SetInt(SaveKeyNames::FTUEFinished(key), 0);
  }
  // "Got it", then the panel's way out.
  void GotIt() {
    Tap(card().continueButton);
    ASSERT_TRUE(RunUntil([] { return !MasterManager::IsScreenShown(PanelID::FTUE).value_or(true); }, 120));
  }
  // A grid of one plain row with `special` in the middle of it, on screen.
  void GridWith(BallColors special) {
    LevelMap map{};
    for (int c = 1; c < 10; ++c) map[grid::Index(0, c)] = static_cast<int>(BallColors::Red);
    map[grid::Index(0, 5)] = static_cast<int>(special);
    LoadGrid(map);
  }
  // A back press, through the input, with a handler on the stack; true when it ran.
  bool BackRuns() {
    bool ran = false;
    auto& back = AndroidBackButtonHandler::Of(*engine_);
    const int id = back.AddBackFunc([&] { ran = true; });
    Seconds(0.35f);  // past the click lock-out
    engine::Input::Of(*engine_).Feed(engine::InputEvent::BackKey());
    Frames(2);
    back.RemoveBackFunc(id);
    return ran;
  }
};

// Each special bubble's screen shows the first time one sits on screen while
// the round is played, and never again once seen. A pull held when it shows
// does not fire on its release.
TEST_F(TutorialRules, TheFirstSightOfASpecialBubbleShowsItsScreenOnce) {
  StartRoundNewToSpecials();
  struct Case {
    BallColors bubble;
    std::string_view screen;
  } const cases[] = {
      {BallColors::WhiteHole, FTUE::BlackHoleBubbleStart},
      {BallColors::Infected, FTUE::VirusBubbleStart},
      {BallColors::Null, FTUE::NullBubbleStart},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.bubble));
    const size_t shots = shooter().Shots().size();
    Hold({0.3f, 1.0f}, 12);
    GridWith(c.bubble);
    Frames(2);
    ASSERT_EQ(Showing(), c.screen);
    Release();
    Frames(3);
    EXPECT_EQ(shooter().Shots().size(), shots) << "the pull under the screen is not a shot";
    EXPECT_TRUE(card().continueButton->activeInHierarchy());
    GotIt();
    EXPECT_EQ(Showing(), "");
    EXPECT_EQ(SaveHandler::GetInt(SaveKeyNames::FTUEFinished(c.screen), 0), 1);
    GridWith(c.bubble);
    Frames(2);
    EXPECT_EQ(Showing(), "") << "seen once, never again";
  }
}

// A first meeting cuts the field open around every bubble of its kind on
// screen, and around nothing else; each cut-out follows its bubble, and the
// cut-outs go with the screen.
TEST_F(TutorialRules, AFirstMeetingCutsOutEveryBubbleOfItsKind) {
  StartRoundNewToSpecials();
  LevelMap map{};
  for (int c = 1; c < 10; ++c) map[grid::Index(0, c)] = static_cast<int>(BallColors::Red);
  for (int c : {2, 7}) map[grid::Index(0, c)] = static_cast<int>(BallColors::WhiteHole);
  map[grid::Index(1, 4)] = static_cast<int>(BallColors::WhiteHole);
  LoadGrid(map);
  Frames(2);
  ASSERT_EQ(Showing(), FTUE::BlackHoleBubbleStart);
  auto* highlight = tutorial().currentScreen->gameObject().GetComponentInChildren<HighlightBubblesOfType>();
  ASSERT_NE(highlight, nullptr);
  const engine::Graphics& graphics = engine::Graphics::Of(*engine_);
  auto holes = [&] {
    std::vector<Cutout> out;
    Frames(1);
    for (const Cutout& c : tutorial().currentScreen->gameObject().GetComponentInChildren<FTUEShade>()->cutouts)
      if (c.rect.w > 0 && c.rect.h > 0) out.push_back(c);
    return out;
  };
  auto cutAround = [&](const std::vector<Cutout>& cut, const Ball& ball) {
    const engine::Vec2 at = graphics.WorldToCanvas(ball.transform().Position());
    return std::count_if(cut.begin(), cut.end(), [&](const Cutout& c) { return c.Holds(at, 0); });
  };
  std::vector<Cutout> cut = holes();
  ASSERT_EQ(cut.size(), 3u);
  Ball* moved = nullptr;
  for (Ball* ball : mesh().ActiveBalls()) {
    SCOPED_TRACE(ToString(ball->BubbleColor()));
    EXPECT_EQ(cutAround(cut, *ball), ball->IsWhiteHole() ? 1 : 0);
    if (ball->IsWhiteHole()) moved = ball;
  }
  ASSERT_NE(moved, nullptr);
  Seconds(0.3f);
  EXPECT_NEAR(tutorial().currentScreen->gameObject().GetComponentInChildren<FTUEShade>()->darkness, 0.55f, 0.01f)
      << "the rest of the field is dark";
  moved->transform().SetPosition(moved->transform().Position() + engine::Vec2{0, -1.5f});
  cut = holes();
  EXPECT_EQ(cutAround(cut, *moved), 1) << "the cut-out follows its bubble";
  GotIt();
  EXPECT_TRUE(highlight->cutouts.empty());
  EXPECT_TRUE(highlight->balls.empty());
}

// Nothing is shown over another screen or a popup: the bubble is asked about
// again once the field is clear.
TEST_F(TutorialRules, AFirstSightWaitsWhileAnotherScreenShows) {
  StartRoundNewToSpecials();
  ASSERT_TRUE(tutorial().ShowScreenIfNecessary(FTUE::NullBubbleStart));
  GridWith(BallColors::Infected);
  Frames(2);
  EXPECT_EQ(Showing(), FTUE::NullBubbleStart);
  GotIt();
  GridWith(BallColors::Infected);
  Frames(2);
  EXPECT_EQ(Showing(), FTUE::VirusBubbleStart);
}

// The first shot is praised with "Pop!" only when it popped: a shot that pops
// nothing leaves the aiming screen up, asking again, and the next one that
// pops moves on, after its pop.
TEST_F(TutorialRules, PopIsSaidAfterAShotThatPopped) {
  const std::string aimOne = "Chapter_One_Touch to Aim One", pop = "Chapter_One_First Pop";
  playTutorial = true;
  StartRound();
  ASSERT_TRUE(RunUntil([&] { return Showing() == aimOne; }, 600));
  // One row over the launcher, of the bubble's colour or not; a pull straight down shoots straight up.
  auto shootUpAt = [&](bool ofItsColour) {
    ASSERT_TRUE(RunUntil([&] { return ReadyToShoot(); }, 1500));
    const BallColors own = shooter().boxCatapult->CurrentBall()->GetBubbleColor();
    const BallColors other = own == BallColors::Red ? BallColors::Blue : BallColors::Red;
    LevelMap map{};
    for (int c = 1; c < 10; ++c) map[grid::Index(0, c)] = static_cast<int>(ofItsColour ? own : other);
    LoadGrid(map);
    Frames(2);
    const size_t before = shooter().Shots().size();
    engine::Input& input = engine::Input::Of(*engine_);
    const engine::Graphics& graphics = engine::Graphics::Of(*engine_);
    const engine::Vec2 launcher = aim().LauncherPos();
    input.Feed(engine::InputEvent::Down(graphics.WorldToCanvas(launcher)));
    Frames(1);
    const engine::Vec2 pulled = graphics.WorldToCanvas(launcher + engine::Vec2{0, -(aim().minPullBack + 0.4f)});
    for (int i = 0; i < 12; ++i) {
      input.Feed(engine::InputEvent::Move(pulled));
      Frames(1);
    }
    input.Feed(engine::InputEvent::Up(pulled));
    Frames(2);
    ASSERT_TRUE(WaitForLanding(before));
    Frames(10);
  };
  shootUpAt(false);
  EXPECT_EQ(Showing(), aimOne) << "nothing popped: the screen asks again";
  events_.clear();
  shootUpAt(true);
  EXPECT_EQ(Showing(), pop);
  const auto first = [&](auto pred) { return std::find_if(events_.begin(), events_.end(), pred) - events_.begin(); };
  EXPECT_LT(first([](const auto& e) { return e["ev"] == "pop"; }),
            first([&](const auto& e) { return e["ev"] == "tutorial" && e["screen"] == pop; }))
      << "the pop first, then the word";
}

// The back key does nothing until the tutorial is complete, nor under a
// tutorial screen; after it, it works. Taken in order, on one scene.
TEST_F(TutorialRules, TheBackKeyWaitsForTheEndOfTheTutorial) {
  playTutorial = true;
  Build(QuickTuning(), true);
  ASSERT_TRUE(RunUntil([&] { return tutorial().IsRunning(); }, 200));
  struct Step {
    const char* state;
    std::function<void()> enter;
    bool runs;
  } const steps[] = {
      {"the tutorial running, no screen up", [] {}, false},
      {"the tutorial complete", [&] { tutorial().SetAllComplete(); }, true},
      {"a first-meeting screen up after it", [&] {
         SaveHandler::SetInt(SaveKeyNames::FTUEFinished(FTUE::VirusBubbleStart), 0);
         tutorial().ShowScreenIfNecessary(FTUE::VirusBubbleStart);
       }, false},
      {"that screen seen", [&] { tutorial().Notify(FTUEAction::Tap); }, true},
  };
  for (const Step& step : steps) {
    step.enter();
    EXPECT_EQ(BackRuns(), step.runs) << step.state;
  }
}

// F5 builds every panel again: the tutorial's screens, built under the old
// panel, are built again under the new one and the chapter carries on from the
// same screen, its card and highlight in place.
TEST_F(TutorialRules, ReloadingTheLayoutsKeepsTheChapterOnItsScreen) {
  playTutorial = true;
  StartRound();
  ASSERT_TRUE(RunUntil([&] { return !Showing().empty(); }, 300));
  const std::string first = Showing();
  const UI_FTUEScreen* before = tutorial().currentScreen;
  engine::Input::Of(*engine_).Feed(engine::InputEvent::KeyPress(engine::Key::F5));
  Frames(1);
  engine::Input::Of(*engine_).Feed(engine::InputEvent::KeyRelease(engine::Key::F5));
  Frames(3);
  ASSERT_EQ(Showing(), first);
  UI_FTUEScreen* after = tutorial().currentScreen;
  EXPECT_NE(after, before) << "the screen is the new panel's";
  EXPECT_TRUE(after->gameObject().activeInHierarchy());
  EXPECT_FALSE(tutorial().ftueButtonMap.empty());
  EXPECT_TRUE(card().card->activeInHierarchy());
  EXPECT_EQ(card().cardText->locKey, after->text);
  EXPECT_TRUE(tutorial().Notify(*tutorial().Waiting()));
  ASSERT_NE(tutorial().currentScreen, nullptr);
  EXPECT_EQ(card().cardText->locKey, tutorial().currentScreen->text) << "the next screen shows on the new card";
}

}  // namespace
}  // namespace popfall::testing
