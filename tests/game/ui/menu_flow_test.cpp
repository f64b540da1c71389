// The whole scene as a player walks it: loading, the splash, the main menu, the
// endless start, a round and back to the menus, with taps on the real buttons.
#include <gtest/gtest.h>

#include "engine/ui/ui_text.h"
#include "game/progression/character_manager.h"
#include "game/progression/inventory_manager.h"
#include "game/progression/score_manager.h"
#include "game/ui/popup_window_ui.h"
#include "game/ui/screen_scroller.h"
#include "game/ui/ui_bar.h"
#include "game/ui/ui_endless.h"
#include "game/ui/ui_loading.h"
#include "game/ui/ui_main_menu.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_splash_screen.h"
#include "game/ui/widget_access.h"
#include "tests/game/core/game_scene_fixture.h"

namespace popfall::testing {
namespace {

class MenuFlow : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    Build(QuickTuning(), /*throughScreens=*/true);
  }
  PanelManager& panels() { return *PanelManager::Instance(); }
  bool Settled(PanelID id) { return panels().IsScreenEnabled(id) && !panels().IsLeaving(id); }
  template <class T>
  T& Screen(PanelID id) {
    return *panels().GetPanel(id)->gameObject().GetComponent<T>();
  }
  int Shows(PanelID id) const {
    int n = 0;
    for (const auto& e : Events("panel"))
      if (e["id"] == ToString(id) && e["action"] == "show") ++n;
    return n;
  }
  // Waits for a control to take taps, past the click lock-out, and taps it.
  void Press(engine::GameObject* button) {
    ASSERT_TRUE(RunUntil([&] { return Pressable(button); }, 600)) << button->name() << " never became pressable";
    Seconds(0.35f);
    Tap(button);
  }
  ScreenScroller& strip() { return *UIManager::Scroller(); }
  // The strip rests on `id`, the navigation bar with it.
  bool RestsOn(PanelID id) {
    return Settled(id) && Settled(PanelID::Navigation) && !strip().scrolling && strip().CurrentPanel() == id;
  }
  // From the splash to the endless start: the tap, then Play on the main menu.
  void ToMenus() {
    ASSERT_TRUE(RunUntil([&] { return Settled(PanelID::SplashCharacters); }, 900));
    Press(Screen<UISplashScreen>(PanelID::SplashCharacters).tapArea);
    ASSERT_TRUE(RunUntil([&] { return RestsOn(PanelID::MainMenu); }, 300));
    Press(Screen<UIMainMenu>(PanelID::MainMenu).playButton);
    ASSERT_TRUE(RunUntil([&] { return RestsOn(PanelID::Endless); }, 300));
  }
  CharacterManager& characters() { return *MasterManager::CharacterManager(); }
  PopupWindowUI& popups() { return *PopupWindowUI::Instance(); }
  const PopupWindowContainer& NoEnergy() {
    for (const PopupWindowContainer& c : popups().popups)
      if (c.popupId == PopupIDs::NoEnergy) return c;
    throw std::runtime_error("no NoEnergy container");
  }
  void EmptyCurrent() {
    CharacterStatus status = characters().Status(characters().CurrentCharacter());
    status.energyLevel = 0;
    characters().SetStatusForTests(characters().CurrentCharacter(), status);
  }
};

TEST_F(MenuFlow, LoadingSplashMenusRoundAndBack) {
  // Loading: the screen is up from the first frame and its bar follows the loading task.
  Frames(2);
  EXPECT_TRUE(panels().IsScreenEnabled(PanelID::Loading));
  UILoading* loading = UIManager::Loading();
  ASSERT_NE(loading, nullptr);
  ASSERT_TRUE(RunUntil([&] { return controller().loadingProgress > 0.3f && controller().loadingProgress < 1; }, 200));
  EXPECT_FLOAT_EQ(loading->imgLoadingFill->value(), controller().loadingProgress);
  EXPECT_FALSE(panels().IsScreenEnabled(PanelID::SplashCharacters));

  // The splash waits for a tap; nothing else moves on by itself.
  ASSERT_TRUE(RunUntil([&] { return Settled(PanelID::SplashCharacters); }, 900));
  EXPECT_TRUE(controller().loadingDone);
  Seconds(3);
  EXPECT_TRUE(Settled(PanelID::SplashCharacters));
  EXPECT_FALSE(panels().IsScreenEnabled(PanelID::Navigation));
  EXPECT_TRUE(Events("round_start").empty());

  // The menus open on the main menu, the current character standing beside Play.
  Press(Screen<UISplashScreen>(PanelID::SplashCharacters).tapArea);
  ASSERT_TRUE(RunUntil([&] { return RestsOn(PanelID::MainMenu); }, 300));
  Seconds(1);
  EXPECT_FALSE(panels().IsScreenEnabled(PanelID::SplashCharacters));
  EXPECT_FALSE(panels().IsScreenEnabled(PanelID::Loading));
  UIMainMenu& menu = Screen<UIMainMenu>(PanelID::MainMenu);
  EXPECT_EQ(characters().CurrentCharacterLocation(), CharacterLocations::MainMenu);
  ASSERT_FALSE(menu.characterContainer->transform().Children().empty()) << "no figure beside Play";
  EXPECT_TRUE(menu.characterContainer->transform().Children()[0]->activeInHierarchy());
  EXPECT_TRUE(Settled(PanelID::CharacterDetails));

  // Play moves along the strip to the endless start.
  Press(menu.playButton);
  ASSERT_TRUE(RunUntil([&] { return RestsOn(PanelID::Endless); }, 300));
  UIEndless& endless = Screen<UIEndless>(PanelID::Endless);
  EXPECT_EQ(TextOf(endless.highscoreText)->text, "0");
  EXPECT_TRUE(Events("round_start").empty());

  // Start: the menus step aside and an endless round begins.
  Press(endless.startButton);
  ASSERT_TRUE(RunUntil([&] { return Playing(); }, 600));
  EXPECT_EQ(Events("round_start").size(), 1u);
  EXPECT_EQ(Events("round_start")[0]["mode"], "Endless");
  Seconds(0.5f);
  EXPECT_FALSE(panels().IsScreenEnabled(PanelID::Navigation));
  EXPECT_FALSE(panels().IsScreenEnabled(PanelID::Endless));
  EXPECT_FALSE(panels().IsScreenEnabled(PanelID::CharacterDetails)) << "the character card would lie over the field";

  // The round ends; after its screens the menus are back, with the new best, and no round follows.
  hub().KillLineLoss();
  ASSERT_TRUE(PassEndOfRoundScreens());
  ASSERT_TRUE(RunUntil([&] { return RestsOn(PanelID::Endless); }, 600));
  Seconds(3);
  EXPECT_EQ(Events("round_start").size(), 1u);
  EXPECT_FALSE(GameController::PlayingGame());
  const std::int32_t best = MasterManager::ScoreManager()->GetHighScore(-1, -1);
  EXPECT_EQ(TextOf(endless.highscoreText)->text, LocalNumber(best));

  // And the next round starts from there the same way.
  Press(endless.startButton);
  ASSERT_TRUE(RunUntil([&] { return Playing(); }, 600));
  EXPECT_EQ(Events("round_start").size(), 2u);
}

// A second tap while the splash plays its way out leads on only once.
TEST_F(MenuFlow, ASplashTapDuringItsExitCountsOnce) {
  ASSERT_TRUE(RunUntil([&] { return Settled(PanelID::SplashCharacters); }, 900));
  UISplashScreen& splash = Screen<UISplashScreen>(PanelID::SplashCharacters);
  splash.ToggleEndSplash();
  Frames(2);
  ASSERT_TRUE(panels().IsLeaving(PanelID::SplashCharacters));
  splash.ToggleEndSplash();
  Seconds(1);
  EXPECT_EQ(Shows(PanelID::Navigation), 1);
  EXPECT_EQ(Shows(PanelID::MainMenu), 1);
  EXPECT_EQ(Events("popup").size(), 0u);
}

// Start without energy: the offer, greyed while the tokens are short; paid, the round starts.
TEST_F(MenuFlow, StartWithoutEnergyOffersTheRefill) {
  ToMenus();
  UIEndless& endless = Screen<UIEndless>(PanelID::Endless);
  EmptyCurrent();
  Press(endless.startButton);
  ASSERT_TRUE(RunUntil([&] { return popups().IsShowing(); }, 120));
  ASSERT_TRUE(popups().Current());
  EXPECT_EQ(popups().Current()->popupId, PopupIDs::NoEnergy);
  const PopupWindowContainer& offer = NoEnergy();
  EXPECT_FALSE(offer.confirmButtons[0]->interactable) << "no tokens: the refill cannot be bought";
  Press(&offer.cancelButton->gameObject());
  ASSERT_TRUE(RunUntil([&] { return !popups().IsShowing(); }, 120));
  Seconds(2);
  EXPECT_TRUE(Events("round_start").empty());
  EXPECT_TRUE(Settled(PanelID::Endless));

  const std::int32_t price = characters().PendingEnergyOffer()->price;
  InventoryManager::Of(*engine_).AddItem(InventoryItems::Tokens, price + 5, true, "test");
  Press(endless.startButton);
  ASSERT_TRUE(RunUntil([&] { return popups().IsShowing(); }, 120));
  Press(&NoEnergy().confirmButtons[0]->gameObject());
  ASSERT_TRUE(RunUntil([&] { return Playing(); }, 600));
  EXPECT_EQ(InventoryManager::Of(*engine_).GetItemCount(InventoryItems::Tokens), 5);
  EXPECT_EQ(characters().GetCurrentCharactersEnergyLevel(), characters().GetCurrentCharactersEnergy() - 1);
}

}  // namespace
}  // namespace popfall::testing
