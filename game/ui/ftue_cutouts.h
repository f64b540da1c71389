// The shapes the tutorial cuts out of its dark field, and the field itself:
// any number of cut-outs (one control, or every bubble of a kind), overlapping
// or not, each point of the field darkened once and no point of a cut-out at all.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/gfx/draw_types.h"

namespace popfall {

// A cut-out around a target rectangle (canvas px). Round: a capsule whose
// ends are half circles, so a round icon gets a circle and a pill button a
// pill; square: a rectangle with the cards' corner radius, for blocks and cards.
struct Cutout {
  engine::Rect rect{};
  bool round = true;

  // The corner radius of the shape `grow` px outside the target.
  float Radius(float grow) const;
  // The shape `grow` px outside the target holds the point.
  bool Holds(engine::Vec2 p, float grow = 0) const;
};

// The edge `grow` px outside the target, clockwise on the canvas (y down).
std::vector<engine::Vec2> CutoutOutline(const Cutout& cutout, float grow);
// Where the edge crosses the height y: [left, right], none above or below the shape.
std::optional<std::pair<float, float>> CutoutSpan(const Cutout& cutout, float y);

// Triangles darkening `field` everywhere outside the cut-outs. Empty cut-outs
// (no width or height) cut nothing: a screen with nothing to point at is dark all over.
void ShadeMesh(const engine::Rect& field, std::span<const Cutout> cutouts, engine::Color color,
               std::vector<engine::Vertex>& vertices, std::vector<std::uint32_t>& indices);

}  // namespace popfall
