// The abilities in the whole scene: the flying ones (several bubbles, cutting
// through, bouncing off ceiling and floor), the recolouring and the colour clearing.
#include <gtest/gtest.h>

#include <set>

#include "game/core/enum_names.h"
#include "game/powers/power_classes.h"
#include "game/progression/character_manager.h"
#include "tests/game/shooting/shooting_scene_fixture.h"

namespace popfall::testing {
namespace {

using engine::Vec2;

// Six rows: blue, with the given colour across rows 3 and 5 (the bottom row,
// where a shot straight up ends).
LevelMap Banded(BallColors band) {
  LevelMap map{};
  for (int row = 0; row < 6; ++row)
    for (int col = 0; col < grid::MAX_COLS; ++col)
      if (!grid::IsOutsideWall(row, col))
        map[grid::Index(row, col)] = static_cast<int>(row == 3 || row == 5 ? band : BallColors::Blue);
  return map;
}

class AbilitySceneTest : public ShootingSceneTest {
 protected:
  // The character's ability loaded into the launcher, ready to aim.
  void LoadAbility(Characters who, BallColors band = BallColors::Red) {
    StartRound();
    MasterManager::CharacterManager()->SetCharacter(who);
    LoadGrid(Banded(band));
    mesh().minRowsLoaded = 0;
    Frames(2);
    ASSERT_TRUE(RunUntil([&] { return ReadyToShoot(); }, 400));
    shooter().bubblesPopped = MasterManager::CharacterManager()->GetCurrentCharactersAbilityCharge();
    ASSERT_TRUE(shooter().FireAbility());
  }
  int IdleInGrid() {
    int n = 0;
    for (const Ball* b : mesh().ActiveBalls()) n += b->IsIdle() && !b->newBall;
    return n;
  }
  // Fires, then plays until every bubble of the throw is down; false if one never lands.
  // While any of them flies the round stays blocked.
  bool FireAndWatch(Vec2 direction, bool& blockedThroughout) {
    const size_t before = shooter().Shots().size();
    Fire(direction);
    blockedThroughout = true;
    return RunUntil(
        [&] {
          if (shooter().ShotsInFlight() && Playing()) blockedThroughout = false;
          const auto& shots = shooter().Shots();
          if (shots.size() <= before) return false;
          for (size_t i = before; i < shots.size(); ++i)
            if (shots[i].Flying()) return false;
          return true;
        },
        2000);
  }
};

// Each flying ability: the bubbles it sends (by aim line), one turn for the
// throw, each bubble landing as its own ghost showed, and the ricochet's bounces.
TEST_F(AbilitySceneTest, FlyingAbilitiesSendTheirBubblesAlongTheirLinesForOneTurn) {
  struct Case {
    Characters who;
    std::set<int> lines;
    int bounces;  // a ricochet shot ends at exactly its count; -1: not a ricochet
  };
  const Case cases[] = {
      {Characters::Vorra, {0}, -1},
      {Characters::Ostrel, {0}, 6},
      {Characters::Emberjolt, {1, 2}, -1},
      {Characters::Pomble, {1, 2}, 3},
      {Characters::Grumbletrio, {0, 1, 2}, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ToString(c.who)));
    LoadAbility(c.who);
    mesh().isChallengeMode = true;
    LevelData::Of(*engine_).SetLimitAmount(10);
    const int bubblesBefore = IdleInGrid();
    const size_t shotsBefore = shooter().Shots().size();
    bool blocked = false;
    ASSERT_TRUE(FireAndWatch({0.15f, 1}, blocked));
    EXPECT_TRUE(blocked) << "no refill and no second shot while a bubble of the throw flies";
    EXPECT_EQ(LevelData::Of(*engine_).LimitAmount(), 9) << "one turn, however many bubbles fly";
    std::set<int> flew;
    for (size_t i = shotsBefore; i < shooter().Shots().size(); ++i) {
      const ShotRecord& shot = shooter().Shots()[i];
      flew.insert(shot.num);
      EXPECT_TRUE(shot.KeptItsPromise()) << "line " << shot.num << ": shown " << shot.shown << " "
                                         << ToString(shot.shownOutcome) << ", landed " << shot.landed << " "
                                         << ToString(shot.outcome);
      if (c.bounces >= 0) {
        EXPECT_EQ(shot.bounces, c.bounces) << "line " << shot.num;
      }
    }
    EXPECT_EQ(flew, c.lines);
    EXPECT_LT(IdleInGrid(), bubblesBefore - 4) << "cut through the grid";

    TearDown();
    SetUp();
  }
}

// A landing ability lights, while aiming, the very cells it clears.
TEST_F(AbilitySceneTest, LandingAbilitiesLightWhatTheyClear) {
  for (Characters who : {Characters::Mireth, Characters::Fennick, Characters::Nyxa, Characters::Wildkin}) {
    SCOPED_TRACE(std::string(ToString(who)));
    LoadAbility(who);
    const size_t seen = Events("power").size();
    const std::vector<int> lit = FireNotingHighlights({0.2f, 1});
    const auto events = Events("power");
    std::vector<int> landed;
    for (size_t i = seen; i < events.size(); ++i)
      if (events[i]["phase"] == "landed") landed = events[i]["cells"].get<std::vector<int>>();
    EXPECT_FALSE(lit.empty());
    EXPECT_EQ(lit, landed);
    TearDown();
    SetUp();
  }
}

// The recolouring turns four rings green, its own bubble too, and the green
// group pops at once; those green pops do not charge the meter again.
TEST_F(AbilitySceneTest, RecolouringTurnsItsRingsGreenAndPopsTheGroup) {
  LoadAbility(Characters::Wildkin);
  const size_t before = shooter().Shots().size();
  Fire({0, 1});
  ASSERT_TRUE(WaitForLanding(before));
  Frames(60);
  std::vector<int> cells;
  for (const auto& e : Events("power"))
    if (e["phase"] == "landed") cells = e["cells"].get<std::vector<int>>();
  ASSERT_GE(cells.size(), 20u);
  for (int cell : cells) EXPECT_EQ(mesh().SquareAt(cell)->CurrentBall(), nullptr) << "cell " << cell << " popped";
  EXPECT_EQ(mesh().SquareAt(shooter().Shots().back().landed)->CurrentBall(), nullptr) << "and the landed bubble";
  EXPECT_EQ(shooter().bubblesPopped, 0) << "its own green pops leave the meter empty";
}

// The colour-clearing abilities take the rainbow's landing: the colour the aim
// ended on goes, as the release traced it.
TEST_F(AbilitySceneTest, ColourClearingClearsTheAimedColourAsTraced) {
  for (Characters who : {Characters::Bolund, Characters::Sparkmane}) {
    SCOPED_TRACE(std::string(ToString(who)));
    LoadAbility(who, BallColors::Yellow);
    const size_t before = shooter().Shots().size(), seen = Events("power").size();
    Fire({0, 1});
    ASSERT_TRUE(WaitForLanding(before));
    Frames(60);
    std::vector<nlohmann::json> thrown, landed;
    const auto events = Events("power");
    for (const auto& e : std::vector<nlohmann::json>(events.begin() + static_cast<std::ptrdiff_t>(seen), events.end())) {
      if (e["phase"] == "thrown") thrown.push_back(e);
      if (e["phase"] == "landed") landed.push_back(e);
    }
    ASSERT_EQ(thrown.size(), 1u);
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_EQ(thrown[0]["cells"], landed[0]["cells"]);
    for (const Ball* b : mesh().ActiveBalls())
      if (b->IsIdle() && b->IsOnScreen()) {
        EXPECT_NE(b->GetBubbleColor(), BallColors::Yellow);
      }
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace popfall::testing
