// A process killed in the middle of a flush leaves the previous or the new
// save whole, never a mix of the two.
#include <unistd.h>  // _exit in the child

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/store/sqlite_store.h"
#include "game/services/save_handler.h"
#include "tests/engine/store/kill_child.h"
#include "tests/engine/store/temp_dir.h"

namespace popfall {
namespace {

constexpr int KEYS = 300;

std::string KeyOf(int i) { return "Gen_" + std::to_string(i); }

// Every flush writes one generation number to every key (as ints, floats and
// strings), so a torn save would show two generations side by side.
[[noreturn]] void FlushForever(const std::string& path) {
  engine::Log::SetEcho(false);
  engine::StoreOpenResult opened = engine::SqliteStore::Open(path);
  if (!opened.store) _exit(3);
  SaveHandler::UseStore(std::shared_ptr<engine::KeyValueStore>(std::move(opened.store)));
  SaveHandler::SetTutorialProbe([] { return TutorialPresence::Present; });
  for (std::int32_t generation = 1;; ++generation) {
    for (int i = 0; i < KEYS; ++i) {
      SaveHandler::SetInt(KeyOf(i), generation);
      SaveHandler::SetFloat(KeyOf(i) + "_f", static_cast<float>(generation));
      SaveHandler::SetString(KeyOf(i) + "_s", std::to_string(generation));
    }
    SaveHandler::Flush(true);
  }
}

using SaveKillTest = engine::testing::TempDirTest;

TEST_F(SaveKillTest, KillDuringFlushLeavesOneWholeGeneration) {
  const std::string path = PathOf("save.db");
  std::set<std::int32_t> generationsSeen;
  for (int delayMs : {5, 17, 40, 90, 150, 260}) {
    SCOPED_TRACE("killed after " + std::to_string(delayMs) + " ms");
    ASSERT_TRUE(engine::testing::KillChildAfter(delayMs, [&] { FlushForever(path); }));

    engine::StoreOpenResult opened = engine::SqliteStore::Open(path);
    ASSERT_TRUE(opened.store) << opened.error;
    ASSERT_TRUE(opened.setAsidePath.empty()) << "the save failed its integrity check";
    const std::int32_t generation = opened.store->GetInt(KeyOf(0), 0);
    for (int i = 0; i < KEYS; ++i) {
      ASSERT_EQ(opened.store->GetInt(KeyOf(i), 0), generation) << KeyOf(i);
      ASSERT_EQ(opened.store->GetFloat(KeyOf(i) + "_f", 0), static_cast<float>(generation)) << KeyOf(i);
      ASSERT_EQ(opened.store->GetString(KeyOf(i) + "_s", ""), generation ? std::to_string(generation) : "")
          << KeyOf(i);
    }
    generationsSeen.insert(generation);
  }
  // The kills must have landed on a file being written, not only on an empty one.
  EXPECT_GT(*generationsSeen.rbegin(), 0);
}

}  // namespace
}  // namespace popfall
