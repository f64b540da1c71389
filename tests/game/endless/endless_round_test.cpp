// Endless rounds in the real scene: the kill line ends a round once, the second chance clears the screen once, what holds the timers, and a whole round played by the bot.
#include "game/playfield/kill_line.h"
#include "game/playfield/kit_manager.h"
#include "game/progression/character_manager.h"
#include "game/shooting/autoplay.h"
#include "game/core/static_strings.h"
#include "game/ui/ftue_manager.h"
#include "tests/game/shooting/shooting_scene_fixture.h"

namespace popfall::testing {
namespace {

class EndlessRound : public ShootingSceneTest {
 protected:
  // A full grid whose lowest row rests on the kill line, colliders and all.
  void GridOnTheLine() {
    LevelMap map{};
    for (int r = 0; r < 20; ++r)
      for (int c = 0; c < 11; ++c)
        if (!grid::IsOutsideWall(r, c)) map[grid::Index(r, c)] = 1 + (r + c) % 4;
    LoadGrid(map);
    // Lower it until its bottom row touches the line.
    const float bottom = mesh().GetBottomOfMeshYPos() + 0.5f * 0.65f;
    const float drop = std::ceil((bottom - (KillLine::LINE_Y + Ball::RADIUS)) / 0.6f) * 0.6f;
    mesh().targetPos.y -= drop;
    mesh().meshParent->transform().SetPosition(mesh().targetPos);
    for (Ball* ball : mesh().ActiveBalls()) ball->UpdateArtAndCollider();
  }
  int Count(const std::string& name) const { return static_cast<int>(Events(name).size()); }
  int StateChangesTo(const std::string& state) const {
    int n = 0;
    for (const auto& e : Events("state")) n += e["to"] == state;
    return n;
  }
};

TEST_F(EndlessRound, KillLineEndsTheRoundOnceForAWholeRowTouchingIt) {
  StartRound();
  events_.clear();
  GridOnTheLine();
  Frames(3);
  EXPECT_EQ(Count("kill_line"), 1);
  EXPECT_EQ(StateChangesTo("GameOver"), 1);
  EXPECT_EQ(mesh().GetKillLine()->lossesReported, 1);
  ASSERT_TRUE(RunUntil([&] { return Count("round_end") > 0; }, 1200));
  const nlohmann::json end = Events("round_end").front();
  EXPECT_EQ(end["state"], "GameOver");
  EXPECT_TRUE(end.contains("score") && end.contains("shots"));
  EXPECT_EQ(Count("kill_line"), 1) << "the clear-out never reports again";
}

TEST_F(EndlessRound, SecondChanceClearsTheScreenOnceAndPlayGoesOn) {
  StartRound();
  CharacterManager& characters = *MasterManager::CharacterManager();
  characters.SetCharacter(Characters::Nyxa);  // SecondChance once every skill set is at its top
  characters.SetStatusForTests(Characters::Nyxa, {.unlocked = true, .upgradeLevelSkillAbility = 4,
                                                  .upgradeLevelSkillSpeed = 4, .upgradeLevelSkillEnergy = 4});
  events_.clear();
  GridOnTheLine();
  Frames(2);
  EXPECT_EQ(hub().GameStatus(), GameState::BlockedGame);
  // The clear-out pops what is on screen, the grid comes down to five rows and the round goes on.
  ASSERT_TRUE(RunUntil([&] { return ReadyToShoot(); }, 1500));
  EXPECT_EQ(Count("round_end"), 0);
  EXPECT_EQ(mesh().GetBubbleDisplayingCount(), 5);
  EXPECT_LT(mesh().GetKillLine()->inContactBalls.size(), 1u);
  std::vector<std::string> steps = Steps("eor_step", "step");
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "SecondChancePopup"), 1);

  GridOnTheLine();
  ASSERT_TRUE(RunUntil([&] { return Count("round_end") > 0; }, 1500));
  EXPECT_EQ(Count("kill_line"), 2);
  EXPECT_EQ(Events("round_end").front()["state"], "GameOver");
}

TEST_F(EndlessRound, DropTimerHoldsWhilePausedWhilePopsPlayAndUnderATutorialScreen) {
  StartRound();
  enum class Hold { None, Paused, Popping, Tutorial };
  struct Case {
    const char* what;
    Hold hold;
  };
  FTUEManager& tutorial = *MasterManager::FTUEManager();
  for (Case c : {Case{"playing", Hold::None}, Case{"paused", Hold::Paused}, Case{"pops playing", Hold::Popping},
                 Case{"a tutorial screen up", Hold::Tutorial}}) {
    mesh().meshMovementTimer = mesh().infectionTimer = 0;
    if (c.hold == Hold::Paused) controller().OnPause();
    if (c.hold == Hold::Popping) Ball::SharedOf(*engine_).pfxFinishTime = engine_->time().time + 100;
    if (c.hold == Hold::Tutorial) {
      SaveHandler::SetInt(SaveKeyNames::FTUEFinished(StaticStrings::FTUE::VirusBubbleStart), 0);
      ASSERT_TRUE(tutorial.ShowScreenIfNecessary(StaticStrings::FTUE::VirusBubbleStart));
    }
    Frames(30);
    const bool counts = c.hold == Hold::None;
    EXPECT_EQ(mesh().meshMovementTimer > 0.4f, counts) << c.what;
    EXPECT_EQ(mesh().infectionTimer > 0.4f, counts) << c.what;
    if (c.hold == Hold::Popping) {
      EXPECT_TRUE(mesh().dropTimerOnHold) << c.what;
    }
    controller().OnResume();
    tutorial.Notify(FTUEAction::Tap);
    Ball::SharedOf(*engine_).pfxFinishTime = 0;
    mesh().startTimer = mesh().startTime;  // a resume adds a second of countdown
  }
}

TEST_F(EndlessRound, TutorialRoundOpensOnTheTutorialKitAndDealsItsColoursInOrder) {
  playTutorial = true;
  StartRound();
  KitManager& kits = *MasterManager::KitManager();
  ASSERT_GE(kits.ftueColorOrder.size(), 2u);
  EXPECT_EQ(Events("kit").front()["name"], kits.tutorialKit);
  EXPECT_EQ(shooter().boxCatapult->CurrentBall()->BubbleColor(), kits.ftueColorOrder[0]);
  EXPECT_EQ(shooter().boxSecond->CurrentBall()->BubbleColor(), kits.ftueColorOrder[1]);
}

TEST_F(EndlessRound, BotPlaysAWholeRoundFromTheSlideInToGameOverAndTheNextBegins) {
  engine_->Service<AutoplaySettings>().enabled = true;
  Build();
  // Quick drops so the round ends in a minute of play instead of many.
  MasterManager::KitManager()->difficultySets = {{0, 1.1f, 1.5f, 1.0f}};
  ASSERT_TRUE(RunUntil([&] { return Count("round_start") > 0; }, 2000));
  const double start = MasterManager::MeshManager()->meshParent->transform().Position().y;
  EXPECT_GT(start, mesh().targetPos.y + 1) << "the grid starts above its place and slides in";
  ASSERT_TRUE(RunUntil([&] { return Count("round_end") > 0; }, 20000));
  EXPECT_GE(Count("kit"), KitManager::ROUND_START_KITS);
  EXPECT_GE(Count("row_advance"), 1);
  EXPECT_GE(Count("shot"), 3);
  EXPECT_EQ(Count("kill_line"), 1);
  const nlohmann::json end = Events("round_end").front();
  EXPECT_EQ(end["state"], "GameOver");
  EXPECT_EQ(end["shots"].get<int>(), Count("shot"));
  // The bot taps continue and claim on the end-of-round screens, as a player would.
  ASSERT_TRUE(RunUntil([&] { return Count("round_start") > 1; }, 1500)) << "the bot never continued into the next round";
}

}  // namespace
}  // namespace popfall::testing
