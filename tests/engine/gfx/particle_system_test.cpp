// Particle emission: counts, lifetimes, and replaying exactly from the run's seed.
#include "engine/gfx/particle_system.h"

#include <gtest/gtest.h>

#include "engine/backend/null/null_backend.h"
#include "engine/engine.h"
#include "engine/gfx/graphics.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// Runs particle systems inside a real engine and checks how many particles live, when they end and
// what they look like when drawn. Each test fills a ParticleSettings, attaches it through
// MakeSystem and then ticks at 60 frames per second. The settings must be in place before the
// first tick, since that is when the burst plays. Counts are read from the component, while
// positions, sizes and colours come from Snapshot, which reads the draw list.
ParticleSystem* MakeSystem(Engine& engine, ParticleSettings settings) {
  auto* o = engine.world().CreateObject("fx");
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->settings = settings;
  return ps;
}

// Builds a frame on demand and flattens the particles of its particle items into one vector, so
// tests see the values handed to drawing. No backend is needed.
std::vector<Particle> Snapshot(Engine& engine) {
  Graphics::Of(engine).BuildFrame();
  const DrawList& list = Graphics::Of(engine).drawList();
  std::vector<Particle> out;
  for (const DrawItem& item : list.items())
    if (item.kind == DrawKind::Particles)
      for (const Particle& p : list.ParticlesOf(list.particles(item))) out.push_back(p);
  return out;
}

TEST(ParticleSystem, BurstLivesItsLifetimeThenGoes) {
  Engine engine;
  ParticleSettings s;
  s.burst = 12;
  s.lifetimeMin = s.lifetimeMax = 0.5f;
  auto* ps = MakeSystem(engine, s);
  engine.Tick(1 / 60.0f);  // Start plays the burst
  EXPECT_EQ(ps->ParticleCount(), 12u);
  EXPECT_FALSE(ps->IsEmitting());
  // 40 ticks are about 0.67 seconds, past the 0.5 second lifetime.
  for (int i = 0; i < 40; ++i) engine.Tick(1 / 60.0f);
  EXPECT_EQ(ps->ParticleCount(), 0u);
  EXPECT_FALSE(ps->IsAlive());
}

TEST(ParticleSystem, ContinuousRateAndCap) {
  Engine engine;
  ParticleSettings s;
  s.burst = 0;
  s.rate = 60;
  s.loop = true;
  s.lifetimeMin = s.lifetimeMax = 100;
  s.maxParticles = 50;
  auto* ps = MakeSystem(engine, s);
  // 31 ticks at 60 per second give about 30 particles, with one either way for the starting frame.
  // Another 60 would bring about 90, but the cap holds at 50; with a lifetime of 100 seconds none
  // expire meanwhile.
  for (int i = 0; i < 31; ++i) engine.Tick(1 / 60.0f);
  EXPECT_NEAR(double(ps->ParticleCount()), 30.0, 1.0);
  for (int i = 0; i < 60; ++i) engine.Tick(1 / 60.0f);
  EXPECT_EQ(ps->ParticleCount(), 50u);
}

TEST(ParticleSystem, SameSeedSameParticlesWithoutTouchingGameRandom) {
  auto run = [](uint64_t seed, uint64_t* gameDraw) {
    Engine engine(EngineConfig{seed});
    ParticleSettings s;
    s.burst = 8;
    MakeSystem(engine, s);
    for (int i = 0; i < 10; ++i) engine.Tick(1 / 60.0f);
    *gameDraw = engine.random().NextU64();
    return Snapshot(engine);
  };
  uint64_t drawA = 0, drawB = 0, drawC = 0;
  auto a = run(5, &drawA), b = run(5, &drawB), c = run(6, &drawC);
  ASSERT_EQ(a.size(), 8u);
  ASSERT_EQ(b.size(), 8u);
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
  EXPECT_NE(a[0].position, c[0].position);
  // The game's own generator is where it would be without any effects.
  EXPECT_EQ(drawA, Random(5).NextU64());
}

TEST(ParticleSystem, SizeAndColourFollowLife) {
  Engine engine;
  ParticleSettings s;
  s.burst = 1;
  s.lifetimeMin = s.lifetimeMax = 1;
  s.sizeStartMin = s.sizeStartMax = 1;
  s.sizeEnd = 0;
  s.colorStart = Color(1, 1, 1, 1);
  s.colorEnd = Color(1, 1, 1, 0);
  MakeSystem(engine, s);
  engine.Tick(1 / 60.0f);
  for (int i = 0; i < 30; ++i) engine.Tick(1 / 60.0f);  // half a second of life
  auto p = Snapshot(engine);
  ASSERT_EQ(p.size(), 1u);
  // Halfway through a one second life both values are near 0.5. The tolerance of 0.03 covers a
  // little under two frames of drift, at about 0.017 each.
  EXPECT_NEAR(p[0].size, 0.5f, 0.03f);
  EXPECT_NEAR(p[0].color.a, 0.5f, 0.03f);
}

}  // namespace
}  // namespace engine
