// The HUD's power buttons and the charge flyout, pressed and watched as a player would.
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/enum_names.h"
#include "game/core/game_controller.h"
#include "game/powers/ability_targets.h"
#include "game/powers/power_up_manager.h"
#include "game/progression/character_manager.h"
#include "game/progression/inventory_manager.h"
#include "game/ui/boost_button.h"
#include "game/ui/hud_floaters.h"
#include "game/ui/popup_window_ui.h"
#include "game/ui/ui_hud.h"
#include "tests/game/shooting/shooting_scene_fixture.h"

namespace popfall::testing {
namespace {

class HudPowerTest : public ShootingSceneTest {
 protected:
  UIHUD& hud() { return *engine_->world().FindComponent<UIHUD>(true); }
  Ball* Launcher() { return shooter().boxCatapult->CurrentBall(); }
  void Hold(PowerUpTypes type, std::int32_t count) {
    const auto item = static_cast<InventoryItems>(type);
    InventoryManager& inventory = InventoryManager::Of(*engine_);
    inventory.AddItem(item, count - inventory.GetItemCount(item), true);
  }
  // A finger's tap on a button, past the click lock-out of the tap before.
  void Tap(Boost* button) {
    ASSERT_NE(button, nullptr);
    TapControl(&button->gameObject());
  }
  void TapControl(engine::GameObject* control) {
    ASSERT_NE(control, nullptr);
    Frames(24);
    ShootingSceneTest::Tap(control);
    Frames(1);
  }
  std::string Badge(PowerUpTypes type) { return hud().GetBoostButton(type)->numItemsText->text; }
  void Ready() {
    StartRound();
    ASSERT_TRUE(RunUntil([&] { return ReadyToShoot(); }, 400));
  }
};

// A tap loads a held power-up and counts it off the badge; with none held the
// badge offers more and a tap opens the offer; a tap on a button never fires a shot.
TEST_F(HudPowerTest, PowerUpButtonsLoadWhatIsHeldAndShowTheStock) {
  Ready();
  Hold(PowerUpTypes::BlackHole, 2);
  Hold(PowerUpTypes::Rainbow, 0);
  Frames(2);
  EXPECT_EQ(Badge(PowerUpTypes::BlackHole), "2");
  EXPECT_EQ(Badge(PowerUpTypes::Rainbow), "+");
  EXPECT_TRUE(hud().GetBoostButton(PowerUpTypes::GatlingGun)->gameObject().activeSelf()) << "every power-up has its button";
  const size_t shots = shooter().Shots().size();
  Tap(hud().GetBoostButton(PowerUpTypes::Rainbow));
  EXPECT_EQ(Launcher()->PowerType(), PowerUpTypes::NONE);
  // With none held the tap offers more: the round waits for the answer, then goes on.
  ASSERT_TRUE(PopupWindowUI::Instance()->Current());
  EXPECT_EQ(PopupWindowUI::Instance()->Current()->popupId, PopupIDs::BuyRainbow);
  PopupWindowUI::Instance()->PopupCancelled();
  ASSERT_TRUE(RunUntil([&] { return ReadyToShoot() && !GameController::IsPaused(); }, 400));
  Tap(hud().GetBoostButton(PowerUpTypes::BlackHole));
  EXPECT_EQ(Launcher()->PowerType(), PowerUpTypes::BlackHole);
  EXPECT_EQ(Badge(PowerUpTypes::BlackHole), "1");
  Tap(hud().GetBoostButton(PowerUpTypes::BlackHole));
  EXPECT_EQ(Badge(PowerUpTypes::BlackHole), "1") << "a powered bubble takes no second power";
  EXPECT_EQ(shooter().Shots().size(), shots) << "no tap on a button is a shot";
  // The HUD's other controls take their taps too, and only they: the field still aims.
  Fire({0, 1});
  EXPECT_EQ(shooter().Shots().size(), shots + 1);
  TapControl(engine_->world().Find("PauseButton"));
  EXPECT_TRUE(GameController::IsPaused());
}

// The ability button shows the character's own ability and fires only a full meter.
TEST_F(HudPowerTest, AbilityButtonFiresOnlyAFullMeter) {
  Ready();
  Boost* button = hud().GetBoostButton(PowerUpTypes::Mireth);
  const PowerUpTypes own = AbilityTypeOf(MasterManager::CharacterManager()->CurrentCharacter());
  EXPECT_EQ(button->powerUp, own);
  EXPECT_NE(button->icon->sprite().find(ToString(own)), std::string::npos) << "its icon is the ability's bubble";
  Tap(button);
  EXPECT_EQ(Launcher()->PowerType(), PowerUpTypes::NONE) << "an empty meter fires nothing";
  shooter().bubblesPopped = MasterManager::CharacterManager()->GetCurrentCharactersAbilityCharge();
  Frames(1);
  EXPECT_TRUE(button->Ready());
  Tap(button);
  EXPECT_EQ(Launcher()->PowerType(), own);
  EXPECT_EQ(shooter().bubblesPopped, 0);
}

// A pop's charge reaches the meter when its marker arrives, once; markers of a
// round that is over are no charge for the next.
TEST_F(HudPowerTest, ChargeCountsWhenItsMarkerArrivesAndOnlyOnce) {
  Ready();
  AbilityFlyout& flyout = *hud().abilityFlyout;
  for (int i = 0; i < 3; ++i) shooter().ChargeFromPop({0.5f * static_cast<float>(i), 2}, BallColors::Purple);
  EXPECT_EQ(shooter().bubblesPopped, 0) << "still in the air";
  EXPECT_EQ(flyout.Flying(), 3);
  Frames(static_cast<int>(AbilityFlyout::FLIGHT_SECONDS * 60) + 3);
  EXPECT_EQ(flyout.Flying(), 0);
  EXPECT_EQ(shooter().bubblesPopped, 3);
  Frames(60);
  EXPECT_EQ(shooter().bubblesPopped, 3) << "no second credit";
  shooter().ChargeFromPop({0, 2}, BallColors::Purple);
  hud().Init();  // what a new round's HUD does
  Frames(60);
  EXPECT_EQ(shooter().bubblesPopped, 3);
}

}  // namespace
}  // namespace popfall::testing
