// The power classes' shared body, and their makers in the order of the types' values.
#include "game/powers/ball_pow.h"

#include <array>
#include <tuple>
#include <utility>

#include "game/core/enum_names.h"
#include "game/core/master_manager.h"
#include "game/core/static_strings.h"
#include "game/playfield/ball.h"
#include "game/powers/power_up_manager.h"

namespace popfall {
namespace {

// Every class once, in the order of their types' values (1 to 18).
using Classes = std::tuple<BallPow_BlackHole, BallPow_Rainbow, BallPow_LineExtender, BallPow_GatlingGun,
                           BallPow_Pomble, BallPow_Fennick, BallPow_Tavik, BallPow_Nyxa, BallPow_Wildkin,
                           BallPow_Ostrel, BallPow_Vorra, BallPow_Emberjolt, BallPow_Shardcrown, BallPow_Brakk,
                           BallPow_Mireth, BallPow_Grumbletrio, BallPow_Bolund, BallPow_Sparkmane>;

using Maker = std::unique_ptr<BallPow> (*)(Ball&);

template <std::size_t... I>
constexpr std::array<Maker, sizeof...(I)> MakersOf(std::index_sequence<I...>) {
  static_assert(((static_cast<std::size_t>(std::tuple_element_t<I, Classes>::TYPE) == I + 1) && ...),
                "one class per power type, in the order of their values");
  return {+[](Ball& ball) -> std::unique_ptr<BallPow> {
    return std::make_unique<std::tuple_element_t<I, Classes>>(ball);
  }...};
}
constexpr std::array<Maker, std::tuple_size_v<Classes>> MAKERS =
    MakersOf(std::make_index_sequence<std::tuple_size_v<Classes>>{});

}  // namespace

BallColors ShownColour(const Ball& ball) { return ball.GetBubbleColor(); }

std::unique_ptr<BallPow> MakeBallPow(PowerUpTypes type, Ball& ball) {
  const auto index = static_cast<std::size_t>(type);
  if (index < 1 || index > MAKERS.size()) return nullptr;
  return MAKERS[index - 1](ball);
}

PowerUpTypes GetPowerUpType(const BallPow* power) { return power ? power->Type() : PowerUpTypes::NONE; }

// The line extender's bubble keeps its colour's art, waiting and thrown alike:
// it has no art of its own to show.
std::string BallPow::PathFor(bool thrown) const {
  if (IsSpritelessPowerUp(Type())) return Ball::ArtPathFor(myBall->bubbleColor, myBall->stage);
  const std::string_view prefix = thrown ? StaticStrings::Resources::AbilityBubbleGameObjectsThrown
                                         : StaticStrings::Resources::AbilityBubbleGameObjects;
  return std::string(prefix) + ToString(Type());
}

std::string BallPow::Path() const { return PathFor(myBall->launched); }

void BallPow::Spawn() { myBall->SetBallArt(PathFor(myBall->launched)); }

void BallPow::Thrown() { myBall->SetBallArt(PathFor(true)); }

// The landing may pop the bubble and send it back to the pool, which takes
// this power off it: nothing here is touched after the landing's call.
void BallPow::BallLanded() {
  PowerUpManager* powers = MasterManager::PowerUpManager();
  if (!powers) return;
  Ball* const ball = myBall;
  const PowerUpTypes type = Type();
  powers->ExecutePowerUpOnLand(ball, type);
}

}  // namespace popfall
