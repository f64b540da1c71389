// The round-end overlay: "Game Over" in endless rounds, the level's success or
// failure in challenge rounds, shown over the clearing field in place of the HUD.
#pragma once

#include "engine/scene/component.h"
#include "game/core/enum_names.h"

namespace engine {
class GameObject;
}

namespace popfall {

struct BuiltPanel;

#define POPFALL_OVERLAY_TYPES_(X) X(GameOver, 0) X(Success, 1) X(Fail, 2)
POPFALL_ENUM(OverlayTypes, "UIGameOverlay+OverlayTypes", POPFALL_OVERLAY_TYPES_)
#undef POPFALL_OVERLAY_TYPES_

class UIGameOverlay : public engine::Component {
 public:
  using OverlayTypes = popfall::OverlayTypes;

  engine::GameObject* gameOverHierarchy = nullptr;
  engine::GameObject* successHierarchy = nullptr;
  engine::GameObject* failHierarchy = nullptr;

  void Bind(const BuiltPanel& built);
  // Switches from the HUD to the overlay and shows exactly the one part.
  void ShowOverlay(OverlayTypes overlayType);
};

}  // namespace popfall
