// Small building blocks for sounds made in code: oscillators, filters, envelopes.
#pragma once

#include <vector>

#include "engine/time/random.h"

namespace engine::synth {

// Phase accumulator: call once per sample with the current frequency, so sweeps stay smooth.
class Osc {
 public:
  float Sine(float hz, int rate);
  float Triangle(float hz, int rate);
  // Band-limited at the wrap (polyBLEP), so bright tones do not alias into hiss.
  float Saw(float hz, int rate);
  float Square(float hz, int rate, float pulseWidth = 0.5f);

 private:
  float Advance(float hz, int rate);
  double phase_ = 0;
};

class OnePole {
 public:
  float LowPass(float x, float hz, int rate);
  float HighPass(float x, float hz, int rate) { return x - LowPass(x, hz, rate); }

 private:
  float z_ = 0;
  float hz_ = -1, a_ = 0;  // coefficient kept while the cut-off holds still
};

// State-variable filter (trapezoidal form: stable at any cut-off).
class Svf {
 public:
  struct Out {
    float low, band, high;
  };
  Out Run(float x, float hz, float q, int rate);

 private:
  float ic1_ = 0, ic2_ = 0;
  float hz_ = -1, g_ = 0;
};

class Noise {
 public:
  explicit Noise(uint64_t seed) : random_(seed) {}
  float Next() { return random_.Value() * 2 - 1; }

 private:
  Random random_;
};

// Linear attack, then exponential decay with the given time constant.
float Env(float t, float attack, float decay);
float NoteHz(float midiNote);

// Scales so the loudest sample reaches peak (a silent buffer stays silent).
void Normalize(std::vector<float>& samples, float peak);
// Short ramps at both ends, so a clip never starts or stops with a click.
void Fade(std::vector<float>& samples, int rate, float inSeconds, float outSeconds);

}  // namespace engine::synth
