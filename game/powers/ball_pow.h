// The power a bubble carries, one class per power: its kind, its art, and what
// it does in the cell where its bubble lands.
#pragma once

#include <memory>
#include <string>

#include "game/core/ball_types.h"
#include "game/core/round_types.h"
#include "game/powers/power_classes.h"

namespace popfall {

class Ball;

// The colour a bubble shows (for the skins; here, where Ball is not whole).
BallColors ShownColour(const Ball& ball);

// The power on one bubble (Ball::myPower; the bubble owns it). Each class
// answers its type as fixed and everything else from the one table of power
// kinds (game/powers/power_classes.h), so a class and the table cannot disagree.
class BallPow {
 public:
  explicit BallPow(Ball& ball) : myBall(&ball) {}
  virtual ~BallPow() = default;
  BallPow(const BallPow&) = delete;
  BallPow& operator=(const BallPow&) = delete;

  virtual PowerUpTypes Type() const = 0;
  // The colour the power's bubble is drawn in.
  virtual PowerUpSkins Skin() const = 0;

  // The bubble's art: the thrown form once it is launched; the line extender's
  // bubble keeps its colour's art.
  std::string Path() const;
  // The art becomes the waiting form (when the power is attached) or the
  // thrown form (at the launch).
  void Spawn();
  void Thrown();
  // What the power does in the cell its bubble has just snapped into; the
  // bubble runs it once.
  void BallLanded();

  Ball* const myBall;

 private:
  std::string PathFor(bool thrown) const;
};

// The body every power's class shares.
template <PowerUpTypes T>
class BallPowOf : public BallPow {
 public:
  static constexpr PowerUpTypes TYPE = T;
  using BallPow::BallPow;
  PowerUpTypes Type() const final { return T; }
  PowerUpSkins Skin() const final { return SkinOf(T, ShownColour(*myBall)); }
};

// The four power-ups, then the abilities, each named after its character.
class BallPow_BlackHole final : public BallPowOf<PowerUpTypes::BlackHole> { using BallPowOf::BallPowOf; };
class BallPow_Rainbow final : public BallPowOf<PowerUpTypes::Rainbow> { using BallPowOf::BallPowOf; };
class BallPow_LineExtender final : public BallPowOf<PowerUpTypes::LineExtender> { using BallPowOf::BallPowOf; };
class BallPow_GatlingGun final : public BallPowOf<PowerUpTypes::GatlingGun> { using BallPowOf::BallPowOf; };
class BallPow_Pomble final : public BallPowOf<PowerUpTypes::Pomble> { using BallPowOf::BallPowOf; };
class BallPow_Fennick final : public BallPowOf<PowerUpTypes::Fennick> { using BallPowOf::BallPowOf; };
class BallPow_Tavik final : public BallPowOf<PowerUpTypes::Tavik> { using BallPowOf::BallPowOf; };
class BallPow_Nyxa final : public BallPowOf<PowerUpTypes::Nyxa> { using BallPowOf::BallPowOf; };
class BallPow_Wildkin final : public BallPowOf<PowerUpTypes::Wildkin> { using BallPowOf::BallPowOf; };
class BallPow_Ostrel final : public BallPowOf<PowerUpTypes::Ostrel> { using BallPowOf::BallPowOf; };
class BallPow_Vorra final : public BallPowOf<PowerUpTypes::Vorra> { using BallPowOf::BallPowOf; };
class BallPow_Emberjolt final : public BallPowOf<PowerUpTypes::Emberjolt> { using BallPowOf::BallPowOf; };
class BallPow_Shardcrown final : public BallPowOf<PowerUpTypes::Shardcrown> { using BallPowOf::BallPowOf; };
class BallPow_Brakk final : public BallPowOf<PowerUpTypes::Brakk> { using BallPowOf::BallPowOf; };
class BallPow_Mireth final : public BallPowOf<PowerUpTypes::Mireth> { using BallPowOf::BallPowOf; };
class BallPow_Grumbletrio final : public BallPowOf<PowerUpTypes::Grumbletrio> { using BallPowOf::BallPowOf; };
class BallPow_Bolund final : public BallPowOf<PowerUpTypes::Bolund> { using BallPowOf::BallPowOf; };
class BallPow_Sparkmane final : public BallPowOf<PowerUpTypes::Sparkmane> { using BallPowOf::BallPowOf; };

// The class of `type` on `ball`; none for NONE or a value outside the enumeration.
std::unique_ptr<BallPow> MakeBallPow(PowerUpTypes type, Ball& ball);
// The type of a power, NONE for none.
PowerUpTypes GetPowerUpType(const BallPow* power);

}  // namespace popfall
