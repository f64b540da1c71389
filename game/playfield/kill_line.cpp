// Kill-line contacts: scoring falling bubbles, ending the round once, and the sparks while bubbles rest on it.
#include "game/playfield/kill_line.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "game/core/game_event.h"
#include "game/core/master_manager.h"
#include "game/core/shooter.h"
#include "game/playfield/square.h"
#include "game/presentation/bubble_palette.h"
#include "game/presentation/playfield_sounds.h"
#include "game/presentation/shooter_effects.h"
#include "game/playfield/ball.h"

namespace popfall {

// Turns contacts with the line into one of two outcomes: a falling bubble is scored and destroyed,
// while an idle bubble of the mesh is recorded and may cost the round. The record, inContactBalls,
// is shared: contacts add handles, exits remove them, and Update picks from it to place sparks,
// dropping entries that no longer lead to a resting bubble. Awake has to run before any of this,
// since it places the object and adds the collider.
void KillLine::Awake() {
  transform().SetPosition({0, LINE_Y});
  gameObject().AddComponent<engine::BoxCollider2D>(engine::Vec2{2 * HALF_WIDTH, THICKNESS}, engine::Vec2{}, true);
}

Ball* KillLine::BallOf(const engine::TriggerInfo2D& info) const {
  engine::GameObject* object = world().Get(info.other);
  return object ? object->GetComponent<Ball>() : nullptr;
}

void KillLine::OnTriggerEnter2D(const engine::TriggerInfo2D& info) {
  Ball* ball = BallOf(info);
  if (!ball) return;
  if (ball->IsFalling())
    ScoreFallingBall(*ball);
  else if (ball->IsIdle() && !ball->launched && ball->square && ball->square->IsMesh())
    TouchedByGridBall(*ball);
}

void KillLine::OnTriggerExit2D(const engine::TriggerInfo2D& info) {
  std::erase(inContactBalls, info.other);
}

void KillLine::ScoreFallingBall(Ball& ball) {
  engine::Random& random = engine().random();
  engine::Vec2 at = ball.transform().Position() + engine::Vec2{random.Range(-0.5f, 0.5f), random.Range(-0.75f, 0.75f)};
  if (Shooter* shooter = MasterManager::Shooter()) {
    // The random scatter can carry a bubble near a wall out of the field, so x is brought back
    // between the shooter's borders.
    at.x = std::clamp(at.x, shooter->LeftBorder(), shooter->RightBorder());
    shooter->AddFallenBall();
  }
  ball.transform().SetPosition(at);
  ball.DestroyBall(true, true, true);
  ball.velocity = {};
  PlayPlayfieldSound(engine(), PlayfieldSound::BottomZap);
  PlayEffect(engine(), EffectKind::Impact, {at.x, LINE_Y}, ShadesOf(ball.GetBubbleColor()).light);
}

// Several bubbles of a row can touch in one step, and the second chance's
// clear-out is still running when they do: the round is lost once.
void KillLine::TouchedByGridBall(Ball& ball) {
  const engine::ObjectHandle handle = ball.gameObject().handle();
  // Recorded before the end-of-round checks, so sparks appear even when no loss is reported. A
  // handle listed twice would shorten the spark interval and be picked more often.
  if (std::find(inContactBalls.begin(), inContactBalls.end(), handle) == inContactBalls.end())
    inContactBalls.push_back(handle);
  GameEvent* hub = GameEvent::Instance();
  if (!hub || GameEvent::IsEOR() || hub->EndSequenceRunning()) return;
  ++lossesReported;
  engine().trace().Emit("kill_line", {{"cell", ball.square->Index()}});
  hub->KillLineLoss();
}

void KillLine::Update() {
  if (inContactBalls.empty()) return;
  const double now = time().time;
  // The wait shrinks as bubbles gather: at 0.75 per bubble, one bubble sparks every 0.75 seconds
  // and three share a spark every 0.25.
  if (now - sparkTimer < sparkTimePerBubble / static_cast<float>(inContactBalls.size())) return;
  sparkTimer = now;
  const int pick = engine().random().Range(0, static_cast<int>(inContactBalls.size()));
  engine::GameObject* object = world().Get(inContactBalls[pick]);
  Ball* ball = object ? object->GetComponent<Ball>() : nullptr;
  if (!ball || !ball->IsIdle() || !ball->square || !ball->square->IsMesh()) {
    // The timer was already reset above, so dropping a stale entry uses up this turn and the next
    // pick waits a full interval.
    inContactBalls.erase(inContactBalls.begin() + pick);
    return;
  }
  PlayPlayfieldSound(engine(), PlayfieldSound::BottomZap, 0.5f);
  PlayEffect(engine(), EffectKind::Impact, {ball->transform().Position().x, LINE_Y},
             ShadesOf(ball->GetBubbleColor()).light);
}

}  // namespace popfall
