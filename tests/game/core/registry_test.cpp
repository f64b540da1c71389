// The registry and scene start: bootstrap order, quality settings, single instances, scene reloads.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/platform/application.h"
#include "engine/scene/world.h"
#include "game/core/data_error.h"
#include "game/core/disable_on_low_end_device.h"
#include "game/core/mono_singleton.h"
#include "game/core/scene_loaders.h"
#include "game/playfield/kit_manager.h"
#include "game/progression/character_manager.h"
#include "tests/game/core/game_scene_fixture.h"

namespace popfall::testing {
namespace {

using Registry = GameSceneTest;

TEST_F(Registry, BootstrapRunsTheRegistryFirstAndInitsInOrder) {
  Build();
  // No frame has run yet: these steps are all traced while Build creates the scene.
  EXPECT_EQ(Steps("bootstrap", "step"),
            (std::vector<std::string>{"HandleLowResDevices", "Register", "FTUEManager.Init", "CharacterManager.Init",
                                      "KitManager.Init", "StatsManager.Init"}));
  // The creation steps ran with the accessors wired: the character table is read.
  ASSERT_NE(MasterManager::CharacterManager(), nullptr);
  EXPECT_TRUE(MasterManager::CharacterManager()->IsInitialised());
  EXPECT_EQ(hub().GameStatus(), GameState::Loading);
}

TEST_F(Registry, LoadingMovesOneItemPerFrameToOne) {
  GameTuning tuning = QuickTuning();
  // Differs from the fixture's 2, so the expected total follows the tuning. The setting counts
  // twice, giving the 6 added to the kits below.
  tuning.round.ballExplostionsLoaded = 3;
  Build(tuning);
  // Every kit file, then 2 × 3 pop effects, one a frame.
  const size_t kits = MasterManager::KitManager()->GetAllKits().size();
  ASSERT_GT(kits, 0u);
  const size_t total = kits + 6;
  // Two frames more than needed, so an extra loading event would show up in the size check.
  Frames(static_cast<int>(total) + 2);
  std::vector<double> progress;
  for (const auto& e : Events("loading")) progress.push_back(e["progress"].get<double>());
  ASSERT_EQ(progress.size(), total);
  // With 4 kits the total would be 10, so the steps would run 0.1, 0.2 and so on up to exactly 1.
  for (size_t i = 0; i < progress.size(); ++i) EXPECT_NEAR(progress[i], double(i + 1) / double(total), 1e-6);
  // Two items loaded in one frame would share a number and leave the set smaller than the total.
  std::set<uint64_t> frames;
  for (const auto& e : Events("loading")) frames.insert(e["frame"].get<uint64_t>());
  EXPECT_EQ(frames.size(), total);
}

TEST_F(Registry, ASecondRegistryGoesAndLeavesTheManagersAlone) {
  Build();
  MasterManager* first = MasterManager::Instance();
  events_.clear();
  engine::GameObject* extra = engine_->world().CreateObject("MasterManager (2)");
  // Kept inactive so that its kit manager link is in place before activation starts the bootstrap.
  extra->SetActive(false);
  auto* second = extra->AddComponent<MasterManager>();
  // The duplicate points at the live kit manager, so the last check can tell whether its removal
  // took the shared manager or its accessor along.
  second->kitManager.Set(MasterManager::KitManager());
  // The handle is taken while the object exists, because the object is gone after the next frame
  // and its pointer may not be used then.
  const engine::ObjectHandle extraHandle = extra->handle();
  extra->SetActive(true);
  Frames(1);
  EXPECT_EQ(MasterManager::Instance(), first);
  EXPECT_FALSE(engine_->world().IsAlive(extraHandle));
  EXPECT_EQ(Steps("bootstrap", "step"), (std::vector<std::string>{"HandleLowResDevices", "DuplicateDestroyed"}));
  EXPECT_NE(MasterManager::KitManager(), nullptr);
}

TEST_F(Registry, ReloadingTheGameSceneRegistersTheNewRegistry) {
  Build();
  // Play must be reached first; otherwise the Loading state seen after the reload could simply be
  // the first scene's.
  ASSERT_TRUE(RunUntil([&] { return Playing(); }));
  // The name must match the one Build registered, whose callback builds the scene again with the
  // same tuning.
  engine_->world().LoadScene("Game");
  Frames(1);
  ASSERT_NE(MasterManager::Instance(), nullptr) << "the new registry destroyed itself";
  EXPECT_TRUE(engine_->world().IsAlive(MasterManager::Instance()->gameObject().handle()));
  ASSERT_NE(GameEvent::Instance(), nullptr);
  EXPECT_EQ(hub().GameStatus(), GameState::Loading);
  EXPECT_TRUE(RunUntil([&] { return Playing(); }));
}

TEST_F(Registry, HandleLowResDevicesFromPowerSavingAndMemory) {
  struct Case {
    int powerSavingValue;  // stored under "PowerSaving"; only 1 means on
    int memoryMB;
    int frameRate;
    bool antiAliasing;
    bool reduced;
  };
  // Memory of 1024 MB still counts as low and 1025 does not. A stored 2 leaves power saving off,
  // while 1 reduces quality even with 8192 MB.
  const Case cases[] = {
      {0, 1024, 30, false, true}, {0, 1025, 60, true, false}, {1, 8192, 30, false, true},
      {1, 512, 30, false, true},  {2, 8192, 60, true, false},
  };
  engine::Application& app = engine::Application::Of(*engine_);
  for (const Case& c : cases) {
    engine_->Service<engine::Device>().SetScreen(1080, 1920, 480);
    engine_->Service<engine::Device>().SetSystemMemoryMB(c.memoryMB);
    SaveHandler::Store().SetInt("PowerSaving", c.powerSavingValue);
    // No scene is built in this test, so there is no registry and the new scale can be read
    // straight after the call.
    MasterManager::HandleLowResDevices(*engine_);
    SCOPED_TRACE(::testing::Message() << "power saving " << c.powerSavingValue << ", " << c.memoryMB << " MB");
    EXPECT_EQ(MasterManager::isPowerSaving(), c.powerSavingValue == 1);
    EXPECT_EQ(app.targetFrameRate(), c.frameRate);
    EXPECT_EQ(app.antiAliasing(), c.antiAliasing);
    // 280 dpi of 480: 630 of 1080 pixels across.
    EXPECT_NEAR(app.renderScale(), c.reduced ? 630.0f / 1080.0f : 1.0f, 1e-3);
  }
}

TEST_F(Registry, ResolutionChangesTakeTwoFramesOnceARegistryExists) {
  LowEndDevice::Of(*engine_).Capture(96, 1000, 2000);  // before the boot captures the device's screen
  Build();
  engine::Application& app = engine::Application::Of(*engine_);
  // Half of the captured width of 1000, hence a scale of 0.5. Read in the same frame it is still
  // 1, and it changes with the next tick.
  MasterManager::QueueSetResolution(*engine_, 500, 1000, true);
  EXPECT_FLOAT_EQ(app.renderScale(), 1.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(app.renderScale(), 0.5f);
}

TEST(LowEndDeviceMath, DpiToResolution) {
  struct Case {
    float dpi;
    int width, height;
    float target;
    float diagonal;
    int outWidth, outHeight;
  };
  // First row: the diagonal is about 2203 pixels, and 2203 / 480 gives 4.59 inches; 280 / 480 of
  // 1080 x 1920 is 630 x 1120. Second row: 140 / 160 is 0.875, which takes 720 x 1280 to the same
  // size.
  const Case cases[] = {
      {480, 1080, 1920, 280, 4.59f, 630, 1120},
      {160, 720, 1280, 140, 9.18f, 630, 1120},
  };
  for (const Case& c : cases) {
    engine::Engine e;
    LowEndDevice& device = LowEndDevice::Of(e);
    device.Capture(c.dpi, c.width, c.height);
    EXPECT_NEAR(device.PhysicalScreenSize(), c.diagonal, 0.01f);
    auto [w, h] = device.DpiToResolution(c.target);
    // The width is truncated and the height rounded, so a width even slightly under 630 would
    // fail.
    EXPECT_EQ(static_cast<int>(w), c.outWidth);
    EXPECT_EQ(static_cast<int>(std::lround(h)), c.outHeight);
    // Captured once: a second capture changes nothing.
    device.Capture(1, 1, 1);
    EXPECT_EQ(device.originalWidth(), c.width);
  }
}

class Lonely : public MonoSingleton<Lonely> {
 public:
  // Counts the instantiation hook, to show that it runs on caching and not on every lookup.
  int hooks = 0;

 protected:
  void OnSingletonInstantiated() override { ++hooks; }
};

TEST(MonoSingletonLookup, NoneOneAndMany) {
  engine::Engine e;
  engine::LogCapture log;
  // The cache is reached without naming an engine, so it is cleared at the start in case something
  // was left in it.
  Lonely::ResetForTests();
  EXPECT_EQ(Lonely::Instance(e.world()), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[MonoSingleton] No instance of Lonely found."));
  Lonely::TouchInstance(e.world());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[MonoSingleton] Error initializing singleton"));
  EXPECT_FALSE(Lonely::isSingletonAvailable());

  engine::GameObject* inactive = e.world().CreateObject("inactive");
  // Created first and left inactive, so neither creation order nor mere presence can explain why
  // the other one is chosen.
  inactive->SetActive(false);
  inactive->AddComponent<Lonely>();
  Lonely* active = e.world().CreateObject("active")->AddComponent<Lonely>();
  // Two: an error, and the active one wins over the one created first.
  EXPECT_EQ(Lonely::FindInstance(e.world()), active);
  EXPECT_FALSE(Lonely::isSingletonAvailable()) << "FindInstance caches nothing";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[MonoSingleton] Found multiple instances of singleton: Lonely"));
  EXPECT_EQ(Lonely::Instance(e.world()), active);
  EXPECT_EQ(active->hooks, 1);
  EXPECT_EQ(Lonely::Instance(e.world()), active);
  EXPECT_EQ(active->hooks, 1) << "the hook runs once, when cached";
  // Destroying the cached one clears the cache; the other is found next.
  e.world().Destroy(&active->gameObject());
  e.Tick(1.0f / 60);
  EXPECT_FALSE(Lonely::isSingletonAvailable());
  // An inactive instance is still found when it is the only one left.
  EXPECT_EQ(Lonely::Instance(e.world()), inactive->GetComponent<Lonely>());
  // The cached object belongs to this test's engine, which is destroyed on return, so the cache
  // must not outlive it.
  Lonely::ResetForTests();
}

TEST(DisableOnLowEndDeviceCheck, CutOffs) {
  struct Case {
    CheckTypes type;
    int memoryMB;
    float dpi;
    bool stays;
  };
  // Both limits are inclusive: 1200 MB and 300 dpi stay. The other reading is set to point the
  // opposite way, such as 1199 MB with 480 dpi, so a check that looked at the wrong one would
  // fail.
  const Case cases[] = {{CheckTypes::RAM, 1199, 480, false}, {CheckTypes::RAM, 1200, 96, true},
                        {CheckTypes::DPI, 512, 299, false},  {CheckTypes::DPI, 512, 300, true}};
  for (const Case& c : cases) {
    engine::Engine e;
    e.Service<engine::Device>().SetSystemMemoryMB(c.memoryMB);
    e.Service<engine::Device>().SetScreen(1080, 1920, c.dpi);
    engine::GameObject* decoration = e.world().CreateObject("decoration");
    // The check runs on activation, so the object stays inactive until its type is set.
    decoration->SetActive(false);
    decoration->AddComponent<DisableOnLowEndDevice>()->checkType = c.type;
    decoration->SetActive(true);
    EXPECT_EQ(decoration->activeSelf(), c.stays) << c.memoryMB << " MB, " << c.dpi << " dpi";
  }
  engine::Engine e;
  engine::GameObject* odd = e.world().CreateObject("odd");
  odd->SetActive(false);
  // 7 is not a listed check type. Assigning it is accepted, and the DataError comes out of the
  // activation.
  odd->AddComponent<DisableOnLowEndDevice>()->checkType = static_cast<CheckTypes>(7);
  EXPECT_THROW(odd->SetActive(true), DataError);
}

}  // namespace
}  // namespace popfall::testing
