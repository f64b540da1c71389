// The characters' voices: a throat per character, a melody per line.
//
// A line is a few sung syllables of no language (so it needs no translation):
// each starts with a short consonant of noise, carries a vowel through two
// formant filters, and glides between the melody's notes at the character's
// pitch and pace. The quirk is what makes a character unmistakable: the
// troll's growl, the wasp's buzz, the three goblins singing at once.
#include "game/presentation/character_voices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/synth.h"
#include "engine/core/math.h"
#include "engine/engine.h"
#include "engine/time/random.h"

namespace popfall {
namespace {

using engine::PI;
using namespace engine::synth;
constexpr int R = VOICE_SAMPLE_RATE;
constexpr int CONTROL = 16;
constexpr float MAX_SPEECH = 1.25f;  // seconds

// One row per character, in the character order; each is its own person.
constexpr VoiceRecipe VOICES[] = {
    // A calm tide-keeper: low-ish, soft and unhurried, with water in the voice.
    {Characters::Mireth, 205, 620, 1150, VoiceTimbre::Round, 0.10f, 4.2f, 4.0f, 0.15f, VoiceQuirk::Bubbly},
    // A plucky young aimer: bright, quick and eager.
    {Characters::Tavik, 265, 760, 1850, VoiceTimbre::Bright, 0.06f, 6.6f, 5.5f, 0.10f, VoiceQuirk::None},
    // A quick fox: high and nasal, yipping.
    {Characters::Fennick, 330, 820, 2100, VoiceTimbre::Nasal, 0.08f, 7.4f, 6.0f, 0.12f, VoiceQuirk::Yip},
    // A gentle giant: deep, slow and warm.
    {Characters::Bolund, 98, 430, 900, VoiceTimbre::Round, 0.05f, 3.2f, 3.0f, 0.20f, VoiceQuirk::Rumble},
    // A sunny sky-diver: high and bright with sweeping glides.
    {Characters::Ostrel, 340, 850, 2000, VoiceTimbre::Bright, 0.07f, 6.0f, 5.0f, 0.10f, VoiceQuirk::Whee},
    // A bouncy blob: round and wobbling.
    {Characters::Pomble, 240, 520, 1000, VoiceTimbre::Round, 0.04f, 5.6f, 9.0f, 0.70f, VoiceQuirk::Wobble},
    // A glittering pony: high and sweet, twinkling.
    {Characters::Sparkmane, 360, 700, 2300, VoiceTimbre::Round, 0.06f, 5.2f, 6.5f, 0.25f, VoiceQuirk::Sparkle},
    // A zippy wasp: thin, fast and buzzing.
    {Characters::Vorra, 410, 900, 2500, VoiceTimbre::Nasal, 0.10f, 9.0f, 0.0f, 0.0f, VoiceQuirk::Buzz},
    // An icy monarch: measured, regal, with a ringing chill.
    {Characters::Shardcrown, 165, 560, 1500, VoiceTimbre::Bright, 0.04f, 3.8f, 4.5f, 0.08f, VoiceQuirk::Chime},
    // A grumpy rock troll: very low and rough.
    {Characters::Brakk, 78, 480, 850, VoiceTimbre::Bright, 0.12f, 3.4f, 0.0f, 0.0f, VoiceQuirk::Growl},
    // A leafy sprite: light and whispery.
    {Characters::Wildkin, 315, 680, 1900, VoiceTimbre::Round, 0.45f, 6.2f, 5.0f, 0.15f, VoiceQuirk::Rustle},
    // Three grumpy goblins: nasal and low-middling, all at once.
    {Characters::Grumbletrio, 150, 640, 1450, VoiceTimbre::Nasal, 0.08f, 5.0f, 0.0f, 0.0f, VoiceQuirk::Trio},
    // A crackling spark: quick, bright and crackling.
    {Characters::Emberjolt, 280, 780, 2200, VoiceTimbre::Bright, 0.15f, 8.4f, 7.0f, 0.10f, VoiceQuirk::Crackle},
    // A starry night witch: breathy, eerie and echoing.
    {Characters::Nyxa, 190, 600, 1700, VoiceTimbre::Nasal, 0.30f, 4.4f, 5.5f, 0.35f, VoiceQuirk::Echo},
};

// The shape of a line: its notes (semitones from the speaking pitch), how long
// the last one is held, its loudness and a tremble.
struct LineMelody {
  std::array<float, 4> notes;
  int syllables;
  float hold;
  float loudness;
  float tremble;
};

// In CharacterVO order: Success, Ability, Worry, GameOver, Equip, Bad, EOR, Upgrade.
constexpr LineMelody LINES[] = {
    {{0, 5, 0, 0}, 2, 1.5f, 0.9f, 0},        // "yeah!": up
    {{0, 3, 8, 0}, 3, 1.3f, 1.0f, 0},        // "ha-ya-hah!": a shout, climbing
    {{2, -1, 0, 0}, 2, 1.8f, 0.7f, 0.45f},   // "uh-oh": falling, trembling
    {{0, -3, -8, 0}, 3, 2.0f, 0.8f, 0.15f},  // "aw, aw, aww": sinking
    {{0, 7, 0, 0}, 2, 1.4f, 0.85f, 0},       // "let's go!"
    {{0, -5, 0, 0}, 2, 1.2f, 0.75f, 0},      // "hmph": down and short
    {{0, 4, 7, 12}, 4, 1.6f, 1.0f, 0},       // "ya-ha-ha-hoo!": a fanfare
    {{0, 2, 4, 9}, 4, 1.5f, 0.9f, 0},        // "ooh, ooh, oh!": rising wonder
};

// Vowel colours as shifts of the throat's formants: a, e, o, i.
constexpr std::array<std::array<float, 2>, 4> VOWELS = {{{1.0f, 1.0f}, {0.72f, 1.35f}, {0.85f, 0.62f}, {0.5f, 1.6f}}};


// One singer (the trio has three): its own oscillators and filters.
struct Singer {
  float semis = 0, delay = 0, gain = 1;
  // The pitch moves slowly next to the sound: worked out once every CONTROL samples.
  float hz = 0;
  int untilControl = 0;
  Osc source, body, vibrato, quirk;
  Svf formant1, formant2, consonant, breath;
  OnePole warmth;
};

float Smooth(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return x * x * (3 - 2 * x);
}

struct LineRender {
  const VoiceRecipe& v;
  const LineMelody& m;
  float syllable;        // seconds
  float speech;          // seconds of singing, before any echo
  std::array<int, 4> vowel;
  Noise noise;

  // The singer's pitch in syllable i at its progress u.
  float PitchAt(Singer& s, int i, float u) {
    const int last = m.syllables - 1;
    // Glide from the note before over the first fifth of a syllable.
    const float from = i > 0 ? m.notes[static_cast<std::size_t>(i - 1)] : m.notes[0];
    float semis = engine::Lerp(from, m.notes[static_cast<std::size_t>(i)], Smooth(u * 5)) + s.semis;
    if (i == last) semis += (m.notes[static_cast<std::size_t>(last)] >= m.notes[0] ? 1.0f : -1.5f) * u;
    if (v.quirk == VoiceQuirk::Whee) semis += 3 * std::sin(PI * u) * (i % 2 == 0 ? 1.0f : -1.0f);
    if (v.quirk == VoiceQuirk::Yip && u < 0.12f) semis += 7 * (1 - u / 0.12f);
    if (v.quirk == VoiceQuirk::Bubbly && u < 0.2f) semis += 9 * u / 0.2f - 4;
    if (v.quirk == VoiceQuirk::Wobble && m.loudness >= 1) semis += 12;  // excited: splits up an octave
    semis += v.vibratoSemis * s.vibrato.Sine(v.vibratoHz, R / CONTROL);
    return v.pitchHz * std::exp2(semis / 12);
  }

  // The sample of one singer at time t (seconds since the singer began).
  float At(Singer& s, float t) {
    if (t < 0 || t >= speech) return 0;
    const int last = m.syllables - 1;
    int i = std::min(last, static_cast<int>(t / syllable));
    const float start = static_cast<float>(i) * syllable;
    const float length = i == last ? speech - start : syllable;
    const float u = (t - start) / length;
    if (--s.untilControl <= 0) {
      s.untilControl = CONTROL;
      s.hz = PitchAt(s, i, u);
    }
    const float hz = s.hz;

    float x = 0;
    switch (v.timbre) {
      case VoiceTimbre::Bright: x = s.source.Saw(hz, R); break;
      case VoiceTimbre::Nasal: x = s.source.Square(hz, R, 0.28f); break;
      case VoiceTimbre::Round: x = 0.6f * s.source.Triangle(hz, R) + 0.4f * s.body.Sine(hz, R); break;
    }
    if (v.quirk == VoiceQuirk::Rumble) x += 0.7f * s.quirk.Sine(hz * 0.5f, R);
    if (v.quirk == VoiceQuirk::Growl) x = std::tanh(3 * x * (0.6f + 0.4f * s.quirk.Square(31, R)));

    const auto& shift = VOWELS[static_cast<std::size_t>(vowel[static_cast<std::size_t>(i)])];
    float voiced = s.formant1.Run(x, v.f1 * shift[0], 5, R).band + 0.7f * s.formant2.Run(x, v.f2 * shift[1], 7, R).band +
                   0.25f * s.warmth.LowPass(x, 900, R);
    const float n = noise.Next();
    voiced += v.breath * 1.5f * s.breath.Run(n, v.f2 * shift[1], 2, R).band;
    if (v.quirk == VoiceQuirk::Buzz) voiced *= 0.35f + 0.65f * (0.5f + 0.5f * s.quirk.Square(115, R));
    const float ring = (1 - u) * (1 - u);  // a ring that fades through the syllable
    if (v.quirk == VoiceQuirk::Chime) voiced += 0.3f * s.quirk.Sine(hz * 4.02f, R) * ring;
    if (v.quirk == VoiceQuirk::Sparkle) voiced += 0.24f * (s.quirk.Sine(hz * 3, R) + 0.6f * s.body.Sine(hz * 5.01f, R)) * ring;
    if (v.quirk == VoiceQuirk::Crackle && n > 0.93f) voiced += (n - 0.93f) * 14 * (noise.Next() > 0 ? 1.0f : -1.0f);

    // The syllable's shape: a soft start, a sung middle, a fall at its end; a consonant of noise first.
    const float shape = Smooth(u / 0.12f) * Smooth((1 - u) / 0.3f);
    const float onset = u * length < 0.018f ? s.consonant.Run(n, 3200, 1.5f, R).high * (1 - u * length / 0.018f) : 0;
    float out = voiced * shape + 0.5f * onset;
    if (m.tremble > 0) out *= 1 - m.tremble * (0.5f + 0.5f * std::sin(2 * PI * 7.5f * t));
    return out * s.gain;
  }
};

}  // namespace

const VoiceRecipe* VoiceRecipeOf(Characters character) {
  for (const VoiceRecipe& v : VOICES)
    if (v.character == character) return &v;
  return nullptr;
}

engine::AudioClipPtr SynthesizeVoiceLine(Characters character, CharacterVO line, uint64_t seed) {
  const VoiceRecipe* recipe = VoiceRecipeOf(character);
  const auto lineIndex = static_cast<std::size_t>(line);
  if (!recipe || lineIndex >= std::size(LINES)) return nullptr;
  const LineMelody& melody = LINES[lineIndex];
  engine::Random random(seed + 1000 * static_cast<uint64_t>(character) + static_cast<uint64_t>(lineIndex));
  LineRender render{*recipe, melody, 1 / recipe->pace, 0, {}, engine::synth::Noise(random.NextU64())};
  // A slow speaker hurries a long line a little: no line outlasts MAX_SPEECH.
  const float beats = static_cast<float>(melody.syllables - 1) + melody.hold;
  render.syllable = std::min(render.syllable, MAX_SPEECH / beats);
  render.speech = render.syllable * beats;
  for (int& v : render.vowel) v = random.Range(0, static_cast<int>(VOWELS.size()));

  std::vector<Singer> singers(recipe->quirk == VoiceQuirk::Trio ? 3 : 1);
  if (recipe->quirk == VoiceQuirk::Trio) {
    // The leader, a low grumble a fourth below, and a squeaky one a fifth above, each a beat late.
    singers[1].semis = -5, singers[1].delay = 0.035f, singers[1].gain = 0.8f;
    singers[2].semis = 7, singers[2].delay = 0.07f, singers[2].gain = 0.7f;
  }
  const float tail = recipe->quirk == VoiceQuirk::Echo ? 0.36f : 0.08f;
  float longest = 0;
  for (const Singer& s : singers) longest = std::max(longest, s.delay);
  const auto n = static_cast<std::size_t>((render.speech + longest + tail) * R);
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = "vo_" + ToString(character) + "_" + ToString(line);
  clip->sampleRate = R;
  clip->samples.assign(n, 0.0f);
  for (std::size_t k = 0; k < n; ++k) {
    const float t = static_cast<float>(k) / R;
    for (Singer& s : singers) clip->samples[k] += render.At(s, t - s.delay);
  }
  if (recipe->quirk == VoiceQuirk::Echo) {
    const auto gap = static_cast<std::size_t>(0.13f * R);
    for (std::size_t k = gap; k < n; ++k) clip->samples[k] += 0.42f * clip->samples[k - gap];
  }
  Fade(clip->samples, R, 0.004f, 0.03f);
  Normalize(clip->samples, 0.62f * melody.loudness);
  return clip;
}

std::string CharacterVoiceEvent(Characters character, CharacterVO line) {
  return "VO_" + ToString(character) + "_" + ToString(line);
}

namespace {
struct VoicesMade {
  std::set<std::pair<Characters, CharacterVO>> lines;
};
}  // namespace

void RegisterCharacterVoiceLine(engine::Engine& engine, Characters character, CharacterVO line) {
  VoicesMade& made = engine.Service<VoicesMade>();
  if (!VoiceRecipeOf(character) || !made.lines.insert({character, line}).second) return;
  engine::AudioClipPtr clip = SynthesizeVoiceLine(character, line, engine.random().seed());
  if (!clip) return;
  engine::SoundEvent event;
  event.name = CharacterVoiceEvent(character, line);
  event.clips = {clip->name};
  event.category = "Voice";
  event.volume = 0.75f;
  engine::SoundBank& bank = engine::AudioSystem::Of(engine).bank();
  bank.AddClip(std::move(clip));
  bank.AddEvent(std::move(event));
}

}  // namespace popfall
