// Buying power-ups through the store and the purchase popups, in the real scene.
#include "engine/ui/button.h"
#include "game/progression/inventory_manager.h"
#include "game/services/loc_boot.h"
#include "game/ui/boost_button.h"
#include "game/ui/popup_window_ui.h"
#include "game/ui/ui_hud.h"
#include "game/ui/power_up_purchase.h"
#include "game/ui/ui_store.h"
#include "game/ui/ftue_manager.h"
#include "game/ui/ui_ftue.h"
#include "game/core/static_strings.h"
#include "game/services/save_keys.h"
#include "tests/game/shooting/shooting_scene_fixture.h"

namespace popfall::testing {
namespace {

// Buys power-ups mostly by tapping what a player would tap: a store row or a round button, then
// the offer, then a YesNo popup that asks once more. Yes on the offer leads to that question and
// yes there pays; no on the question leads back to the offer, and no on the offer ends the
// purchase. Answer taps whichever popup is current, so the tests call Showing before it, to let
// the clips pass and to check which popup is about to be answered.
class PowerUpPurchase : public ShootingSceneTest {
 protected:
  InventoryManager& Inventory() { return InventoryManager::Of(*engine_); }
  PopupWindowUI& Popups() { return *PopupWindowUI::Instance(); }
  // Not a plain read: it runs the scene for 0.4 seconds and then returns the popup that is
  // current, or nullopt when there is none.
  std::optional<PopupIDs> Showing() {
    Seconds(0.4f);  // past the clips and the click lock-out
    return Popups().Current() ? std::optional(Popups().Current()->popupId) : std::nullopt;
  }
  // Null when no popup is current or no layout has its id. Confirm and Answer use the result
  // directly, so they need a popup on screen.
  const PopupWindowContainer* Shown() {
    for (const PopupWindowContainer& c : Popups().popups)
      if (Popups().Current() && c.popupId == Popups().Current()->popupId) return &c;
    return nullptr;
  }
  engine::Button* Confirm() { return Shown()->confirmButtons[0]; }
  // The player's answer, tapped on the popup on screen.
  void Answer(bool yes) { Tap(yes ? &Confirm()->gameObject() : &Shown()->cancelButton->gameObject()); }
  // Opens the store panel on each call and waits for it before handing out its component.
  UIStore& Store() {
    PanelManager::Instance()->EnableScreen(PanelID::Store);
    Seconds(0.4f);
    return *PanelManager::Instance()->GetPanel(PanelID::Store)->gameObject().GetComponent<UIStore>();
  }
};

TEST_F(PowerUpPurchase, AStoreRowOffersThreeForItsPriceAndYesPaysOnce) {
  Build();
  AddLocManager(engine_->world(), std::nullopt);
  ASSERT_TRUE(RunUntil([&] { return ReadyToShoot(); }, 4000));
  Inventory().AddItem(InventoryItems::Tokens, 250, true);
  UIStore& store = Store();
  Tap(store.rows[1].buy);  // the rainbow
  ASSERT_EQ(Showing(), PopupIDs::BuyRainbow);
  EXPECT_EQ(Popups().Current()->confirmSubstrings, std::vector<std::string>{"100"});
  Answer(true);
  ASSERT_EQ(Showing(), PopupIDs::YesNo);
  // The offer named only the price; the question names the amount as well.
  EXPECT_EQ(Popups().Current()->messageSubstrings, (std::vector<std::string>{"3 Rainbow", "100"}));
  Answer(true);
  EXPECT_EQ(Showing(), std::nullopt);
  // 250 tokens less one price of 100. Paying twice would leave 50.
  EXPECT_EQ(Inventory().GetItemCount(InventoryItems::Tokens), 150);
  EXPECT_EQ(Inventory().GetItemCount(InventoryItems::Rainbow), 3);
  EXPECT_EQ(store.targetPowerUpType, PowerUpTypes::Rainbow);
}

TEST_F(PowerUpPurchase, TooFewTokensGreyTheYesAndNoGoesBackToTheOffer) {
  StartRound();
  // Less than the black hole costs, so the offer still opens but the question after it cannot be
  // answered with yes.
  Inventory().AddItem(InventoryItems::Tokens, 60, true);
  ASSERT_TRUE(ShowBuyPopup(*engine_, PowerUpTypes::BlackHole));
  ASSERT_EQ(Showing(), PopupIDs::BuyBlackhole);
  Answer(true);
  ASSERT_EQ(Showing(), PopupIDs::YesNo);
  EXPECT_FALSE(Confirm()->IsInteractable());
  Tap(&Confirm()->gameObject());
  EXPECT_EQ(Showing(), PopupIDs::YesNo) << "a greyed yes does nothing";
  Answer(false);
  EXPECT_EQ(Showing(), PopupIDs::BuyBlackhole) << "no goes back to the offer";
  Answer(false);
  EXPECT_EQ(Showing(), std::nullopt);
  EXPECT_EQ(Inventory().GetItemCount(InventoryItems::Tokens), 60);
  EXPECT_EQ(Inventory().GetItemCount(InventoryItems::BlackHole), 0);
}

// A round pauses for an offer only when one shows, and resumes when the purchase ends, bought or not.
TEST_F(PowerUpPurchase, ARoundPausesOnlyForAnOfferAndResumesAfterIt) {
  StartRound();
  Inventory().AddItem(InventoryItems::Tokens, 500, true);
  struct Case {
    const char* name;
    PowerUpTypes type;
    bool buy;
    // False means that no popup opens and the round must not pause either.
    bool offered;
    // The title the offer must carry. It stays None in the row without an offer, which ends before
    // the title is compared.
    LocIDs title = LocIDs::None;
  } const cases[] = {
      {"the line extender has no offer", PowerUpTypes::LineExtender, false, false},
      {"declined", PowerUpTypes::BlackHole, false, true, LocIDs::Power_BlackHole_Title},
      {"bought", PowerUpTypes::Rainbow, true, true, LocIDs::Power_Rainbow_Title},
      {"the volley, under its own name", PowerUpTypes::GatlingGun, true, true, LocIDs::Power_GatlingGun_Title},
  };
  // The rows share one round and one inventory: the 500 tokens pay for both purchases, and the
  // counts at the end add up over all the rows.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(GameController::IsPaused());
    // The return value tells whether an offer was opened, and the pause has to agree with it at
    // once, before any frame runs.
    EXPECT_EQ(OpenPurchasePopupInRound(*engine_, c.type), c.offered);
    EXPECT_EQ(GameController::IsPaused(), c.offered);
    if (!c.offered) continue;
    ASSERT_EQ(Showing(), PurchasePopupId(c.type));
    EXPECT_EQ(PopupWindowUI::Instance()->Current()->titleLabelsID, c.title);
    Answer(c.buy);
    // A declined offer is over after one no, while a purchase needs a second yes on the question.
    if (c.buy) {
      ASSERT_EQ(Showing(), PopupIDs::YesNo);
      Answer(true);
    }
    Frames(2);
    EXPECT_FALSE(GameController::IsPaused());
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(mesh().CanPlay()) << "the one-second resume countdown runs";
    // The pause is already lifted here, but the mesh cannot play until the countdown ends. The
    // next row needs a round in play, since no offer is given while the mesh cannot play.
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 200));
  }
  // A purchase pause with no offer on screen: nothing could resume it, so the round plays on.
  controller().OnBuyPowerup();
  Frames(2);
  EXPECT_FALSE(GameController::IsPaused());
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(PopupWindowUI::Instance()->IsShowing());
  EXPECT_EQ(Inventory().GetItemCount(InventoryItems::Rainbow), 3);
  EXPECT_EQ(Inventory().GetItemCount(InventoryItems::GatlingGun), 3);
  EXPECT_EQ(Inventory().GetItemCount(InventoryItems::BlackHole), 0);
}

TEST_F(PowerUpPurchase, TheRoundsPowerUpButtonWithNoneHeldOpensTheOffer) {
  StartRound();
  Boost* button = UIManager::HUD()->GetBoostButton(PowerUpTypes::BlackHole);
  ASSERT_NE(button, nullptr);
  Seconds(0.35f);
  Tap(&button->gameObject());
  // No black hole is held, so the tap leads to the offer instead of using one.
  EXPECT_EQ(Showing(), PopupIDs::BuyBlackhole);
  EXPECT_TRUE(GameController::IsPaused());
}

// The first time the rainbow is asked for, in a round or in the store, its
// screen comes first and the offer follows the "Got it", never both at once;
// later asks go straight to the offer. A step of a chapter is never pushed aside.
TEST_F(PowerUpPurchase, TheRainbowsFirstUseScreenComesOnceBeforeItsOffer) {
  StartRound();
  FTUEManager& tutorial = *MasterManager::FTUEManager();
  UIFTUE& card = *engine_->world().FindComponent<UIFTUE>(true);
  const std::string screen(StaticStrings::FTUE::PowerupRainbowStart);
  struct Case {
    const char* name;
    std::function<void()> ask;
    // Asked for in the round, the offer pauses it; asked for in the store, it does not.
    bool pausesForTheOffer;
  } const cases[] = {
      {"the round's button", [&] { Tap(&UIManager::HUD()->GetBoostButton(PowerUpTypes::Rainbow)->gameObject()); }, true},
      {"the store's row", [&] { Tap(Store().rows[1].buy); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Marks the rainbow's screen as not yet seen. The second row depends on this, because the
    // first one has left it marked as shown.
    SaveHandler::SetInt(SaveKeyNames::FTUEFinished(screen), 0);
    Seconds(0.35f);
    c.ask();
    EXPECT_EQ(Showing(), std::nullopt) << "no offer while the screen shows";
    ASSERT_EQ(tutorial.currentScreenKey, screen);
    EXPECT_FALSE(GameController::IsPaused());
    // The tap only closes the tutorial card; the offer that follows comes from the earlier ask,
    // which must not be lost.
    Tap(card.continueButton);
    EXPECT_EQ(Showing(), PopupIDs::BuyRainbow) << "the press still reaches the offer";
    EXPECT_EQ(GameController::IsPaused(), c.pausesForTheOffer);
    EXPECT_TRUE(tutorial.HasScreenAlreadyBeenShown(screen));
    Answer(false);
    // The second ask needs a round in play again, after the pause and its countdown.
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 200));
    Seconds(0.35f);
    c.ask();
    EXPECT_EQ(Showing(), PopupIDs::BuyRainbow) << "the second ask goes straight to the offer";
    // An empty key means that no tutorial screen is up.
    EXPECT_EQ(tutorial.currentScreenKey, "");
    Answer(false);
    PanelManager::Instance()->DisableScreen(PanelID::Store);
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 200));
  }
  // Both screens are made due again: the virus one so that it can be opened here, the rainbow one
  // so that the ask below has a reason to open it.
  SaveHandler::SetInt(SaveKeyNames::FTUEFinished(screen), 0);
  SaveHandler::SetInt(SaveKeyNames::FTUEFinished(StaticStrings::FTUE::VirusBubbleStart), 0);
  ASSERT_TRUE(tutorial.ShowScreenIfNecessary(StaticStrings::FTUE::VirusBubbleStart));
  Seconds(0.35f);
  // That screen's card covers the round's buttons, so the ask comes as the button would make it.
  UIManager::HUD()->GetBoostButton(PowerUpTypes::Rainbow)->OnClickBoost();
  EXPECT_EQ(tutorial.currentScreenKey, StaticStrings::FTUE::VirusBubbleStart) << "the screen showing stays";
  // The rainbow's screen was held back, not used up, so it is still due at a later ask.
  EXPECT_FALSE(tutorial.HasScreenAlreadyBeenShown(screen));
}

TEST_F(PowerUpPurchase, NoOfferDuringTheStartCountdownOrForWhatIsNotSold) {
  Build();
  // Stops in the start countdown, when the mesh is already active but cannot play yet.
  ASSERT_TRUE(RunUntil([&] { return mesh().gameObject().activeInHierarchy() && !mesh().CanPlay(); }, 600));
  EXPECT_EQ(GetRequiredPopup(*engine_, PowerUpTypes::BlackHole), std::nullopt);
  ASSERT_TRUE(RunUntil([&] { return Playing(); }, 2000));
  // The same call as before the countdown ended; only the state of the round has changed.
  EXPECT_NE(GetRequiredPopup(*engine_, PowerUpTypes::BlackHole), std::nullopt);
  EXPECT_EQ(GetRequiredPopup(*engine_, PowerUpTypes::LineExtender), std::nullopt) << "not sold on its own";
  UIStore& store = Store();
  for (const auto& row : store.rows) EXPECT_TRUE(row.buy->activeSelf()) << ToString(row.type);
}

}  // namespace
}  // namespace popfall::testing
