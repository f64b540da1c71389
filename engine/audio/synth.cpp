// Oscillators, filters and envelope helpers for the synthesised sounds.
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace engine::synth {

// Produces and shapes sound one sample at a time. Each Osc waveform reads the phase, a position in
// the cycle from 0 to 1, and then steps it through Advance. OnePole and Svf carry their state from
// sample to sample, so each signal needs its own filter. Normalize and Fade work on a finished
// buffer.
float Osc::Advance(float hz, int rate) {
  float dt = hz / static_cast<float>(rate);
  phase_ += dt;
  if (phase_ >= 1) phase_ -= std::floor(phase_);
  return dt;
}

float Osc::Sine(float hz, int rate) {
  float p = static_cast<float>(phase_);
  Advance(hz, rate);
  return std::sin(2 * PI * p);
}

float Osc::Triangle(float hz, int rate) {
  float p = static_cast<float>(phase_);
  Advance(hz, rate);
  // Phase 0 gives -1, 0.25 gives 0 and 0.5 gives the peak of 1.
  return 1 - 4 * std::fabs(p - 0.5f);
}

namespace {
// Smooths a jump within one step dt on either side of the wrap: the value nears 1 just before it
// and is -1 at it, so Saw passes through 0 there.
float PolyBlep(float t, float dt) {
  if (dt <= 0) return 0;
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}
}  // namespace

float Osc::Saw(float hz, int rate) {
  float p = static_cast<float>(phase_);
  float dt = Advance(hz, rate);
  return 2 * p - 1 - PolyBlep(p, dt);
}

float Osc::Square(float hz, int rate, float pw) {
  float p = static_cast<float>(phase_);
  float dt = Advance(hz, rate);
  float v = p < pw ? 1.0f : -1.0f;
  v += PolyBlep(p, dt);
  // Shifts the phase so the falling edge sits at 0: p 0.2 with pw 0.5 gives -0.3, wrapped to 0.7.
  float q = p - pw;
  q -= std::floor(q);
  return v - PolyBlep(q, dt);
}

float OnePole::LowPass(float x, float hz, int rate) {
  if (hz != hz_) {
    hz_ = hz;
    a_ = 1 - std::exp(-2 * PI * hz / static_cast<float>(rate));
  }
  z_ += a_ * (x - z_);
  return z_;
}

Svf::Out Svf::Run(float x, float hz, float q, int rate) {
  if (hz != hz_) {
    hz_ = hz;
    // The cap keeps tan below its pole at half the sample rate.
    g_ = std::tan(PI * std::min(hz, 0.45f * static_cast<float>(rate)) / static_cast<float>(rate));
  }
  float g = g_;
  float k = 1 / std::max(0.05f, q);
  float a1 = 1 / (1 + g * (g + k));
  float a2 = g * a1;
  float a3 = g * a2;
  float v3 = x - ic2_;
  float v1 = a1 * ic1_ + a2 * v3;
  float v2 = ic2_ + a2 * ic1_ + a3 * v3;
  ic1_ = 2 * v1 - ic1_;
  ic2_ = 2 * v2 - ic2_;
  return {v2, v1, x - k * v1 - v2};
}

float Env(float t, float attack, float decay) {
  if (t < 0) return 0;
  // With zero attack this is skipped, so nothing divides by zero.
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / std::max(1e-4f, decay));
}

// Note 69 is 440 Hz, and 12 notes more double it.
float NoteHz(float midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f); }

void Normalize(std::vector<float>& samples, float peak) {
  float m = 0;
  for (float s : samples) m = std::max(m, std::fabs(s));
  if (m < 1e-6f) return;
  float k = peak / m;
  for (float& s : samples) s *= k;
}

void Fade(std::vector<float>& samples, int rate, float inSeconds, float outSeconds) {
  auto n = samples.size();
  auto in = std::min(n, static_cast<size_t>(inSeconds * static_cast<float>(rate)));
  auto out = std::min(n, static_cast<size_t>(outSeconds * static_cast<float>(rate)));
  for (size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
  // Runs backwards from the end, so the last sample becomes 0.
  for (size_t i = 0; i < out; ++i) samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

}  // namespace engine::synth
