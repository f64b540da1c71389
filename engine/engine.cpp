// One frame of the engine in the documented order.
#include "engine/engine.h"

namespace engine {

// Builds the engine context and drives one frame: Tick asks the clock how many fixed steps are
// due, then runs hooks and scene phases in a set order.
Engine::Engine(EngineConfig config) : random_(config.seed), world_(*this) {
  trace_.SetFrameSource([this] { return time_.frameCount; });
  stateDump_.Set("frame", [this] { return time_.frameCount; });
  stateDump_.Set("seed", [this] { return random_.seed(); });
}

// Cleared here while services_ still exists; by member order it is destroyed before world_.
Engine::~Engine() { world_.Clear(); }

void Engine::Tick(float realDelta) {
  int steps = clock_.BeginFrame(time_, realDelta);
  world_.sequences().BeginFrame(time_.frameCount);
  Run(beginFrame_, *this);
  for (int i = 0; i < steps; ++i) {
    world_.RunFixedUpdate();
    Run(afterFixedStep_, *this);
    clock_.AfterFixedStep(time_);
  }
  world_.RunUpdate();
  world_.sequences().Step(time_);
  world_.RunLateUpdate();
  Run(lateFrame_, *this);
  if (drawThisFrame_) Run(draw_, *this);
  world_.EndFrame();
}

}  // namespace engine
