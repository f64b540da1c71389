// What the grid asks of the shooter above it, through the registry, so the grid never includes the shooting code.
#pragma once

namespace popfall {

// Implemented by the shooter (Mainscript); MasterManager::Shooter() hands it out.
class Shooter {
 public:
  // Where a shot's centre turns at the side walls.
  virtual float LeftBorder() const = 0;
  virtual float RightBorder() const = 0;
  // A bubble fell through the kill line.
  virtual void AddFallenBall() = 0;
  // A bubble the shooter put out is still flying: its launching bubble, a
  // bubble of its last throw or a gatling bullet.
  virtual bool ShotOut() const = 0;

 protected:
  ~Shooter() = default;
};

}  // namespace popfall
