// Swiping between the strip's screens.
#include "game/ui/strip_swipe.h"

#include <cmath>

#include "engine/scene/world.h"
#include "game/ui/screen_scroller.h"

namespace popfall {

void StripSwipe::OnEndDrag(const engine::PointerEvent& e) {
  const engine::Vec2 moved = e.position - e.pressPosition;
  if (std::fabs(moved.x) < SWIPE_MIN || std::fabs(moved.x) < 2 * std::fabs(moved.y)) return;
  // The finger pulls the neighbour in: a drag to the left brings the one on the right.
  if (auto* strip = world().FindComponent<ScreenScroller>()) strip->Step(moved.x < 0 ? strip->RightStep() : -strip->RightStep());
}

}  // namespace popfall
