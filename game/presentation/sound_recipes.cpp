// Recipes of the synthesised effects. Each is a short tone or noise shape with
// an envelope; peaks are normalised so the categories set the loudness.
#include "game/presentation/sound_recipes.h"

#include <cmath>
#include <string>

#include "engine/audio/synth.h"
#include "engine/core/math.h"

namespace popfall {
namespace {

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::Lerp;
using engine::PI;
using engine::Random;
using namespace engine::synth;
// Builds the effect clips sample by sample. SynthesizeEffects calls one function per sound, and
// each sets up oscillators, noise and filters and gives Make a function for the sample at time t.
// These generators are copied into the mutable lambda and carry their state from one call to the
// next, so Make must ask for the samples in order, once each. The noise seeds are offsets from one
// seed, which keeps the clips repeatable.
constexpr int R = SFX_SAMPLE_RATE;

// Renders fn(t) for the given length, then tidies the edges and the level.
template <class Fn>
AudioClipPtr Make(std::string name, float seconds, float peak, Fn fn) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = R;
  // The sample count: 0.16 s at 44100 samples per second gives about 7056.
  auto n = static_cast<size_t>(seconds * R);
  clip->samples.resize(n);
  for (size_t i = 0; i < n; ++i) clip->samples[i] = fn(static_cast<float>(i) / R);
  // The fade comes before the level, so the peak is that of the faded samples.
  Fade(clip->samples, R, 0.002f, 0.01f);
  Normalize(clip->samples, peak);
  return clip;
}

AudioClipPtr Pop(uint64_t seed) {
  Osc body;
  Noise noise(seed);
  OnePole tick;
  return Make("pop", 0.16f, 0.8f, [=](float t) mutable {
    // The pitch drops from 1020 Hz at the start towards 320, and is at about 578 after 0.025 s.
    float hz = 320 + 700 * std::exp(-t / 0.025f);
    float tone = body.Sine(hz, R) * Env(t, 0.002f, 0.045f);
    float click = tick.LowPass(noise.Next(), 3500, R) * Env(t, 0.0005f, 0.006f);
    return tone + 0.6f * click;
  });
}

AudioClipPtr Bounce() {
  Osc a, vib;
  return Make("bounce", 0.22f, 0.6f, [=](float t) mutable {
    // The pitch jumps up from 260 towards 500 Hz, with a wobble of 12 Hz either way, 28 times a
    // second.
    float hz = 260 + 240 * (1 - std::exp(-t / 0.03f)) + 12 * vib.Sine(28, R);
    return a.Triangle(hz, R) * Env(t, 0.003f, 0.06f);
  });
}

AudioClipPtr Impact(uint64_t seed) {
  Osc thump;
  Noise noise(seed + 1);
  OnePole lp;
  return Make("impact", 0.3f, 0.85f, [=](float t) mutable {
    // Falls from 158 Hz towards 48, which makes the thump.
    float hz = 48 + 110 * std::exp(-t / 0.03f);
    float body = thump.Sine(hz, R) * Env(t, 0.002f, 0.09f);
    float grit = lp.LowPass(noise.Next(), 900, R) * Env(t, 0.001f, 0.025f);
    return body + 1.5f * grit;
  });
}

AudioClipPtr Swap(uint64_t seed) {
  Osc tone;
  Noise noise(seed + 2);
  Svf band;
  return Make("swap", 0.18f, 0.55f, [=](float t) mutable {
    float u = t / 0.18f;
    float hz = Lerp(520, 880, u);
    float air = band.Run(noise.Next(), Lerp(1200, 4200, u), 2.5f, R).band;
    // Half a sine wave, 0 at both ends and 1 in the middle. The cap on u keeps it from turning
    // negative past the end.
    float shape = std::sin(PI * std::min(1.0f, u));
    return (0.6f * tone.Sine(hz, R) * Env(t, 0.004f, 0.05f)) + 0.5f * air * shape;
  });
}

AudioClipPtr Fling(uint64_t seed) {
  Osc tone;
  Noise noise(seed + 3);
  Svf band;
  return Make("fling", 0.32f, 0.6f, [=](float t) mutable {
    float u = t / 0.32f;
    // Squaring u keeps the band low at first and sweeps it up late: halfway it is at 1700 Hz,
    // where a straight sweep would be at 2800.
    float air = band.Run(noise.Next(), Lerp(600, 5000, u * u), 1.8f, R).band;
    float swell = std::sin(PI * u) * std::sin(PI * u);
    float zip = tone.Triangle(Lerp(300, 1100, u), R) * Env(t, 0.01f, 0.08f);
    return 0.9f * air * swell + 0.35f * zip;
  });
}

AudioClipPtr Drop() {
  Osc tone;
  OnePole lp;
  return Make("drop", 0.38f, 0.55f, [=](float t) mutable {
    float hz = 180 + 560 * std::exp(-t / 0.12f);
    return lp.LowPass(tone.Triangle(hz, R), 2500, R) * Env(t, 0.005f, 0.12f);
  });
}

// A bell-ish note: a sine with a quieter, faster-fading octave and twelfth.
float Bell(Osc& f1, Osc& f2, Osc& f3, float hz, float t, float decay) {
  // Each partial has an oscillator of its own, since the three run at different rates and each
  // must keep its own phase.
  return f1.Sine(hz, R) * Env(t, 0.003f, decay) + 0.35f * f2.Sine(hz * 2, R) * Env(t, 0.002f, decay * 0.5f) +
         0.12f * f3.Sine(hz * 3, R) * Env(t, 0.002f, decay * 0.3f);
}

// Notes starting at the given offsets (seconds), each ringing with a bell tone.
AudioClipPtr Arpeggio(std::string name, std::vector<std::pair<float, float>> notes, float seconds, float decay) {
  struct Voice {
    Osc a, b, c;
  };
  // One set of oscillators per note, because notes overlap while they ring.
  std::vector<Voice> voices(notes.size());
  return Make(std::move(name), seconds, 0.7f, [=](float t) mutable {
    float sum = 0;
    // A note adds nothing before its offset, and its envelope counts from there: for an offset of
    // 0.06, t = 0.1 is 0.04 s into the note.
    for (size_t i = 0; i < notes.size(); ++i)
      if (t >= notes[i].first)
        sum += Bell(voices[i].a, voices[i].b, voices[i].c, NoteHz(notes[i].second), t - notes[i].first, decay);
    return sum;
  });
}

AudioClipPtr Warning() {
  Osc tone;
  OnePole lp;
  return Make("warning", 0.36f, 0.5f, [=](float t) mutable {
    // Two beeps; the filtered square is clear without being shrill.
    float local = t < 0.18f ? t : t - 0.18f;
    // local restarts at 0.18 s, so t = 0.2 gives 0.02. Each half may sound for 0.12 s and is
    // silent for 0.06. The oscillator and filter run on through the silence, so their state has no
    // gap.
    float gate = local < 0.12f ? Env(local, 0.004f, 0.08f) : 0.0f;
    return lp.LowPass(tone.Square(880, R), 2200, R) * gate;
  });
}

// Serves both ui_click and ui_back, which differ in name, pitch and noise seed.
AudioClipPtr Click(std::string name, float hz, uint64_t seed) {
  Osc tone;
  Noise noise(seed);
  OnePole hp;
  return Make(std::move(name), 0.06f, 0.5f, [=](float t) mutable {
    return tone.Sine(hz, R) * Env(t, 0.0008f, 0.012f) + 0.3f * hp.HighPass(noise.Next(), 2000, R) * Env(t, 0.0003f, 0.003f);
  });
}

AudioClipPtr Whoosh(uint64_t seed) {
  Noise noise(seed);
  Svf band;
  return Make("ui_whoosh", 0.28f, 0.45f, [=](float t) mutable {
    float u = t / 0.28f;
    float swell = std::sin(PI * u);
    // The band slides down from 2500 to 700 Hz while the squared swell brings the noise in and out
    // gently.
    return band.Run(noise.Next(), Lerp(2500, 700, u), 1.5f, R).band * swell * swell;
  });
}

}  // namespace

// Each sound with noise gets its own offset, from seed itself for the pop to seed + 6 for the
// whoosh, so no two share a noise stream. The last two reward notes have the same offset, 0.33,
// and so ring as a chord.
std::vector<AudioClipPtr> SynthesizeEffects(uint64_t seed) {
  std::vector<AudioClipPtr> out = {
      Pop(seed), Bounce(), Impact(seed), Swap(seed), Fling(seed), Drop(),
      Arpeggio("combo_up", {{0.0f, 76}, {0.06f, 81}}, 0.4f, 0.12f),
      Warning(), Click("ui_click", 1800, seed + 4), Click("ui_back", 1100, seed + 5), Whoosh(seed + 6),
      Arpeggio("reward", {{0.0f, 72}, {0.11f, 76}, {0.22f, 79}, {0.33f, 84}, {0.33f, 88}}, 1.1f, 0.3f),
  };
  return out;
}

}  // namespace popfall
