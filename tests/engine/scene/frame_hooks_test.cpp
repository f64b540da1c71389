// Engine frame hooks stay safe when a hook adds more hooks while they run.
#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"

namespace engine {
namespace {

// A module made on first use that hooks itself into the late frame, as the
// animator system and the end-of-frame queue do.
struct LateModule {
  explicit LateModule(Engine& engine) {
    engine.OnLateFrame([this](Engine&) { ++runs; });
  }
  int runs = 0;
};

TEST(EngineHooks, AHookMayCreateAModuleThatAddsItsOwnHook) {
  Engine e;
  auto calls = std::make_shared<int>(0);
  // The first use of the module comes from inside a late-frame hook, so the
  // hook list grows while it is being run.
  e.OnLateFrame([calls](Engine& engine) {
    for (int i = 0; i < 4; ++i) engine.OnLateFrame([](Engine&) {});
    engine.Service<LateModule>();
    ++*calls;  // reads this hook's own capture after the list grew
  });
  e.Tick(0.0f);
  e.Tick(0.0f);
  EXPECT_EQ(*calls, 2);
  EXPECT_EQ(e.Service<LateModule>().runs, 2) << "a hook added during the pass runs in that same pass";
}

}  // namespace
}  // namespace engine
