// The save cache: pending values, the tutorial rule for flushes, the moments
// it saves on its own, and every key's default and round trip through a reopened file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <limits>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/store/memory_store.h"
#include "game/services/save_key_table.h"
#include "game/services/save_keys.h"
#include "tests/game/services/save_fixture.h"

namespace popfall {
namespace {

namespace Keys = StaticStrings::SaveKeys;
using testing::SaveFixture;

using SaveHandlerTest = SaveFixture;

// Set calls change only the cache, and the getters look there before the store. The store is asked
// directly as well, to show that nothing has reached it yet.
TEST_F(SaveHandlerTest, PendingValuesAnswerReadersBeforeAnyFlush) {
  SaveHandler::SetInt("NewKey", 7);
  SaveHandler::SetFloat("F", 1.5f);
  SaveHandler::SetString("S", "x");
  EXPECT_EQ(SaveHandler::GetInt("NewKey", 0), 7);
  EXPECT_EQ(SaveHandler::GetFloat("F", 0), 1.5f);
  EXPECT_EQ(SaveHandler::GetString("S", ""), "x");
  EXPECT_TRUE(SaveHandler::HasKey("NewKey"));
  EXPECT_FALSE(store->HasKey("NewKey"));
  // Counting starts from the pending 7 and returns the new value. "Counter" below was never set,
  // so it counts from 0 and ends at -1.
  EXPECT_EQ(SaveHandler::IncrementInt("NewKey"), 8);
  SaveHandler::DecrementInt("Counter");
  EXPECT_EQ(SaveHandler::GetInt("Counter", 0), -1);
  EXPECT_FALSE(SaveHandler::GetBool("Absent", false));
  EXPECT_TRUE(SaveHandler::GetBool("Absent", true));
}

TEST_F(SaveHandlerTest, DeleteKeyDropsAPendingValueAndTheStoredOne) {
  // Written beneath the cache, so the key has a stored 1 and a pending 5 at once. The default of
  // -3 equals neither, so reading it back proves that both are gone.
  store->SetInt("K", 1);
  SaveHandler::SetInt("K", 5);
  SaveHandler::DeleteKey("K");
  EXPECT_EQ(SaveHandler::GetInt("K", -3), -3);
  EXPECT_FALSE(SaveHandler::HasKey("K"));
}

// A purchase's commit: its own keys and the unsaved direct ones, in one write,
// before the tutorial is complete; the rest stays pending.
TEST_F(SaveHandlerTest, CommitNowWritesOnlyItsKeysWithTheDirectOnes) {
  // The test means something only while the tutorial is incomplete, so that is asserted before
  // anything is set.
  ASSERT_FALSE(SaveHandler::IsTutorialComplete());
  SaveHandler::SetInt("Bought", 1);
  SaveHandler::SetString("BoughtClock", "900");
  SaveHandler::SetInt("Unrelated", 5);
  SaveHandler::SetDirectInt("Inventory_Tokens", 40);
  // "NeverSet" has no pending value. Naming such a key is allowed and must not create it in the
  // save.
  const std::string keys[] = {"Bought", "BoughtClock", "NeverSet"};
  ASSERT_TRUE(SaveHandler::CommitNow(keys));
  // The one value left is "Unrelated". The restart then drops it with the cache, which proves that
  // the commit did not write it.
  EXPECT_EQ(SaveHandler::PendingCount(), 1u);
  Restart();
  EXPECT_EQ(SaveHandler::GetInt("Bought", 0), 1);
  EXPECT_EQ(SaveHandler::GetString("BoughtClock", ""), "900");
  EXPECT_EQ(SaveHandler::GetInt("Inventory_Tokens", 0), 40);
  EXPECT_FALSE(SaveHandler::HasKey("Unrelated"));
  EXPECT_FALSE(SaveHandler::HasKey("NeverSet"));
}

// While the tutorial runs, only its own progress inside a chapter waits (the
// fixture's tutorial holds "FTUE_Finished_Step*"); a player's results of
// every type are written at once.
TEST_F(SaveHandlerTest, FlushFollowsTheTutorialRule) {
  struct Case {
    const char* name;
    bool tutorialManager;
    bool tutorialComplete;  // pending, not stored
    bool force;
    bool writesResults;
    bool writesTutorialStep;
  };
  // Without a tutorial manager nothing is written, whatever the other flags say. With one, results
  // go out on every flush, but the tutorial step needs either force or a completed tutorial.
  const Case cases[] = {
      {"no tutorial manager, even forced", false, true, true, false, false},
      {"tutorial running", true, false, false, true, false},
      {"tutorial running, forced (a chapter ends)", true, false, true, true, true},
      {"pending completion counts", true, true, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // Restart empties the cache and DeleteAll the file, so no row sees keys written by the row
    // before it.
    store->DeleteAll();
    tutorialManagerPresent = c.tutorialManager;
    // Set through the cache and not flushed, so the rule has to look at pending values to learn
    // that the tutorial is complete.
    if (c.tutorialComplete) SaveHandler::SetInt(Keys::FTUEFinishedAll, 1);
    SaveHandler::SetInt("I", 1);
    SaveHandler::SetFloat("F", 2);
    SaveHandler::SetString("S", "three");
    SaveHandler::SetInt("FTUE_Finished_Step2", 1);
    // The return value tells whether the flush was carried out, not whether every key was written:
    // with the tutorial running it is true although the step stays held.
    EXPECT_EQ(SaveHandler::Flush(c.force), c.tutorialManager);
    EXPECT_EQ(SaveHandler::GetInt("FTUE_Finished_Step2", 0), 1) << "a held key is still read from memory";
    // Reopening the file makes the checks below depend on what reached the disk and not on
    // anything left in memory.
    Restart();
    EXPECT_EQ(store->HasKey("I"), c.writesResults);
    EXPECT_EQ(store->HasKey("F"), c.writesResults);
    EXPECT_EQ(store->HasKey("S"), c.writesResults);
    EXPECT_EQ(store->HasKey("FTUE_Finished_Step2"), c.writesTutorialStep);
  }
}

TEST_F(SaveHandlerTest, RefusedFlushKeepsEveryPendingValue) {
  SaveHandler::SetInt("I", 4);
  // Taking the manager away makes the flush refuse. The value must remain pending so that the same
  // flush can succeed once the manager is back.
  tutorialManagerPresent = false;
  EXPECT_FALSE(SaveHandler::Flush(false));
  tutorialManagerPresent = true;
  EXPECT_EQ(SaveHandler::PendingCount(), 1u);
  EXPECT_TRUE(SaveHandler::Flush(true));
  EXPECT_EQ(SaveHandler::PendingCount(), 0u);
  EXPECT_EQ(store->GetInt("I", 0), 4);
}

// The loss the end-of-round and quit flushes mend: results set in the last
// round reached no flush and vanished with the process.
TEST_F(SaveHandlerTest, LastRoundResultsSurviveTheQuit) {
  struct Case {
    const char* name;
    void (*moment)();
  };
  // Each moment is a plain static function and is called with no Flush beside it, so the value can
  // survive the restart only if the moment saves by itself.
  const Case cases[] = {{"end of round", &SaveHandler::OnRoundResultsStored},
                        {"quit", &SaveHandler::OnApplicationQuit},
                        {"background", &SaveHandler::OnApplicationBackground}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    store->DeleteAll();
    SaveHandler::MarkTutorialCompleteForTesting();
    SaveHandler::SetInt(Keys::HighScore, 1234);
    c.moment();
    Restart();
    EXPECT_EQ(SaveHandler::GetInt(Keys::HighScore, 0), 1234);
  }
}

// The player's results never wait for the tutorial; its own step does.
TEST_F(SaveHandlerTest, EndOfRoundFlushKeepsResultsWhileTheTutorialRuns) {
  // The tutorial is left incomplete on purpose. After the restart the high score is there and the
  // step is not, so the end of a round follows the unforced rule.
  SaveHandler::SetInt(Keys::HighScore, 99);
  SaveHandler::SetInt("FTUE_Finished_Step1", 1);
  SaveHandler::OnRoundResultsStored();
  Restart();
  EXPECT_EQ(SaveHandler::GetInt(Keys::HighScore, 0), 99);
  EXPECT_FALSE(SaveHandler::HasKey("FTUE_Finished_Step1"));
}

TEST_F(SaveHandlerTest, SkipTutorialPersistsWithoutATutorialManager) {
  // An ordinary flush is refused without a manager, so the completion mark has to reach the file
  // by another way. The restart proves that it did, since the cache is empty afterwards.
  tutorialManagerPresent = false;
  SaveHandler::MarkTutorialCompleteForTesting();
  Restart();
  EXPECT_TRUE(SaveHandler::IsTutorialComplete());
}

TEST_F(SaveHandlerTest, DirectWritesBypassTheTutorialRuleAndEveryDiskWriteIsTraced) {
  engine::Trace trace;
  std::vector<nlohmann::json> lines;
  trace.SetListener([&](const nlohmann::json& line) { lines.push_back(line); });
  SaveHandler::SetTrace(&trace);
  // The last argument asks for the save at once, which accounts for the first trace line with one
  // key. The two cached values then go out together as one line with two keys.
  SaveHandler::SetDirectInt(SaveKeyNames::Inventory(InventoryItems::Tokens), 50, true);
  SaveHandler::SetInt("A", 1);
  SaveHandler::SetInt("B", 2);
  ASSERT_TRUE(SaveHandler::Flush(true));
  Restart();
  EXPECT_EQ(store->GetInt("Inventory_Tokens", 0), 50);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["ev"], "flush");
  EXPECT_EQ(lines[0]["keys"], 1);
  EXPECT_EQ(lines[1]["keys"], 2);
}

TEST_F(SaveHandlerTest, StoredValueOfTheWrongTypeReadsAsTheDefaultWithAWarning) {
  // Text is put under an integer key directly in the store, as the cache itself would not. The
  // getter falls back to the caller's default and names the key in a warning.
  store->SetString(Keys::HighScore, "lots");
  engine::LogCapture log;
  EXPECT_EQ(SaveHandler::GetInt(Keys::HighScore, 0), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "HighScore"));
}

// A key given a new type keeps only its last value, before and after the
// flush, as the store itself does.
TEST_F(SaveHandlerTest, TheLastWriteOfAKeyWinsWhateverItsType) {
  enum class Type { Int, Float, String };
  // Each type has its own value, 3, 2.5 or "text", so a leftover of the first type cannot be taken
  // for the last one written.
  auto set = [](std::string_view key, Type type) {
    if (type == Type::Int) SaveHandler::SetInt(key, 3);
    else if (type == Type::Float) SaveHandler::SetFloat(key, 2.5f);
    else SaveHandler::SetString(key, "text");
  };
  auto holds = [](std::string_view key, Type type) {
    if (type == Type::Int) return SaveHandler::GetInt(key, 0) == 3;
    if (type == Type::Float) return SaveHandler::GetFloat(key, 0) == 2.5f;
    return SaveHandler::GetString(key, "") == "text";
  };
  const std::pair<Type, Type> cases[] = {{Type::String, Type::Int}, {Type::Float, Type::Int},
                                         {Type::String, Type::Float}, {Type::Int, Type::String}};
  for (auto [first, last] : cases) {
    // The key is built from both types, for example "Key20" for String then Int. The file is kept
    // between the rows, so a shared key would let one row affect the next.
    const std::string key = "Key" + std::to_string(static_cast<int>(first)) + std::to_string(static_cast<int>(last));
    set(key, first);
    set(key, last);
    EXPECT_TRUE(holds(key, last)) << key << " before the flush";
    // One pending value, not two: the newer type replaces the older entry. If both stayed, the
    // result after a flush would depend on which was written last.
    EXPECT_EQ(SaveHandler::PendingCount(), 1u) << key;
    ASSERT_TRUE(SaveHandler::Flush(true));
    Restart();
    EXPECT_TRUE(holds(key, last)) << key << " after a restart";
  }
}

// A counter edited to the limit in the save file stays there instead of wrapping.
TEST_F(SaveHandlerTest, CountersStopAtTheIntegerLimits) {
  // Both counters start exactly at a limit, where one more step would overflow a signed 32-bit
  // integer. The step leaves the value as it is, and IncrementInt returns that unchanged limit.
  SaveHandler::SetInt("Up", std::numeric_limits<std::int32_t>::max());
  SaveHandler::SetInt("Down", std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(SaveHandler::IncrementInt("Up"), std::numeric_limits<std::int32_t>::max());
  SaveHandler::DecrementInt("Down");
  EXPECT_EQ(SaveHandler::GetInt("Down", 0), std::numeric_limits<std::int32_t>::min());
}

TEST(SaveKeyNames, KeysSpellEnumerationNamesExactly) {
  struct Case {
    std::string built;
    const char* expected;
  };
  // These strings are how stored values are found again, so a changed spelling would make existing
  // saves read as defaults. The irregular ones count most: MostUsedCharacter has no underscore
  // before the name, CurrentCharacter_ ends in one, and a chapter name is turned to lower case.
  // STAT_COUNT is not a real statistic and gives an empty key.
  const Case cases[] = {
      {SaveKeyNames::CharacterUnlocked(Characters::Tavik), "CharacterUnlocked_Tavik"},
      {std::string(Keys::CurrentCharacter), "CurrentCharacter_"},
      {SaveKeyNames::MostUsedCharacter(Characters::Nyxa), "Stats_MostUsedCharacterNyxa"},
      {SaveKeyNames::CharacterUpgradeLevel(SkillSet::Ability, Characters::Emberjolt),
       "CharacterUpgradeLevel_Ability_Emberjolt"},
      {std::string(Keys::CharacterUpgradeLevelSkillSpeed) + "Brakk",
       "CharacterUpgradeLevel_Speed_Brakk"},
      {SaveKeyNames::CharacterUpgradeLevel(SkillSet::Speed, Characters::Brakk), "CharacterUpgradeLevel_Speed_Brakk"},
      {SaveKeyNames::CharacterTimeLeft(Characters::Mireth), "CharacterTimeLeft_Mireth"},
      {SaveKeyNames::Stat(StatTypes::WallBounce), "Stats_WallBounce"},
      {SaveKeyNames::Stat(StatTypes::STAT_COUNT), ""},
      {SaveKeyNames::HighScoreChallenge("C01L05"), "HighScoreChallenge_C01L05"},
      {SaveKeyNames::FTUEChapterFinished("Chapter_One"), "FTUE_chapter_chapter_one_finished"},
      {SaveKeyNames::Inventory(InventoryItems::Tokens), "Inventory_Tokens"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.built, c.expected);
}

TEST_F(SaveHandlerTest, EveryKeyReadsItsDefaultThenRoundTripsThroughAReopenedFile) {
  const std::vector<SaveKeySpec> table = SaveKeyTable();
  // Cached keys are read through the cache and direct ones straight from the store, the same two
  // paths by which the loop below writes them. The type of the default decides which getter is
  // used.
  auto read = [](const SaveKeySpec& entry) -> std::variant<std::int32_t, std::string> {
    if (const auto* number = std::get_if<std::int32_t>(&entry.defaultValue))
      return entry.path == SavePath::Cached ? SaveHandler::GetInt(entry.key, *number)
                                           : SaveHandler::Store().GetInt(entry.key, *number);
    const std::string& text = std::get<std::string>(entry.defaultValue);
    return entry.path == SavePath::Cached ? SaveHandler::GetString(entry.key, text)
                                         : SaveHandler::Store().GetString(entry.key, text);
  };
  // The new value has to differ from the default, by adding 1 or appending text. Otherwise a key
  // that was never saved would read back as correct.
  auto changed = [](const SaveKeySpec& entry) -> std::variant<std::int32_t, std::string> {
    if (const auto* number = std::get_if<std::int32_t>(&entry.defaultValue)) return *number + 1;
    return std::get<std::string>(entry.defaultValue) + "changed";
  };
  for (const SaveKeySpec& entry : table) {
    SCOPED_TRACE(entry.key);
    // Checked before this key is written, while other keys already are. Two table entries sharing
    // one key would therefore fail here at the second.
    EXPECT_FALSE(SaveHandler::HasKey(entry.key));
    EXPECT_EQ(read(entry), entry.defaultValue);
    const auto value = changed(entry);
    if (entry.path == SavePath::Cached) {
      if (const auto* n = std::get_if<std::int32_t>(&value)) SaveHandler::SetInt(entry.key, *n);
      else SaveHandler::SetString(entry.key, std::get<std::string>(value));
    } else {
      if (const auto* n = std::get_if<std::int32_t>(&value)) SaveHandler::SetDirectInt(entry.key, *n);
      else SaveHandler::SetDirectString(entry.key, std::get<std::string>(value));
    }
  }
  // Every direct key is already in the store, and no cached one is yet.
  for (const SaveKeySpec& entry : table) EXPECT_EQ(store->HasKey(entry.key), entry.path == SavePath::Direct) << entry.key;
  // Forced, so that tutorial steps the fixture holds back are written along with the rest. Without
  // force they would be lost at the restart.
  ASSERT_TRUE(SaveHandler::Flush(true));
  Restart();
  for (const SaveKeySpec& entry : table) EXPECT_EQ(read(entry), changed(entry)) << entry.key;
}

// A save that cannot be written is never reported as saved: the flush says
// so, with the reason, and the run knows until a save works again.
TEST_F(SaveHandlerTest, AFailedSaveIsReportedAndRetriedUntilOneWorks) {
  engine::Trace trace;
  std::vector<nlohmann::json> flushes;
  // Only flush lines are kept, so the counts below are numbers of save attempts, whatever else is
  // traced.
  trace.SetListener([&](const nlohmann::json& line) {
    if (line["ev"] == "flush") flushes.push_back(line);
  });
  SaveHandler::SetTrace(&trace);
  EXPECT_TRUE(SaveHandler::SaveHealth().saving);

  // A second connection takes the exclusive lock on the same file. SQLite then refuses the cache's
  // write, which gives a real failure without touching the file's contents.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(PathOf("save.db").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  SaveHandler::SetInt("HighScore", 900);
  {
    engine::LogCapture quiet;
    EXPECT_FALSE(SaveHandler::Flush(false));
    // The argument is the current frame. A full interval has passed, so a second attempt is made,
    // and it fails because the lock is still held. That makes two flush lines and two failed
    // saves.
    SaveHandler::RetryFailedSave(SaveHandler::RETRY_FRAMES);  // still locked
  }
  ASSERT_EQ(flushes.size(), 2u);
  EXPECT_EQ(flushes[0]["ok"], false);
  EXPECT_NE(flushes[0]["error"].get<std::string>().find("save.db"), std::string::npos);
  EXPECT_FALSE(SaveHandler::SaveHealth().saving);
  EXPECT_EQ(SaveHandler::SaveHealth().failedSaves, 2u);

  // Ending the transaction frees the file, but saving stays marked as failed until an attempt
  // succeeds.
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The last attempt was at frame RETRY_FRAMES, so one frame later nothing is tried even though
  // the file is free. At twice RETRY_FRAMES the interval is complete and the save goes through.
  SaveHandler::RetryFailedSave(SaveHandler::RETRY_FRAMES + 1);  // too soon after the last try
  EXPECT_EQ(flushes.size(), 2u);
  SaveHandler::RetryFailedSave(2 * SaveHandler::RETRY_FRAMES);
  ASSERT_EQ(flushes.size(), 3u);
  EXPECT_EQ(flushes[2]["ok"], true);
  EXPECT_TRUE(SaveHandler::SaveHealth().saving);
  Restart();
  // The 900 was set before the first failure and never set again, so it stayed pending through
  // both failed attempts.
  EXPECT_EQ(SaveHandler::GetInt("HighScore", 0), 900);
}

TEST_F(SaveHandlerTest, AStandInForASaveThatWouldNotOpenNeverSaves) {
  // A memory store built with a reason takes the place of the file. That reason is what SaveHealth
  // reports as the problem, before any flush has been tried.
  SaveHandler::UseStore(std::make_shared<engine::MemoryStore>("cannot open '/x/save.db': is a directory"));
  EXPECT_FALSE(SaveHandler::SaveHealth().saving);
  EXPECT_EQ(SaveHandler::SaveHealth().problem, "cannot open '/x/save.db': is a directory");
  SaveHandler::SetInt("HighScore", 1);
  // The manager is present and the flush is forced, so the tutorial rule cannot be what stops it.
  // It fails because this store does not save.
  EXPECT_FALSE(SaveHandler::Flush(true));
  EXPECT_EQ(SaveHandler::GetInt("HighScore", 0), 1) << "the run still plays on its values";
}

}  // namespace
}  // namespace popfall
