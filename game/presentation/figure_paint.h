// Outlined, shaded vector shapes painted into a figure part's pixels, or measured for its bounds.
#pragma once

#include <initializer_list>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/res/image.h"

namespace popfall {

// Shapes are given in figure units (a figure stands in a box of FIGURE_WIDTH ×
// FIGURE_HEIGHT, y down, feet on the bottom edge). A painter first measures a
// part (every shape grows its bounds, nothing is drawn), then paints it into an
// image that covers exactly those bounds: each shape costs only its own area,
// so a whole figure is made in a few milliseconds.
class FigurePainter {
 public:
  // Measuring: Bounds() gives the part's rect once every shape was added.
  FigurePainter() = default;
  // Painting into `area` (figure units) at `pixelsPerUnit`.
  FigurePainter(engine::Rect area, float pixelsPerUnit);

  // The ink rim every shape gets, in figure units; 0 paints the fill alone.
  float outline = 1.1f;
  engine::Color ink = engine::Color::Rgb(0x2a2540);

  void Ellipse(engine::Vec2 centre, engine::Vec2 radius, engine::Color color);
  // A round-ended stroke from a to b.
  void Capsule(engine::Vec2 a, engine::Vec2 b, float radius, engine::Color color);
  void Polygon(std::initializer_list<engine::Vec2> points, engine::Color color);
  void RoundRect(engine::Rect rect, float corner, engine::Color color);

  bool measuring() const { return !image_; }
  // The measured rect, grown by one unit for the soft edge; empty when nothing was added.
  std::optional<engine::Rect> Bounds() const;
  engine::Image Take();

 private:
  struct Span {
    float x0, y0, x1, y1;
  };
  // Signed distance in figure units (negative inside) of the shape at a point.
  template <class Distance>
  void Fill(Span span, engine::Color color, const Distance& distance);

  engine::Rect area_{};
  float pixelsPerUnit_ = 1;
  std::optional<engine::Image> image_;
  std::optional<Span> bounds_;
};

}  // namespace popfall
