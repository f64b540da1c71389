// Special bubbles: the virus's marked victim and its spread, white holes popping their neighbours, glitch colours and matching by them, and landing next to a breakable.
#include <algorithm>

#include "engine/core/log.h"
#include "game/core/static_strings.h"
#include "tests/game/playfield/playfield_fixture.h"

namespace popfall {
namespace {

using SpecialBubbles = PlayfieldTest;

TEST_F(SpecialBubbles, VirusMarksOnlyALiveRestingPlainNeighbourAndTurnsItNextStep) {
  struct Case {
    const char* what;
    BallColors color;
    void (*spoil)(Ball*);  // makes the neighbour listed but no longer a fair victim
    bool marked;
  };
  const Case cases[] = {
      {"a resting red", BallColors::Red, nullptr, true},
      {"a glitch bubble is immune", BallColors::Glitch, nullptr, false},
      {"a popping red", BallColors::Red, [](Ball* b) { b->DestroyBall(true, false, false); }, false},
      {"a recycled red", BallColors::Red, [](Ball* b) { b->ReturnToPool(); }, false},
  };
  for (const Case& c : cases) {
    SetUp();
    Place(0, 0, BallColors::Infected);
    Place(0, 2, BallColors::Blue);  // not touching the virus
    Ball* victim = Place(0, 1, c.color);
    mesh_->ConnectNearBallsGlobal(false);
    if (c.spoil) c.spoil(victim);
    mesh_->InfectNextBall();
    const bool marked = mesh_->IsSubscribed(victim) && victim->infectedNext && victim->infectedHighlight;
    EXPECT_EQ(marked, c.marked) << c.what;
    EXPECT_FALSE(At(0, 2)->infectedNext) << c.what;
    if (c.marked) {
      mesh_->InfectNextBall();
      EXPECT_EQ(victim->BubbleColor(), BallColors::Infected) << c.what;
      EXPECT_EQ(victim->stage, 1) << "a new virus starts at the first stage";
      EXPECT_FALSE(victim->infectedNext);
      EXPECT_EQ(victim->infectedHighlight, nullptr);
      EXPECT_EQ(LevelData::Of(*engine_).GetBallValue(grid::Index(0, 1)), static_cast<int>(BallColors::Infected));
      EXPECT_EQ(EventCount("virus_spread", "cell"), grid::Index(0, 1));
    }
    TearDown();
  }
}

TEST_F(SpecialBubbles, PoppingTheOnlyVirusBesideAMarkRemovesIt) {
  Ball* virus = Place(0, 0, BallColors::Infected);
  Ball* red = Place(0, 1, BallColors::Red);
  Place(0, 2, BallColors::Red);
  mesh_->ConnectNearBallsGlobal(false);
  mesh_->InfectNextBall();
  ASSERT_TRUE(red->infectedNext);
  virus->DestroyBall(true, true, false);
  Frames(1);
  EXPECT_FALSE(red->infectedNext);
  EXPECT_EQ(red->infectedHighlight, nullptr);
  mesh_->InfectNextBall();
  EXPECT_EQ(red->BubbleColor(), BallColors::Red) << "no mark, no turn";
}

TEST_F(SpecialBubbles, WhiteHolePopsItsNeighboursAndWhiteHolesChain) {
  struct Case {
    const char* what;
    bool second;  // a second white hole beside the first
  };
  for (Case c : {Case{"one white hole", false}, Case{"two side by side", true}}) {
    SetUp();
    for (int col = 0; col < 11; ++col) Place(0, col, BallColors::Yellow);  // the top band holds everything
    Ball* hole = Place(1, 4, BallColors::WhiteHole);
    Place(1, 5, c.second ? BallColors::WhiteHole : BallColors::Blue);
    Place(1, 3, BallColors::Blue);
    Place(1, 6, BallColors::Green);  // beside the second hole only
    mesh_->ConnectNearBallsGlobal(false);
    hole->DestroyBall(true, false, false);
    Frames(90);
    for (int col : {3, 4, 5}) EXPECT_EQ(At(1, col), nullptr) << c.what << " col " << col;
    EXPECT_EQ(At(1, 6) == nullptr, c.second) << c.what;
    EXPECT_EQ(At(0, 4), nullptr) << c.what << ": the row above is a neighbour too";
    EXPECT_NE(At(0, 0), nullptr) << c.what << ": two steps away stays";
    EXPECT_EQ(EventCount("drop", "count"), 0) << c.what << ": popped, not dropped";
    TearDown();
  }
}

TEST_F(SpecialBubbles, GlitchCyclesTheOrderAndMatchesByTheColourItShows) {
  Ball* glitch = Place(0, 4, BallColors::Glitch);
  const std::vector<BallColors>& order = mesh_->GetGlitchColorOrder();
  ASSERT_GE(glitch->glitchColorIndex, 0);
  const int first = glitch->glitchColorIndex;
  for (int step = 1; step <= 6; ++step) {
    mesh_->GlitchBalls();
    EXPECT_EQ(glitch->GetBubbleColor(), order[(first + step) % order.size()]) << "step " << step;
  }
  EXPECT_EQ(glitch->BubbleColor(), BallColors::Glitch) << "the stored colour never changes";
  EXPECT_EQ(LevelData::Of(*engine_).GetBallValue(grid::Index(0, 4)), static_cast<int>(BallColors::Glitch));
  EXPECT_EQ(EventCount("glitch_cycle", "count"), 6);

  // Without its art the bubble still knows what it shows.
  glitch->UnloadOldArt();
  mesh_->GlitchBalls();
  EXPECT_EQ(glitch->GetBubbleColor(), order[(first + 7) % order.size()]);

  struct Case {
    BallColors shows;
    bool pops;
  };
  for (Case c : {Case{BallColors::Blue, true}, Case{BallColors::Purple, false}}) {
    SetUp();
    Ball* g = Place(0, 4, BallColors::Glitch);
    while (g->GetBubbleColor() != c.shows) mesh_->GlitchBalls();
    Place(0, 3, BallColors::Blue);
    Land(1, 3, BallColors::Blue);
    Frames(40);
    EXPECT_EQ(At(0, 4) == nullptr, c.pops) << ToString(c.shows);
    TearDown();
  }
}

TEST_F(SpecialBubbles, EmptyGlitchOrderIsLoggedAndTheBubbleKeepsItsOwnColour) {
  mesh_->glitchColorOrder.clear();
  engine::LogCapture log;
  Ball* glitch = Place(0, 4, BallColors::Glitch);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "glitchColorOrder is empty"));
  mesh_->GlitchBalls();
  EXPECT_EQ(glitch->GetBubbleColor(), BallColors::Glitch);
}

TEST_F(SpecialBubbles, ShotTouchingOnlyBreakablesPopsAtOnceWithThem) {
  for (BallColors special : {BallColors::Infected, BallColors::WhiteHole}) {
    SetUp();
    Place(0, 4, special);
    Ball* shot = Land(1, 4, BallColors::Red);
    shot->CheckNearBreakable();  // as a stopped flight does after its landing
    Frames(2);
    EXPECT_EQ(At(0, 4), nullptr) << ToString(special);
    EXPECT_EQ(At(1, 4), nullptr) << ToString(special) << ": the shot pops with it";
    TearDown();
  }
  // Beside a plain bubble too, the shot stays.
  SetUp();
  Place(0, 4, BallColors::Infected);
  Place(0, 5, BallColors::Blue);
  Ball* shot = Land(1, 4, BallColors::Red);
  shot->CheckNearBreakable();
  Frames(2);
  EXPECT_EQ(At(0, 4), nullptr);
  EXPECT_EQ(At(1, 4), shot);
}

TEST_F(SpecialBubbles, FirstSightAsksThisEnginesTutorialOncePerScreen) {
  std::vector<std::string> shown;
  MeshManager::FirstSightHookOf(*engine_) = [&](std::string_view screen) {
    shown.emplace_back(screen);
    return true;
  };
  // A second engine in the same process has no tutorial of its own.
  engine::Engine other(engine::EngineConfig{8});
  EXPECT_FALSE(MeshManager::FirstSightHookOf(other));

  // A special bubble coming into the grid asks; a second of its kind does not.
  Place(0, 4, BallColors::WhiteHole);
  Place(0, 6, BallColors::Infected);
  EXPECT_FALSE(Place(0, 2, BallColors::WhiteHole)->ActivateFUTEPopup()) << "asked once per scene";
  EXPECT_EQ(shown, (std::vector<std::string>{std::string(StaticStrings::FTUE::BlackHoleBubbleStart),
                                             std::string(StaticStrings::FTUE::VirusBubbleStart)}));

  // A new engine starts without a tutorial: the ask is noted and answers "not shown".
  SetUp();
  EXPECT_FALSE(Place(0, 4, BallColors::WhiteHole)->ActivateFUTEPopup());
  EXPECT_EQ(std::count_if(events_.begin(), events_.end(), [](const auto& e) { return e["ev"] == "first_sight"; }), 1);
  EXPECT_EQ(shown.size(), 2u);
}

}  // namespace
}  // namespace popfall
