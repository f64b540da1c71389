// The target highlights while aiming a power: a ring on every bubble the power
// will hit where its ghost lands, worked out by the landing's own rule.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/gfx/renderer.h"

namespace popfall {

class TargetHighlights : public engine::Renderer {
 public:
  // The cells lit this frame, and where they are drawn; empty hides them all.
  void Show(std::vector<int> cells, std::vector<engine::Vec2> positions);
  void Hide() { Show({}, {}); }
  const std::vector<int>& Cells() const { return cells_; }

  void Update() override;
  void Submit(engine::DrawList& list) override;

 private:
  std::vector<int> cells_;
  std::vector<engine::Vec2> positions_;
  float pulse_ = 0;
};

}  // namespace popfall
