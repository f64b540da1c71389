// Drawing the target rings.
#include "game/shooting/target_highlights.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/res/resources.h"
#include "game/presentation/art_paths.h"

namespace popfall {

void TargetHighlights::Show(std::vector<int> cells, std::vector<engine::Vec2> positions) {
  cells_ = std::move(cells);
  positions_ = std::move(positions);
}

void TargetHighlights::Update() { pulse_ += time().unscaledDeltaTime; }

// A bright ring that tightens and loosens on each target, in step, so the set
// reads as one shape; white on every colour, so it never rests on colour alone.
void TargetHighlights::Submit(engine::DrawList& list) {
  if (positions_.empty()) return;
  engine::SpriteDraw ring;
  ring.texture = engine().Service<engine::Resources>().GetSprite(art_paths::RING);
  const float size = 0.7f + 0.06f * std::sin(pulse_ * 7.0f);
  ring.size = {size, size};
  ring.tint = engine::Color::White().WithAlpha(0.9f);
  for (engine::Vec2 at : positions_) {
    ring.center = at;
    list.AddSprite(Order(), ring);
  }
}

}  // namespace popfall
