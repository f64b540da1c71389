// Kit choice by position and difficulty level, the tutorial round, the round's starting map and the kit lists' format.
#include "engine/core/log.h"
#include "game/services/save_handler.h"
#include "tests/game/playfield/endless_fixture.h"

namespace popfall {
namespace {

using KitSequencing = EndlessTest;

// A position belongs to the first level whose running total of numOfKits is greater than it. With
// {3, 3, 3} the totals are 3, 6 and 9, so positions 1 and 2 give level 0, position 3 already gives
// level 1 and position 6 gives level 2.
TEST_F(KitSequencing, PositionFallsInTheLevelItsRunningTotalReaches) {
  struct Case {
    std::vector<int> numOfKits;
    int position, level;
  };
  const Case cases[] = {
      {{3, 3, 3}, 1, 0}, {{3, 3, 3}, 2, 0}, {{3, 3, 3}, 3, 1}, {{3, 3, 3}, 5, 1},
      {{3, 3, 3}, 6, 2}, {{3, 3, 3}, 50, 2},  // beyond every level: the last one
      {{1}, 1, 0},       {{1}, 9, 0},         // a single level serves every position
  };
  for (const Case& c : cases) {
    kits_->kitLevels.clear();
    // The name is built before the push, so size() is still the new level's own index: the first
    // level gets Kits/L0, the second Kits/L1.
    for (int n : c.numOfKits) kits_->kitLevels.push_back({n, {"Kits/L" + std::to_string(kits_->kitLevels.size())}});
    EXPECT_EQ(kits_->LevelOfPosition(c.position), c.level) << "position " << c.position;
    EXPECT_EQ(kits_->GetKitName(c.position), "Kits/L" + std::to_string(c.level)) << "position " << c.position;
  }
  kits_->kitLevels.clear();
  EXPECT_EQ(kits_->LevelOfPosition(1), -1);
  EXPECT_EQ(kits_->GetKitName(1), kits_->currentKitName) << "no levels: the last choice stands";
}

// With totals 3 and 6, position 2 is still in the first level and 3 to 5 are in the second. The
// tutorial kit takes the place of position 1, so Kits/A comes up once in the tutorial round and
// twice in a later one.
TEST_F(KitSequencing, TutorialRoundOpensOnTheTutorialKitAndTakesPositionsTwoToFive) {
  kits_->kitLevels = {{3, {"Kits/A"}}, {3, {"Kits/B"}}};
  kits_->tutorialKit = "Kits/Tutorial";
  std::vector<std::string> tutorial;
  for (int i = 0; i < 5; ++i) tutorial.push_back(kits_->GetNextKitName());
  EXPECT_EQ(tutorial, (std::vector<std::string>{"Kits/Tutorial", "Kits/A", "Kits/B", "Kits/B", "Kits/B"}));
  SaveHandler::MarkTutorialCompleteForTesting();
  // Rewinds to position 1, so the two runs differ only in whether the tutorial is done.
  kits_->spawnedKit = 0;
  std::vector<std::string> later;
  for (int i = 0; i < 5; ++i) later.push_back(kits_->GetNextKitName());
  EXPECT_EQ(later, (std::vector<std::string>{"Kits/A", "Kits/A", "Kits/B", "Kits/B", "Kits/B"}));
  // Completion is held statically, outside the engine, so it must be undone here or later tests
  // would start with the tutorial done. The checks above are EXPECTs, which let a failing run
  // reach this line.
  SaveHandler::ResetForTests();
}

// Until the tutorial is done a kit keeps its file's colours, load after load;
// after it, loads recolour it.
TEST_F(KitSequencing, KitColoursKeepToTheFileUntilTheTutorialIsDone) {
  Write("Kits/Colours", "1 2 3 4 5 6\n1 2 3 4 5\n");
  // Forcing one kit makes each load read the same file, so a difference in the map can only come
  // from recolouring.
  KitManager::SetForcedKit(*engine_, "Kits/Colours");
  kits_->InitLoadedMap();
  // A copy, not a reference: the loads below overwrite the live map. It is taken while the
  // tutorial still runs, so it holds the file's own colours.
  const LevelMap file = LevelData::Of(*engine_).map;
  // Counts how many of twelve loads differ from the file. One load would prove little once the
  // tutorial is done, since a random recolouring may happen to give the file's colours back.
  auto recoloured = [&] {
    int changed = 0;
    for (int i = 0; i < 12; ++i) {
      kits_->InitLoadedMap();
      changed += LevelData::Of(*engine_).map != file;
    }
    return changed;
  };
  EXPECT_EQ(recoloured(), 0) << "while the tutorial runs";
  SaveHandler::MarkTutorialCompleteForTesting();
  EXPECT_GT(recoloured(), 0) << "once it is done";
  SaveHandler::ResetForTests();
}

// Each call uses up one entry of ftueColorOrder; once the two are spent the answer is Random, not
// a second run through the list.
TEST_F(KitSequencing, TutorialColoursRunInOrderThenRandom) {
  kits_->ftueColorOrder = {BallColors::Green, BallColors::Red};
  EXPECT_EQ(kits_->GetNextBallColorFTUE(), BallColors::Green);
  EXPECT_EQ(kits_->GetNextBallColorFTUE(), BallColors::Red);
  EXPECT_EQ(kits_->GetNextBallColorFTUE(), BallColors::Random);
}

TEST_F(KitSequencing, FailedKitIsLoggedAndReplacedNotStackedOnTheOldMap) {
  // The second row has twelve values against the map's eleven columns. The first row is fine by
  // itself, so if it were kept it would show as an extra row in the stack checked below.
  Write("Kits/Broken", "1 1\n1 1 1 1 1 1 1 1 1 1 1 1\n");
  Write("Kits/Top", "1 1 1\n2 2\n");
  // Position 1 can only be the broken kit; later positions are Top.
  kits_->kitLevels = {{2, {"Kits/Broken"}}, {3, {"Kits/Top"}}};
  engine::LogCapture log;
  kits_->InitLoadedMap();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Kit Kits/Broken didn't load!"));
  // Five Top kits of two rows: every new kit lays its rows over the old ones,
  // so the stack is 2 + 4 × 2 rows and alternates 1-rows and 2-rows all the way down.
  EXPECT_EQ(LevelData::Of(*engine_).GetLastRowIndex(), 10);
  // row * 11 is the first cell of a row. Top lays a 1-row over a 2-row, so even rows start with 1
  // and odd rows with 2.
  for (int row = 0; row < 10; ++row) EXPECT_EQ(LevelData::Of(*engine_).map[row * 11], row % 2 == 0 ? 1 : 2) << "row " << row;
  // The failed kit uses up its position: one for Broken and five for Top. It sends no "kit" event,
  // which is why only five are counted below.
  EXPECT_EQ(kits_->spawnedKit, 6);
  int stacked = 0;
  for (const auto& e : events_) stacked += e["ev"] == "kit";
  EXPECT_EQ(stacked, 5);
}

TEST_F(KitSequencing, KitListsReadLevelObjectsAndTheTutorialOrder) {
  // Accepts any name, so this test needs no kit files on disk.
  const KitExists anyKit = [](std::string_view) { return true; };
  // The two levels use the two accepted forms, an object with its own numOfKits and a plain list.
  // The colour names are read whatever their case.
  kits_->ReadKitLists(R"({"KitManager": {"ftueColorOrder": ["Blue", "red"],
      "kitLevels": [{"numOfKits": 2, "kits": ["Kits/A"]}, ["Kits/B", "Kits/C"]]}})", "kits.json", anyKit);
  ASSERT_EQ(kits_->kitLevels.size(), 2u);
  EXPECT_EQ(kits_->kitLevels[0].numOfKits, 2);
  EXPECT_EQ(kits_->kitLevels[1].numOfKits, 3) << "a plain list covers three positions";
  EXPECT_EQ(kits_->ftueColorOrder, (std::vector<BallColors>{BallColors::Blue, BallColors::Red}));
  EXPECT_EQ(kits_->GetAllKits(), (std::vector<std::string>{"Kits/A", "Kits/B", "Kits/C"}));
}

// Every one of these used to leave the round without kits, to play on an empty grid.
TEST_F(KitSequencing, BrokenKitListsAreRefusedWithTheirLine) {
  const KitExists onlyA = [](std::string_view kit) { return kit == "Kits/A"; };
  struct Bad {
    const char* text;
    int line;
    const char* expected;
  };
  // Most texts are split over two lines so that a wrong line number shows. The 1e400 entry is too
  // large for a double, so it is refused as a JSON document before numOfKits is looked at.
  const Bad bad[] = {
      {"{\n  \"kitLevels\": [\"Kits/A\"]\n}", 2, "each level to be a list"},
      {"{\"ftueColorOrder\": [],\n \"kitLevels\": []}", 2, "a list of one or more levels"},
      {"{\"KitManager\": {}}", 1, "a list of one or more levels"},
      {"{\"kitLevels\": [[\"Kits/A\"]],\n \"ftueColorOrder\": [\"Glitch\"]}", 2, "plain colour"},
      {"{\"kitLevels\": [{\"kits\": [\"Kits/A\"],\n \"numOfKits\": 0}]}", 2, "a whole number"},
      {"{\"kitLevels\": [[\"Kits/A\"],\n []]}", 1, "each level to name at least one kit"},
      {"{\"kitLevels\": [[\"Kits/A\",\n \"Kits/Gone\"]]}", 2, "kit names with a file; 'Kits/Gone'"},
      {"{\"kitLevels\": [[\"Kits/A\"]],\n \"tutorialKit\": \"Kits/T\"}", 2, "kit names with a file"},
      {"{\"kitLevels\": [{\"kits\": [\"Kits/A\"],\n \"numOfKits\": 1e400}]}", 2, "a JSON document"},
      {"[]", 1, "a list of one or more levels"},
  };
  for (const Bad& b : bad) {
    try {
      // Reaching the next line means the list was accepted. An exception other than DataError is
      // not caught here and fails the test as well.
      kits_->ReadKitLists(b.text, "kits.json", onlyA);
      ADD_FAILURE() << "accepted: " << b.text;
    } catch (const DataError& e) {
      EXPECT_EQ(e.Resource(), "kits.json") << e.what();
      EXPECT_EQ(e.Line(), b.line) << e.what();
      EXPECT_NE(e.Message().find(b.expected), std::string::npos) << e.what();
    }
  }
}

TEST_F(KitSequencing, ForcedKitOpensTheRoundAlone) {
  Write("Kits/Top", "1 1 1\n2 2\n");
  Write("Kits/Bottom", "3 3 3 3\n");
  kits_->kitLevels = {{3, {"Kits/Bottom"}}};
  // The short name gets the Kits/ prefix, as the next check shows. Without the forced kit,
  // position 1 would be Kits/Bottom and the map would start with 3.
  KitManager::SetForcedKit(*engine_, "Top");
  EXPECT_EQ(KitManager::ForcedKit(*engine_), "Kits/Top");
  kits_->InitLoadedMap();
  // GetLastRowIndex gives one past the last filled row, so 2 means Top's two rows and nothing
  // stacked on them.
  EXPECT_EQ(LevelData::Of(*engine_).GetLastRowIndex(), 2);
  EXPECT_EQ(LevelData::Of(*engine_).map[0], 1);
  // Later stacking takes the levels' kits.
  EXPECT_EQ(kits_->GetNextKitName(), "Kits/Bottom");
}

}  // namespace
}  // namespace popfall
