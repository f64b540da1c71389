// The popup queue: request sequences and what the player sees and what runs.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/ui/popup_message_base.h"

namespace popfall {
namespace {

// A presenter that writes down what it is asked to do; ids outside `laidOut` have no layout.
class RecordingPresenter : public PopupMessageBase {
 public:
  // One entry for each report, action run or hide, in the order they happen, such as "confirmed
  // YesNo 0" followed by "a.confirm0".
  std::vector<std::string> log;
  std::set<PopupIDs> laidOut{PopupIDs::Default, PopupIDs::YesNo, PopupIDs::NoEnergy};
  bool showing = false;

  void Show() override { showing = true; }
  // Show writes nothing because the "shown" report already marks it, but a hide is logged here.
  // The expected logs hold it once, at the end, so hiding between two waiting popups would fail a
  // case.
  void Hide() override {
    showing = false;
    log.push_back("hide");
  }
  bool IsShowing() const override { return showing; }
  // False tells the queue that the id has no layout. The request is then reported as dropped, its
  // cancel action runs and the next request gets its turn.
  bool ShowContainer(const PopupInfo& info) override { return laidOut.contains(info.popupId); }

 protected:
  // A negative button means the action has none, so "shown YesNo" carries no number while
  // "confirmed YesNo 1" does.
  void Report(std::string_view action, PopupIDs id, int button) override {
    if (action == "queued") return;  // every request is queued; the cases watch what follows
    log.push_back(std::string(action) + " " + ToString(id) + (button >= 0 ? " " + std::to_string(button) : ""));
  }
};

// One step of a sequence: a request (name, popup id, confirm actions, own cancel action), a press, or a cancel.
struct Step {
  enum Kind { Request, Confirm, Cancel } kind;
  std::string name;
  PopupIDs id = PopupIDs::Default;
  // Counts actions, not buttons: a press may name a button beyond this count.
  int confirmActions = 0;
  bool cancelAction = false;
  int button = 0;
};

// The name becomes the prefix of the logged actions: "a" with two confirms can log "a.confirm0"
// and "a.confirm1", and with a cancel action "a.cancel".
Step Req(std::string name, PopupIDs id, int confirms, bool cancel = false) {
  return {Step::Request, std::move(name), id, confirms, cancel, 0};
}
Step Press(int button) { return {Step::Confirm, "", PopupIDs::Default, 0, false, button}; }
Step Cancel() { return {Step::Cancel, "", PopupIDs::Default, 0, false, 0}; }

struct Case {
  std::string what;
  std::vector<Step> steps;
  std::vector<std::string> expected;
};

// In the first row a shows at once and b waits. The first press logs the report, then a's action,
// and only then is b shown; the second press answers b, and with nothing left waiting the window
// hides. That order of report, action, next popup holds in the other rows too.
TEST(PopupQueue, RequestSequences) {
  const std::vector<Case> cases = {
      {"two in one frame: the second waits for the first's answer",
       {Req("a", PopupIDs::YesNo, 1), Req("b", PopupIDs::Default, 0), Press(0), Press(0)},
       {"shown YesNo", "confirmed YesNo 0", "a.confirm0", "shown Default", "confirmed Default 0", "hide"}},
      {"each confirm button runs its own action",
       {Req("a", PopupIDs::YesNo, 2), Press(1)},
       {"shown YesNo", "confirmed YesNo 1", "a.confirm1", "hide"}},
      {"cancel runs the request's own cancel action and no confirm",
       {Req("a", PopupIDs::YesNo, 1, true), Cancel()},
       {"shown YesNo", "cancelled YesNo", "a.cancel", "hide"}},
      {"cancel without its own action only hides",
       {Req("a", PopupIDs::YesNo, 1), Cancel()},
       {"shown YesNo", "cancelled YesNo", "hide"}},
      {"an action-less popup after a two-action one runs nothing of the old one",
       {Req("buy", PopupIDs::YesNo, 2), Req("info", PopupIDs::Default, 0), Cancel(), Press(0)},
       {"shown YesNo", "cancelled YesNo", "shown Default", "confirmed Default 0", "hide"}},
      {"a cancel action from an earlier request does not carry over",
       {Req("a", PopupIDs::YesNo, 1, true), Req("b", PopupIDs::YesNo, 1), Press(0), Cancel()},
       {"shown YesNo", "confirmed YesNo 0", "a.confirm0", "shown YesNo", "cancelled YesNo", "hide"}},
      {"confirm and cancel with nothing showing do nothing",
       {Press(0), Cancel(), Req("a", PopupIDs::YesNo, 1, true), Press(0), Press(0), Cancel()},
       {"shown YesNo", "confirmed YesNo 0", "a.confirm0", "hide"}},
      {"a button beyond the request's actions closes the popup and runs nothing",
       {Req("a", PopupIDs::YesNo, 1), Press(1)},
       {"shown YesNo", "confirmed YesNo 1", "hide"}},
      {"no layout for the id: nothing shows, its cancel answers, the next one shows",
       {Req("a", PopupIDs::QuitGame, 1, true), Req("b", PopupIDs::Default, 0), Press(0)},
       {"dropped QuitGame", "a.cancel", "shown Default", "confirmed Default 0", "hide"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new presenter for each row, so that no waiting request or log entry carries over.
    RecordingPresenter presenter;
    for (const Step& step : c.steps) {
      switch (step.kind) {
        case Step::Request: {
          PopupInfo info;
          info.popupId = step.id;
          // The name and index are captured by value because the action runs in a later step, when
          // this loop is over. The presenter can be captured by reference, as it outlives the
          // steps of its row.
          for (int i = 0; i < step.confirmActions; ++i)
            info.confirmCallback.push_back([&presenter, name = step.name, i] {
              presenter.log.push_back(name + ".confirm" + std::to_string(i));
            });
          // Otherwise the callback stays empty, and a cancel has only the popup to close.
          if (step.cancelAction) info.cancelCallback = [&presenter, name = step.name] { presenter.log.push_back(name + ".cancel"); };
          presenter.PopupOrQueue(std::move(info));
          break;
        }
        case Step::Confirm: presenter.PopupConfirmed(step.button); break;
        case Step::Cancel: presenter.PopupCancelled(); break;
      }
    }
    // The whole log is compared, so an action that ran when it should not have fails the row just
    // as a missing one does.
    EXPECT_EQ(presenter.log, c.expected);
  }
}

// A confirm action that asks for another popup gets it after the current one, not over it.
TEST(PopupQueue, PopupAskedForByAnActionComesNext) {
  RecordingPresenter presenter;
  PopupInfo buy;
  buy.popupId = PopupIDs::YesNo;
  // This request arrives while PopupConfirmed is still dealing with the first popup, so it has to
  // wait until the action is done.
  buy.confirmCallback.push_back([&presenter] { presenter.PopupOrQueue(PopupIDs::Default); });
  presenter.PopupOrQueue(std::move(buy));
  presenter.PopupConfirmed(0);
  ASSERT_TRUE(presenter.Current());
  EXPECT_EQ(presenter.Current()->popupId, PopupIDs::Default);
  EXPECT_TRUE(presenter.showing);
  // There is no "hide" between the two popups, because the second was already waiting when the
  // first one's action ended.
  EXPECT_EQ(presenter.log, (std::vector<std::string>{"shown YesNo", "confirmed YesNo 0", "shown Default"}));
}

// A greyed confirm (a price the player cannot pay) neither runs nor closes.
TEST(PopupQueue, DisabledConfirmIsIgnored) {
  RecordingPresenter presenter;
  int bought = 0;
  PopupInfo offer;
  offer.popupId = PopupIDs::NoEnergy;
  offer.confirmCallback.push_back([&bought] { ++bought; });
  // One flag for each confirm button by index; here it greys button 0, the only one with an
  // action.
  offer.confirmDisabled = {true};
  presenter.PopupOrQueue(std::move(offer));
  presenter.PopupConfirmed(0);
  EXPECT_EQ(bought, 0);
  EXPECT_TRUE(presenter.Current());
  // Cancel still works with the confirm greyed, so the player can leave an offer that is too dear.
  presenter.PopupCancelled();
  EXPECT_FALSE(presenter.Current());
}

}  // namespace
}  // namespace popfall
