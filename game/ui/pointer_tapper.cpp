// One tap at a time, after a look.
#include "game/ui/pointer_tapper.h"

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace popfall {

// Turns a bot's chosen target into a paced press and release, with Step called once a frame.
TapAim TapAim::On(engine::GameObject* control) {
  auto* rect = control ? control->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return {control, std::nullopt};
  return {control, rect->CanvasRect().Center()};
}

void PointerTapper::Step(engine::Input& input, const std::function<TapAim()>& aim) {
  if (down_) {
    input.Feed(engine::InputEvent::Up(at_));
    down_ = false;
    return;
  }
  const TapAim now = aim();
  if (now.target != target_) {
    target_ = now.target;
    frames_ = 0;
  }
  if (!now.target || !now.at) {
    frames_ = 0;
    return;
  }
  // With readFrames_ 3, a steady target is pressed on its third frame, released on the fourth and
  // pressed again on the seventh.
  if (++frames_ < readFrames_) return;
  // Kept so the release lands where the press did.
  at_ = *now.at;
  input.Feed(engine::InputEvent::Down(at_));
  down_ = true;
  frames_ = 0;
}

}  // namespace popfall
