// The figure animations as keyframe tables: one row per state.
#include "game/presentation/figure_motion.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/ambient_step.h"
#include "engine/anim/anim_track.h"

namespace popfall {
namespace {

using engine::AnimConditionMode;
using engine::AnimParamType;
using engine::Ease;
using engine::Track;
using V = engine::Vec2;

struct FaceKey {
  float time;
  FigureFace face;
};

// Key times in the tracks and faces are fractions of the state, 0 to 1, while the duration is in
// seconds: a key at 0.5 in the 4 s idle falls at 2 s. Changing a duration stretches the whole
// motion.
struct Motion {
  std::string_view state;
  float duration;
  bool loop;
  Track<V> lift, squash;
  Track<float> head, armLeft, armRight, back;
  std::vector<FaceKey> faces;  // from each key's time on
};

// The ease goes to every key of the track, so a row that needs a steady pace, such as the sideways
// shake of Failing, passes Linear for the whole track.
Track<V> Vec(std::initializer_list<std::pair<float, V>> keys, Ease ease = Ease::InOutQuad) {
  Track<V> t;
  for (auto [time, v] : keys) t.Key(time, v, ease);
  return t;
}
Track<float> Num(std::initializer_list<std::pair<float, float>> keys, Ease ease = Ease::InOutQuad) {
  Track<float> t;
  for (auto [time, v] : keys) t.Key(time, v, ease);
  return t;
}

// Poses a second. The figure stands small beside the playfield and its loops are slow ambient
// motion; the one-shots are quick moves and keep a finer step.
constexpr float LOOP_POSES_PER_SECOND = engine::AMBIENT_STEPS_PER_SECOND;
constexpr float ONE_SHOT_POSES_PER_SECOND = 30;

// The start of the pose step holding `t`: a whole number of steps fills each state, so a loop
// wraps on a step and a one-shot's last pose is its end.
float SampledTime(const Motion& m, float t) {
  const float rate = m.loop ? LOOP_POSES_PER_SECOND : ONE_SHOT_POSES_PER_SECOND;
  // Rounding down makes each step a little longer when the duration does not divide evenly:
  // Failing lasts 0.7 s, so 15 poses a second give 10.5, kept as 10 steps of 0.07 s. The minimum
  // of one keeps the division below from meeting zero.
  const float steps = std::max(1.0f, std::floor(m.duration * rate));
  return std::floor(t * steps) / steps;
}

// Slow breathing and a blink in the idle; quick, readable one-shots for the round.
const std::vector<Motion>& Motions() {
  // Built on the first call and shared by the controller and PoseAt, so names and durations agree.
  // Looping rows end on the values they start with, or the figure would jump at the wrap; GameOver
  // ends slumped because it has no timed way back to Idle.
  static const std::vector<Motion> motions = {
      {"Idle", 4.0f, true, Vec({{0, {0, 0}}, {0.5f, {0, -0.8f}}, {1, {0, 0}}}),
       Vec({{0, {1, 1}}, {0.5f, {0.985f, 1.02f}}, {1, {1, 1}}}), Num({{0, -1.5f}, {0.5f, 1.5f}, {1, -1.5f}}),
       Num({{0, 4}, {0.5f, 7}, {1, 4}}), Num({{0, 4}, {0.5f, 7}, {1, 4}}), Num({{0, -2}, {0.5f, 2}, {1, -2}}),
       {{0, FigureFace::Neutral}, {0.46f, FigureFace::Blink}, {0.49f, FigureFace::Neutral}}},
      {"GoodMove", 0.9f, false,
       Vec({{0, {0, 0}}, {0.15f, {0, 2}}, {0.4f, {0, -12}}, {0.7f, {0, 0}}, {0.8f, {0, 1}}, {1, {0, 0}}}),
       Vec({{0, {1, 1}}, {0.15f, {1.08f, 0.9f}}, {0.4f, {0.94f, 1.08f}}, {0.7f, {1.06f, 0.94f}}, {1, {1, 1}}}),
       Num({{0, 0}, {0.4f, -6}, {1, 0}}), Num({{0, 4}, {0.3f, 150}, {0.8f, 140}, {1, 4}}),
       Num({{0, 4}, {0.3f, 150}, {0.8f, 140}, {1, 4}}), Num({{0, 0}, {0.4f, 10}, {1, 0}}),
       {{0, FigureFace::Happy}}},
      {"BadMove", 1.1f, false, Vec({{0, {0, 0}}, {0.3f, {0, 3}}, {1, {0, 0}}}),
       Vec({{0, {1, 1}}, {0.3f, {1.05f, 0.93f}}, {0.8f, {1.03f, 0.96f}}, {1, {1, 1}}}),
       Num({{0, 0}, {0.2f, 10}, {0.45f, -10}, {0.7f, 8}, {1, 0}}), Num({{0, 4}, {0.3f, -6}, {1, 4}}),
       Num({{0, 4}, {0.3f, -6}, {1, 4}}), Num({{0, 0}, {0.3f, -8}, {1, 0}}), {{0, FigureFace::Sad}}},
      {"GameOver", 1.6f, false, Vec({{0, {0, 0}}, {0.2f, {0, -4}}, {0.5f, {0, 5}}, {1, {0, 5}}}),
       Vec({{0, {1, 1}}, {0.5f, {1.1f, 0.86f}}, {1, {1.08f, 0.88f}}}), Num({{0, 0}, {0.5f, 16}, {1, 14}}),
       Num({{0, 4}, {0.2f, 60}, {0.5f, -4}, {1, -4}}), Num({{0, 4}, {0.2f, 60}, {0.5f, -4}, {1, -4}}),
       Num({{0, 0}, {0.5f, -12}, {1, -12}}), {{0, FigureFace::Worried}, {0.45f, FigureFace::Sad}}},
      {"Ability", 1.0f, false,
       Vec({{0, {0, 0}}, {0.2f, {0, 3}}, {0.45f, {0, -16}}, {0.75f, {0, 0}}, {1, {0, 0}}}),
       Vec({{0, {1, 1}}, {0.2f, {1.1f, 0.88f}}, {0.45f, {0.9f, 1.12f}}, {0.75f, {1.08f, 0.92f}}, {1, {1, 1}}}),
       Num({{0, 0}, {0.45f, 8}, {1, 0}}), Num({{0, 4}, {0.25f, 100}, {0.45f, 170}, {0.85f, 160}, {1, 4}}),
       Num({{0, 4}, {0.25f, 30}, {0.45f, 170}, {0.85f, 160}, {1, 4}}), Num({{0, 0}, {0.45f, -14}, {0.75f, 12}, {1, 0}}),
       {{0, FigureFace::Blink}, {0.25f, FigureFace::Happy}}},
      {"Fidget", 1.4f, false, Vec({{0, {0, 0}}, {0.5f, {0, -3}}, {1, {0, 0}}}),
       Vec({{0, {1, 1}}, {0.25f, {1.04f, 0.97f}}, {0.5f, {0.97f, 1.04f}}, {1, {1, 1}}}),
       Num({{0, 0}, {0.25f, 12}, {0.6f, -8}, {1, 0}}), Num({{0, 4}, {1, 4}}),
       Num({{0, 4}, {0.2f, 150}, {0.35f, 120}, {0.5f, 155}, {0.65f, 120}, {0.85f, 150}, {1, 4}}),
       Num({{0, 0}, {0.3f, 12}, {0.6f, -12}, {1, 0}}), {{0, FigureFace::Happy}, {0.85f, FigureFace::Neutral}}},
      {"Failing", 0.7f, true, Vec({{0, {0, 0}}, {0.25f, {-1, 0}}, {0.75f, {1, 0}}, {1, {0, 0}}}, Ease::Linear),
       Vec({{0, {1, 0.97f}}, {0.5f, {1.02f, 0.95f}}, {1, {1, 0.97f}}}), Num({{0, -4}, {0.5f, 4}, {1, -4}}),
       Num({{0, 25}, {0.5f, 32}, {1, 25}}), Num({{0, 25}, {0.5f, 32}, {1, 25}}), Num({{0, -3}, {0.5f, 3}, {1, -3}}),
       {{0, FigureFace::Worried}}},
  };
  return motions;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> FigureAnimatorController() {
  static const std::shared_ptr<const engine::AnimatorController> controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    for (const Motion& m : Motions()) c->AddState(std::string(m.state), m.duration, m.loop);
    c->defaultState = "Idle";
    c->AddParameter(std::string(FIGURE_FAILING), AnimParamType::Bool);
    for (const Motion& m : Motions()) {
      // Failing is a lasting condition held in the bool above, so it gets neither a trigger nor a
      // way in from any state.
      if (m.state == FIGURE_FAILING) continue;
      c->AddParameter(std::string(m.state), AnimParamType::Trigger);
      // State and trigger share one name, so a new one-shot row can be played without more wiring,
      // except for its way back to Idle in the list below.
      c->AddAnyStateTransition(std::string(m.state)).When(std::string(m.state)).canTransitionToSelf = true;
    }
    // Failing is entered only from Idle: if the bool turns true during a GoodMove, that move plays
    // out, returns to Idle, and the worry starts from there.
    c->AddTransition("Idle", std::string(FIGURE_FAILING)).When(std::string(FIGURE_FAILING));
    c->AddTransition(std::string(FIGURE_FAILING), "Idle").When(std::string(FIGURE_FAILING), AnimConditionMode::IfNot);
    for (std::string_view once : {"GoodMove", "BadMove", "Ability", "Fidget"})
      c->AddTransition(std::string(once), "Idle").ExitTime(1);
    return c;
  }();
  return controller;
}

// Finds the row by name, reduces the time to a pose step, then reads every track at that one time
// so the parts stay in step with each other.
FigurePose PoseAt(std::string_view state, float normalizedTime) {
  for (const Motion& m : Motions()) {
    if (m.state != state) continue;
    float t = normalizedTime;
    // Failing at 2.35 becomes 0.35 and, with its 10 steps, is sampled at 0.3. A one-shot skips
    // this and is clamped, so 1.4 stays on its end pose at 1.
    if (m.loop) t -= std::floor(t);
    t = SampledTime(m, std::clamp(t, 0.0f, 1.0f));
    FigurePose pose;
    pose.lift = m.lift.Evaluate(t, {});
    pose.squash = m.squash.Evaluate(t, {1, 1});
    pose.headTilt = m.head.Evaluate(t, 0);
    pose.armLeft = m.armLeft.Evaluate(t, 0);
    pose.armRight = m.armRight.Evaluate(t, 0);
    pose.backSway = m.back.Evaluate(t, 0);
    // The last key reached wins, so keys must be listed in rising time. In Idle, with 60 steps,
    // the blink from 0.46 to 0.49 shows on steps 28 and 29 only; a window narrower than a step
    // could be missed.
    for (const FaceKey& key : m.faces)
      if (t >= key.time) pose.face = key.face;
    return pose;
  }
  return {};
}

}  // namespace popfall
