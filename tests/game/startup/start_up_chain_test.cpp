// A plain launch's way to the game scene on the real scenes: logos, the
// agreement on a first launch (and never once accepted), the interlude, and
// how long each takes untouched and tapped through.
#include <gtest/gtest.h>

#include <memory>

#include "game/services/agreement_state.h"
#include "engine/input/input.h"
#include "engine/store/memory_store.h"
#include "game/core/game_boot.h"
#include "game/core/scene_loaders.h"
#include "game/services/save_keys.h"
#include "game/shooting/autoplay.h"
#include "game/startup/qelvo_popup.h"
#include "game/startup/start_up_scenes.h"
#include "tests/game/core/game_scene_fixture.h"

namespace popfall::testing {
namespace {

namespace Keys = StaticStrings::SaveKeys;

class StartUpChain : public GameSceneTest {
 protected:
  // Scenes in the order they were built, and the frame each one started on.
  struct Path {
    std::vector<std::string> scenes;
    std::vector<std::uint64_t> frames;
  };

  void Launch(StartUpOptions startUp = {}) {
    GameOptions options;
    options.store = store;
    options.skipTutorial = true;
    options.startUp = startUp;
    BuildGame(*engine_, options);
  }

  // Runs until the game scene is built or `maxFrames` pass; `tapEvery` taps the screen's centre.
  Path RunToGame(int maxFrames, int tapEvery = 0) {
    for (int frame = 0; frame < maxFrames && !Reached(GAME_SCENE); ++frame) {
      if (tapEvery > 0 && frame % tapEvery == 0) {
        engine::Input& input = engine::Input::Of(*engine_);
        input.Feed(engine::InputEvent::Down({540, 960}));
        input.Feed(engine::InputEvent::Up({540, 960}));
      }
      Frames(1);
    }
    return Scenes();
  }
  bool Reached(const char* scene) const {
    for (const auto& e : events_)
      if (e["ev"] == "scene" && e["name"] == scene) return true;
    return false;
  }
  Path Scenes() const {
    Path path;
    for (const auto& e : events_)
      if (e["ev"] == "scene") {
        path.scenes.push_back(e["name"]);
        path.frames.push_back(e.value("frame", std::uint64_t{0}));
      }
    return path;
  }
  std::vector<std::string> LegalActions() const {
    std::vector<std::string> actions;
    for (const auto& e : events_)
      if (e["ev"] == "legal") actions.push_back(e["action"]);
    return actions;
  }

  std::shared_ptr<engine::MemoryStore> store = std::make_shared<engine::MemoryStore>();
};

TEST_F(StartUpChain, FirstLaunchWaitsOnTheAgreementAndTheBotAcceptsOnlyInATestDirectory) {
  engine_->Service<AutoplaySettings>().enabled = true;
  StartUpOptions options;
  options.autoplay = true;
  Launch(options);
  Path path = RunToGame(600);
  EXPECT_EQ(path.scenes, (std::vector<std::string>{START_UP_SCENE, AGREEMENT_SCENE})) << "no --data-dir: no accept";
  EXPECT_FALSE(AgreementAccepted());
  EXPECT_EQ(LegalActions(), (std::vector<std::string>{"fallback", "prompt"}));
}

TEST_F(StartUpChain, TheBotAcceptsInATestDirectoryAndTheNextLaunchSkipsTheAgreement) {
  engine_->Service<AutoplaySettings>().enabled = true;
  StartUpOptions options;
  options.autoplay = true;
  options.autoplayAcceptIn = "/tmp/test-data";
  Launch(options);
  Path path = RunToGame(600);
  EXPECT_EQ(path.scenes,
            (std::vector<std::string>{START_UP_SCENE, AGREEMENT_SCENE, INTERLUDE_SCENE, GAME_SCENE}));
  EXPECT_EQ(store->GetInt(std::string(Keys::AgreementAccepted), 0), 1);
  EXPECT_EQ(LegalActions(), (std::vector<std::string>{"fallback", "prompt", "accepted"}));
}

TEST_F(StartUpChain, AnAcceptedAgreementGoesStraightOnWithinItsTime) {
  store->SetInt(std::string(Keys::AgreementAccepted), 1);
  Launch();
  const Path untouched = RunToGame(600);
  ASSERT_EQ(untouched.scenes, (std::vector<std::string>{START_UP_SCENE, INTERLUDE_SCENE, GAME_SCENE}));
  // The logos and the interlude take at most 2.5 s untouched, leaving loading and the splash the rest of 4 s.
  EXPECT_LE(untouched.frames.back(), 150u);
  EXPECT_GE(untouched.frames.back(), 90u) << "the logos were not shown";
}

TEST_F(StartUpChain, TappingThroughTakesUnderHalfASecond) {
  store->SetInt(std::string(Keys::AgreementAccepted), 1);
  Launch();
  const Path tapped = RunToGame(600, 4);
  ASSERT_EQ(tapped.scenes.back(), GAME_SCENE);
  EXPECT_LE(tapped.frames.back(), 30u);
}

TEST_F(StartUpChain, SkipIntroSkipsTheLogosButNeverTheAgreement) {
  StartUpOptions options;
  options.skipIntro = true;
  Launch(options);
  const Path path = RunToGame(120);
  EXPECT_EQ(path.scenes, (std::vector<std::string>{START_UP_SCENE, AGREEMENT_SCENE}));
  EXPECT_LE(path.frames.back(), 3u);
}

}  // namespace
}  // namespace popfall::testing
