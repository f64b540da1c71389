// The round's screens in the real scene: the pause screen in front of the field,
// and the focus loss that pauses behind it.
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "game/ui/panel_manager.h"
#include "game/ui/ui_hud.h"
#include "game/ui/ui_manager.h"
#include "tests/game/shooting/shooting_scene_fixture.h"

namespace popfall::testing {
namespace {

class RoundScreens : public ShootingSceneTest {
 protected:
  // A finger held above the field and let go: a shot when nothing covers the field.
  void Touch(engine::Vec2 at) {
    engine::Input& input = engine::Input::Of(*engine_);
    input.Feed(engine::InputEvent::Down(at));
    Frames(1);
    for (int i = 0; i < 12; ++i) {
      input.Feed(engine::InputEvent::Move(at));
      Frames(1);
    }
    input.Feed(engine::InputEvent::Up(at));
    Frames(2);
  }
  // Above the pause card and below the HUD's band: the darkened field, no control.
  static constexpr engine::Vec2 FIELD_POINT{700, 380};
};

TEST_F(RoundScreens, NoTouchReachesTheFieldUnderThePauseScreen) {
  StartRound();
  const size_t before = shooter().Shots().size();
  controller().OnPause();
  Seconds(0.5f);
  ASSERT_TRUE(PanelManager::Instance()->IsScreenEnabled(PanelID::Pause));
  Touch(FIELD_POINT);
  // The game resumes as the resume button does; the touch made under the screen is gone.
  controller().OnResume();
  Seconds(2);
  EXPECT_EQ(shooter().Shots().size(), before);
  // The same touch once the screen is gone is a shot.
  ASSERT_TRUE(RunUntil([&] { return ReadyToShoot(); }, 600));
  Touch(FIELD_POINT);
  EXPECT_TRUE(WaitForLanding(before));
}

TEST_F(RoundScreens, LosingFocusPausesBehindThePauseScreenAndRegainingItDoesNotResume) {
  StartRound();
  engine::Application::Of(*engine_).NotifyPause(true);
  engine::Application::Of(*engine_).NotifyPause(false);
  Seconds(0.5f);
  EXPECT_TRUE(GameController::IsPaused());
  EXPECT_TRUE(PanelManager::Instance()->IsScreenEnabled(PanelID::Pause));
}

// Showing the HUD again mid-round (after a screen over it) keeps the round's score and countdown.
TEST_F(RoundScreens, TheHudSetsUpOncePerRound) {
  StartRound();
  UIHUD& hud = *UIManager::HUD();
  hud.UpdateScoreUI(120);
  Seconds(1);
  const std::size_t countdowns = Events("countdown").size();
  PanelManager::Instance()->DisableScreen(PanelID::HUD);
  Seconds(0.5f);
  PanelManager::Instance()->EnableScreen(PanelID::HUD);
  Seconds(3);
  EXPECT_EQ(hud.ShownScore(), 120);
  EXPECT_EQ(Events("countdown").size(), countdowns) << "READY/GO! played again mid-round";
}

}  // namespace
}  // namespace popfall::testing
