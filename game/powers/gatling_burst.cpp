// The burst's clock: the limit first, then the reload, then the shot.
#include "game/powers/gatling_burst.h"

namespace popfall {

GatlingBurst::Step GatlingBurst::Advance(float dt, std::int32_t limit) {
  if (ballsShot >= limit) {
    Reset();
    return Step::Over;
  }
  if (reloadTimer < reloadTime) reloadTimer += dt;
  if (reloadTimer < reloadTime) return Step::Wait;
  reloadTimer = 0;
  ++ballsShot;
  return Step::Fire;
}

float GatlingBurst::Progress() const {
  return maxBallsShot > 0 ? static_cast<float>(ballsShot) / static_cast<float>(maxBallsShot) : 1.0f;
}

}  // namespace popfall
