// Scene backgrounds, the side bars, the ability background and the end-of-round effect.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "game/core/ui_types.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace popfall {

// One background object. bgAnim is null for a background whose resource was
// missing, and for the generated ones until backgrounds get animations.
// Not built yet: tint targets (colour-variant renderers).
class Background : public engine::Component {
 public:
  BackgroundIDs type = BackgroundIDs::None;
  engine::Animator* bgAnim = nullptr;
  int colorIndex = 0;

  void SetBackgroundColor(int _colorIndex) { colorIndex = _colorIndex; }
  // Fires a trigger on the animation when there is one.
  void Trigger(std::string_view name);
};

class BackgroundManager : public engine::Component {
 public:
  static constexpr size_t BACKGROUND_COUNT = 5;  // one slot per BackgroundIDs value

  engine::GameObject* backgroundContainer = nullptr;
  engine::GameObject* leftBorder = nullptr;
  engine::GameObject* rightBorder = nullptr;
  engine::GameObject* shakeOffsetTransform = nullptr;
  bool sideBorderForcedOff = false;

  void Awake() override;

  void Init();
  bool initialized() const { return initialized_; }
  void SetBackground(BackgroundIDs id);
  BackgroundIDs currentBGId() const { return currentBGId_; }
  // Null for None.
  Background* GetCurrentBackground() const { return backgrounds_[static_cast<size_t>(currentBGId_)]; }
  Background* GetBackground(BackgroundIDs id) const { return backgrounds_[static_cast<size_t>(id)]; }

  // Nothing removes the current one and stops; a name puts up the tintable one
  // (the name selects nothing, the caller tints it).
  void SetAbilityBackground(std::optional<std::string_view> name);
  engine::GameObject* GetCurrentAbilityBackground() const;

  void ToggleSideBars(bool enabled);
  // Not built yet: the particle effect pfxGameFinished; nothing plays.
  void TriggerGameFinishedPFX() {}

 private:
  Background* MakeBackground(BackgroundIDs id);

  bool initialized_ = false;
  BackgroundIDs currentBGId_ = BackgroundIDs::None;
  std::array<Background*, BACKGROUND_COUNT> backgrounds_{};
  engine::ObjectHandle abilityBg_;
};

}  // namespace popfall
