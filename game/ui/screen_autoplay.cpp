// Tapping through the end of the round.
#include "game/ui/screen_autoplay.h"

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/shooting/autoplay.h"
#include "game/ui/ui_eor.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_reward.h"

namespace popfall {

namespace {

bool Pressable(engine::GameObject* object) {
  if (!object || !object->activeInHierarchy()) return false;
  auto* button = object->GetComponent<engine::Button>();
  return button && button->IsInteractable();
}

}  // namespace

engine::GameObject* ScreenAutoplay::Target() const {
  if (UIReward* reward = UIManager::Reward(); reward && Pressable(reward->claimButton)) return reward->claimButton;
  if (UIEOR* eor = UIManager::EOR(); eor && eor->eorStage == EORStages::StatsComplete && Pressable(eor->continueButton))
    return eor->continueButton;
  return nullptr;
}

void ScreenAutoplay::Update() {
  if (!engine().Service<AutoplaySettings>().enabled) return;
  engine::Input& input = engine::Input::Of(engine());
  if (down_) {
    input.Feed(engine::InputEvent::Up(at_));
    down_ = false;
    return;
  }
  engine::GameObject* target = Target();
  if (target != target_) {
    target_ = target;
    frames_ = 0;
  }
  if (!target || ++frames_ < READ_FRAMES) return;
  auto* rect = target->GetComponent<engine::RectTransform>();
  if (!rect) return;
  at_ = rect->CanvasRect().Center();
  input.Feed(engine::InputEvent::Down(at_));
  down_ = true;
  frames_ = 0;
}

}  // namespace popfall
