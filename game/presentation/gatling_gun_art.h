// The gatling gun's display on the launcher: a three-barrelled gun that turns
// with the aim, kicks at each bullet and shows the rounds left in its gauge.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace popfall {

class GatlingGunArt : public engine::Component {
 public:
  static constexpr const char* GUN_TEXTURE = "PowerUps/PowerUp_GatlingGun";
  static constexpr const char* FLASH_TEXTURE = "PowerUps/PowerUp_GatlingGun_Flash";
  static constexpr float END_TIME = 0.2f;  // the "Off" shrink

  void Awake() override;
  void Update() override;

  // Shows the gun (loading the power-up).
  void ActivatePowerup();
  // The first bullet: the barrels spin at fireRate turns a second.
  void BeginPowerup(float fireRate);
  // The burst is over: the gun shrinks away, then hides.
  void EndPowerup();
  // Hides at once (a round's end, the gun's creation).
  void ForceEndPowerup();
  // One bullet left: the gun kicks back and the muzzle flashes.
  void Recoil();
  // The gauge: 1 full, 0 empty ("_FillAmount").
  void SetFill(float amount);
  // Points the barrels along `direction` (world).
  void TurnTo(engine::Vec2 direction);

  bool Shown() const;
  bool Shooting() const { return fireRate_ > 0; }
  float Fill() const { return fill_; }
  float Rotation() const;

 private:
  engine::GameObject* body_ = nullptr;
  engine::SpriteRenderer* gun_ = nullptr;
  engine::SpriteRenderer* flash_ = nullptr;
  engine::SpriteRenderer* gaugeBack_ = nullptr;
  engine::SpriteRenderer* gauge_ = nullptr;
  float fill_ = 1;
  float fireRate_ = 0;
  float kick_ = 0;
  float ending_ = -1;  // seconds into the shrink; < 0 when not ending
};

}  // namespace popfall
