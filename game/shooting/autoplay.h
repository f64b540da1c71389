// The bot behind --autoplay: it previews a fan of shots, picks the landing that pops or drops the most, and plays it through the pointer.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input.h"
#include "engine/scene/component.h"
#include "engine/time/random.h"
#include "game/core/ball_types.h"
#include "game/playfield/ball_flight.h"

namespace popfall {

class Ball;

// Set by the app before the game is built (engine.Service<AutoplaySettings>()).
struct AutoplaySettings {
  explicit AutoplaySettings(engine::Engine& engine);
  bool enabled = false;
  // The bot walks the challenge map (the next open level, its start, back to the map) instead of endless rounds.
  bool challenge = false;
  // The bot spends its tokens on unlocks and upgrades through the character
  // screens; without `enabled` it does only that (and the splash and popups on its way).
  bool spend = false;
  // The bot's choices draw from a stream of their own, seeded from the game's
  // seed: a round with the bot deals the same bubbles as one without it, and a
  // recording of the bot's touches replays without the bot.
  engine::Random random;
};

// What a landing in `cell` of colour `color` would do on this grid: the
// same-colour group it joins (itself included) and, when that group pops, the
// bubbles left without a hold on the top rows.
struct LandingValue {
  int group = 0;
  int dropped = 0;
  bool pops = false;
  float Score() const { return pops ? group + 1.5f * dropped : 0.1f * group; }
};
// colors: one entry per cell of the lattice (NONE where empty).
LandingValue EvaluateLanding(const FlightGrid& grid, const std::vector<BallColors>& colors, int cell, BallColors color);

class Autoplay : public engine::Component {
 public:
  static constexpr int FAN_SIZE = 53;
  static constexpr float FAN_MIN_DEGREES = 25;
  static constexpr float FAN_MAX_DEGREES = 155;
  static constexpr int HOLD_FRAMES = 12;  // long enough for the bubble to lean fully
  static constexpr int SETTLE_FRAMES = 45;  // a pause between shots, as a player would take to aim
  static constexpr int GATLING_REAIM_FRAMES = 6;  // about one gatling bullet

  int shotsFired = 0;

  void Update() override;
  // The launcher holds a bubble that can be shot, swapped or powered now.
  static bool LauncherReady(engine::Engine& engine);

 private:
  enum class Phase { Waiting, Holding };
  struct Choice {
    engine::Vec2 touch;  // canvas pixels
    float score = 0;
  };
  bool ReadyToAim() const;
  // The touch point, in world units, that makes the game aim along
  // `direction`: above the launcher (pointing the way) or below it (pulling back).
  engine::Vec2 TouchFor(engine::Vec2 direction, bool pullBack) const;
  // The best shot's touch, in canvas px; a bank shot when `bounce`.
  Choice ChooseTouch(bool pullBack, bool bounce);
  float ScoreLanding(const FlightGrid& grid, const std::vector<BallColors>& colors, int cell, const Ball& ball) const;
  float ScoreBullet(const FlightGrid& grid, const FlightOutcome& outcome) const;
  std::optional<engine::Key> PowerUpToLoad(float bestPlainScore) const;
  void PressKey(engine::Key key);

  Phase phase_ = Phase::Waiting;
  int frames_ = 0;
  int readyFrames_ = 0;
  std::optional<engine::Key> keyDown_;  // a key pressed last frame, released this one
  bool pullBack_ = false;         // this shot grabs the launcher's bubble and pulls it back
  engine::Vec2 grabCanvas_;       // where a pull-back starts: on the bubble
  engine::Vec2 touchCanvas_;
};

}  // namespace popfall
