// What the tutorial still has to show, which decides whether unforced saves go through.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/world.h"
#include "game/services/save_handler.h"
#include "game/services/save_keys.h"
#include "game/ui/ftue_manager.h"

namespace popfall {
namespace {

TEST(FTUEScreensLeft, OnlyScreensNotYetShownHoldTheTutorialOpen) {
  struct Case {
    const char* name;
    std::vector<std::string> screens;
    std::vector<std::pair<std::string, int>> saved;  // "FTUE_Finished_" + key = value
    bool left;
  };
  const Case cases[] = {
      {"no tutorial screens at all", {}, {}, false},
      {"one screen never shown", {"TouchAimOne", "SwapBall"}, {{"TouchAimOne", 1}}, true},
      {"one screen marked not shown", {"TouchAimOne"}, {{"TouchAimOne", 0}}, true},
      {"every screen shown", {"TouchAimOne", "SwapBall"}, {{"SwapBall", 1}, {"TouchAimOne", 1}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveHandler::ResetForTests();
    engine::Engine e;
    auto* tutorial = e.world().CreateObject("FTUEManager")->AddComponent<FTUEManager>();
    tutorial->screenKeys = c.screens;
    for (const auto& [key, value] : c.saved) SaveHandler::SetInt(SaveKeyNames::FTUEFinished(key), value);
    EXPECT_EQ(tutorial->HasScreensLeftToShow(), c.left);
  }
  SaveHandler::ResetForTests();
}

}  // namespace
}  // namespace popfall
