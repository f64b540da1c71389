// Bubble and ball enumerations: colours, states, cell kinds, palette indices, sounds.
#pragma once

#include "game/core/enum_names.h"

namespace popfall {

// Red..Pink (1-6) are playable; Random asks the loader to pick one of them;
// Null..Glitch are the special bubbles; NUM_COLORS is a count, never a colour.
#define POPFALL_BALL_COLORS_(X)                                                            \
  X(NONE, 0) X(Red, 1) X(Yellow, 2) X(Green, 3) X(Blue, 4) X(Purple, 5) X(Pink, 6)         \
  X(Random, 7) X(Null, 8) X(Infected, 9) X(WhiteHole, 10) X(Glitch, 11) X(NUM_COLORS, 12)
POPFALL_ENUM(BallColors, "BallColors", POPFALL_BALL_COLORS_)
#undef POPFALL_BALL_COLORS_

#define POPFALL_BALL_STATES_(X) \
  X(Idle, 0) X(Falling, 1) X(Destroying, 2) X(FallAtEndOfFrame, 3) X(DestroyAtEndOfFrame, 4)
POPFALL_ENUM(BallStates, "BallStates", POPFALL_BALL_STATES_)
#undef POPFALL_BALL_STATES_

#define POPFALL_BUBBLE_TYPE_(X) \
  X(Simple, 0) X(Rotation, 1) X(NOT_USED, 2) X(Extra, 3) X(Breakable, 4)
POPFALL_ENUM(BubbleType, "BubbleType", POPFALL_BUBBLE_TYPE_)
#undef POPFALL_BUBBLE_TYPE_

// A 0-based palette index for tinting interface art, not a bubble colour.
#define POPFALL_BUBBLE_COLOR_TYPES_(X) \
  X(Red, 0) X(Yellow, 1) X(Green, 2) X(Blue, 3) X(Purple, 4) X(Pink, 5) X(Grey, 6) X(Dull, 7)
POPFALL_ENUM(BubbleColorTypes, "BubbleColorTypes", POPFALL_BUBBLE_COLOR_TYPES_)
#undef POPFALL_BUBBLE_COLOR_TYPES_

// Square.SquareType; the Square class aliases it.
#define POPFALL_SQUARE_TYPE_(X) X(Catapult, 0) X(First, 1) X(Second, 2) X(Mesh, 3)
POPFALL_ENUM(SquareType, "Square+SquareType", POPFALL_SQUARE_TYPE_)
#undef POPFALL_SQUARE_TYPE_

// MeshManager.States; the grid manager aliases it as States.
#define POPFALL_MESH_MANAGER_STATES_(X) X(AnimatingIn, 0) X(Gameplay, 1)
POPFALL_ENUM(MeshManagerStates, "MeshManager+States", POPFALL_MESH_MANAGER_STATES_)
#undef POPFALL_MESH_MANAGER_STATES_

#define POPFALL_BALL_SOUNDS_(X)                                                    \
  X(Activate, 0) X(Idle, 1) X(Grab, 2) X(Hold, 3) X(Fling, 4) X(Impact, 5) X(Unlock, 6) \
  X(AbilityPFX, 7)
POPFALL_ENUM(BallSounds, "BallSounds", POPFALL_BALL_SOUNDS_)
#undef POPFALL_BALL_SOUNDS_

}  // namespace popfall
