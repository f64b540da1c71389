// The power-ups: their prices, loading one from the inventory into the
// launcher's bubble, buying stock with tokens and what a power does where it lands.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/scene/component.h"
#include "game/core/ball_types.h"
#include "game/core/round_types.h"
#include "game/powers/gatling_burst.h"
#include "game/powers/power_classes.h"
#include "game/powers/power_targets.h"
#include "game/progression/pay_and_grant.h"

namespace popfall {

class Ball;
class MeshManager;

class PowerUpManager : public engine::Component {
 public:
  // Items granted by one purchase.
  static constexpr std::int32_t ITEMS_PER_PURCHASE = 3;

  std::int32_t costBlackHole = 100, costRainbow = 100, costGatlingGun = 100;
  // The black hole's reach in rings of cells, without and with its trait.
  std::int32_t normalRadius = 2, traitRadius = 4;

  // The power-ups the game can load (all four) into the launcher's bubble.
  static bool IsLoadable(PowerUpTypes type);
  // The key that loads a power-up (1 to 4), the one table the player's keys and the bot share.
  static std::optional<engine::Key> KeyFor(PowerUpTypes type);

  // Token price of one purchase: the line extender shares the gatling gun's; 0 for what cannot be bought.
  std::int32_t GetGenericPowerupValue(PowerUpTypes type) const;

  // Keys 1-4 fire the power-up of that number (until the HUD has its buttons).
  void Update() override;

  // ---- What the HUD's buttons and the keys ask.
  // Items of a power-up held; 0 for any other type.
  std::int32_t CountHeld(PowerUpTypes type) const;
  // A round is Playing, the launcher's bubble waits unpowered and not yet
  // flying, the type loads on landing or in aim, and one is held.
  bool CanFire(PowerUpTypes type) const;
  // Loads one held power-up into the launcher's bubble and takes it from the
  // inventory (saved). False, with nothing changed, when CanFire says no.
  bool Fire(PowerUpTypes type);
  // The type can be bought: it loads into a bubble and is not the line extender.
  bool ForSale(PowerUpTypes type) const;
  // Pays the price and adds ITEMS_PER_PURCHASE items in one saved step; too
  // few tokens changes nothing (CannotAfford). The round is never paused by it.
  PurchaseResult Buy(PowerUpTypes type);

  // ---- Targets: the same answer for the preview and the landing.
  // The grid as the powers see it now.
  PowerGrid Snapshot() const;
  PowerAim AimFor(PowerUpTypes type, int landingCell, BallColors aimedColor) const;
  std::vector<int> TargetCells(PowerUpTypes type, int landingCell, BallColors aimedColor) const;

  // What the power of a bubble that has just snapped into its cell does there:
  // the one landing dispatcher, for the power-ups and the abilities alike.
  void ExecutePowerUpOnLand(Ball* ball, PowerUpTypes type);
  // Every listed on-screen bubble takes targetColor; then the match test runs
  // from the first of them.
  void ChangeColorAround(const std::vector<Ball*>& balls, BallColors targetColor);
  // The release of a powered shot: traces the cells it is set to hit.
  void OnThrown(const Ball& ball, int ghostCell);

  PowerTraitsHeld TraitsHeld() const;

  // ---- The gatling gun: the launcher's bubble hides, the gun shows and fires
  // a burst of bullets along the aim while the player aims.
  GatlingBurst gatling;
  // Loading: the gun shows, turned to the aim.
  void ActivateGatlingGun();
  // One frame of a burst from the launcher's bubble: the next bullet when the
  // reload is done. False once the burst has fired its limit (15, 30 with the
  // trait): the gun then ends and the burst starts again from 0.
  bool FireGatling(Ball& fromBall);
  // Shots of the plain burst's size fired: the gun's fill is 1 minus this.
  float GetGunProgress() const { return gatling.Progress(); }
  bool StartedGatling() const { return gatling.Started(); }
  std::int32_t GatlingLimit() const;
  // The end of a round or a burst cut short: nothing of it is left to fire later.
  void ResetGatling() { gatling.Reset(); }
  // Bullet num of the burst ended: on the bubble of hitCell, or in no cell (-1).
  void OnBulletStopped(int num, int hitCell);

 private:
  void RecolourOnLand(Ball& ball, MeshManager& mesh);
  // num: a gatling bullet's number in its burst (from 1), so each landing pairs with its release.
  void Emit(PowerUpTypes type, const char* phase, const std::vector<int>& cells, int num = 0);
};

}  // namespace popfall
