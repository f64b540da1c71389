// A simple particle emitter: bursts and continuous emission, simulated in the scene's time.
#pragma once

#include <string>
#include <vector>

#include "engine/gfx/renderer.h"
#include "engine/time/random.h"

namespace engine {

struct ParticleSettings {
  float duration = 1.0f;     // seconds of continuous emission per play
  bool loop = false;
  float rate = 0;            // particles per second while emitting
  int burst = 10;            // emitted at once when played
  int maxParticles = 256;
  float lifetimeMin = 0.5f, lifetimeMax = 1.0f;
  float speedMin = 1.0f, speedMax = 2.0f;
  float direction = 90;      // degrees; 90 is up in world space
  float spread = 360;        // full cone angle in degrees
  float radius = 0;          // particles start anywhere in this disc around the emitter
  Vec2 gravity{0, -4};
  float drag = 0;            // fraction of speed lost per second
  float sizeStartMin = 0.1f, sizeStartMax = 0.2f;
  float sizeEnd = 0.0f;      // multiplier of the start size at the end of life
  float spinMin = 0, spinMax = 0;  // degrees per second
  Color colorStart = Color::White();
  Color colorEnd = Color::White().WithAlpha(0);
  bool unscaledTime = false;  // keeps moving while the game is paused
  bool simulateInWorld = true;  // particles stay where they were emitted as the emitter moves
  bool playOnStart = true;
};

class ParticleSystem : public Renderer {
 public:
  ParticleSettings settings;

  void SetTexture(std::string spritePath);
  void Play();                          // restarts emission and fires the burst
  void Stop(bool clearParticles = false);
  void Emit(int count);                 // extra particles now
  bool IsEmitting() const { return emitting_; }
  // Emitting or with particles still alive.
  bool IsAlive() const { return emitting_ || !particles_.empty(); }
  size_t ParticleCount() const { return particles_.size(); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void Submit(DrawList& list) override;

 private:
  struct Live {
    Vec2 position, velocity;
    float age, lifetime, size, rotation, spin;
  };
  void Spawn();
  void Step(float dt);

  Random random_;
  std::vector<Live> particles_;
  std::vector<Particle> drawBuffer_;
  std::string texturePath_;
  TextureId texture_ = NO_TEXTURE;
  bool textureResolved_ = true;
  bool emitting_ = false;
  float emitTime_ = 0;
  float emitCarry_ = 0;
};

}  // namespace engine
