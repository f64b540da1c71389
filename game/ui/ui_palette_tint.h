// A widget's accent parts in a colour of the tint palette: its category's
// current colour, or a colour of its own that a screen sets (a card in its
// character's colour, grey while locked).
#pragma once

#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "game/presentation/tint_palette.h"

namespace engine {
class GameObject;
class UIGraphic;
}  // namespace engine

namespace popfall {

class UIPaletteTint : public engine::Component, public TintFollower {
 public:
  // A part in the colour, darkened by a share (a button's lip) or lifted
  // towards white (a glow), at an opacity.
  struct Part {
    engine::UIGraphic* graphic = nullptr;
    float darken = 0;
    float alpha = 1;
    float lift = 0;
  };
  std::vector<Part> parts;

  // Follows the category again when empty.
  void SetOwnIndex(std::optional<int> index);
  std::optional<int> ownIndex() const { return ownIndex_; }
  engine::Color Shown() const;

  void Retint() override;
  void Awake() override;
  void OnEnable() override { Retint(); }
  void OnDestroy() override;

 private:
  std::optional<int> ownIndex_;
};

// A screen's tint targets: every widget at or below `root` tinted by bubble
// colour shows the palette index (a character's colour - 1, or grey); empty:
// their categories again.
void TintTargets(engine::GameObject* root, std::optional<int> index);

}  // namespace popfall
