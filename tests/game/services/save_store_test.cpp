// Opening the save in the data folder: --fresh keeps every older save under a dated name.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/sqlite_store.h"
#include "game/services/save_store.h"
#include "tests/engine/store/temp_dir.h"

namespace popfall {
namespace {

namespace fs = std::filesystem;

// Opens the save store on a temporary folder, with and without the fresh flag, and checks which
// files and values are left behind. SaveHighScore writes an ordinary save, a fresh open then moves
// it aside, and SetAside lists the moved files so that a test can count them and reopen each as a
// store of its own.
class SaveStoreTest : public engine::testing::TempDirTest {
 protected:
  std::vector<fs::path> SetAside() const {
    std::vector<fs::path> found;
    // SQLite may keep -wal and -shm side files beside a database under the same prefix; skipping
    // them leaves one path per save.
    for (const auto& entry : fs::directory_iterator(dir_))
      if (entry.path().filename().string().starts_with("save.db.fresh-") &&
          !entry.path().string().ends_with("-wal") && !entry.path().string().ends_with("-shm"))
        found.push_back(entry.path());
    return found;
  }
  void SaveHighScore(int value) {
    auto store = OpenSaveStore(dir_, false);
    store->SetInt("HighScore", value);
    ASSERT_TRUE(store->Save());
  }
};

TEST_F(SaveStoreTest, FreshStartsEmptyAndKeepsEachOldSaveWhole) {
  SaveHighScore(4805);
  {
    engine::LogCapture log;
    auto store = OpenSaveStore(dir_, true);
    EXPECT_FALSE(store->HasKey("HighScore"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "save.db.fresh-"));
    store->SetInt("HighScore", 12);
    ASSERT_TRUE(store->Save());
  }
  // A second --fresh within the same second must not overwrite the first one set aside.
  OpenSaveStore(dir_, true);
  const std::vector<fs::path> aside = SetAside();
  ASSERT_EQ(aside.size(), 2u);
  std::vector<int> kept;
  for (const fs::path& path : aside) {
    engine::StoreOpenResult opened = engine::SqliteStore::Open(path.string());
    ASSERT_TRUE(opened.store) << opened.error;
    kept.push_back(opened.store->GetInt("HighScore", 0));
  }
  // Directory iteration has no set order, so the values are sorted first: 12 from the second save,
  // 4805 from the first.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<int>{12, 4805}));
}

TEST_F(SaveStoreTest, FreshWithNoSaveYetSetsNothingAside) {
  auto store = OpenSaveStore(dir_, true);
  EXPECT_TRUE(store->Keys().empty());
  EXPECT_TRUE(SetAside().empty());
}

}  // namespace
}  // namespace popfall
