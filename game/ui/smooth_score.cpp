// Counting number labels.
#include "game/ui/smooth_score.h"

#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/ui_text.h"
#include "game/services/loc_manager.h"
#include "game/services/loc_numbers.h"

namespace popfall {

// Counts a number label up or down to its target: a new target restarts the timer, and each
// frame's update interpolates and redraws until the timer reaches the set time, which marks the
// count as finished.
void SmoothScore::Awake() {
  if (!label) label = gameObject().GetComponent<engine::UIText>();
  if (timer >= time) SetTargetValue(target, true);
}

void SmoothScore::SetTargetValue(std::int32_t value, bool instantly) {
  target = value;
  if (instantly && label) {
    timer = time;
    oldValue = currentValue = target;
    Show();
    return;
  }
  timer = 0;
  // A count interrupted on its way goes on from the number reached: at 40, a new target of 200
  // counts from 40.
  oldValue = currentValue;
}

void SmoothScore::Update() {
  if (timer >= time) return;
  timer += unscaled ? engine::Component::time().unscaledDeltaTime : engine::Component::time().deltaTime;
  const float t = timer >= time ? 1.0f : timer / time;
  currentValue = static_cast<std::int32_t>(static_cast<float>(oldValue) + static_cast<float>(target - oldValue) * t);
  Show();
}

void SmoothScore::Show() {
  LocManager* loc = LocManager::Instance();
  if (label) label->text = FormatNumber(currentValue, loc ? loc->currentLanguage() : Languages::English);
}

}  // namespace popfall
