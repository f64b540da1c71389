// The current character's earned traits as icons under the HUD's top bar, so
// a player sees in a round what the character brings.
#pragma once

#include <array>
#include <vector>

#include "engine/scene/component.h"
#include "game/core/character_types.h"

namespace engine {
class GameObject;
}

namespace popfall {

struct BuiltPanel;

class UITraitIcons : public engine::Component {
 public:
  static constexpr std::size_t SLOTS = 3;

  void Bind(const BuiltPanel& built);
  void OnEnable() override { Refresh(); }
  void Update() override;
  void Refresh();

 private:
  std::array<engine::GameObject*, SLOTS> icons_{};
  Characters shownCharacter_ = Characters::NONE;
  std::vector<CharacterTraits> shown_;
};

}  // namespace popfall
