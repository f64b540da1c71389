// The app's entry into the game: options land in the save that is played on.
#include <gtest/gtest.h>

#include <memory>

#include "engine/store/memory_store.h"
#include "game/core/game_boot.h"
#include "game/services/save_keys.h"
#include "tests/game/core/game_scene_fixture.h"

namespace popfall::testing {
namespace {

using GameBoot = GameSceneTest;

TEST_F(GameBoot, SkipTutorialMarksTheSaveThatIsPlayedOnSoFlushesGoThrough) {
  auto store = std::make_shared<engine::MemoryStore>();
  GameOptions options;
  options.store = store;
  options.skipTutorial = true;
  BuildGame(*engine_, options);
  EXPECT_EQ(store->GetInt(StaticStrings::SaveKeys::FTUEFinishedAll, 0), 1);
  SaveHandler::SetInt("ProbeKey", 5);
  EXPECT_TRUE(SaveHandler::Flush(false));
  EXPECT_EQ(store->GetInt("ProbeKey", 0), 5);
}

}  // namespace
}  // namespace popfall::testing
