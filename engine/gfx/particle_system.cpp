// Particle emission and simulation with the system's own seeded generator.
#include "engine/gfx/particle_system.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/gfx/graphics.h"
#include "engine/res/resources.h"
#include "engine/scene/game_object.h"

namespace engine {

// Emits particles from a generator seeded in Awake, moves them in Update and turns them into one
// draw item in Submit. Play, Emit and the steady rate in Update all add particles through Spawn,
// up to maxParticles, and Step ages them and drops the expired. Positions are kept in world space
// or relative to the emitter, as simulateInWorld says; in the second case Submit adds the
// emitter's position.
void ParticleSystem::Awake() { random_.Seed(graphics().NextEffectSeed()); }

void ParticleSystem::Start() {
  if (settings.playOnStart) Play();
}

void ParticleSystem::SetTexture(std::string spritePath) {
  texturePath_ = std::move(spritePath);
  textureResolved_ = texturePath_.empty();
  texture_ = NO_TEXTURE;
}

void ParticleSystem::Play() {
  // A looping system with no rate still counts as emitting, so that Update can repeat its burst
  // after each duration.
  emitting_ = settings.rate > 0 || settings.loop;
  emitTime_ = 0;
  emitCarry_ = 0;
  Emit(settings.burst);
}

void ParticleSystem::Stop(bool clearParticles) {
  emitting_ = false;
  if (clearParticles) particles_.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < settings.maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  const ParticleSettings& s = settings;
  Live p{};
  float angle = s.direction + random_.Range(-0.5f, 0.5f) * s.spread;
  Vec2 offset{};
  if (s.radius > 0) {
    // The square root spreads particles evenly over the disc's area: a draw of 0.25 lands at half
    // the radius, which encloses a quarter of the area.
    float r = s.radius * std::sqrt(random_.Value());
    offset = Vec2::FromAngle(random_.Range(0.0f, 360.0f)) * r;
  }
  p.position = (s.simulateInWorld ? transform().Position() : Vec2{}) + offset;
  p.velocity = Vec2::FromAngle(angle) * random_.Range(s.speedMin, s.speedMax);
  // The floor keeps Submit from dividing the age by a zero lifetime.
  p.lifetime = std::max(0.01f, random_.Range(s.lifetimeMin, s.lifetimeMax));
  p.size = random_.Range(s.sizeStartMin, s.sizeStartMax);
  p.rotation = random_.Range(0.0f, 360.0f);
  p.spin = random_.Range(s.spinMin, s.spinMax);
  particles_.push_back(p);
}

void ParticleSystem::Step(float dt) {
  // Held at zero because a long step would otherwise reverse the velocity: drag 4 over 0.5 seconds
  // gives -1.
  float damping = std::max(0.0f, 1.0f - settings.drag * dt);
  for (Live& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + settings.gravity * dt) * damping;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  std::erase_if(particles_, [](const Live& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::Update() {
  float dt = settings.unscaledTime ? time().unscaledDeltaTime : time().deltaTime;
  if (dt <= 0) return;
  Step(dt);
  if (!emitting_) return;
  emitTime_ += dt;
  if (settings.rate > 0) {
    emitCarry_ += settings.rate * dt;
    // The fraction is carried over: a rate of 30 over 0.05 seconds gives 1.5, so one particle now
    // and two after the next such step.
    int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
  }
  if (emitTime_ >= settings.duration) {
    if (settings.loop) {
      emitTime_ = 0;
      Emit(settings.burst);
    } else {
      emitting_ = false;
    }
  }
}

void ParticleSystem::Submit(DrawList& list) {
  if (particles_.empty()) return;
  if (!textureResolved_) {
    texture_ = engine().Service<Resources>().GetSprite(texturePath_);
    textureResolved_ = true;
  }
  Vec2 origin = settings.simulateInWorld ? Vec2{} : transform().Position();
  drawBuffer_.resize(particles_.size());
  for (size_t i = 0; i < particles_.size(); ++i) {
    const Live& p = particles_[i];
    float t = p.age / p.lifetime;
    drawBuffer_[i] = {origin + p.position, p.size * Lerp(1.0f, settings.sizeEnd, t), p.rotation,
                      Color::Lerp(settings.colorStart, settings.colorEnd, t)};
  }
  list.AddParticles(Order(), texture_, drawBuffer_);
}

}  // namespace engine
