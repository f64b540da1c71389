// Note-by-note rendering of the music loop into a wrapping buffer.
#include "engine/audio/music_synth.h"

#include <cmath>

#include "engine/audio/synth.h"
#include "engine/core/math.h"

namespace engine {
namespace {

using namespace synth;
// Renders a whole music loop ahead of playback by summing notes into one buffer. For each bar it
// takes a chord from the style's progression and adds a pad, a bass line, randomly chosen plucks
// and, if wanted, drums. Each instrument hands LoopBuffer::Add a closure that owns its oscillators
// and filters and returns one sample per call. Tails that pass the end are added to the start, so
// the clip repeats without cutting them off.
constexpr int R = MUSIC_SAMPLE_RATE;
constexpr int MAJOR[7] = {0, 2, 4, 5, 7, 9, 11};

// Semitones above the tonic of the scale step (steps past 6 climb octaves).
int ScaleStep(int step) {
  // The shift by 6 makes negative steps round down: step -1 gives octave -1, then MAJOR[6] - 12 =
  // -1 semitone.
  int octave = step >= 0 ? step / 7 : (step - 6) / 7;
  return MAJOR[step - octave * 7] + 12 * octave;
}

class LoopBuffer {
 public:
  explicit LoopBuffer(size_t length) : samples_(length, 0.0f) {}
  // Adds fn(t) for the given seconds starting at `start`, wrapping past the end.
  template <class Fn>
  void Add(double start, float seconds, Fn fn) {
    auto first = static_cast<size_t>(start * R);
    auto n = static_cast<size_t>(seconds * R);
    // Calls fn once per sample in time order, which the closures need because their oscillators
    // and filters advance with each call.
    for (size_t i = 0; i < n; ++i) samples_[(first + i) % samples_.size()] += fn(static_cast<float>(i) / R);
  }
  std::vector<float>& samples() { return samples_; }

 private:
  std::vector<float> samples_;
};

void Pad(LoopBuffer& out, double start, float length, float hz) {
  Osc a, b;
  OnePole lp;
  // Renders 0.8 s past the chord so the release can fade, down to exp(-3.2), about 4 percent,
  // where it is cut.
  out.Add(start, length + 0.8f, [=](float t) mutable {
    float rise = std::min(1.0f, t / 0.35f);
    float fall = t > length ? std::exp(-(t - length) / 0.25f) : 1.0f;
    // Two triangles detuned in opposite directions beat slowly: at 440 Hz they run at 441.54 and
    // 438.46 Hz, about three beats a second.
    float x = a.Triangle(hz * 1.0035f, R) + b.Triangle(hz * 0.9965f, R);
    return 0.06f * lp.LowPass(x, 1600, R) * rise * fall;
  });
}

void Bass(LoopBuffer& out, double start, float hz) {
  Osc a, b;
  out.Add(start, 0.5f, [=](float t) mutable {
    return 0.32f * (a.Sine(hz, R) + 0.25f * b.Triangle(hz, R)) * Env(t, 0.006f, 0.22f);
  });
}

void Pluck(LoopBuffer& out, double start, float hz) {
  Osc a;
  OnePole lp;
  out.Add(start, 0.45f, [=](float t) mutable {
    // The cut-off moves in 1 ms steps: smooth to the ear, and the filter
    // coefficient is recomputed 32 times less often.
    float cutoff = 700 + 3200 * std::exp(-std::floor(t * 1000) / 60.0f);
    return 0.14f * lp.LowPass(a.Saw(hz, R), cutoff, R) * Env(t, 0.003f, 0.14f);
  });
}

void Kick(LoopBuffer& out, double start) {
  Osc a;
  out.Add(start, 0.3f, [=](float t) mutable {
    // The pitch drops quickly from 135 Hz towards 45 Hz, which gives the drum its thump.
    return 0.4f * a.Sine(45 + 90 * std::exp(-t / 0.025f), R) * Env(t, 0.002f, 0.09f);
  });
}

void Hat(LoopBuffer& out, double start, uint64_t seed) {
  Noise n(seed);
  OnePole lp;
  out.Add(start, 0.08f, [=](float t) mutable { return 0.04f * lp.HighPass(n.Next(), 6000, R) * Env(t, 0.001f, 0.018f); });
}

void Snare(LoopBuffer& out, double start, uint64_t seed) {
  Noise n(seed);
  Svf band;
  Osc body;
  out.Add(start, 0.25f, [=](float t) mutable {
    float noise = band.Run(n.Next(), 1900, 0.9f, R).band * Env(t, 0.001f, 0.07f);
    return 0.13f * noise + 0.06f * body.Sine(190, R) * Env(t, 0.001f, 0.04f);
  });
}

}  // namespace

AudioClipPtr SynthesizeMusicLoop(const MusicStyle& style, uint64_t seed) {
  // The floor also covers a zero or negative tempo, and limits a beat to 2 seconds.
  const double beat = 60.0 / std::max(30.0f, style.bpm);
  const int bars = std::max(1, style.bars);
  // Four beats to a bar: 8 bars at 120 bpm last 8 * 4 * 0.5 = 16 seconds.
  const auto length = static_cast<size_t>(std::llround(bars * 4 * beat * R));
  LoopBuffer out(length);
  Random random(seed);
  for (int bar = 0; bar < bars; ++bar) {
    int degree = style.progression.empty() ? 0 : style.progression[static_cast<size_t>(bar) % style.progression.size()];
    double barStart = bar * 4 * beat;
    auto chordNote = [&](int tone, int octave) {
      // Taking every other scale step stacks thirds: degree 0 gives semitones 0, 4, 7 (major) and
      // degree 1 gives 2, 5, 9 (minor).
      return NoteHz(static_cast<float>(style.rootNote + ScaleStep(degree + 2 * tone) + 12 * octave));
    };
    for (int tone = 0; tone < 3; ++tone) Pad(out, barStart, static_cast<float>(4 * beat), chordNote(tone, 0));
    for (double b : {0.0, 1.5, 2.0, 3.0}) Bass(out, barStart + b * beat, chordNote(0, -2));
    for (int step = 0; step < 8; ++step) {
      // Always play the first step of a bar so the harmony change is heard.
      if (step > 0 && random.Value() > style.arpeggioDensity) continue;
      int tone = random.Range(0, 4);  // root, third, fifth, or the octave
      float hz = tone == 3 ? chordNote(0, 2) : chordNote(tone, 1);
      Pluck(out, barStart + step * 0.5 * beat, hz);
    }
    if (!style.drums) continue;
    for (int b = 0; b < 4; ++b) {
      double t = barStart + b * beat;
      if (b % 2 == 0) Kick(out, t);
      else Snare(out, t, seed + static_cast<uint64_t>(bar * 4 + b));
      // Falls half-way between beats. The extra 1000 keeps hat seeds apart from snare seeds for
      // the first 250 bars.
      Hat(out, t + 0.5 * beat, seed + 1000 + static_cast<uint64_t>(bar * 4 + b));
    }
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = style.name;
  clip->sampleRate = R;
  clip->samples = std::move(out.samples());
  Normalize(clip->samples, 0.6f);
  return clip;
}

}  // namespace engine
