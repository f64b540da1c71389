// How a figure moves: the state machine of its animations and the pose of each part in each state.
#pragma once

#include <memory>
#include <string_view>

#include "engine/anim/animator_controller.h"
#include "engine/core/math.h"
#include "game/presentation/figure_art.h"

namespace popfall {

// The figure's state machine: a trigger per animation ("Idle", "GoodMove",
// "BadMove", "GameOver", "Ability", "Fidget"), each any-state and replayable;
// the bool "Failing" moves Idle to the looping worried "Failing" state and back.
// The one-shot animations return to Idle, except "GameOver", which holds its
// last pose until the next trigger.
std::shared_ptr<const engine::AnimatorController> FigureAnimatorController();

inline constexpr std::string_view FIGURE_FAILING = "Failing";

// One moment of a figure: the whole body's hop and squash about the feet, and
// each part's turn (degrees, clockwise on screen; an arm's is how far it is
// raised outwards, so both arms rise with positive values).
struct FigurePose {
  engine::Vec2 lift{};          // figure units, y down
  engine::Vec2 squash{1, 1};
  float headTilt = 0;
  float armLeft = 0, armRight = 0;
  float backSway = 0;
  FigureFace face = FigureFace::Neutral;
  bool operator==(const FigurePose&) const = default;
};

// The pose at a state's normalised time (looping states take the fraction),
// held in steps of 1/15 s in the loops and 1/30 s in the one-shots; an unknown
// state gives the rest pose.
FigurePose PoseAt(std::string_view state, float normalizedTime);

}  // namespace popfall
