// The menu strip: its data file, and the rule of which screens are shown and where they lie.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/rect_transform.h"
#include "game/core/data_error.h"
#include "game/ui/screen_scroller.h"
#include "game/ui/screen_strip.h"
#include "tests/game/ui/panel_fixture.h"

namespace popfall::testing {
namespace {

TEST(ScreenStripFile, ReadsScreensInOrderWithTheirStart) {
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
      ADD_FAILURE() << "read without a fault: " << c.text;
    } catch (const DataError& e) {
      EXPECT_EQ(e.Line(), c.line) << c.text;
      EXPECT_NE(e.Message().find(c.says), std::string::npos) << c.text << " -> " << e.Message();
      EXPECT_EQ(e.Resource(), "Strip.txt");
    }
  }
}

using Id = PanelID;

class Strip : public PanelFixture {
 protected:
  // Four screens, left to right, opening on the second.
  void MakeStrip(bool forceDisableScroll = false) {
    Make({Id::Store, Id::Endless, Id::Stats, Id::Settings});
    scroller_ = managerObject_->AddComponent<ScreenScroller>();
    ScreenStrip strip;
    for (PanelID id : {Id::Store, Id::Endless, Id::Stats, Id::Settings}) strip.screens.push_back({id, "i", "l", 0});
    strip.startPanel = Id::Endless;
    scroller_->forceDisableScroll = forceDisableScroll;
    Start();
    scroller_->SetStrip(strip);
  }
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
    scroller_->RefreshCurrentPanel();
    scroller_->SetCurrentPanel(c.to);
    Frames(240);
    EXPECT_FALSE(scroller_->scrolling) << c.name;
    EXPECT_EQ(Shown(), c.shown) << c.name;
    EXPECT_EQ(scroller_->CurrentPanel(), c.to) << c.name;
    // Each screen one canvas width from the next, the current one on the canvas.
    EXPECT_FLOAT_EQ(Left(c.to), 0) << c.name;
    EXPECT_FLOAT_EQ(Left(Id::Store) + 3, Left(Id::Settings)) << c.name;
    // Strip screens are not places the back key returns to.
    EXPECT_TRUE(manager_->navHistory.empty()) << c.name;
    TearDown();
  }
}

TEST_F(Strip, AnUnknownScreenOrAnEmptyStripChangesNothing) {
  MakeStrip();
  scroller_->RefreshCurrentPanel();
  Frames(240);
  scroller_->SetCurrentPanel(Id::Characters);
  Frames(60);
  EXPECT_EQ(scroller_->CurrentPanel(), Id::Endless);
  EXPECT_EQ(Shown(), (std::vector<PanelID>{Id::Store, Id::Endless, Id::Stats}));
  EXPECT_FALSE(scroller_->scrolling);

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
  scroller_->Step(-1);
  scroller_->Step(-1);
  scroller_->Step(-1);
  Frames(240);
  EXPECT_EQ(scroller_->CurrentPanel(), Id::Store);
}

}  // namespace
}  // namespace popfall::testing
