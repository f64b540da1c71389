// The save file on disk: reopening, atomic saves under SIGKILL, damaged files.
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/store/sqlite_store.h"
#include "tests/engine/store/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Checks what reaches the save file by closing and reopening stores on the same path_, killing a
// child in the middle of its saves, and overwriting or editing the file behind the store's back.
// OpenOrFail serves wherever the file should be healthy, as it also fails the test if the file was
// set aside; tests of bad files call SqliteStore::Open and look at the whole result. A store
// writes its pending changes when destroyed, so scopes, temporaries and reset() decide when the
// disk changes.
class SqliteStoreFile : public testing::TempDirTest {
 protected:
  // Uses EXPECT because the ASSERT macros need a void function, so a failed open returns null to
  // the caller.
  std::unique_ptr<SqliteStore> OpenOrFail() {
    auto opened = SqliteStore::Open(path_);
    EXPECT_TRUE(opened.store) << opened.error;
    EXPECT_TRUE(opened.setAsidePath.empty()) << opened.setAsidePath;
    return std::move(opened.store);
  }
  // Files in the folder whose name starts with `prefix`.
  std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().rfind(prefix, 0) == 0) found.push_back(e.path().string());
    return found;
  }
  void SetUp() override {
    TempDirTest::SetUp();
    path_ = PathOf("save.db");
  }
  std::string path_;
};

TEST_F(SqliteStoreFile, SavedValuesOfEveryTypeSurviveReopen) {
  {
    auto store = OpenOrFail();
    store->SetInt("int", INT32_MAX);
    store->SetInt("negative", -42);
    store->SetFloat("float", 3.14159f);
    // Smaller than the smallest normal float (about 1.18e-38), so it comes back only if subnormals
    // are stored unharmed.
    store->SetFloat("tiny", 1e-38f);
    store->SetString("json", R"({"C01L05":{"stars":3}})");
    store->SetString("empty", "");
    // The explicit length keeps the zero byte and the b; built from the literal alone the string
    // would end after a.
    store->SetString("nul", std::string("a\0b", 3));
    store->SetInt("deleted", 1);
    ASSERT_TRUE(store->Save());
    store->DeleteKey("deleted");
    ASSERT_TRUE(store->Save());
  }
  auto store = OpenOrFail();
  EXPECT_EQ(store->GetInt("int", 0), INT32_MAX);
  EXPECT_EQ(store->GetInt("negative", 0), -42);
  EXPECT_EQ(store->GetFloat("float", 0), 3.14159f);
  EXPECT_EQ(store->GetFloat("tiny", 0), 1e-38f);
  EXPECT_EQ(store->GetString("json", ""), R"({"C01L05":{"stars":3}})");
  EXPECT_TRUE(store->HasKey("empty"));
  EXPECT_EQ(store->GetString("empty", "x"), "");
  EXPECT_EQ(store->GetString("nul", ""), std::string("a\0b", 3));
  EXPECT_FALSE(store->HasKey("deleted"));
}

TEST_F(SqliteStoreFile, UnsavedChangesStayOffDiskUntilSaveAndDeleteAllPersists) {
  auto writer = OpenOrFail();
  writer->SetInt("kept", 1);
  writer->SetInt("dropped", 2);
  ASSERT_TRUE(writer->Save());
  writer->DeleteAll();
  writer->SetInt("after", 3);
  // Opens a second store while the writer is still open: it sees the last save, not the writer's
  // changed memory.
  EXPECT_EQ(OpenOrFail()->Keys(), (std::vector<std::string>{"dropped", "kept"}));
  ASSERT_TRUE(writer->Save());
  EXPECT_EQ(OpenOrFail()->Keys(), std::vector<std::string>{"after"});
}

TEST_F(SqliteStoreFile, DestructionSavesPendingChanges) {
  // The temporary store dies at the end of this statement, and that is the one save here.
  OpenOrFail()->SetString("lang", "ar");
  EXPECT_EQ(OpenOrFail()->GetString("lang", ""), "ar");
}

// A child saves a consistent set of values over and over and is killed at an
// arbitrary moment; the file must always hold one whole save, never a mix.
TEST_F(SqliteStoreFile, KillDuringSaveLeavesLastCommittedSetWhole) {
  constexpr int KEYS = 20;
  // Carried across rounds, because the file is kept and the numbers go on from the last save.
  int32_t lastReported = 0;
  for (int round = 0; round < 5; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      Log::SetEcho(false);
      auto opened = SqliteStore::Open(path_);
      // _exit skips destructors, so the child neither saves on the way out nor goes on into the
      // parent's test and TearDown. The codes 3, 4 and 5 tell open, save and pipe failures apart;
      // the message below prints the raw wait status, where 3 appears as 768.
      if (!opened.store) _exit(3);
      SqliteStore& store = *opened.store;
      int32_t start = store.GetInt("k0", 0);
      for (int32_t n = start + 1; n < start + 200000; ++n) {
        // All 22 values of a save come from the same n, so one value from another save gives a mix
        // away.
        for (int k = 0; k < KEYS; ++k) store.SetInt("k" + std::to_string(k), n);
        store.SetFloat("f", static_cast<float>(n));
        store.SetString("s", "save " + std::to_string(n));
        if (!store.Save()) _exit(4);
        // Report n only after Save has returned, so a number the parent reads is a committed save.
        // Four bytes go through a pipe in one piece.
        if (write(fds[1], &n, sizeof n) != sizeof n) _exit(5);
      }
      _exit(0);
    }
    // Without this the parent would hold a write end itself, and the read loop after the kill
    // would wait forever instead of reaching the end of the pipe.
    close(fds[1]);
    // Let a few saves land, then kill at a different point each round.
    const int wanted = 5 + round * 3;
    int seen = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (seen < wanted && std::chrono::steady_clock::now() < deadline) {
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      int32_t n;
      if (read(fds[0], &n, sizeof n) != sizeof n) break;
      lastReported = n;
      ++seen;
    }
    // 0 to 2800 µs in steps of 700, so the kill falls at different points of a save.
    usleep(static_cast<useconds_t>(round * 700));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // The child is dead and reaped, so this takes the reports still in the pipe and then stops;
    // skipping them would leave lastReported too low for the upper bound.
    int32_t n;
    while (read(fds[0], &n, sizeof n) == sizeof n) lastReported = n;
    close(fds[0]);
    ASSERT_EQ(seen >= wanted, true) << "child made only " << seen << " saves";
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own, status " << status;

    auto store = OpenOrFail();
    ASSERT_TRUE(store);
    int32_t value = store->GetInt("k0", -1);
    // Reported saves are committed; at most one more may have committed unreported.
    EXPECT_GE(value, lastReported);
    EXPECT_LE(value, lastReported + 1);
    for (int k = 1; k < KEYS; ++k) ASSERT_EQ(store->GetInt("k" + std::to_string(k), -1), value);
    EXPECT_EQ(store->GetFloat("f", -1), static_cast<float>(value));
    EXPECT_EQ(store->GetString("s", ""), "save " + std::to_string(value));
    lastReported = value;
  }
}

// Makes a valid store with enough rows to span many pages.
void WriteBigStore(const std::string& path) {
  auto opened = SqliteStore::Open(path);
  ASSERT_TRUE(opened.store);
  // 300 values of 200 bytes are 60,000 bytes, more than 14 pages of 4096, so damage can hit one
  // page and spare others.
  for (int i = 0; i < 300; ++i)
    opened.store->SetString("key" + std::to_string(i), std::string(200, 'x'));
  ASSERT_TRUE(opened.store->Save());
}

// Works on the file through its own connection, so close the store on that path first. A missing
// file is created, which is how the foreign database comes about.
void RunSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// make must leave a file at path that Open refuses to use as it is. asideTag is the part of the
// new name after save.db., as in save.db.corrupt-.
struct BadFileCase {
  const char* name;
  const char* asideTag;
  std::function<void(const std::string& path)> make;
};

class SqliteStoreBadFile : public SqliteStoreFile,
                           public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(SqliteStoreBadFile, IsLoggedKeptAsideAndAFreshStoreStarts) {
  GetParam().make(path_);
  const std::string original = testing::ReadBytes(path_);
  const std::string originalWal = testing::ReadBytes(path_ + "-wal");

  StoreOpenResult opened;
  {
    LogCapture log;
    opened = SqliteStore::Open(path_);
    EXPECT_TRUE(log.Contains(LogLevel::Error, path_)) << "no error naming the file";
  }
  ASSERT_TRUE(opened.store) << opened.error;
  // What reads back of a damaged file is carried over; nothing of a foreign or newer one.
  EXPECT_EQ(opened.store->Keys().size(), opened.salvagedValues);
  if (std::string(GetParam().asideTag) != "corrupt") {
    EXPECT_EQ(opened.salvagedValues, 0u);
  }

  std::vector<std::string> aside;
  // The journal files may move along with the save, so they are left out before counting one aside
  // file.
  for (const auto& f : FilesStartingWith(std::string("save.db.") + GetParam().asideTag + "-"))
    if (!f.ends_with("-wal") && !f.ends_with("-shm")) aside.push_back(f);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(opened.setAsidePath, aside.front());
  EXPECT_EQ(testing::ReadBytes(aside.front()), original) << "the old file must be kept byte for byte";
  if (!originalWal.empty()) {
    EXPECT_EQ(testing::ReadBytes(aside.front() + "-wal"), originalWal);
  }

  // The fresh store is a working one.
  opened.store->SetInt("HighScore", 10);
  ASSERT_TRUE(opened.store->Save());
  opened.store.reset();
  EXPECT_EQ(OpenOrFail()->GetInt("HighScore", 0), 10);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SqliteStoreBadFile,
    ::testing::Values(
        BadFileCase{"Garbage", "corrupt",
                    [](const std::string& p) {
                      std::string junk;
                      for (int i = 0; i < 5000; ++i) junk += static_cast<char>((i * 131 + 7) % 251);
                      testing::WriteBytes(p, junk);
                      testing::WriteBytes(p + "-wal", "not a journal");
                    }},
        BadFileCase{"DamagedPage", "corrupt",
                    [](const std::string& p) {
                      WriteBigStore(p);
                      std::string bytes = testing::ReadBytes(p);
                      ASSERT_GT(bytes.size(), 4096u * 6);
                      // Overwrites bytes 12288 to 16383, the fourth page at 4096 bytes a page. The
                      // first page stays whole, so the file still looks like a database and the
                      // damage lies deeper.
                      bytes.replace(4096 * 3, 4096, std::string(4096, 'Z'));
                      testing::WriteBytes(p, bytes);
                    }},
        BadFileCase{"NewerBuild", "v2",
                    [](const std::string& p) {
                      { auto s = SqliteStore::Open(p); s.store->SetInt("x", 1); }
                      // The braces above closed the store, so its tables are on disk by now. The
                      // value 2 shows up again in the expected tag v2.
                      RunSql(p, "UPDATE meta SET value = 2 WHERE key = 'schema_version'");
                    }},
        BadFileCase{"ForeignDatabase", "unknown",
                    [](const std::string& p) { RunSql(p, "CREATE TABLE photos(id INTEGER)"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Page 2 holds the schema's bookkeeping, not the values: the file fails its
// check, yet every value reads back. They go into the fresh save; the damaged
// file is kept beside it as it was.
TEST_F(SqliteStoreFile, DamagedSaveKeepsEveryValueThatReadsBack) {
  {
    auto store = OpenOrFail();
    for (int i = 0; i < 13; ++i) store->SetInt("Stat" + std::to_string(i), 100 + i);
    store->SetInt("HighScore", 15345);
    ASSERT_TRUE(store->Save());
  }
  std::string bytes = testing::ReadBytes(path_);
  ASSERT_GT(bytes.size(), 4096u * 2);
  bytes.replace(4096, 4096, std::string(4096, 'Z'));
  testing::WriteBytes(path_, bytes);

  LogCapture log;
  StoreOpenResult opened = SqliteStore::Open(path_);
  ASSERT_TRUE(opened.store) << opened.error;
  EXPECT_FALSE(opened.setAsidePath.empty());
  EXPECT_EQ(testing::ReadBytes(opened.setAsidePath), bytes);
  // 13 stats and HighScore make 14.
  EXPECT_EQ(opened.salvagedValues, 14u);
  EXPECT_EQ(opened.store->GetInt("HighScore", 0), 15345);
  EXPECT_EQ(opened.store->GetInt("Stat12", 0), 112);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "14 values read back"));
  opened.store.reset();
  EXPECT_EQ(OpenOrFail()->GetInt("HighScore", 0), 15345) << "the salvage was saved, not only held";
}

// Another program holding the save's lock must not stall a frame: the save
// fails at once, says why, keeps its changes, and goes through once the lock is gone.
TEST_F(SqliteStoreFile, LockedSaveFailsAtOnceAndGoesThroughLater) {
  auto store = OpenOrFail();
  store->SetInt("HighScore", 7);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  // Holds the lock until the COMMIT below, so the store's Save meets a busy database.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    LogCapture quiet;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(store->Save());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
  }
  EXPECT_NE(store->LastSaveError().find(path_), std::string::npos) << store->LastSaveError();
  EXPECT_NE(store->LastSaveError().find("locked"), std::string::npos) << store->LastSaveError();
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // No value is set again: the failed save must have kept the change for this one to write.
  EXPECT_TRUE(store->Save());
  EXPECT_EQ(store->LastSaveError(), "");
  store.reset();
  EXPECT_EQ(OpenOrFail()->GetInt("HighScore", 0), 7);
}

TEST_F(SqliteStoreFile, UnwritablePlaceIsAnErrorAndNothingIsMoved) {
  // Root ignores permissions, so block the folder with a file instead.
  testing::WriteBytes(PathOf("blocker"), "a file where a folder should be");
  auto opened = SqliteStore::Open(PathOf("blocker/popfall/save.db"));
  EXPECT_FALSE(opened.store);
  EXPECT_NE(opened.error.find("blocker"), std::string::npos) << opened.error;

  // A folder where the file should be is not the file's fault: it stays put.
  fs::create_directory(path_);
  opened = SqliteStore::Open(path_);
  EXPECT_FALSE(opened.store);
  EXPECT_NE(opened.error.find(path_), std::string::npos) << opened.error;
  EXPECT_TRUE(fs::is_directory(path_));
  EXPECT_TRUE(FilesStartingWith("save.db.").empty());
}

TEST_F(SqliteStoreFile, UnreadableRowIsSkippedWithAWarning) {
  { OpenOrFail()->SetInt("good", 1); }
  // Text under an int type, and a number above INT32_MAX (2147483647): neither can be an int
  // value.
  RunSql(path_, "INSERT INTO kv(key, type, value) VALUES('bad', 'int', 'twelve'),"
                "('huge', 'int', 9999999999)");
  LogCapture log;
  // OpenOrFail demands that nothing was set aside, so two bad rows must not condemn the whole
  // file.
  auto store = OpenOrFail();
  EXPECT_EQ(store->GetInt("good", 0), 1);
  EXPECT_FALSE(store->HasKey("bad"));
  EXPECT_FALSE(store->HasKey("huge"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'bad'"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'huge'"));
}

}  // namespace
}  // namespace engine
