// Aiming: reading the pointer (or the arrow keys), the shot directions, the predicted paths, the landing ghost and the release.
#pragma once

#include <array>
#include <optional>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/core/ball_types.h"
#include "game/core/round_types.h"
#include "game/playfield/ball_flight.h"
#include "game/shooting/landing_ghost.h"

namespace popfall {

class AimLine;
class TargetHighlights;
class Ball;
class Square;

class AimManager : public engine::Component {
 public:
  static constexpr float maxBallDisplacement = 0.75f;
  static constexpr int maxAimers = 3;
  // Arrow keys turn the aim by this many degrees a second; the pull they stand for is this long.
  static constexpr float KEY_TURN_SPEED = 70.0f;
  static constexpr float KEY_PULL_LENGTH = 2.5f;
  static constexpr float KEY_MIN_ANGLE = 12.0f;

  float normalLineLength = 4;
  bool draw = false;
  float bubbleGrabMinDist = 0.6f;
  float minPullBack = 1.5f;
  float minimumTouchPosY = 0.1f;
  Square* boxCatapult = nullptr;
  bool hasGrabbedBall = false;
  engine::Vec2 rootPos;
  engine::Vec2 currentTouchPos{0, -100};
  engine::Vec2 inverseTouchPos{0, 100};
  bool aimingUp = false;
  bool aimingLocked = false;
  // The aim the arrow keys hold, in degrees from the +x axis; the key mode lasts until the pointer is used.
  float keyAngle = 90;
  bool keyAiming = false;

  // The last direction drawn for any line.
  engine::Vec2 targetDirection{0, 1};

  void Awake() override;
  void Start() override;

  // ---- The frame's two aiming steps (see AimFramePhases in the source).
  // First in the frame: the pointer or keys, the grab, and the release.
  void ReadAimAndRelease();
  // Last before the draw: the bubble's lean, the lines and the ghost.
  void PresentAim();

  // ---- Directions.
  engine::Vec2 LauncherPos() const;
  engine::Vec2 CurrentTouchPos() const;
  engine::Vec2 TargetDirection() const;
  bool AimingForward() const;
  bool CanShoot() const;
  engine::Vec2 GetAimDirection(int index) const;

  // ---- Lines and the ghost.
  AimLine* GetAimLine(int index) const;
  // Line index's target cell by the aim's own rule, -1 before any.
  int PredictedCell(int index) const;
  bool PathComplete(int index) const;
  // Line 0's predicted landing position while it is drawn: the near-miss test's reference.
  std::optional<engine::Vec2> NearMissTarget() const;
  // The real flight run ahead from `position` on the grid as it is now, by the
  // flight rules of the power the shot carries.
  FlightOutcome PreviewLanding(engine::Vec2 position, engine::Vec2 direction, float speed,
                               PowerUpTypes power = PowerUpTypes::NONE) const;
  // The landings of every bubble the launcher's shot sends (by aim line, in
  // line order; cell -1 for a line no bubble flies along), run ahead together.
  std::array<FlightOutcome, maxAimers> PreviewShot(engine::Vec2 position, float speed) const;
  // The cell whose bubble a gatling bullet fired now would pop, the bullets
  // already flying stepped with it as they will fly; -1 when it hits nothing.
  int PreviewGatlingHit() const;
  // One ghost per aim line: a multi-bubble shot shows where each bubble ends.
  const LandingGhost* Ghost(int line = 0) const { return line >= 0 && line < maxAimers ? ghosts_[line] : nullptr; }
  // The ghost of a line the last frame showed (hidden when it showed none).
  GhostView ShownGhost(int line = 0) const;
  // The rings on what the launcher's power will hit where line 0's ghost lands.
  const TargetHighlights* Highlights() const { return highlights_; }
  // Where a shot fired now starts: the launcher's bubble as it leans.
  engine::Vec2 ShotStart() const;

  void LockAim() { aimingLocked = true; }
  void StartAim();
  void ShootBall();
  void DrawRequiredLines();
  void Draw(int aimerId);
  void SetAimerColor();
  void DisplaceBall();

 private:
  Ball* LaunchingBall() const;
  void FindCatapult();
  bool ReadPointer(bool& touching);
  void ReadKeys(bool& touching, bool& released);
  bool AimAllowed() const;
  void AimingStep();
  // The launcher holds the gatling gun's bubble.
  bool GatlingHeld() const;
  // A frame of the burst: the gun turns to the aim and fires when reloaded;
  // once the burst is over the launcher's bubble pops.
  void ShootGatlingBall();
  void ShowGatlingTarget();
  void UpdateGhosts();
  void UpdateHighlights(const Ball& ball, const std::array<FlightOutcome, maxAimers>& outcomes);
  void HideGhosts();
  // The lines the bubbles of the launcher's shot fly along.
  std::array<bool, maxAimers> LinesInUse() const;
  engine::Vec2 FireCue() const;
  FlightGrid Snapshot() const;
  FlightBounds Bounds() const;

  std::array<AimLine*, maxAimers> aimLines_{};
  std::array<LandingGhost*, maxAimers> ghosts_{};
  TargetHighlights* highlights_ = nullptr;
  engine::Color aimColor_ = engine::Color::White();
  bool keyRelease_ = false;
};

}  // namespace popfall
