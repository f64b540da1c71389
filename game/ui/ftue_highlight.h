// What a tutorial screen draws on the one thing to do: a darkened field with
// a cut-out around it (taps outside the cut-out stopped where the look asks),
// a pulsing ring, and an arrow bobbing towards it. A screen has one dark field,
// cut by every highlight under it: one control, or every bubble of a kind.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/ui_graphic.h"
#include "game/ui/ftue_cutouts.h"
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

// A screen's dark field, with a cut-out for each shading highlight under the
// screen (gathered every frame). It lightens while the player pulls back, so
// the path and the ghost read clearly, and fades out when nothing shades.
class FTUEShade : public engine::UIGraphic {
 public:
  std::vector<Cutout> cutouts;
  float darkness = 0;
  void LateUpdate() override;
  void Draw(engine::UIDrawContext& ctx) override;

 private:
  // The cut-outs of the shading highlights now; false when none shades.
  bool Gather();
};

// A pulsing ring just outside its highlight's cut-out.
class FTUERing : public engine::UIGraphic {
 public:
  void Draw(engine::UIDrawContext& ctx) override;
};

class UI_FTUEHighlight : public engine::Component {
 public:
  // What it sits on, followed every frame: a mapped control, or else any
  // object with a rectangle (a bubble's node).
  UI_FTUEButton* followScript = nullptr;
  engine::ObjectHandle followRect;
  HighlightLook look;

  void Awake() override;
  void LateUpdate() override;
  // The cut-out around the target, in canvas px; an empty rectangle cuts nothing.
  Cutout Hole() const { return {hole_, look.round}; }

 private:
  void Follow();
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

// The player is pulling back, or a shot of theirs is on its way: the tutorial
// steps back (a lighter field, a faded card) so the path, the ghost and the landing show.
bool PlayerIsShooting();

// Makes the highlight for a control under `parent` (a screen), or one that
// cuts nothing when `button` is null; the screen's dark field comes with the first.
engine::GameObject* SpawnHighlight(engine::GameObject& parent, UI_FTUEButton* button, FTUEHighlightType type);
// The same for any object with a rectangle, followed as it moves.
engine::GameObject* SpawnHighlight(engine::GameObject& parent, engine::GameObject& rectObject, FTUEHighlightType type);
// Makes the arrow of type `type` beside the control, `distance` px from it; null for None.
engine::GameObject* SpawnArrow(engine::GameObject& parent, UI_FTUEButton& button, FTUEArrowTypes type, float distance);

}  // namespace popfall
