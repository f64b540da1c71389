// The flight of a shot bubble as one pure step over a snapshot of the grid, shared by Ball and the landing preview.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "game/core/round_types.h"
#include "game/playfield/grid_geometry.h"
#include "game/playfield/grid_snapshot.h"

namespace popfall {

// Physics layers of the shooting code. The aim lines cast against BALL and
// SIDE_BORDER only; the flight itself never asks the physics world.
inline constexpr int LAYER_BALL = 9;          // a bubble at rest in the grid
inline constexpr int LAYER_FALLING_BALL = 13;  // a bubble dropping away
inline constexpr int LAYER_SHOT_BALL = 17;     // the shot while it flies
inline constexpr int LAYER_SIDE_BORDER = 20;   // the two side walls

// The side walls, for shots and falling bubbles alike: a centre that moved
// past a border line while heading out is mirrored back inside and its
// horizontal speed reversed. True when it bounced.
bool ReflectOffWalls(engine::Vec2& position, engine::Vec2& velocity, float leftBorder, float rightBorder);

// How the carried power changes the flight (plain shots use the defaults; FlightRulesFor in
// game/shooting/flight_rules.h gives a power's).
struct FlightRules {
  bool bounceWalls = true;   // false for the gatling gun
  bool cutThrough = false;   // destroys what it touches and flies on
  bool sweepStops = true;    // the anti-tunnelling put-back
  int ricochetLimit = 0;     // > 0: bounces off ceiling and floor, ends after this many bounces
  bool popsWhatItHits = false;  // a gatling bullet: pops the first bubble it touches and itself, never snaps
};

// Everything the walls and lines of the play area say to a flying shot.
struct FlightBounds {
  float leftBorder = -3.25f;   // Mainscript.leftBorder: x of the ball's centre at the left wall
  float rightBorder = 3.25f;
  float radius = grid::BUBBLE_RADIUS;
};

struct FlightState {
  engine::Vec2 position;
  engine::Vec2 velocity;
  engine::Vec2 lastPos;        // position at the previous step
  bool hasLastPos = false;     // false on the first step, before any lastPos
  int wallCollisionsCount = 0;
};

enum class FlightStop : uint8_t {
  None,      // still flying
  Contact,   // within 2r of a grid bubble: snap
  Tunnel,    // the sweep since the last step crossed two bubbles: put back and snap
  Top,       // left the visible band upwards: snap, then pop
  Bottom,    // fell below the bottom limit: pop, no snap
  Ricochet,  // a ricochet shot used up its bounces: snap, then pop
  Hit,       // a gatling bullet touched a bubble: both pop, no snap
  Gone,      // a gatling bullet left the field (top or sides): it pops, no snap
};

struct FlightStepResult {
  FlightState state;          // after the step (the position where it stopped, when it stopped)
  FlightStop stop = FlightStop::None;
  int bounces = 0;            // reversals during this step
  bool nearMiss = false;      // skimmed a bubble it was not aimed at: ask for slow motion
  int contactCell = -1;       // the grid cell it stopped against (Contact), or cut through
  engine::Vec2 contactPoint;  // on the touched bubble's surface, towards the shot
  int snapCell = -1;          // ClosestCell(free) of the stop position when the stop snaps
  // Cut-through shots: the cells cut during this step, in the order they were
  // touched, and the cells the connectivity pass let fall after those cuts.
  std::vector<int> cutCells;
  std::vector<int> droppedCells;

  // Ready for the next step from `state`: everything a step reports is cleared
  // (the lists keep their room). A new field must be cleared here too.
  void Restart() {
    stop = FlightStop::None;
    bounces = 0;
    nearMiss = false;
    contactCell = -1;
    contactPoint = {};
    snapCell = -1;
    cutCells.clear();
    droppedCells.clear();
  }

  bool Stopped() const { return stop != FlightStop::None; }
  bool Snaps() const {
    return stop != FlightStop::None && stop != FlightStop::Bottom && stop != FlightStop::Hit && stop != FlightStop::Gone;
  }
  bool PopsAfterSnap() const { return stop == FlightStop::Top || stop == FlightStop::Ricochet; }
};

// How a shot's flight ends, as the ghost shows it and the trace reports it.
enum class LandingOutcome : uint8_t {
  None,    // still flying, or no landing foreseen
  Snap,    // stays in its cell (matching takes it from there)
  Top,     // reached the top line: snapped into its cell and popped at once
  Popped,  // popped without staying: below the field, no free cell, or a ricochet's end
};
std::string_view ToString(LandingOutcome outcome);
LandingOutcome OutcomeOf(FlightStop stop);

// The launch velocity: the aim direction (not necessarily unit) at the given speed.
engine::Vec2 LaunchVelocity(engine::Vec2 direction, float speed);

// One fixed step of dt. The tests run on the position reached by the previous
// step, then the shot moves by velocity × dt, as a physics body would. A step
// longer than one radius is cut into equal sub-steps, each tested, so nothing
// passes through a bubble at any speed; at play speeds it is one sub-step.
// nearMissTarget: the aim line's predicted landing position, if any; a shot
// 2r..3r from a bubble and farther than 3r from it is a near miss.
FlightStepResult StepFlight(const FlightState& state, const FlightGrid& grid, const FlightBounds& bounds,
                            const FlightRules& rules, float dt,
                            std::optional<engine::Vec2> nearMissTarget = std::nullopt);

// A whole flight run ahead on a fixed grid: what the landing ghost shows. A
// cut-through shot's own cuts (and what falls after them) are taken out of its
// copy of the grid as it goes, as they leave the live grid.
struct FlightOutcome {
  FlightStop stop = FlightStop::None;  // None: still flying after maxSteps
  int cell = -1;                       // the landing cell, -1 when it stays outside the grid
  int hitCell = -1;                    // a gatling bullet: the cell whose bubble it pops, -1 for none
  engine::Vec2 stopPosition;
  int bounces = 0;
  int steps = 0;
};
FlightOutcome SimulateFlight(FlightState state, const FlightGrid& grid, const FlightBounds& bounds,
                             const FlightRules& rules, float dt, int maxSteps = 2000);
// The bubbles of one multi-bubble shot run ahead together on one grid, each
// step in the order given (the order the shooter steps them in), so what one
// cuts is gone for the others as it is in play. A bubble that stops leaves
// the grid as it was: a flying power pops where it ends.
std::vector<FlightOutcome> SimulateFlights(std::vector<FlightState> states, const FlightGrid& grid,
                                           const FlightBounds& bounds, const FlightRules& rules, float dt,
                                           int maxSteps = 2000);

}  // namespace popfall
