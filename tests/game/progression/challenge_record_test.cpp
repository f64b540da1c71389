// The challenge record and catalogue as stored texts: round trips, best
// scores, and the broken texts a save or a data file can bring.
#include <gtest/gtest.h>

#include "game/progression/challenge_catalogue.h"
#include "game/progression/challenge_user_data.h"

namespace popfall {
namespace {

// Uses the edges of what a score can be: 0, which must survive as a real score, and 2147483647,
// the largest 32-bit value. A level that was not recorded reads back as no value, which keeps it
// distinct from one finished with 0.
TEST(ChallengeRecord, RoundTripsThroughItsJson) {
  ChallengeUserData record;
  record.UpdatedHighScore("0_0", 1200);
  record.UpdatedHighScore("2_4", 0);
  record.UpdatedHighScore("10_1", 2147483647);
  record.SetClaimed("2_4");
  const ChallengeUserData::Parsed back = ChallengeUserData::Parse(record.ToJson(), "test");
  EXPECT_TRUE(back.problems.empty());
  EXPECT_EQ(back.record, record);
  EXPECT_EQ(back.record.GetHighScore(10, 1), 2147483647);
  EXPECT_FALSE(back.record.GetHighScore(1, 0).has_value());
}

// The return value tells the caller whether anything changed. An equal score is no improvement, so
// a second 500 returns false while 501 returns true. A repeated claim returns false in the same
// way, and neither list gains a second entry for the key.
TEST(ChallengeRecord, ABestScoreOnlyRises) {
  ChallengeUserData record;
  EXPECT_TRUE(record.UpdatedHighScore("0_1", 500));
  EXPECT_FALSE(record.UpdatedHighScore("0_1", 300));
  EXPECT_FALSE(record.UpdatedHighScore("0_1", 500));
  EXPECT_EQ(record.GetHighScore(0, 1), 500);
  EXPECT_TRUE(record.UpdatedHighScore("0_1", 501));
  EXPECT_EQ(record.GetHighScore(0, 1), 501);
  EXPECT_EQ(record.levelsCompleted.size(), 1u);
  EXPECT_TRUE(record.SetClaimed("0_1"));
  EXPECT_FALSE(record.SetClaimed("0_1"));
  EXPECT_EQ(record.levelRewardsClaimed.size(), 1u);
}

// What a stored text of each broken shape reads as: never a throw, always a
// line naming the fault, and every trustworthy entry kept.
TEST(ChallengeRecord, BrokenStoredTextsReadAsFarAsTheyCanBeTrusted) {
  // One stored text and the record expected from it. The completed and scores lists are parallel:
  // the score at an index belongs to the key at the same index.
  struct Case {
    const char* name;
    const char* text;
    std::vector<std::string> completed;
    std::vector<std::int32_t> scores;
    std::vector<std::string> claimed;
    // True when the text as a whole gives nothing, as with cut JSON or a top level that is not an
    // object. Damage inside an object leaves it false, and the entries that can be read are kept.
    bool unreadable;
  };
  // Scores are paired with keys by their place in the stored list, before bad keys are dropped.
  // For the keys "0_0", 7, "x_y", "0_2" with scores 1, 2, 3, 4, the middle two go along with their
  // scores, so "0_2" keeps 4 and does not slide to 2. A score that is missing or unusable becomes
  // 0, and the completion itself stays.
  const Case cases[] = {
      {"empty text", "", {}, {}, {}, true},
      {"cut short", R"({"levelsCompleted":["0_0","0_1"],"levelsSco)", {}, {}, {}, true},
      {"not an object", R"(["0_0"])", {}, {}, {}, true},
      {"short score list", R"({"levelsCompleted":["0_0","0_1","0_2"],"levelsScores":[10]})", {"0_0", "0_1", "0_2"}, {10, 0, 0}, {}, false},
      {"no score list", R"({"levelsCompleted":["1_3"],"levelRewardsClaimed":["1_3"]})", {"1_3"}, {0}, {"1_3"}, false},
      {"score list of another kind", R"({"levelsCompleted":["0_0"],"levelsScores":"lots"})", {"0_0"}, {0}, {}, false},
      {"bad key keeps its neighbours' scores", R"({"levelsCompleted":["0_0",7,"x_y","0_2"],"levelsScores":[1,2,3,4]})", {"0_0", "0_2"}, {1, 4}, {}, false},
      {"negative and fractional scores", R"({"levelsCompleted":["0_0","0_1"],"levelsScores":[-5,2.5]})", {"0_0", "0_1"}, {0, 0}, {}, false},
      {"score beyond 32 bits", R"({"levelsCompleted":["0_0"],"levelsScores":[99999999999]})", {"0_0"}, {0}, {}, false},
      {"repeated completion keeps the better", R"({"levelsCompleted":["0_0","0_0"],"levelsScores":[5,9]})", {"0_0"}, {9}, {}, false},
      {"claims of another kind", R"({"levelsCompleted":["0_0"],"levelsScores":[3],"levelRewardsClaimed":{"0_0":true}})", {"0_0"}, {3}, {}, false},
      {"repeated claim and odd keys", R"({"levelRewardsClaimed":["0_0","0_0","0__1","_1","1_","-1_2"]})", {}, {}, {"0_0"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ChallengeUserData::Parsed parsed = ChallengeUserData::Parse(c.text, "save key ChallengesCompleted");
    EXPECT_EQ(parsed.unreadable, c.unreadable);
    // Each case is damaged in some way, so at least one problem is due. The assertion also
    // protects the front() call that follows.
    ASSERT_FALSE(parsed.problems.empty());
    // The second argument of Parse names where the text came from, and the first problem must
    // carry it so that a log line points to the right save key.
    EXPECT_NE(parsed.problems.front().find("save key ChallengesCompleted"), std::string::npos);
    EXPECT_EQ(parsed.record.levelsCompleted, c.completed);
    EXPECT_EQ(parsed.record.levelsScores, c.scores);
    EXPECT_EQ(parsed.record.levelRewardsClaimed, c.claimed);
  }
}

// A record read from a short score list keeps its lists parallel when it is updated and written.
TEST(ChallengeRecord, AShortRecordStaysParallelOnceUpdated) {
  ChallengeUserData record;
  // The fields are set directly to get a state that UpdatedHighScore would not build: "0_1" is
  // completed but has no score. It reads as 0, not as an absent level.
  record.levelsCompleted = {"0_0", "0_1"};
  record.levelsScores = {40};
  EXPECT_EQ(record.GetHighScore(0, 1), 0);
  EXPECT_TRUE(record.UpdatedHighScore("0_1", 70));
  // The update fills the missing place at index 1, so 40 stays with "0_0" and 70 lands beside
  // "0_1".
  EXPECT_EQ(record.levelsScores, (std::vector<std::int32_t>{40, 70}));
  // Shortens the scores again to test writing without an update first. Parse reports a short score
  // list, so an empty problem list shows that ToJson wrote one score for each key.
  record.levelsScores = {40};
  EXPECT_TRUE(ChallengeUserData::Parse(record.ToJson(), "t").problems.empty());
}

// A level with every optional part filled in soundly. The tests below place it first in a chapter,
// so any fault must come from what they add after it.
constexpr const char* GOOD_LEVEL =
    R"({"kit":"Kits/C01L01","turnCount":12,"ballOrder":["Red","Blue"],"reward":"Character","characterReward":"Sparkmane","ranking":[1,2,3,4,5,6,7,8,9,10]})";

TEST(ChallengeCatalogue, ReadsChaptersLevelsAndDefaults) {
  // Two chapters: the first holds the full level and one that gives a kit and nothing else, the
  // second has no name and overrides the coin count alone.
  const std::string text = std::string(R"({"chapters":[{"name":"Chapter_1","levels":[)") + GOOD_LEVEL +
                           R"(,{"kit":"Kits/C01L02"}]},{"levels":[{"kit":"Kits/C02L01","coinCount":250}]}]})";
  const ChallengeCatalogueRead read = ReadChallengeCatalogue(text, "Chapters.json");
  ASSERT_TRUE(read.faults.empty()) << read.faults.front().what();
  ASSERT_EQ(read.chapters.size(), 2u);
  const ChallengeKit& first = read.chapters[0].kits[0];
  EXPECT_EQ(first.turnCount, 12);
  EXPECT_EQ(first.ballOrder, (std::vector<BallColors>{BallColors::Red, BallColors::Blue}));
  EXPECT_EQ(first.reward, RewardType::Character);
  EXPECT_EQ(first.characterReward, Characters::Sparkmane);
  // The index counts from 0 and points to the last threshold not above the score. Of 1 to 10, the
  // score 5.5 has passed 1, 2, 3, 4 and 5, and 5 stands at index 4.
  EXPECT_EQ(first.ranking.GetCurrentRankIndex(5.5f), 4);
  const ChallengeKit& plain = read.chapters[0].kits[1];
  // A missing turn count, reward or coin count falls back to its default and is no fault, unlike a
  // missing kit.
  EXPECT_EQ(plain.turnCount, ChallengeKit::DEFAULT_TURNS);
  EXPECT_EQ(plain.reward, RewardType::Token);
  EXPECT_EQ(plain.coinCount, ChallengeKit::DEFAULT_COINS);
  EXPECT_EQ(read.chapters[1].kits[0].coinCount, 250);
}

// Each fault refuses the whole catalogue with its file, line and the level it is in.
TEST(ChallengeCatalogue, RefusesBrokenCatalogues) {
  // The levels text is the broken level as JSON, and expected is a word the fault's message must
  // contain, usually the field at fault.
  struct Case {
    const char* name;
    std::string levels;
    const char* expected;
  };
  const Case cases[] = {
      {"turn limit 0 (a round that never ends)", R"({"kit":"Kits/A","turnCount":0})", "turnCount"},
      {"negative turn limit", R"({"kit":"Kits/A","turnCount":-3})", "turnCount"},
      {"fractional turn limit", R"({"kit":"Kits/A","turnCount":2.5})", "turnCount"},
      {"no kit", R"({"turnCount":5})", "kit"},
      {"special colour in the order", R"({"kit":"Kits/A","ballOrder":["Red","Null"]})", "ballOrder"},
      {"unknown colour", R"({"kit":"Kits/A","ballOrder":["Mauve"]})", "ballOrder"},
      {"character reward naming nobody", R"({"kit":"Kits/A","reward":"Character","characterReward":"Nobody"})", "characterReward"},
      {"character reward without a character", R"({"kit":"Kits/A","reward":"Character"})", "characterReward"},
      {"unknown reward", R"({"kit":"Kits/A","reward":"Gems"})", "reward"},
      {"ranking not rising", R"({"kit":"Kits/A","ranking":[1,2,3,4,5,5,7,8,9,10]})", "rise"},
      {"short ranking", R"({"kit":"Kits/A","ranking":[1,2,3]})", "ranking"},
      {"level not an object", R"("Kits/A")", "levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The broken level follows a good one in the first chapter, so the message must say "chapter 1
    // level 2", counting both from 1. The good level also shows that nothing is kept from a
    // catalogue with a fault.
    const std::string text = "{\"chapters\": [\n{\"levels\": [\n" + std::string(GOOD_LEVEL) + ",\n" + c.levels + "]}]}";
    const ChallengeCatalogueRead read = ReadChallengeCatalogue(text, "Chapters.json");
    // Asserted before front() is read. One broken level must give exactly one fault, with no
    // follow-on faults from the same cause.
    ASSERT_EQ(read.faults.size(), 1u);
    EXPECT_TRUE(read.chapters.empty());
    const std::string what = read.faults.front().what();
    EXPECT_NE(what.find("Chapters.json"), std::string::npos) << what;
    EXPECT_NE(what.find(c.expected), std::string::npos) << what;
    EXPECT_NE(what.find("chapter 1 level 2"), std::string::npos) << what;
  }
  // Faults in the outer shape: no text, cut text, chapters of the wrong kind, a chapter without
  // levels and a top level that is an array. Each stops the read with a single fault.
  for (const char* text : {"", "{", R"({"chapters":{}})", R"({"chapters":[{"levels":[]}]})", "[]"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ReadChallengeCatalogue(text, "Chapters.json").faults.size(), 1u);
  }
}

}  // namespace
}  // namespace popfall
