// The controls a tutorial screen may point at: a widget of a panel (its
// press reported to the tutorial), or a point of the playfield followed on
// the canvas (the launcher, the next bubble, a wall).
#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "game/ui/ftue_data.h"
#include "game/ui/ftue_types.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace popfall {

class UI_FTUEButton : public engine::Component {
 public:
  FTUEButtons buttonToMap = FTUEButtons::None;
  // The rectangle to highlight and where the arrow is anchored; the button's own when null.
  engine::ObjectHandle highlightLocator;
  engine::ObjectHandle arrowLocator;
  // A point of the playfield instead of a control, with its cut-out.
  std::optional<FTUEWorldAnchor> worldAnchor;
  engine::Vec2 worldSize{240, 240};
  engine::Vec2 worldOffset{};

  void Awake() override;
  void LateUpdate() override;

  // Canvas rectangles, now.
  engine::Rect HighlightRect() const;
  engine::Rect ArrowRect() const;
  // Whether the control can be used now (shown and, for a button, pressable).
  bool Usable() const;

 private:
  void Follow();
};

// The world point of an anchor now, or none when the playfield lacks it.
std::optional<engine::Vec2> WorldAnchorPosition(FTUEWorldAnchor anchor);

// Puts a UI_FTUEButton on the mapped widget, or on a new locator object under
// `locatorParent` for a world point. Null, with an error naming the panel and
// widget, when the widget is not there.
UI_FTUEButton* MakeFTUEButton(engine::World& world, const FTUEButtonSpec& entry, engine::GameObject* locatorParent);

}  // namespace popfall
