// The right-to-left pass over built widgets.
#include "game/ui/ui_widget_info.h"

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/presentation/ui_art.h"
#include "game/services/loc_languages.h"
#include "game/services/loc_manager.h"
#include "game/ui/ui_bar.h"
#include "game/ui/ui_stack.h"

namespace popfall {

namespace {

// Turns a widget tree left to right by recursion, each widget passing its own decision down to its
// children. Anchors, pivot and position turn only on widgets that carry a UIWidgetInfo; rows, art
// and text alignment turn without one. Every step is its own inverse, so FollowReadingDirection
// runs the pass only when the direction changes.
void Mirror(engine::GameObject& o, bool parentMirrors) {
  auto* info = o.GetComponent<UIWidgetInfo>();
  const bool mirrors = info ? info->mirror && parentMirrors : parentMirrors;
  // A widget kept as laid out keeps its whole subtree so (a number, the field).
  if (mirrors && info) {
    if (auto* rect = o.GetComponent<engine::RectTransform>()) {
      // Both anchors are read before either is written, since each new value comes from the other:
      // 0 to 0.3 becomes 0.7 to 1.
      const float minX = rect->anchorMin.x, maxX = rect->anchorMax.x;
      rect->anchorMin.x = 1 - maxX;
      rect->anchorMax.x = 1 - minX;
      rect->pivot.x = 1 - rect->pivot.x;
      rect->anchoredPosition.x = -rect->anchoredPosition.x;
    }
  }
  if (mirrors)
    if (auto* stack = o.GetComponent<UIStack>(); stack && !stack->vertical) stack->rightToLeft = !stack->rightToLeft;
  // Art that points one way turns round with the layout (and back again).
  if (mirrors)
    if (auto* image = o.GetComponent<engine::UIImage>())
      if (std::optional<std::string> turned = MirroredArt(image->sprite())) image->SetSprite(*turned);
  if (mirrors)
    if (auto* text = o.GetComponent<engine::UIText>()) {
      if (text->align == engine::TextAlign::Left) text->align = engine::TextAlign::Right;
      else if (text->align == engine::TextAlign::Right) text->align = engine::TextAlign::Left;
    }
  for (engine::GameObject* child : o.transform().Children()) Mirror(*child, mirrors);
}

}  // namespace

// The root is treated as having a mirroring parent, so its own info alone can stop the pass.
void MirrorWidgets(engine::GameObject& root) { Mirror(root, true); }

void FollowReadingDirection(engine::GameObject& root, bool& rightToLeft) {
  LocManager* loc = LocManager::Instance();
  const bool rtl = loc && IsRightToLeft(loc->currentLanguage());
  // A second pass in the same direction would turn the layout back.
  if (rtl == rightToLeft) return;
  rightToLeft = rtl;
  for (engine::GameObject* child : root.transform().Children()) {
    if (child->destroyRequested()) continue;
    MirrorWidgets(*child);
    std::vector<UIBar*> bars;
    child->GetComponentsInChildren(bars);
    // Bars are set to the direction, not flipped, and this reaches even bars inside widgets that
    // do not mirror.
    for (UIBar* bar : bars) bar->rightToLeft = rtl;
  }
}

}  // namespace popfall
