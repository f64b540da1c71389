// The menu strip: its data file, and the rule of which screens are shown and where they lie.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/button.h"
#include "game/core/data_error.h"
#include "game/services/loc_boot.h"
#include "game/services/loc_manager.h"
#include "game/ui/panel_layouts.h"
#include "game/ui/screen_scroller.h"
#include "game/ui/screen_strip.h"
#include "tests/engine/store/temp_dir.h"
#include "tests/game/ui/character_screens_fixture.h"
#include "tests/game/ui/panel_fixture.h"

namespace popfall::testing {
namespace {

// Checks the menu strip from its text file to the moving screens: the parser and its error
// reports, the layout reader's rule against darkening a strip screen, and the scroller that places
// and slides the screens. The scroller tests build a strip of four panels in code, let
// RefreshCurrentPanel open the start screen, then change page through SetCurrentPanel, Step or
// pointer events. Frames have to run after a change before positions are read, since the screens
// slide there. The last test repeats this in the menu scene, where the language turns the reading
// direction round.
TEST(ScreenStripFile, ReadsScreensInOrderWithTheirStart) {
  // The text mixes what the parser has to pass over: a comment line, a blank line, leading spaces,
  // tabs and double spaces between fields, and a comment after an entry.
  const ScreenStrip strip = ParseScreenStrip(
      "# the menus\n\nStore UI/Icons/Token Menu_Store\n  Endless\tUI/Icons/Play  Menu_Endless start # opens here\n"
      "Stats UI/Icons/Trophy Menu_Stats\n",
      "Strip.txt");
  ASSERT_EQ(strip.screens.size(), 3u);
  EXPECT_EQ(strip.screens[0].panel, PanelID::Store);
  EXPECT_EQ(strip.screens[1].icon, "UI/Icons/Play");
  EXPECT_EQ(strip.screens[1].label, "Menu_Endless");
  EXPECT_EQ(strip.screens[1].line, 4);
  EXPECT_EQ(strip.startPanel, PanelID::Endless);
  EXPECT_EQ(NavButtonWidget(strip.screens[2]).children[0].ref, "nav.Stats");
}

TEST(ScreenStripFile, BrokenFilesNameTheLineAndWhatWasExpected) {
  struct Case {
    const char* text;
    int line;
    const char* says;
  };
  const Case cases[] = {
      {"", 0, "no screens"},
      {"# only a comment\n", 0, "no screens"},
      {"Endless UI/Icons/Play Menu_Endless\n", 0, "no screen is marked 'start'"},
      {"Endless UI/Icons/Play\n", 1, "expected PANEL ICON LABEL"},
      {"Endless UI/Icons/Play Menu_Endless first\n", 1, "only 'start' may follow"},
      {"Endless UI/Icons/Play Menu_Endless start extra\n", 1, "only 'start' may follow"},
      {"Lobby UI/Icons/Play Menu_Endless start\n", 1, "'Lobby' is not a panel id"},
      {"Endless a b start\nStore c d\nEndless e f\n", 3, "in the strip twice"},
      {"Endless a b start\nStore c d start\n", 2, "a second 'start'"},
  };
  for (const Case& c : cases) {
    try {
      ParseScreenStrip(c.text, "Strip.txt");
      // Reached only when the parser did not throw. It records the failure without leaving the
      // loop, so the remaining cases still run.
      ADD_FAILURE() << "read without a fault: " << c.text;
    } catch (const DataError& e) {
      EXPECT_EQ(e.Line(), c.line) << c.text;
      EXPECT_NE(e.Message().find(c.says), std::string::npos) << c.text << " -> " << e.Message();
      EXPECT_EQ(e.Resource(), "Strip.txt");
    }
  }
}

// Strip screens lie side by side: a darkened one would shade its neighbours.
class StripLayouts : public engine::testing::TempDirTest {};

TEST_F(StripLayouts, ADarkenedStripScreenIsAFaultAndLosesItsShade) {
  std::filesystem::create_directory(dir_ / "UI");
  engine::testing::WriteBytes(PathOf("UI/Strip.txt"), "Endless a b start\nStore c d\n");
  engine::testing::WriteBytes(PathOf("UI/Endless.json"), R"({"panel": "Endless", "root": {"name": "E"}})");
  engine::testing::WriteBytes(PathOf("UI/Store.json"), R"({"panel": "Store", "darken": true, "root": {"name": "S"}})");
  engine::testing::WriteBytes(PathOf("UI/Pause.json"), R"({"panel": "Pause", "darken": true, "root": {"name": "P"}})");
  const PanelLayoutSet set = ReadPanelLayouts(dir_);
  ASSERT_EQ(set.faults.size(), 1u);
  EXPECT_EQ(set.faults[0].line, 2);
  EXPECT_NE(set.faults[0].file.find("Strip.txt"), std::string::npos);
  EXPECT_NE(set.faults[0].message.find("Store darkens"), std::string::npos) << set.faults[0].message;
  for (const PanelLayout& layout : set.layouts)
    EXPECT_EQ(layout.darken, layout.id == PanelID::Pause) << ToString(layout.id) << ": only a screen off the strip darkens";
}

using Id = PanelID;

// Fixture with a ScreenScroller on the panel manager's object and a strip made by hand, so these
// tests depend on no data file. MakeStrip has to run once after each SetUp, because the panels and
// the scroller belong to that setup's world.
class Strip : public PanelFixture {
 protected:
  // Four screens, left to right, opening on the second.
  // With `companion`, Stats brings the character card (not a strip screen) with it.
  void MakeStrip(bool forceDisableScroll = false, bool companion = false) {
    Make({Id::Store, Id::Endless, Id::Stats, Id::Settings});
    if (companion) Make({Id::CharacterDetails});
    scroller_ = managerObject_->AddComponent<ScreenScroller>();
    ScreenStrip strip;
    for (PanelID id : {Id::Store, Id::Endless, Id::Stats, Id::Settings}) strip.screens.push_back({id, "i", "l", 0});
    strip.startPanel = Id::Endless;
    // Set before Start and SetStrip, so the strip is laid out under this value from the beginning.
    scroller_->forceDisableScroll = forceDisableScroll;
    Start();
    // The companion is listed before the strip is handed over, so it is known by the time Stats is
    // first shown as a neighbour.
    if (companion) P(Id::Stats).otherPanelsToShow = {Id::CharacterDetails};
    scroller_->SetStrip(strip);
  }
  // The screen's place in canvas widths: 0 is on the canvas, 1 is one width to the right, -1 one
  // width to the left.
  float Left(PanelID id) { return P(id).gameObject().GetComponent<engine::RectTransform>()->anchorMin.x; }
  ScreenScroller* scroller_ = nullptr;
};



TEST_F(Strip, TheCurrentScreenAndItsNeighboursShowInTheirPlaces) {
  struct Case {
    const char* name;
    bool force;
    PanelID to;
    std::vector<PanelID> shown;
  };
  const Case cases[] = {
      {"opening: the start and both neighbours", false, Id::Endless, {Id::Store, Id::Endless, Id::Stats}},
      {"the last screen: one neighbour", false, Id::Settings, {Id::Settings, Id::Stats}},  // in PanelID order
      {"the first screen: one neighbour", false, Id::Store, {Id::Store, Id::Endless}},
      {"no scrolling: the current screen alone", true, Id::Stats, {Id::Stats}},
  };
  for (const Case& c : cases) {
    SetUp();
    MakeStrip(c.force);
    // This opens the strip on Endless, so the cases that follow are moves from there: two pages
    // right to Settings, one left to Store. The first case asks for the screen already current and
    // must leave it in place.
    scroller_->RefreshCurrentPanel();
    scroller_->SetCurrentPanel(c.to);
    // Time for the slide to finish; the check of scrolling below confirms that it has.
    Frames(240);
    EXPECT_FALSE(scroller_->scrolling) << c.name;
    EXPECT_EQ(Shown(), c.shown) << c.name;
    EXPECT_EQ(scroller_->CurrentPanel(), c.to) << c.name;
    // Each screen one canvas width from the next, the current one on the canvas.
    EXPECT_FLOAT_EQ(Left(c.to), 0) << c.name;
    // Store is the first entry and Settings the fourth, so they stay three widths apart wherever
    // the strip stands: -1 and 2 with Endless current, -3 and 0 with Settings current. Screens
    // that are not shown keep their places as well.
    EXPECT_FLOAT_EQ(Left(Id::Store) + 3, Left(Id::Settings)) << c.name;
    // Strip screens are not places the back key returns to.
    EXPECT_TRUE(manager_->navHistory.empty()) << c.name;
    TearDown();
  }
}

// The card is no entry of the strip, so it takes its place from the screen that brings it: 1 while
// Endless is current, the same fraction as Stats during the slide, and 0 once Stats has arrived.
TEST_F(Strip, APanelAScreenBringsLiesAndSlidesWithIt) {
  MakeStrip(false, /*companion=*/true);
  scroller_->RefreshCurrentPanel();
  Frames(240);
  ASSERT_TRUE(manager_->IsScreenEnabled(Id::CharacterDetails));
  EXPECT_FLOAT_EQ(Left(Id::CharacterDetails), 1) << "beside the current screen, with Stats";
  scroller_->SetCurrentPanel(Id::Stats);
  // Few enough frames to catch the slide under way, with Stats strictly between 1 and 0. After a
  // finished slide the comparison would say nothing about moving together.
  Frames(3);
  ASSERT_TRUE(scroller_->scrolling);
  EXPECT_GT(Left(Id::Stats), 0);
  EXPECT_LT(Left(Id::Stats), 1);
  EXPECT_FLOAT_EQ(Left(Id::CharacterDetails), Left(Id::Stats));
  Frames(240);
  EXPECT_FLOAT_EQ(Left(Id::CharacterDetails), 0);
}

TEST_F(Strip, ASidewaysDragMovesAPageAndATapStaysATap) {
  struct Case {
    const char* name;
    engine::Vec2 to;  // where the finger lifts, from a press at the middle (540, 900)
    PanelID after;
  };
  // Against the press at (540, 900), 300 to the left with 30 of drift turns the page, while 80 to
  // the left is too short. The upward case goes 140 sideways but 400 vertically, so it does not
  // count as a page drag.
  const Case cases[] = {
      {"a tap", {540, 900}, Id::Endless},
      {"a drag to the left brings the screen on the right", {240, 930}, Id::Stats},
      {"a drag to the right brings the screen on the left", {840, 880}, Id::Store},
      {"a short drag", {460, 900}, Id::Endless},
      {"a drag mostly up", {400, 500}, Id::Endless},
  };
  for (const Case& c : cases) {
    SetUp();
    MakeStrip();
    scroller_->RefreshCurrentPanel();
    Frames(240);
    engine::Input& input = engine::Input::Of(*engine_);
    const engine::Vec2 from{540, 900};
    input.Feed(engine::InputEvent::Down(from));
    Frames(1);
    // The path is split over six frames so the drag builds up as a real one does: for the drag to
    // x = 240 the finger is at 490, 440 and so on. The sixth move lands on the end point, so the
    // lift adds no distance.
    for (int i = 1; i <= 6; ++i) {
      input.Feed(engine::InputEvent::Move(from + (c.to - from) * (i / 6.0f)));
      Frames(1);
    }
    input.Feed(engine::InputEvent::Up(c.to));
    Frames(240);
    EXPECT_EQ(scroller_->CurrentPanel(), c.after) << c.name;
    TearDown();
  }
}

// Characters is a valid panel id but no entry of this strip, so asking for it must neither move
// the strip nor hide what is shown.
TEST_F(Strip, AnUnknownScreenOrAnEmptyStripChangesNothing) {
  MakeStrip();
  scroller_->RefreshCurrentPanel();
  Frames(240);
  scroller_->SetCurrentPanel(Id::Characters);
  Frames(60);
  EXPECT_EQ(scroller_->CurrentPanel(), Id::Endless);
  EXPECT_EQ(Shown(), (std::vector<PanelID>{Id::Store, Id::Endless, Id::Stats}));
  EXPECT_FALSE(scroller_->scrolling);

  // Without a strip there is no current screen, and each way of changing page has to do nothing,
  // even for a panel that was in the strip before.
  scroller_->SetStrip(std::nullopt);
  scroller_->SetCurrentPanel(Id::Endless);
  scroller_->RefreshCurrentPanel();
  scroller_->Step(1);
  Frames(60);
  EXPECT_FALSE(scroller_->CurrentPanel());
  EXPECT_FALSE(scroller_->scrolling);
}

TEST_F(Strip, PageKeysStepToANeighbourAndStopAtTheEnds) {
  MakeStrip();
  scroller_->RefreshCurrentPanel();
  for (int step : {1, 1, 1, -1}) {
    scroller_->Step(step);
    Frames(240);
  }
  // Endless -> Stats -> Settings -> (past the end: stays) -> Stats.
  EXPECT_EQ(scroller_->CurrentPanel(), Id::Stats);
  // No frame runs between these steps, so each has to count from the screen last chosen and not
  // from the one still in view: Stats to Endless, Endless to Store, then held at the first end.
  scroller_->Step(-1);
  scroller_->Step(-1);
  scroller_->Step(-1);
  Frames(240);
  EXPECT_EQ(scroller_->CurrentPanel(), Id::Store);
}

// In Arabic the bar reads right to left, and the strip under it with it: each
// screen lies on the side of its button, and a finger pulls in the screen on
// the side it drags from.
using StripInTheMenus = CharacterScreensTest;

TEST_F(StripInTheMenus, InArabicTheScreensLieAndSwipeOnTheSideOfTheirButtons) {
  AddLocManager(engine_->world(), Languages::Arabic);
  Frames(2);
  ScreenScroller& strip = *UIManager::Scroller();
  auto left = [&](PanelID id) { return panels().GetPanel(id)->gameObject().GetComponent<engine::RectTransform>()->anchorMin.x; };
  // Centre of the bar button that leads to the panel, in canvas units; -1 means that no button
  // targets it.
  auto buttonX = [&](PanelID id) {
    for (const UIMainNavButton& b : UIManager::MainNav()->mainNavButtons)
      if (b.targetPanelID == id) return b.button->gameObject().GetComponent<engine::RectTransform>()->CanvasRect().Center().x;
    return -1.0f;
  };
  ASSERT_EQ(strip.CurrentPanel(), PanelID::MainMenu);
  // Compares neighbours in list order: in Arabic the earlier one lies right of the later one, for
  // buttons and screens alike. The bound is written as i + 1 < size() because size() - 1 would
  // wrap round on an empty list.
  for (std::size_t i = 0; i + 1 < strip.scrollPanelList.size(); ++i) {
    const PanelID a = strip.scrollPanelList[i], b = strip.scrollPanelList[i + 1];
    EXPECT_GT(buttonX(a), buttonX(b)) << ToString(a) << "'s button should lie right of " << ToString(b) << "'s";
    EXPECT_FLOAT_EQ(left(a), left(b) + 1) << ToString(a) << " should lie right of " << ToString(b);
  }
  EXPECT_FLOAT_EQ(left(PanelID::MainMenu), 0);

  // Play's way to Endless now slides in from the left; a drag to the right on it brings the Store, its left neighbour.
  UIManager::MainNav()->SetCurrentPanel(PanelID::Endless);
  ASSERT_TRUE(RunUntil([&] { return !strip.scrolling; }, 300));
  ASSERT_LT(buttonX(PanelID::Store), buttonX(PanelID::Endless));
  engine::Input& input = engine::Input::Of(*engine_);
  engine::Vec2 at{300, 900};
  input.Feed(engine::InputEvent::Down(at));
  Frames(1);
  for (int i = 0; i < 6; ++i) {
    // Six moves of 60 take the finger from x = 300 to 660, a drag of 360 to the right.
    at.x += 60;
    input.Feed(engine::InputEvent::Move(at));
    Frames(1);
  }
  input.Feed(engine::InputEvent::Up(at));
  // Lets the strip take in the lift first. Otherwise the wait below could find scrolling still
  // false and end before the page has turned.
  Frames(1);
  ASSERT_TRUE(RunUntil([&] { return !strip.scrolling; }, 300));
  EXPECT_EQ(strip.CurrentPanel(), PanelID::Store);

  // Back in a left-to-right language, the strip turns back with the bar.
  LocManager::Instance()->SetLanguage(Languages::English);
  Frames(2);
  // Store stays current at 0, and Endless, which lay one width to its right in Arabic, now lies
  // one width to its left.
  EXPECT_FLOAT_EQ(left(PanelID::Endless), -1);
  EXPECT_GT(buttonX(PanelID::Store), buttonX(PanelID::Endless));
}

}  // namespace
}  // namespace popfall::testing
