// The round on the whole scene: state moves, the end-of-round sequence, pause and time scale, the loop.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/scene/world.h"
#include "game/core/game_notifiers.h"
#include "game/ui/game_flow.h"
#include "game/playfield/ball.h"
#include "game/playfield/square.h"
#include "game/presentation/background_manager.h"
#include "game/presentation/sound_manager.h"
#include "game/progression/character_manager.h"
#include "tests/game/core/game_scene_fixture.h"

namespace popfall::testing {
namespace {

class RoundLifecycle : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    Build();
    ASSERT_TRUE(RunUntil([&] { return Playing(); })) << "the first round never started";
    ClearGrid();
  }

  // Destroyed by the walk: queued, or already popping once the grid applied the queue.
  static bool BeingDestroyed(const Ball* ball) {
    return ball->state == BallStates::DestroyAtEndOfFrame || ball->state == BallStates::Destroying;
  }

  // The round starts on real kits; these tests place their own bubbles.
  void ClearGrid() {
    MeshManager* mesh = MasterManager::MeshManager();
    std::vector<Ball*> balls = mesh->ActiveBalls();
    for (Ball* ball : balls) {
      mesh->UnsubscribeBall(ball);
      ball->ReturnToPool();
    }
  }

  // A grid bubble in cell (row, col), on screen when y is below the visible top.
  Ball* AddBall(int row, float y) {
    engine::World& world = engine_->world();
    engine::GameObject* object = world.CreateObject("Ball");
    Ball* ball = object->AddComponent<Ball>();
    ball->square = object->AddComponent<Square>();
    ball->square->row = row;
    object->transform().SetPosition({0, y});
    MasterManager::MeshManager()->SubscribeBall(ball);
    return ball;
  }
};

TEST_F(RoundLifecycle, StateMovesAndIsEOR) {
  struct Case {
    GameState to;
    bool isEOR;
  };
  // In play order, ending in the round's end; every move is traced with its names.
  const Case cases[] = {{GameState::BlockedGame, false}, {GameState::Playing, false}, {GameState::Boosting, false},
                        {GameState::Playing, false},     {GameState::OutOfMoves, false}, {GameState::Pause, false},
                        {GameState::Playing, false},     {GameState::GameOver, true}};
  for (const Case& c : cases) {
    GameState from = hub().GameStatus();
    events_.clear();
    hub().SetGameStatus(c.to);
    EXPECT_EQ(GameEvent::IsEOR(), c.isEOR) << ToString(c.to);
    ASSERT_FALSE(Events("state").empty()) << ToString(c.to);
    EXPECT_EQ(Events("state")[0]["from"], ToString(from));
    EXPECT_EQ(Events("state")[0]["to"], ToString(c.to));
  }
  // Writing the same state again changes nothing and starts no second end sequence.
  events_.clear();
  hub().SetGameStatus(GameState::GameOver);
  EXPECT_TRUE(Events("state").empty());
  EXPECT_TRUE(Events("eor_step").empty());
}

TEST_F(RoundLifecycle, EndSequenceStepsAndWaitsInScaledTime) {
  // Three rows on screen and one bubble above it: one beat per row, the off-screen one untouched.
  Ball* low = AddBall(5, 1.0f);
  Ball* sameRow = AddBall(5, 1.0f);
  Ball* high = AddBall(3, 2.0f);
  Ball* offScreen = AddBall(0, 9.0f);
  events_.clear();
  hub().SetGameStatus(GameState::GameOver);
  const double start = engine_->time().time;
  ASSERT_TRUE(RunUntil([&] { return !Events("round_end").empty(); }));
  const double elapsed = engine_->time().time - start;
  // 0.5 before + 2 row beats of 0.025 + 1 after + 1 fade, to a frame.
  EXPECT_NEAR(elapsed, 0.5 + 2 * 0.025 + 1 + 1, 2.5 * FRAME);
  EXPECT_EQ(Steps("eor_step", "step"), (std::vector<std::string>{"StartEOR", "FadeToBlack", "EndEOR", "EndSequenceDone"}));
  for (Ball* ball : {low, sameRow, high}) EXPECT_TRUE(BeingDestroyed(ball));
  EXPECT_EQ(offScreen->state, BallStates::Idle);
  EXPECT_EQ(Events("round_end")[0]["state"], "GameOver");
  EXPECT_FALSE(GameController::PlayingGame());
  EXPECT_TRUE(MasterManager::SoundManager()->IsPlaying("Music_EOR"));
  EXPECT_FALSE(MasterManager::SoundManager()->IsPlaying("Music_Gameplay"));
}

TEST_F(RoundLifecycle, EndSequenceWaitsStopWhilePaused) {
  events_.clear();
  hub().SetGameStatus(GameState::GameOver);
  controller().PauseTime();
  Seconds(5);
  EXPECT_TRUE(Events("round_end").empty()) << "scaled waits ran at time scale 0";
  controller().ResetTimeScale();
  EXPECT_TRUE(RunUntil([&] { return !Events("round_end").empty(); }, 200));
}

TEST_F(RoundLifecycle, EndSequenceSkipsBubblesReleasedDuringTheWalk) {
  // Two rows, so the walk waits after the first; meanwhile the upper bubble is
  // popped and goes back to the pool (unregistered), and must not be hit again.
  AddBall(2, 2.0f);
  Ball* lower = AddBall(6, 1.0f);
  hub().SetGameStatus(GameState::GameOver);
  Seconds(0.5f);
  ASSERT_TRUE(BeingDestroyed(lower));
  Ball* upper = MasterManager::MeshManager()->ActiveBalls()[0];
  MasterManager::MeshManager()->UnsubscribeBall(upper);
  upper->state = BallStates::Idle;
  Seconds(0.2f);
  EXPECT_EQ(upper->state, BallStates::Idle);
}

TEST_F(RoundLifecycle, SecondChanceIsGrantedOnce) {
  CharacterManager& characters = *MasterManager::CharacterManager();
  characters.SetCharacter(Characters::Nyxa);  // SecondChance once every skill set is at its top
  characters.SetStatusForTests(Characters::Nyxa, {.unlocked = true, .upgradeLevelSkillAbility = 4,
                                                  .upgradeLevelSkillSpeed = 4, .upgradeLevelSkillEnergy = 4});
  AddBall(4, 1.0f);
  events_.clear();
  hub().SetGameStatus(GameState::GameOver);
  EXPECT_EQ(hub().GameStatus(), GameState::BlockedGame);
  EXPECT_TRUE(MasterManager::SoundManager()->IsPlaying("Music_Gameplay")) << "a continue keeps the music";
  // Play resumes before the clear-out ends; a second loss then ends the round.
  hub().SetGameStatus(GameState::Playing);
  hub().SetGameStatus(GameState::GameOver);
  EXPECT_EQ(hub().GameStatus(), GameState::GameOver);
  ASSERT_TRUE(RunUntil([&] { return !Events("round_end").empty(); }, 400));
  EXPECT_EQ(Steps("eor_step", "step").front(), "SecondChancePopup");
}

// The hub lives for the session: the second chance must come back with every round.
TEST_F(RoundLifecycle, EveryRoundGetsItsOwnSecondChance) {
  CharacterManager& characters = *MasterManager::CharacterManager();
  // Energy for the two rounds that follow, so the loop keeps this character;
  // equipped, since the menus between rounds show the equipped character.
  characters.SetStatusForTests(Characters::Nyxa, {.unlocked = true, .upgradeLevelSkillAbility = 4,
                                                  .upgradeLevelSkillSpeed = 4, .upgradeLevelSkillEnergy = 4,
                                                  .energyLevel = 99});
  characters.SetEquippedCharacter(Characters::Nyxa);
  characters.SetCharacter(Characters::Nyxa);
  for (int round = 1; round <= 3; ++round) {
    ASSERT_EQ(characters.CurrentCharacter(), Characters::Nyxa);
    SCOPED_TRACE("round " + std::to_string(round));
    AddBall(4, 1.0f);
    events_.clear();
    hub().SetGameStatus(GameState::GameOver);
    EXPECT_EQ(hub().GameStatus(), GameState::BlockedGame) << "the first loss is a continue";
    hub().SetGameStatus(GameState::Playing);
    hub().SetGameStatus(GameState::GameOver);
    ASSERT_TRUE(RunUntil([&] { return !Events("round_end").empty(); }, 400));
    ASSERT_TRUE(PassEndOfRoundScreens());
    ASSERT_TRUE(RunUntil([&] { return !Events("round_start").empty() && Playing(); }, 900));
    ClearGrid();
  }
}

TEST_F(RoundLifecycle, QuittingFromPauseNeverGrantsTheSecondChance) {
  CharacterManager& characters = *MasterManager::CharacterManager();
  characters.SetCharacter(Characters::Nyxa);
  characters.SetStatusForTests(Characters::Nyxa, {.unlocked = true, .upgradeLevelSkillAbility = 4,
                                                  .upgradeLevelSkillSpeed = 4, .upgradeLevelSkillEnergy = 4});
  hub().ForceQuit();
  EXPECT_EQ(hub().GameStatus(), GameState::GameOver);
}

TEST_F(RoundLifecycle, PauseAndResumeRestoreTheTimeScale) {
  struct Case {
    const char* name;
    bool slowMo;
  };
  for (Case c : {Case{"normal", false}, Case{"slow motion", true}}) {
    controller().SetSlowMo(c.slowMo, false);
    controller().OnPause();
    EXPECT_TRUE(GameController::IsPaused()) << c.name;
    EXPECT_EQ(timeScale(), 0.0f) << c.name;
    EXPECT_TRUE(PanelManager::Instance()->IsScreenEnabled(PanelID::Pause)) << c.name;
    // A second pause while stopped changes nothing.
    controller().OnPause();
    EXPECT_EQ(timeScale(), 0.0f) << c.name;
    controller().OnResume();
    EXPECT_FALSE(GameController::IsPaused()) << c.name;
    EXPECT_EQ(timeScale(), 1.0f) << c.name;
    EXPECT_FALSE(controller().WasSlowMoPlayed()) << c.name;
    // The pause screen plays its way out on real time before it is gone.
    EXPECT_TRUE(PanelManager::Instance()->IsScreenEnabled(PanelID::Pause)) << c.name;
    Seconds(0.3f);
    EXPECT_FALSE(PanelManager::Instance()->IsScreenEnabled(PanelID::Pause)) << c.name;
  }
  // No pause during the start countdown.
  MasterManager::MeshManager()->ResetTimer();
  controller().OnPause();
  EXPECT_FALSE(GameController::IsPaused());
}

TEST_F(RoundLifecycle, SlowMotionIsRecordedOnlyFromNormalSpeed) {
  controller().SetSlowMo(true, false);
  EXPECT_FLOAT_EQ(timeScale(), GameController::SLOW_MO_SCALE);
  EXPECT_TRUE(controller().WasSlowMoPlayed());
  controller().ResetTimeScale();
  controller().PauseTime();
  controller().SetSlowMo(true, false);
  EXPECT_FALSE(controller().WasSlowMoPlayed());
}

TEST_F(RoundLifecycle, ShotReactionsNeverRepeatALine) {
  SoundManager& sound = *MasterManager::SoundManager();
  struct Case {
    bool good;
    int lastPlayedSound;
  };
  const int success = static_cast<int>(CharacterVO::Success), bad = static_cast<int>(CharacterVO::Bad);
  controller().lastPlayedSound = -1;
  const Case cases[] = {{true, success}, {true, -1}, {true, success}, {false, bad}, {false, -1}, {true, success}};
  for (const Case& c : cases) {
    c.good ? controller().OnGoodMove() : controller().OnBadMove();
    EXPECT_EQ(controller().lastPlayedSound, c.lastPlayedSound);
  }
  EXPECT_EQ(sound.LastVoiceLine()->line, CharacterVO::Success);
}

TEST_F(RoundLifecycle, CanPauseNeedsCountdownPlayingAndNoTutorial) {
  struct Case {
    bool countdownOver;
    GameState state;
    bool tutorialShown;
    bool canPause;
  };
  const Case cases[] = {
      {true, GameState::Playing, false, true},      {false, GameState::Playing, false, false},
      {true, GameState::BlockedGame, false, false}, {true, GameState::Boosting, false, false},
      {true, GameState::Playing, true, false},
  };
  MeshManager& mesh = *MasterManager::MeshManager();
  AddBarePanel(PanelID::FTUE);
  for (const Case& c : cases) {
    mesh.startTimer = c.countdownOver ? mesh.startTime : 0;
    hub().SetGameStatus(c.state);
    if (c.tutorialShown)
      PanelManager::Instance()->EnableScreen(PanelID::FTUE);
    else
      PanelManager::Instance()->DisableScreen(PanelID::FTUE);
    EXPECT_EQ(MasterManager::CanPause(), c.canPause) << ToString(c.state) << " countdown " << c.countdownOver;
    // The application going to the background pauses exactly when CanPause holds.
    engine::Application::Of(*engine_).NotifyPause(true);
    EXPECT_EQ(GameController::IsPaused(), c.canPause);
    engine::Application::Of(*engine_).NotifyPause(false);
    controller().OnResume();
  }
}

TEST_F(RoundLifecycle, BackKeyPausesAndResumes) {
  engine::Input& input = engine::Input::Of(*engine_);
  input.Feed(engine::InputEvent::BackKey());
  Frames(1);
  EXPECT_TRUE(GameController::IsPaused());
  // A second press inside the shared lock-out is not taken, paused or not.
  input.Feed(engine::InputEvent::BackKey());
  Frames(1);
  EXPECT_TRUE(GameController::IsPaused());
  Seconds(0.35f);
  input.Feed(engine::InputEvent::BackKey());
  Frames(1);
  EXPECT_FALSE(GameController::IsPaused());
  // The resume gives the grid one more second of countdown.
  EXPECT_FALSE(MasterManager::MeshManager()->CanPlay());
}

TEST_F(RoundLifecycle, RoundEndsQuitsAndTheNextOneStarts) {
  AddBall(5, 1.0f);
  events_.clear();
  hub().KillLineLoss();
  ASSERT_TRUE(RunUntil([&] { return !Events("round_end").empty(); }, 400));
  EXPECT_FALSE(GameController::PlayingGame());
  // The end-of-round screens wait for the player; continue leads to the menus, and (until
  // they exist) into a new round.
  Seconds(3);
  EXPECT_TRUE(Events("round_start").empty()) << "the round restarted by itself";
  ASSERT_TRUE(PassEndOfRoundScreens());
  ASSERT_TRUE(RunUntil([&] { return Events("round_start").size() == 1; }, 600));
  EXPECT_EQ(Events("round_start")[0]["mode"], "Endless");
  EXPECT_TRUE(GameController::PlayingGame());
  EXPECT_EQ(hub().GameStatus(), GameState::Playing);
  EXPECT_FALSE(GameEvent::IsEOR());
  EXPECT_EQ(MasterManager::BackgroundManager()->currentBGId(), BackgroundIDs::MainMenu);
  EXPECT_TRUE(MasterManager::SoundManager()->IsPlaying("Music_Gameplay"));
  EXPECT_FALSE(MasterManager::SoundManager()->IsPlaying("Music_EOR"));
}

// Back pressed while the end-of-round screen waits must neither pause nor hold
// the next round: it starts when it would have without the press.
TEST_F(RoundLifecycle, BackDuringTheEndOfRoundWaitDoesNotHoldTheNextRound) {
  struct Case {
    const char* name;
    int backAfterEnd;  // frames after round_end before the first press
    int presses;       // each outside the click lock-out of the one before
  };
  const Case cases[] = {{"no back", 0, 0}, {"back at once", 1, 1}, {"back mid-wait", 60, 1}, {"back twice", 30, 2}};
  uint64_t expectedStart = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    AddBall(5, 1.0f);
    events_.clear();
    hub().KillLineLoss();
    ASSERT_TRUE(RunUntil([&] { return !Events("round_end").empty(); }, 400));
    const uint64_t ended = engine_->time().frameCount;
    Frames(c.backAfterEnd);
    for (int press = 0; press < c.presses; ++press) {
      engine::Input::Of(*engine_).Feed(engine::InputEvent::BackKey());
      Seconds(0.4f);
    }
    // The end-of-round screens wait for continue; the back key neither skips nor holds them.
    ASSERT_TRUE(PassEndOfRoundScreens());
    ASSERT_TRUE(RunUntil([&] { return !Events("round_start").empty(); }, 900));
    const uint64_t started = engine_->time().frameCount - ended;
    if (c.presses == 0) expectedStart = started;
    EXPECT_EQ(started, expectedStart);
    EXPECT_FALSE(GameController::IsPaused());
    TearDown();
  }
}

// The flow hands the controller callbacks into itself; once it is gone
// the round still ends, just without a next one.
TEST_F(RoundLifecycle, ARoundEndsSafelyAfterTheFlowIsGone) {
  GameFlow* loop = engine_->world().FindComponent<GameFlow>();
  ASSERT_NE(loop, nullptr);
  engine_->world().Destroy(&loop->gameObject());
  Frames(1);
  AddBall(5, 1.0f);
  events_.clear();
  hub().KillLineLoss();
  ASSERT_TRUE(RunUntil([&] { return !Events("round_end").empty(); }, 400));
  Seconds(3);
  EXPECT_TRUE(Events("round_start").empty());
}

}  // namespace
}  // namespace popfall::testing
