// A tutorial highlight on every bubble of one kind on screen (the first
// meeting of a white hole, say): each gets its own cut-out in the screen's
// dark field, following its bubble, for as long as this object is enabled.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "game/core/ball_types.h"

namespace popfall {

class HighlightBubblesOfType : public engine::Component {
 public:
  BallColors targetBubbles = BallColors::NONE;
  // Kept in step: a bubble, and the node its cut-out follows ("targetBall" + its place from the end).
  std::vector<engine::ObjectHandle> balls;
  std::vector<engine::ObjectHandle> cutouts;

  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;

  // A node's side for a bubble of this canvas diameter: the bubble and a rim of field around it.
  static engine::Vec2 CutoutSize(float bubbleDiameter);

 private:
  void Collect();
  void Clear();
  std::vector<engine::ObjectHandle> highlights_;  // the cut-out made on each node, in step
};

}  // namespace popfall
