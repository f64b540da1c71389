// The main menu: the current character's figure, Play, and swipes that turn
// through the unlocked characters.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace popfall {

struct BuiltPanel;

class UIMainMenu : public engine::Component {
 public:
  // A swipe: at least this far sideways, and no further than this up or down (canvas px).
  static constexpr float SWIPE_MIN = 100;
  static constexpr float SWIPE_MAX_VERTICAL = 100;

  engine::GameObject* characterContainer = nullptr;
  engine::GameObject* playButton = nullptr;
  engine::GameObject* characterButton = nullptr;  // the character list

  void Bind(const BuiltPanel& built);
  void OnEnable() override;
  // The character screens opened from the menu close with it.
  void OnDisable() override;
  void Update() override;

  // The character speaks its Equip line and the endless round starts by its rules.
  void PlayPresed();
  void NextCharPressed() { ChangeCharacter(+1); }
  void PrevCharPressed() { ChangeCharacter(-1); }

 private:
  void ChangeCharacter(int step);

  bool tracking_ = false;
  engine::Vec2 swipeStart_{};
};

}  // namespace popfall
