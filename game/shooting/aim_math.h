// The aim's direction functions: pull point, reflection through the launcher, short-pull scaling, fan turns and the floor on y.
#pragma once

#include "engine/core/math.h"

namespace popfall::aim {

inline constexpr float SHORT_PULL = 0.75f;      // a pull shorter than this turns the aim less sideways
inline constexpr float FAN_DEGREES = 35.0f;     // lines 1 and 2 of a multi-bubble shot
inline constexpr float MIN_TOUCH_POS_Y = 0.1f;  // AimManager.minimumTouchPosY

// The pull point: whichever of the finger and its reflection through the
// launcher lies below the launcher (AimManager.CurrentTouchPos).
engine::Vec2 PullPoint(engine::Vec2 touch, engine::Vec2 inverseTouch, float launcherY, bool aimingUp);

// A point closer than SHORT_PULL to origin keeps its height and gets its
// sideways offset scaled by distance / SHORT_PULL.
engine::Vec2 ScaleAimAngle(engine::Vec2 target, engine::Vec2 origin);

// Degrees counter-clockwise, with the game's own degree-to-radian factor.
engine::Vec2 RotateVec2(engine::Vec2 v, float degrees);

// Turns d by -35° for line 1 and +35° for line 2; any other line keeps it.
engine::Vec2 GetAimDirection(engine::Vec2 d, int aimerId);
// GetAimDirection, then y lifted to at least minY; not normalised again.
engine::Vec2 GetAimDirectionClamped(engine::Vec2 d, int aimerId, float minY = MIN_TOUCH_POS_Y);

// The shot direction of line aimerId for a pull point: reflect through (0, launcherY),
// scale a short pull, normalise, fan and clamp. A pull point that reflects onto
// the launcher itself has no direction: the answer is straight up.
engine::Vec2 ShotDirection(engine::Vec2 pullPoint, float launcherY, engine::Vec2 rootPos, int aimerId,
                           float minY = MIN_TOUCH_POS_Y);

}  // namespace popfall::aim
