// The gatling gun's burst as plain numbers: the reload clock, the shots fired
// and the limit, stepped once a frame while the player aims.
#pragma once

#include <cstdint>

namespace popfall {

struct GatlingBurst {
  enum class Step : std::uint8_t {
    Wait,  // reloading
    Fire,  // a bullet leaves now
    Over,  // the limit was reached: the gun ends and the burst resets
  };

  float reloadTime = 0.1f;        // gatlingReloadTime: between two bullets
  std::int32_t maxBallsShot = 15;  // one burst; doubled with the trait
  float reloadTimer = 0;           // gatlingReloadTimer
  std::int32_t ballsShot = 0;      // gatlingBallsShot: 0 outside a burst

  static std::int32_t Limit(std::int32_t maxBallsShot, bool gatlingGunBonus) {
    return gatlingGunBonus ? 2 * maxBallsShot : maxBallsShot;
  }
  // One frame of dt with `limit` bullets to the burst.
  Step Advance(float dt, std::int32_t limit);
  bool Started() const { return ballsShot > 0; }
  // Shots over the plain burst's size: past 1 the gun's fill shows empty.
  float Progress() const;
  void Reset() { reloadTimer = 0, ballsShot = 0; }
};

}  // namespace popfall
