// Behaviour every store shares: typed values, wrong-type reads, deletion, keys.
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"
#include "tests/engine/store/temp_dir.h"

namespace engine {
namespace {

// Runs one set of tests against both the memory store and the SQLite store, so code written to
// KeyValueStore can swap one for the other. The StoreKind parameter decides in SetUp which one
// store_ holds, and the test bodies see just the interface. Since a fresh store is made for each
// test, none depends on keys left by another.
struct StoreKind {
  const char* name;
  bool onDisk;
};

class StoreContract : public testing::TempDirTest, public ::testing::WithParamInterface<StoreKind> {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    if (GetParam().onDisk) {
      auto opened = SqliteStore::Open(PathOf("save.db"));
      // A fatal failure in SetUp makes gtest skip the test body, so no test dereferences a null
      // store_.
      ASSERT_TRUE(opened.store) << opened.error;
      store_ = std::move(opened.store);
    } else {
      store_ = std::make_unique<MemoryStore>();
    }
  }
  void TearDown() override {
    // Close the store before its folder is removed, since the SQLite store still writes pending
    // changes when destroyed.
    store_.reset();
    TempDirTest::TearDown();
  }
  std::unique_ptr<KeyValueStore> store_;
};

TEST_P(StoreContract, TypedValuesAndDefaults) {
  KeyValueStore& s = *store_;
  EXPECT_EQ(s.GetInt("absent", -7), -7);
  EXPECT_EQ(s.GetFloat("absent", 2.5f), 2.5f);
  EXPECT_EQ(s.GetString("absent", "dflt"), "dflt");
  EXPECT_FALSE(s.HasKey("absent"));

  s.SetInt("i", INT32_MIN);
  s.SetFloat("f", -0.1f);
  s.SetString("s", "unicode \xD8\xB9 and \n newline");
  EXPECT_EQ(s.GetInt("i", 0), INT32_MIN);
  // Compared exactly: the store must give back the same float, with no rounding through text or a
  // shorter form.
  EXPECT_EQ(s.GetFloat("f", 0), -0.1f);
  EXPECT_EQ(s.GetString("s", ""), "unicode \xD8\xB9 and \n newline");
  // Keys come back sorted, not in the order i, f, s they were set.
  EXPECT_EQ(s.Keys(), (std::vector<std::string>{"f", "i", "s"}));

  // A key holds one value: setting another type replaces it.
  s.SetString("i", "now text");
  EXPECT_EQ(s.GetString("i", ""), "now text");
}

TEST_P(StoreContract, WrongTypeReadGivesDefaultAndWarnsWithKey) {
  store_->SetString("HighScore", "12");
  store_->SetInt("Volume", 3);
  LogCapture log;
  EXPECT_EQ(store_->GetInt("HighScore", 5), 5);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'HighScore'"));
  EXPECT_EQ(store_->GetFloat("Volume", 0.5f), 0.5f);  // no silent int → float
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Volume'"));
  EXPECT_EQ(store_->GetString("Volume", "x"), "x");
  EXPECT_EQ(store_->GetInt("Volume", 0), 3);  // the value itself is untouched
}

TEST_P(StoreContract, DeleteKeyAndDeleteAll) {
  store_->SetInt("a", 1);
  store_->SetInt("b", 2);
  store_->DeleteKey("a");
  // Deleting a missing key is allowed and does nothing.
  store_->DeleteKey("never-there");
  EXPECT_FALSE(store_->HasKey("a"));
  EXPECT_EQ(store_->GetInt("a", 9), 9);
  EXPECT_TRUE(store_->HasKey("b"));
  store_->DeleteAll();
  EXPECT_TRUE(store_->Keys().empty());
  store_->SetInt("c", 3);
  EXPECT_TRUE(store_->Save());
  EXPECT_EQ(store_->Keys(), std::vector<std::string>{"c"});
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreContract,
                         ::testing::Values(StoreKind{"Memory", false}, StoreKind{"Sqlite", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
