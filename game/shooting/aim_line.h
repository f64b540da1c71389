// One predicted path: its casts, target cell and colour, and its dotted drawing with impact markers.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/gfx/renderer.h"
#include "game/core/ball_types.h"
#include "game/shooting/aim_path.h"

namespace popfall {

class AimManager;
struct FlightGrid;

// The dotted line drawn along a path: a dot every DOT_SPACING, pinched at the
// ends, and a marker at each impact shown.
struct AimLineArt {
  std::vector<engine::Vec2> points;   // the drawn polyline
  std::vector<engine::Vec2> impacts;  // the markers shown
  bool drawnWhole = false;            // the segment after the bounce was drawn in full
};

// Shapes the drawn line from a path (UpdateAimerArt). After a bounce the last
// segment is only a stub of bounceDistance unless it is shorter than that or
// the line is extended.
AimLineArt ShapeAimLine(const AimPath& path, bool extended, float bounceDistance, float edgePinch,
                        float endPinch);

class AimLine : public engine::Renderer {
 public:
  static constexpr int maxAimIters = 2;
  static constexpr int layerBall = 9;
  static constexpr int layerSideBorder = 20;
  static constexpr float DOT_SPACING = 0.32f;

  float bounceDistance = 1.6f;
  float aimerEdgePinch = 0.12f;
  float aimerEndPinch = 0.02f;
  int maxImpacts = 10;
  bool lineExtended = false;
  int aimerId = 0;
  engine::Vec2 rootPos;
  engine::Vec2 targetDirection;
  engine::Vec2 targetPosition;
  BallColors targetColor = BallColors::NONE;
  int targetCell = -1;  // the predicted landing cell (targetSquare), -1 when the path finds none
  engine::Color color = engine::Color::White();
  // False below the firing pull: the line is drawn dimmed, without markers,
  // with fireCue marking where the pull starts to fire.
  bool armed = true;
  std::optional<engine::Vec2> fireCue;
  AimPath path;
  AimLineArt art;

  void Init(AimManager* manager, int id, engine::Vec2 root);
  void Toggle(bool on);
  bool Shown() const;
  // Casts the path from `start` (where the bubble will leave from) in the
  // scene's physics world, finds the target on `grid`, shapes the art.
  void SetAimData(engine::Vec2 start, engine::Vec2 direction, bool extended, const FlightGrid& grid);
  engine::Vec2 GetTargetPos() const { return targetPosition; }
  BallColors GetTargetColor() const { return targetColor; }
  int GetTargetCell() const { return targetCell; }
  // The path ended on a grid bubble.
  bool Complete() const { return path.endsOnBubble; }

  void Submit(engine::DrawList& list) override;

 private:
  void FindTarget(const FlightGrid& grid);

  AimManager* manager_ = nullptr;
};

}  // namespace popfall
