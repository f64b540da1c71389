// A save cache over a real SqliteStore in a scratch folder, with a tutorial
// manager present, and a way to reopen the file as the next run would.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "engine/store/sqlite_store.h"
#include "game/services/save_handler.h"
#include "tests/engine/store/temp_dir.h"

namespace popfall::testing {

class SaveFixture : public engine::testing::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    SaveHandler::ResetForTests();
    OpenStore();
  }
  void TearDown() override {
    SaveHandler::ResetForTests();
    store.reset();
    TempDirTest::TearDown();
  }

  // A new process: the cache forgets everything and the file is read again.
  void Restart() {
    SaveHandler::ResetForTests();
    store.reset();
    OpenStore();
  }

  void OpenStore() {
    engine::StoreOpenResult opened = engine::SqliteStore::Open(PathOf("save.db"));
    ASSERT_TRUE(opened.store) << opened.error;
    ASSERT_TRUE(opened.setAsidePath.empty()) << "the save failed its check";
    store = std::shared_ptr<engine::SqliteStore>(std::move(opened.store));
    SaveHandler::UseStore(store);
    SaveHandler::SetTutorialProbe([this] {
      return tutorialManagerPresent ? TutorialPresence::Present : TutorialPresence::NoManager;
    });
    SaveHandler::SetTutorialHold([](std::string_view key) { return key.starts_with("FTUE_Finished_Step"); });
  }

  bool tutorialManagerPresent = true;
  std::shared_ptr<engine::SqliteStore> store;
};

}  // namespace popfall::testing
