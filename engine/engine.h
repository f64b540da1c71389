// The engine context: owns the clock, randomness and the scene, and runs one frame.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "engine/core/services.h"
#include "engine/core/trace.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "engine/time/time.h"

namespace engine {

struct EngineConfig {
  uint64_t seed = 1;
};

// Frame order: begin-frame hooks (input, network deliveries) → fixed steps of
// scaled time (FixedUpdate, then physics) → Update → sequences → LateUpdate →
// animators → draw → deferred destroys and scene loads.
class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  World& world() { return world_; }
  Trace& trace() { return trace_; }
  StateDump& stateDump() { return stateDump_; }
  Services& services() { return services_; }

  // The engine's instance of a module, made on first use from (Engine&) when
  // T has such a constructor, else by default construction.
  template <class T>
  T& Service() {
    if (T* found = services_.Find<T>()) return *found;
    if constexpr (std::is_constructible_v<T, Engine&>)
      return services_.Emplace<T>(*this);
    else
      return services_.Emplace<T>();
  }

  // Runs one whole frame of realDelta seconds.
  void Tick(float realDelta);

  // Extension points for modules that live outside the scene (backends, services).
  using Hook = std::function<void(Engine&)>;
  void OnBeginFrame(Hook hook) { beginFrame_.push_back(std::move(hook)); }
  void OnAfterFixedStep(Hook hook) { afterFixedStep_.push_back(std::move(hook)); }
  void OnLateFrame(Hook hook) { lateFrame_.push_back(std::move(hook)); }
  void OnDraw(Hook hook) { draw_.push_back(std::move(hook)); }
  // Whether this frame's draw hooks run (headless runs draw only frames they save).
  void SetDrawThisFrame(bool draw) { drawThisFrame_ = draw; }

 private:
  // A hook may add hooks (a module made on first use registers its own): a
  // deque keeps the running one in place, and the newcomers run in this pass.
  static void Run(std::deque<Hook>& hooks, Engine& e) {
    for (size_t i = 0; i < hooks.size(); ++i) hooks[i](e);
  }

  Time time_;
  FrameClock clock_;
  Random random_;
  World world_;
  Trace trace_;
  StateDump stateDump_;
  bool drawThisFrame_ = true;
  std::deque<Hook> beginFrame_, afterFixedStep_, lateFrame_, draw_;
  // Last, so modules go before the clock and world they may refer to.
  Services services_;
};

}  // namespace engine
