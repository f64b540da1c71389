// In-round piece motion.
#include "game/ui/ui_popup.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/anim_track.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace popfall {

// Animates a piece's scale and opacity from a running clock. Play chooses the clip and restarts
// the clock, then LateUpdate advances it and sets the pose. Popup and Off finish by deactivating
// the object, while On and Tick leave it showing.
void UIPopup::Awake() {
  group_ = gameObject().GetComponent<engine::CanvasGroup>();
  if (!group_) group_ = gameObject().AddComponent<engine::CanvasGroup>();
  group_->blocksRaycasts = false;
  rect_ = gameObject().GetComponent<engine::RectTransform>();
}

bool UIPopup::Showing() const { return gameObject().activeSelf() && !hidden_; }

// An unrecognised name plays Popup, so the piece shows and then hides itself.
void UIPopup::Play(std::string_view clipName) {
  if (clipName == "On") Play(Clip::On);
  else if (clipName == "Off") Play(Clip::Off);
  else if (clipName == "Tick") Play(Clip::Tick);
  else Play(Clip::Popup);
}

void UIPopup::Play(Clip clip) {
  // Without this, Off on a hidden piece would activate it just to fade it out.
  if (clip == Clip::Off && !Showing()) return;
  if (clip == Clip::Tick && !Showing()) clip = Clip::On;
  clip_ = clip;
  t_ = 0;
  hidden_ = false;
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
  // Play can come before Awake has run, and without a group Pose would leave the opacity alone.
  if (!group_) Awake();
  // Poses at once, so the last clip's final scale and opacity do not linger.
  LateUpdate();
}

void UIPopup::Pose(float scale, float alpha) {
  if (rect_) rect_->localScale = {scale, scale};
  if (group_) group_->alpha = alpha;
}

void UIPopup::LateUpdate() {
  if (hidden_) return;
  const float dt = unscaled ? time().unscaledDeltaTime : time().deltaTime;
  t_ += dt;
  // Scale runs from 0.6 to 1, passing 1 briefly because OutBack overshoots.
  auto popIn = [](float u) { return 0.6f + 0.4f * engine::ApplyEase(engine::Ease::OutBack, std::clamp(u, 0.0f, 1.0f)); };
  switch (clip_) {
    case Clip::On: Pose(popIn(t_ / IN_SECONDS), std::min(1.0f, t_ / IN_SECONDS)); break;
    case Clip::Tick: {
      const float u = std::clamp(t_ / TICK_SECONDS, 0.0f, 1.0f);
      // Half a sine wave: scale 1 at the start, 1.25 midway, 1 again at the end, where the clamp
      // holds it.
      Pose(1 + 0.25f * std::sin(u * 3.14159265f), 1);
      break;
    }
    case Clip::Popup: {
      if (t_ < IN_SECONDS) Pose(popIn(t_ / IN_SECONDS), t_ / IN_SECONDS);
      else if (t_ < IN_SECONDS + HOLD_SECONDS) Pose(1, 1);
      else if (t_ < IN_SECONDS + HOLD_SECONDS + OUT_SECONDS) Pose(1, 1 - (t_ - IN_SECONDS - HOLD_SECONDS) / OUT_SECONDS);
      else {
        hidden_ = true;
        gameObject().SetActive(false);
      }
      break;
    }
    case Clip::Off:
      // Halfway through, scale is 0.98 and opacity 0.5.
      if (t_ < OUT_SECONDS) Pose(1 - 0.04f * t_ / OUT_SECONDS, 1 - t_ / OUT_SECONDS);
      else {
        hidden_ = true;
        gameObject().SetActive(false);
      }
      break;
  }
}

}  // namespace popfall
