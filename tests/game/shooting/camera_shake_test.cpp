// Camera shake moves what is drawn, never where a finger aims.
#include <gtest/gtest.h>

#include "game/presentation/camera_shake.h"
#include "tests/game/shooting/shooting_scene_fixture.h"

namespace popfall::testing {
namespace {

class CameraShakeTest : public ShootingSceneTest {};

TEST_F(CameraShakeTest, AShakingCameraLeavesTheAimWhereTheFingerIs) {
  StartRound();
  const engine::Vec2 rest = engine::Graphics::Of(*engine_).camera().center;
  Hold({0.4f, 1}, 12);
  const engine::Vec2 still = aim().GetAimDirection(0);
  CameraShake::Of(*engine_).Shake(2, 0.6f, {1, 0});
  bool moved = false;
  // The finger stays put on the glass (its canvas point), whatever the drawn view does.
  for (int i = 0; i < 20; ++i) {
    engine::Input::Of(*engine_).Feed(engine::InputEvent::Move(fingerAt_));
    Frames(1);
    moved = moved || CameraShake::Of(*engine_).Offset().Length() > 0.05f;
    EXPECT_NEAR(aim().GetAimDirection(0).x, still.x, 1e-4f) << "frame " << i;
    EXPECT_NEAR(aim().GetAimDirection(0).y, still.y, 1e-4f) << "frame " << i;
  }
  EXPECT_TRUE(moved) << "the drawn view did shake";
  Release();
  Frames(150);
  EXPECT_EQ(CameraShake::Of(*engine_).Offset(), engine::Vec2{}) << "and came to rest";
  EXPECT_EQ(engine::Graphics::Of(*engine_).camera().center, rest);
}

}  // namespace
}  // namespace popfall::testing
