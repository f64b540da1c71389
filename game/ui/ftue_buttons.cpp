// Mapping the tutorial's focus controls.
#include "game/ui/ftue_buttons.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/gfx/graphics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/core/master_manager.h"
#include "game/playfield/square.h"
#include "game/shooting/aim_manager.h"
#include "game/shooting/mainscript.h"
#include "game/shooting/shooter_layout.h"
#include "game/ui/ftue_manager.h"
#include "game/ui/panel.h"

namespace popfall {

namespace {

// How far above the launcher a wall's ring and arrow sit: low in the aim area,
// under the card that a round's screens put across the middle of the field.
constexpr float WALL_POINT_ABOVE_LAUNCHER = 1.1f;

// A null handle, or one whose object is gone, falls back to the button's own object. An object
// without a rect gives an empty rectangle.
engine::Rect RectOf(const engine::World& world, engine::ObjectHandle handle, const engine::GameObject& fallback) {
  const engine::GameObject* object = handle.IsNull() ? nullptr : world.Get(handle);
  if (!object) object = &fallback;
  const auto* rect = object->GetComponent<engine::RectTransform>();
  return rect ? rect->CanvasRect() : engine::Rect{};
}

}  // namespace

std::optional<engine::Vec2> WorldAnchorPosition(FTUEWorldAnchor anchor) {
  AimManager* aim = MasterManager::AimManager();
  Mainscript* shooter = MasterManager::MainScript();
  // Without an aim manager or shooter the fixed layout values stand in, so the anchors handled
  // here still give a point.
  const engine::Vec2 launcher = aim ? aim->LauncherPos() : shooter_layout::LAUNCHER_POS;
  switch (anchor) {
    case FTUEWorldAnchor::Launcher: return launcher;
    case FTUEWorldAnchor::NextBox:
      // The waiting bubble's real position is preferred, so the highlight follows it while it
      // moves; the fixed slot serves when there is none.
      if (shooter && shooter->boxSecond) return shooter->boxSecond->transform().Position();
      return shooter_layout::NEXT_BOX_POS;
    case FTUEWorldAnchor::LeftWall:
      return engine::Vec2{shooter ? shooter->leftBorder : shooter_layout::LEFT_BORDER,
                          launcher.y + WALL_POINT_ABOVE_LAUNCHER};
    case FTUEWorldAnchor::RightWall:
      return engine::Vec2{shooter ? shooter->rightBorder : shooter_layout::RIGHT_BORDER,
                          launcher.y + WALL_POINT_ABOVE_LAUNCHER};
  }
  // Reached only for a value that has no case above.
  return std::nullopt;
}

void UI_FTUEButton::Awake() {
  // A press of the mapped control completes a screen that waits for it.
  if (auto* button = gameObject().GetComponent<engine::Button>())
    button->AddOnClick([this] {
      // The tutorial is looked up at the press, not at Awake, so a press while there is none does
      // nothing.
      if (FTUEManager* tutorial = MasterManager::FTUEManager()) tutorial->Notify(FTUEAction::Press, buttonToMap);
    });
  Follow();
}

// Late in the frame, so the locator takes up where the launcher, bubble or wall stands after this
// frame's updates.
void UI_FTUEButton::LateUpdate() { Follow(); }

void UI_FTUEButton::Follow() {
  // A mapped widget has no world anchor and stays where its layout put it; only locators are
  // moved.
  if (!worldAnchor) return;
  auto* rect = gameObject().GetComponent<engine::RectTransform>();
  const std::optional<engine::Vec2> point = WorldAnchorPosition(*worldAnchor);
  if (!rect || !point) return;
  // The offset is added after the conversion, so it is in canvas units, not world units.
  const engine::Vec2 canvas = engine::Graphics::Of(engine()).WorldToCanvas(*point) + worldOffset;
  rect->SetFixed({0, 0}, canvas, worldSize);
}

engine::Rect UI_FTUEButton::HighlightRect() const {
  if (worldAnchor) {
    // Following moves the RectTransform but none of this object's own fields, hence the cast in a
    // const method. It brings the locator up to date for a caller that asks before LateUpdate has
    // run.
    const_cast<UI_FTUEButton*>(this)->Follow();
    const std::optional<engine::Vec2> point = WorldAnchorPosition(*worldAnchor);
    if (point) {
      const engine::Vec2 c = engine::Graphics::Of(engine()).WorldToCanvas(*point) + worldOffset;
      // The point is the centre of the cut-out: a centre at (500, 300) with a size of 240 by 240
      // gives a rectangle starting at (380, 180).
      return {c.x - worldSize.x / 2, c.y - worldSize.y / 2, worldSize.x, worldSize.y};
    }
  }
  return RectOf(world(), highlightLocator, gameObject());
}

engine::Rect UI_FTUEButton::ArrowRect() const {
  // A playfield point has a single rectangle for both uses, and a control without an arrow locator
  // has its arrow anchored on its highlight.
  if (worldAnchor || arrowLocator.IsNull()) return HighlightRect();
  return RectOf(world(), arrowLocator, gameObject());
}

bool UI_FTUEButton::Usable() const {
  // A playfield point has nothing to press or grey out, so it counts as usable whatever the state
  // of its object.
  if (worldAnchor) return true;
  if (!gameObject().activeInHierarchy()) return false;
  const auto* button = gameObject().GetComponent<engine::Button>();
  // A widget that has no Button is usable as soon as it is shown.
  return !button || button->IsInteractable();
}

UI_FTUEButton* MakeFTUEButton(engine::World& world, const FTUEButtonSpec& entry, engine::GameObject* locatorParent) {
  engine::GameObject* target = nullptr;
  if (entry.world) {
    target = world.CreateObject("FTUE_" + ToString(entry.button), locatorParent);
    // Created without a position; Follow places it from the anchor.
    target->AddComponent<engine::RectTransform>()->SetFixed({0, 0}, {}, entry.size);
  } else {
    // The loop runs through all the panels found, so if two had the same id, the last one visited
    // would decide.
    for (Panel* panel : world.FindComponents<Panel>(true))
      if (panel->id == entry.panel) target = panel->gameObject().FindChild(entry.widget);
    if (!target) {
      engine::Log::Error("Tutorial: panel " + ToString(entry.panel) + " has no widget '" + entry.widget + "' for " +
                         ToString(entry.button) + "; screens pointing at it show without a highlight");
      return nullptr;
    }
  }
  auto* button = target->AddComponent<UI_FTUEButton>();
  button->buttonToMap = entry.button;
  // Empty for a mapped widget, which is how the component's methods tell the two kinds apart.
  button->worldAnchor = entry.world;
  button->worldSize = entry.size;
  button->worldOffset = entry.offset;
  return button;
}

}  // namespace popfall
