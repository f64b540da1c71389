// The popup window in the real scene: its layouts, buttons and keys.
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "game/ui/panel_manager.h"
#include "game/ui/popup_window_ui.h"
#include "tests/game/shooting/shooting_scene_fixture.h"

namespace popfall::testing {
namespace {

// Opens popups in the built scene, answers them by key or by click, and checks which callbacks ran
// and whether the Popups panel is still shown. Each test brings up the scene first, with Build or
// StartRound, because the presenter and the panel manager are reached through their instances.
// After a request or an answer the test lets time run, so that the panel can come or go before it
// is checked.
class PopupWindow : public ShootingSceneTest {
 protected:
  PopupWindowUI& Presenter() { return *PopupWindowUI::Instance(); }
  bool Shown() { return PanelManager::Instance()->IsScreenEnabled(PanelID::Popups); }
  // Throws instead of returning null, so a missing layout ends the test with the popup's name in
  // the message.
  const PopupWindowContainer& Container(PopupIDs id) {
    for (const PopupWindowContainer& c : Presenter().popups)
      if (c.popupId == id) return c;
    throw std::runtime_error("no container " + ToString(id));
  }
  // A YesNo popup with one confirm and one cancel action. Both count into the caller's variables
  // by reference, so these must live as long as the popup can be answered.
  PopupInfo Offer(int& bought, int& declined) {
    PopupInfo info(LocIDs::None, "", LocIDs::None, {LocIDs::None}, PopupIDs::YesNo, {}, {[&bought] { ++bought; }}, {},
                   [&declined] { ++declined; });
    return info;
  }
  // Runs a frame after each event, so a press and its release are handled in separate frames.
  void Key(const engine::InputEvent& event) {
    engine::Input::Of(*engine_).Feed(event);
    Frames(1);
  }
};

TEST_F(PopupWindow, EveryShippedPopupHasItsButtons) {
  Build();
  Frames(2);
  ASSERT_NE(PopupWindowUI::Instance(), nullptr);
  for (PopupIDs id : {PopupIDs::Default, PopupIDs::YesNo, PopupIDs::NoEnergy}) {
    SCOPED_TRACE(ToString(id));
    const PopupWindowContainer& c = Container(id);
    EXPECT_NE(c.titleText, nullptr);
    EXPECT_NE(c.messageText, nullptr);
    EXPECT_FALSE(c.confirmButtons.empty());
  }
}

TEST_F(PopupWindow, EnterConfirmsAndTheBackKeyCancelsOnlyThePopup) {
  StartRound();
  // Puts the pause screen under the popup, so the back key has a second screen it could wrongly
  // close.
  controller().OnPause();
  Seconds(0.5f);
  int bought = 0, declined = 0;
  Presenter().PopupOrQueue(Offer(bought, declined));
  Seconds(0.5f);
  ASSERT_TRUE(Shown());
  EXPECT_TRUE(Container(PopupIDs::YesNo).root->activeSelf());
  EXPECT_TRUE(Container(PopupIDs::YesNo).cancelButton->gameObject().activeSelf());
  Key(engine::InputEvent::KeyPress(engine::Key::Enter));
  Key(engine::InputEvent::KeyRelease(engine::Key::Enter));
  EXPECT_EQ(bought, 1);
  Seconds(0.5f);
  EXPECT_FALSE(Shown());

  // The same counters go on, so declined at 1 with bought still at 1 shows that the back key ran
  // the cancel action alone.
  Presenter().PopupOrQueue(Offer(bought, declined));
  Seconds(0.5f);
  Key(engine::InputEvent::BackKey());
  Seconds(0.5f);
  EXPECT_EQ(declined, 1);
  EXPECT_EQ(bought, 1);
  EXPECT_FALSE(Shown());
  // The pause screen under it is still there: the back key answered the popup alone.
  EXPECT_TRUE(PanelManager::Instance()->IsScreenEnabled(PanelID::Pause));
  EXPECT_EQ(Steps("popup", "action"),
            (std::vector<std::string>{"queued", "shown", "confirmed", "queued", "shown", "cancelled"}));
}

TEST_F(PopupWindow, AnInformingPopupHasNoCancelAndItsButtonCloses) {
  Build();
  Frames(2);
  Presenter().PopupOrQueue(PopupIDs::Default);
  Seconds(0.5f);
  const PopupWindowContainer& c = Container(PopupIDs::Default);
  ASSERT_TRUE(c.root->activeSelf());
  // Either form will do: a layout without a cancel button, or one whose button is switched off.
  EXPECT_TRUE(c.cancelButton == nullptr || !c.cancelButton->gameObject().activeSelf());
  c.confirmButtons[0]->Click();
  Seconds(0.5f);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(Presenter().Current());
}

TEST_F(PopupWindow, AGreyedConfirmCannotBePressed) {
  Build();
  Frames(2);
  int bought = 0, declined = 0;
  PopupInfo offer = Offer(bought, declined);
  // Only the layout changes; the two counting actions set by Offer stay.
  offer.popupId = PopupIDs::NoEnergy;
  offer.confirmDisabled = {true};
  Presenter().PopupOrQueue(std::move(offer));
  Seconds(0.5f);
  engine::Button* confirm = Container(PopupIDs::NoEnergy).confirmButtons[0];
  EXPECT_FALSE(confirm->interactable);
  confirm->Click();
  // The click and the Enter key are two ways to the same confirm, and the grey state has to stop
  // both.
  Key(engine::InputEvent::KeyPress(engine::Key::Enter));
  EXPECT_EQ(bought, 0);
  EXPECT_TRUE(Shown());
}

}  // namespace
}  // namespace popfall::testing
