// The fourteen figure designs: palette, joints and the shapes of each part.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "game/core/character_types.h"
#include "game/presentation/figure_art.h"

namespace popfall {

class FigurePainter;

// Where a face sits on the head and how large it is drawn.
struct FaceSpot {
  engine::Vec2 centre{50, 48};
  float scale = 1;
};

struct FigureDesign;
using FigurePaint = void (*)(FigurePainter&, const FigureDesign&);

struct FigureDesign {
  FigureJoints joints;
  engine::Color main, dark, light, skin, accent;
  // Arms hang from the shoulders; a length of 0 means the figure has none.
  float armLength = 22, armRadius = 4;
  engine::Color armColor, handColor;
  float handRadius = 0;  // 0: a little wider than the arm
  std::vector<FaceSpot> faces;
  FigurePaint back = nullptr;  // nothing behind when null
  FigurePaint body = nullptr;
  FigurePaint head = nullptr;
};

// Null for NONE and the markers.
const FigureDesign* FindFigureDesign(Characters character);

}  // namespace popfall
