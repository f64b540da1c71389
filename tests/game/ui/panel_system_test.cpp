// The panel manager's operations, history and transitions, and the mended faults around them.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "game/core/data_error.h"
#include "tests/game/ui/panel_fixture.h"

namespace popfall::testing {
namespace {

using P = PanelID;
using Steps = std::function<void(PanelManager&)>;

// Runs the panel manager's show, hide, switch, back and return calls and checks what they leave
// behind: the navigation history, the panels still shown, the traced events and the errors logged.
// Each test makes its panels with Make before Start, then calls the manager. A show or hide takes
// time to finish, so most checks come after Settle, and those made before it look at a panel in
// the middle of its transition.
struct HistoryCase {
  const char* name;
  Steps steps;
  // Oldest entry first. A panel may appear more than once, since coming back to it by EnableScreen
  // adds a new entry.
  std::vector<PanelID> history;
  // Compared element by element, so the order counts: the panels stand in the order in which Make
  // got them, not in the order they were shown.
  std::vector<PanelID> shown;
};

class PanelHistory : public PanelFixture {};

// Each row runs its calls on a fresh manager. For example, showing MainMenu, Store and Stats and
// then returning to MainMenu drops the two later entries and leaves {MainMenu}. Returning to
// Navigation, which was never shown, drops Store and Stats as well, and the fallback MainMenu
// becomes the only entry.
TEST_F(PanelHistory, OperationsLeaveTheHistoryAndScreensTheyShould) {
  const HistoryCase cases[] = {
      {"show twice leaves one entry", [](PanelManager& m) { m.EnableScreen(P::MainMenu); m.EnableScreen(P::MainMenu); },
       {P::MainMenu}, {P::MainMenu}},
      {"A, B, A leaves three", [](PanelManager& m) { m.EnableScreen(P::MainMenu); m.EnableScreen(P::Store); m.EnableScreen(P::MainMenu); },
       {P::MainMenu, P::Store, P::MainMenu}, {P::MainMenu, P::Store}},
      {"hide keeps the history", [](PanelManager& m) { m.EnableScreen(P::MainMenu); m.DisableScreen(P::MainMenu); },
       {P::MainMenu}, {}},
      {"switch pushes the new screen", [](PanelManager& m) { m.EnableScreen(P::MainMenu); m.SwitchToScreen(P::MainMenu, P::Store); },
       {P::MainMenu, P::Store}, {P::Store}},
      {"back returns one screen", [](PanelManager& m) { m.EnableScreen(P::MainMenu); m.EnableScreen(P::Store); m.NavigateBack(); },
       {P::MainMenu}, {P::MainMenu}},
      {"back with one entry does nothing", [](PanelManager& m) { m.EnableScreen(P::MainMenu); m.NavigateBack(); },
       {P::MainMenu}, {P::MainMenu}},
      {"back with none does nothing", [](PanelManager& m) { m.NavigateBack(); }, {}, {}},
      {"return unwinds to a panel in the history",
       [](PanelManager& m) { m.EnableScreen(P::MainMenu); m.EnableScreen(P::Store); m.EnableScreen(P::Stats); m.ReturnToScreen(P::MainMenu); },
       {P::MainMenu}, {P::MainMenu}},
      {"return to a panel not in the history unwinds all and shows the fallback",
       [](PanelManager& m) { m.FallbackReturnToPanel = P::MainMenu; m.EnableScreen(P::Store); m.EnableScreen(P::Stats); m.ReturnToScreen(P::Navigation); },
       {P::MainMenu}, {P::MainMenu}},
      // An instant hide is a hide: it never shows or records the panel first.
      {"instant hide of an inactive panel leaves it hidden and out of the history",
       [](PanelManager& m) { m.DisableScreenInstant(P::Store); }, {}, {}},
      {"instant hide of a shown panel hides it at once, history kept",
       [](PanelManager& m) { m.EnableScreen(P::MainMenu); m.EnableScreen(P::Store); m.DisableScreenInstant(P::Store); },
       {P::MainMenu, P::Store}, {P::MainMenu}},
  };
  for (const HistoryCase& c : cases) {
    // gtest has already run this once for the whole test; running it again for each row keeps the
    // panels and history of one row out of the next.
    SetUp();
    Make({P::MainMenu, P::Store, P::Stats, P::Navigation});
    Start();
    c.steps(*manager_);
    // A panel being hidden still counts as enabled until its clip ends, so the shown panels are
    // read only after this.
    Settle();
    EXPECT_EQ(manager_->navHistory, c.history) << c.name;
    EXPECT_EQ(Shown(), c.shown) << c.name;
  }
}

// Companions come and go with their screen and never become a place back leads to.
TEST_F(PanelHistory, CompanionsAndOverlaysStayOutOfTheHistory) {
  Make({P::MainMenu, P::Store});
  Make({P::Navigation, P::Pause}, /*history=*/false);
  Start();
  // The two lists work separately: the first brings Navigation up with MainMenu, the second takes
  // it down again. Without the second, Navigation would still be listed after the switch to Store.
  P(P::MainMenu).otherPanelsToShow = {P::Navigation};
  P(P::MainMenu).otherPanelsToDisableWithThis = {P::Navigation};
  manager_->EnableScreen(P::MainMenu);
  manager_->EnableScreen(P::Pause);
  manager_->DisableScreen(P::Pause);
  manager_->SwitchToScreen(P::MainMenu, P::Store);
  Settle();
  EXPECT_EQ(manager_->navHistory, (std::vector<PanelID>{P::MainMenu, P::Store}));
  EXPECT_EQ(Shown(), (std::vector<PanelID>{P::Store}));
  // Going back shows MainMenu again, and that alone brings Navigation back, as the history holds
  // no entry for it.
  manager_->NavigateBack();
  Settle();
  EXPECT_EQ(manager_->navHistory, (std::vector<PanelID>{P::MainMenu}));
  EXPECT_EQ(Shown(), (std::vector<PanelID>{P::MainMenu, P::Navigation}));
}

TEST_F(PanelHistory, ALeavingPanelIsShownButTakesNoTaps) {
  Make({P::Pause});
  Start();
  manager_->EnableScreen(P::Pause);
  Settle();
  ASSERT_TRUE(P(P::Pause).canvasGroup->interactable);
  manager_->DisableScreen(P::Pause);
  // Read before Settle on purpose: the hide has begun but not ended, so the panel is enabled and
  // leaving at the same time.
  EXPECT_TRUE(manager_->IsScreenEnabled(P::Pause));
  EXPECT_TRUE(manager_->IsLeaving(P::Pause));
  EXPECT_FALSE(P(P::Pause).canvasGroup->interactable);
  Settle();
  EXPECT_FALSE(manager_->IsScreenEnabled(P::Pause));
}

// Panels open while the round is stopped (pause, purchases): their clips run on real time.
TEST_F(PanelHistory, ClipsRunWhileTheRoundIsStopped) {
  Make({P::Pause});
  Start();
  // Stopped before the first call, so that both the show and the hide have to finish without game
  // time.
  engine_->time().timeScale = 0;
  manager_->EnableScreen(P::Pause);
  Settle();
  EXPECT_FALSE(P(P::Pause).transitioning) << "On never finished at time scale 0";
  manager_->DisableScreen(P::Pause);
  Settle();
  EXPECT_FALSE(manager_->IsScreenEnabled(P::Pause)) << "Off never finished at time scale 0";
}

TEST_F(PanelHistory, ShowAndHideAreTraced) {
  Make({P::Pause});
  Start();
  // Drops what was traced during the start, so that only the two calls below are compared.
  events_.clear();
  manager_->EnableScreen(P::Pause);
  manager_->DisableScreen(P::Pause);
  Settle();
  std::vector<std::string> actions;
  for (const auto& e : events_)
    if (e["ev"] == "panel" && e["id"] == "Pause") actions.push_back(e["action"]);
  EXPECT_EQ(actions, (std::vector<std::string>{"show", "hide"}));
}

TEST_F(PanelHistory, FaultsNameThePanel) {
  Make({P::Store});
  Make({P::Store});  // a second panel with the same id: the later one is used
  std::vector<std::string> errors;
  engine::Log::SetSink([&](const engine::LogRecord& record) {
    if (record.level == engine::LogLevel::Error) errors.push_back(record.message);
  });
  Start();
  // The sink writes to a local vector, so it is taken off before the assertions, which may leave
  // the test early.
  engine::Log::SetSink(nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Multiple panels share same ID: Store, Store"), std::string::npos);
  // The call has to throw: if it returns, FAIL ends the test, and an exception of another type is
  // not caught here.
  try {
    manager_->DisableScreen(P::Credits);
    FAIL() << "a missing panel was hidden";
  } catch (const DataError& e) {
    EXPECT_EQ(e.Message(), "Panel 'Credits' not found in the hierarchy");
  }
}

}  // namespace
}  // namespace popfall::testing
