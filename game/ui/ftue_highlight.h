// What a tutorial screen draws on the one thing to do: a darkened field with
// a cut-out around it (taps outside the cut-out stopped where the look asks),
// a pulsing ring, and an arrow bobbing towards it.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/ui_graphic.h"
#include "game/ui/ftue_types.h"

namespace engine {
class GameObject;
}

namespace popfall {

class UI_FTUEButton;

// The look of each highlight type: shade or not, input stopped outside or not, round or square cut-out.
struct HighlightLook {
  bool shade = true;
  bool blockers = false;
  bool round = true;
};
HighlightLook HighlightLookFor(FTUEHighlightType type);

// Keeps an object's canvas rectangle on another's, plus an offset.
class StickToOtherTransformsPosition : public engine::Component {
 public:
  engine::ObjectHandle transformToFollow;
  engine::Vec2 offset{};
  void LateUpdate() override;
};

// The dark field with its hole (a rounded rectangle or an ellipse), and the ring around the hole.
class FTUEShade : public engine::UIGraphic {
 public:
  engine::Rect hole{};
  bool round = true;
  bool shade = true;
  float darkness = 0.55f;
  void Draw(engine::UIDrawContext& ctx) override;
};

class UI_FTUEHighlight : public engine::Component {
 public:
  // The control it sits on; its rectangle is followed every frame.
  UI_FTUEButton* followScript = nullptr;
  FTUEShade* shade = nullptr;
  HighlightLook look;

  void Awake() override;
  void LateUpdate() override;
  // The cut-out, in canvas px.
  engine::Rect Hole() const { return hole_; }

 private:
  void PlaceBlockers();
  engine::Rect hole_{};
  engine::GameObject* blockers_[4] = {};
};

// An arrow that points in its direction and bobs towards its target.
class FTUEArrow : public engine::UIGraphic {
 public:
  FTUEArrowTypes direction = FTUEArrowTypes::Downward;
  void Draw(engine::UIDrawContext& ctx) override;
};

// Makes the highlight for a control under `parent` (a screen), or for a rectangle when `button` is null.
engine::GameObject* SpawnHighlight(engine::GameObject& parent, UI_FTUEButton* button, FTUEHighlightType type);
// Makes the arrow of type `type` beside the control, `distance` px from it; null for None.
engine::GameObject* SpawnArrow(engine::GameObject& parent, UI_FTUEButton& button, FTUEArrowTypes type, float distance);

}  // namespace popfall
