// The round's starting map from the kit lists: stacking order, broken kits skipped, the forced kit.
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/res/resources.h"
#include "game/playfield/kit_manager.h"
#include "tests/game/playfield/playfield_fixture.h"

namespace popfall {
namespace {

namespace fs = std::filesystem;

// Runs the kit manager on real files: each test starts with three small kits in a temporary folder
// named after the process, one of them broken by a twelfth number. The tests feed kit lists as
// JSON text, build the starting map, and read it back through LevelData. The forced kit is set
// through the class, not an object, so it is cleared before and after each test to keep it from
// leaking into the next.
class KitRound : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    root_ = fs::temp_directory_path() / ("popfall_kits_" + std::to_string(::getpid()));
    fs::create_directories(root_ / "Kits");
    Write("Kits/Top", "1 1 1\n2 2\n");
    Write("Kits/Broken", "1 1\n1 1 1 1 1 1 1 1 1 1 1 1\n");
    Write("Kits/Bottom", "3 3 3 3\n");
    engine::Resources::Of(*engine_).SetRoot(root_);
    kits_ = engine_->world().CreateObject("KitManager")->AddComponent<KitManager>();
    KitManager::SetForcedKit("");
  }
  void TearDown() override {
    KitManager::SetForcedKit("");
    fs::remove_all(root_);
    PlayfieldTest::TearDown();
  }
  void Write(const std::string& name, const std::string& text) { std::ofstream(root_ / (name + ".txt")) << text; }

  fs::path root_;
  KitManager* kits_ = nullptr;
};

TEST_F(KitRound, BrokenKitIsSkippedAndTheOthersStack) {
  ASSERT_TRUE(kits_->ReadKitLists(R"({"KitManager": {"kitLevels": [["Kits/Bottom", "Kits/Broken"], ["Kits/Top"]]}})",
                                  "kits.json"));
  engine::LogCapture log;
  kits_->InitLoadedMap();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Kit 'Kits/Broken' line 2"));
  // The first kit ends at the bottom: the later one is stacked above it.
  EXPECT_EQ(LevelData::map[0], 1);
  EXPECT_EQ(LevelData::map[11], 2);
  // Top has two rows, an even number, so Bottom starts right below them at row 2, index 22.
  EXPECT_EQ(LevelData::map[22], 3);
  // Counts filled rows: two from Top and one from Bottom give 3, although the last of them has
  // index 2.
  EXPECT_EQ(LevelData::GetLastRowIndex(), 3);
  EXPECT_EQ(kits_->spawnedKit, 2);
}

TEST_F(KitRound, ForcedKitStandsAlone) {
  ASSERT_TRUE(kits_->ReadKitLists(R"({"kitLevels": [["Kits/Bottom", "Kits/Top"]]})", "kits.json"));
  // The bare name is enough; the Kits/ folder is put in front of it.
  KitManager::SetForcedKit("Top");
  EXPECT_EQ(KitManager::ForcedKit(), "Kits/Top");
  kits_->InitLoadedMap();
  EXPECT_EQ(LevelData::GetLastRowIndex(), 2);
  EXPECT_EQ(LevelData::map[0], 1);
}

TEST_F(KitRound, MalformedListsAreReportedWithTheirLine) {
  engine::LogCapture log;
  // kitLevels must be a list of lists. The bare string sits on the second line of the text, which
  // the log has to name.
  EXPECT_FALSE(kits_->ReadKitLists("{\n  \"kitLevels\": [\"Kits/Top\"]\n}", "Tuning/kits.json"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Tuning/kits.json:2"));
}

}  // namespace
}  // namespace popfall
