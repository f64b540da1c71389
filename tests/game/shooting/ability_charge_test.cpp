// The ability meter: which pops charge it, how full it reads, and spending it.
#include "engine/input/input.h"
#include "game/powers/ability_meter.h"
#include "game/powers/ability_targets.h"
#include "game/powers/power_classes.h"
#include "game/progression/character_manager.h"
#include "game/progression/game_center_manager.h"
#include "game/services/save_keys.h"
#include "game/ui/ui_bar.h"
#include "game/ui/ui_hud.h"
#include "tests/game/shooting/shooting_scene_fixture.h"

namespace popfall::testing {
namespace {

// Follows the ability meter from its bare rules to a played shot. The first tests check which pops
// charge it and how full it reads. The scene tests then pop bubbles with real shots, compare the
// shooter's count with the logged events and the HUD, and spend the charge. The count in
// bubblesPopped is the state they share: pops raise it, the fill is worked out from it, and using
// the power sets it back to zero. The last tests fire the ability with a key and check what the
// bubble carries and clears.
TEST(AbilityMeterRules, OnlyTheCharactersColourInPlayCharges) {
  struct Case {
    BallColors destroyed, character;
    bool endOfRound, charges;
  };
  const Case cases[] = {
      {BallColors::Purple, BallColors::Purple, false, true},
      {BallColors::Red, BallColors::Purple, false, false},
      {BallColors::Purple, BallColors::Purple, true, false},  // the end-of-round clear-out
      {BallColors::NONE, BallColors::NONE, false, false},     // a character without a colour
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChargesAbility(c.destroyed, c.character, c.endOfRound), c.charges)
        << ToString(c.destroyed) << " for " << ToString(c.character) << (c.endOfRound ? " at the end" : "");
}

TEST(AbilityMeterRules, FillsTowardsTheChargeAndIsReadyOnlyWhenFull) {
  struct Case {
    int popped, needed;
    float fill;
    bool ready;
  };
  // Fill is popped over needed, held to the range 0 to 1, and readiness needs the full count: 32
  // of 33 is nearly full yet not ready. A needed count of zero or less reads as empty, which also
  // keeps the division away from zero.
  const Case cases[] = {
      {0, 33, 0, false},          {11, 33, 1.0f / 3, false}, {32, 33, 32.0f / 33, false},
      {33, 33, 1, true},          {40, 33, 1, true},  // pops past full keep it full
      {5, 0, 0, false},           {5, -3, 0, false},  // a broken charge never gives a free ability
      {5, 999999999, 5e-9f, false},  // the lookup's sentinel for a level past the table
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(AbilityMeterFill(c.popped, c.needed), c.fill, 1e-6f) << c.popped << "/" << c.needed;
    EXPECT_EQ(AbilityReady(c.popped, c.needed), c.ready) << c.popped << "/" << c.needed;
  }
}

// Rows of `filler` with a pair of `pair` bubbles above the launcher: a shot of
// that colour straight up pops three.
LevelMap PairAbove(BallColors pair, BallColors filler) {
  LevelMap map{};
  for (int row = 0; row < 6; ++row)
    for (int col = 0; col < grid::MAX_COLS; ++col)
      if (!grid::IsOutsideWall(row, col)) map[grid::Index(row, col)] = static_cast<int>(filler);
  // The first of the pair replaces a filler bubble in the last full row; the second hangs below
  // it, alone in row 6, where a shot straight up meets it.
  map[grid::Index(5, 5)] = static_cast<int>(pair);
  map[grid::Index(6, 5)] = static_cast<int>(pair);
  return map;
}

class AbilityChargeTest : public ShootingSceneTest {
 protected:
  BallColors CharacterColour() {
    // The lookup can come back null, which gives NONE; the caller stops on that, because NONE
    // charges nothing.
    const CharacterData* row = MasterManager::CharacterManager()->GetCurrentCharactersData();
    return row ? row->color : BallColors::NONE;
  }
  // Pops a three of `colour` with a shot straight up, after a shot that carried `lastPower`.
  void PopThree(BallColors colour, BallColors filler, PowerUpTypes lastPower) {
    // The first colour in the order is the one to be shot; it has to match the pair for three to
    // pop.
    shooter().scriptedOrder = {colour, BallColors::Green, BallColors::Yellow};
    ASSERT_TRUE(RunUntil([&] { return ReadyToShoot(); }, 4000));
    LoadGrid(PairAbove(colour, filler));
    mesh().minRowsLoaded = 0;
    // Taken before the launch, so that the wait below can tell this shot from earlier ones.
    const size_t before = shooter().Shots().size();
    Fire({0, 1});
    // The recolouring ability's mark stays on the shooter until the next launch.
    shooter().lastUsedBallPower = lastPower;
    ASSERT_TRUE(WaitForLanding(before));
    Frames(90);
  }
  UIHUD* Hud() { return engine_->world().FindComponent<UIHUD>(true); }
};

TEST_F(AbilityChargeTest, PopsOfTheCharactersColourFillTheMeterTheHudShows) {
  struct Case {
    const char* what;
    bool characterColour;
    PowerUpTypes lastPower;
    int charged;
  };
  const Case cases[] = {
      {"the character's colour", true, PowerUpTypes::NONE, 3},
      {"another colour", false, PowerUpTypes::NONE, 0},
      {"after the recolouring ability", true, PowerUpTypes::Wildkin, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    // Each case plays in a scene of its own, and events gathered so far are dropped, so the counts
    // below belong to this case alone.
    events_.clear();
    Build();
    const BallColors own = CharacterColour();
    ASSERT_NE(own, BallColors::NONE);
    // Two colours that are not the character's: the other pair, and the rows around.
    std::vector<BallColors> others;
    // The character's colour can remove at most one of the three candidates, so others[0] and
    // others[1] both exist.
    for (BallColors colour : {BallColors::Red, BallColors::Yellow, BallColors::Blue})
      if (colour != own) others.push_back(colour);
    // The filler differs from the pair in every case, so the shot matches the two pair bubbles and
    // not the rows around them.
    PopThree(c.characterColour ? own : others[0], others[1], c.lastPower);
    EXPECT_FALSE(Events("pop").empty()) << c.what;
    EXPECT_EQ(shooter().bubblesPopped, c.charged) << c.what;
    const auto ability = Events("ability");
    // The meter logs each pop separately, so three charging pops give three events, and a case
    // that charges nothing gives none.
    ASSERT_EQ(ability.size(), static_cast<size_t>(c.charged)) << c.what << ": one line per change of the meter";
    const int needed = MasterManager::CharacterManager()->GetCurrentCharactersAbilityCharge();
    // Without a charge the event list is empty and has no last element to read.
    if (c.charged > 0) {
      EXPECT_EQ(ability.back()["character"], ToString(MasterManager::CharacterManager()->CurrentCharacter()));
      EXPECT_NEAR(ability.back()["charge"].get<float>(), AbilityMeterFill(c.charged, needed), 1e-6f) << c.what;
    }
    UIHUD* hud = Hud();
    ASSERT_TRUE(hud && hud->abilityFillImage) << "the HUD has its meter";
    EXPECT_TRUE(hud->abilityContainer->activeInHierarchy()) << c.what;
    // The HUD is checked against the same rule function as the event, so the image and the log
    // cannot drift apart unnoticed.
    EXPECT_NEAR(hud->abilityFillImage->value(), AbilityMeterFill(c.charged, needed), 1e-6f) << c.what;
    TearDown();
  }
}

TEST_F(AbilityChargeTest, UsingThePowerEmptiesTheMeterAndTheSixthUseEarnsTheAchievement) {
  StartRound();
  GameCenterManager* gameCenter = MasterManager::GameCenterManager();
  ASSERT_NE(gameCenter, nullptr);
  // Starting from 4, the first use saves 5 and leaves the achievement locked; the second saves 6
  // and unlocks it. The count has to go past five, not just reach it.
  SaveHandler::SetInt(StaticStrings::SaveKeys::AbilityUsedCount, 4);
  shooter().bubblesPopped = 50;
  shooter().UsePower();
  EXPECT_EQ(shooter().bubblesPopped, 0);
  EXPECT_EQ(shooter().AbilityFill(), 0);
  EXPECT_EQ(SaveHandler::GetInt(StaticStrings::SaveKeys::AbilityUsedCount, 0), 5);
  EXPECT_FALSE(gameCenter->Service().IsAchievementUnlocked(Achievements::CharacterAbilityUsed5x)) << "five uses";
  // The meter is already at zero here and the use still counts: UsePower does not ask for a full
  // meter. That condition shows up on the key press, tested further down.
  shooter().UsePower();
  EXPECT_EQ(SaveHandler::GetInt(StaticStrings::SaveKeys::AbilityUsedCount, 0), 6);
  EXPECT_TRUE(gameCenter->Service().IsAchievementUnlocked(Achievements::CharacterAbilityUsed5x)) << "the sixth";
  const auto ability = Events("ability");
  ASSERT_FALSE(ability.empty());
  EXPECT_EQ(ability.back()["charge"].get<float>(), 0.0f);
}

class AbilityFireTest : public AbilityChargeTest {
 protected:
  // Press and release fall in separate frames, so the game sees a whole key stroke and the next
  // call counts as a new press.
  void PressQ() {
    engine::Input& input = engine::Input::Of(*engine_);
    input.Feed(engine::InputEvent::KeyPress(engine::Key::Q));
    Frames(1);
    input.Feed(engine::InputEvent::KeyRelease(engine::Key::Q));
    Frames(1);
  }
  // Looked up on every call, because shooting or swapping can put another ball in the launcher.
  Ball* Launcher() { return shooter().boxCatapult->CurrentBall(); }
};

TEST_F(AbilityFireTest, QFiresOnlyAFullMeterAndTheBubbleCarriesTheCharactersAbility) {
  StartRound();
  const PowerUpTypes own = AbilityTypeOf(MasterManager::CharacterManager()->CurrentCharacter());
  ASSERT_TRUE(IsAbility(own)) << "the starting character has an ability to fire";
  const int needed = MasterManager::CharacterManager()->GetCurrentCharactersAbilityCharge();
  // The empty meter and one pop short of full are the two ends of the range in which the key must
  // do nothing.
  for (int popped : {0, needed - 1}) {
    shooter().bubblesPopped = popped;
    PressQ();
    EXPECT_EQ(Launcher()->PowerType(), PowerUpTypes::NONE) << popped << " of " << needed << ": nothing fires";
    EXPECT_EQ(shooter().bubblesPopped, popped) << "and nothing is spent";
  }
  EXPECT_EQ(SaveHandler::GetInt(StaticStrings::SaveKeys::AbilityUsedCount, 0), 0);
  shooter().bubblesPopped = needed;
  // Exactly the needed count is enough: the bubble takes the power, the meter drops to zero and
  // one use is saved.
  PressQ();
  EXPECT_EQ(Launcher()->PowerType(), own);
  EXPECT_EQ(shooter().bubblesPopped, 0);
  EXPECT_EQ(SaveHandler::GetInt(StaticStrings::SaveKeys::AbilityUsedCount, 0), 1);
  // A second press finds the bubble powered and the meter empty: one ability per charge.
  shooter().bubblesPopped = needed;
  // The meter has been filled again by hand, so the bubble's existing power is the only thing left
  // to stop this press; the unchanged count shows that nothing was spent.
  PressQ();
  EXPECT_EQ(shooter().bubblesPopped, needed) << "a powered bubble takes no second ability";
  shooter().SwapBall();
  // Gives a swap time to play out, so the check below would catch one that had been let through.
  Frames(30);
  EXPECT_EQ(Launcher()->PowerType(), own) << "an ability bubble stays in the launcher";
}

// Loading an ability puts the current character's own on the bubble, whatever
// ability was asked for; a power-up puts its own. A pooled bubble carries none.
TEST_F(AbilityFireTest, TheAbilityLoadedIsTheCurrentCharactersWhateverWasAsked) {
  StartRound();
  CharacterManager& characters = *MasterManager::CharacterManager();
  for (Characters character : {Characters::Nyxa, Characters::Wildkin, Characters::Ostrel}) {
    // The character is switched before any ability is loaded, since SetPowerUp goes by whoever is
    // current at that moment.
    characters.SetCharacter(character);
    const PowerUpTypes own = AbilityTypeOf(character);
    SCOPED_TRACE(ToString(own));
    for (PowerUpTypes asked : {PowerUpTypes::Tavik, PowerUpTypes::Grumbletrio, own}) {
      Launcher()->SetPowerUp(asked);
      EXPECT_EQ(Launcher()->PowerType(), own) << "asked for " << ToString(asked);
    }
    // BlackHole is a power-up and not an ability, so it is loaded as asked, and NONE afterwards
    // takes the power off again.
    Launcher()->SetPowerUp(PowerUpTypes::BlackHole);
    EXPECT_EQ(Launcher()->PowerType(), PowerUpTypes::BlackHole);
    Launcher()->SetPowerUp(PowerUpTypes::NONE);
    EXPECT_EQ(Launcher()->PowerType(), PowerUpTypes::NONE);
  }
  // The pointer is kept so that the same ball is examined before and after its reset.
  Ball* launcher = Launcher();
  launcher->SetPowerUp(PowerUpTypes::Mireth);
  launcher->ResetBall();
  EXPECT_FALSE(launcher->myPower) << "a bubble made again carries no power";
}

TEST_F(AbilityFireTest, TheAbilityBubbleClearsItsSetWhereItLands) {
  StartRound();
  // Seven full rows of one colour give the ability bubbles to clear wherever the shot lands.
  LevelMap map{};
  for (int row = 0; row < 7; ++row)
    for (int col = 0; col < grid::MAX_COLS; ++col)
      if (!grid::IsOutsideWall(row, col)) map[grid::Index(row, col)] = static_cast<int>(BallColors::Blue);
  LoadGrid(map);
  mesh().minRowsLoaded = 0;
  Frames(2);
  // The charge is set directly; earning it by pops would change the grid laid out above.
  shooter().bubblesPopped = MasterManager::CharacterManager()->GetCurrentCharactersAbilityCharge();
  PressQ();
  ASSERT_NE(Launcher()->PowerType(), PowerUpTypes::NONE);
  // Counted after the key press and before the launch, so the wait below looks for the ability
  // shot itself.
  const size_t before = shooter().Shots().size();
  ASSERT_TRUE(RunUntil([&] { return ReadyToShoot(); }, 600));
  Fire({0, 1});
  ASSERT_TRUE(WaitForLanding(before));
  // Leaves time for the clearing to finish before the squares are read.
  Frames(120);
  std::vector<nlohmann::json> landed;
  // Power events come in phases; only the landed one is wanted, and a single shot must produce
  // exactly one.
  for (const auto& e : Events("power"))
    if (e["phase"] == "landed") landed.push_back(e);
  ASSERT_EQ(landed.size(), 1u);
  const auto cells = landed[0]["cells"].get<std::vector<int>>();
  ASSERT_FALSE(cells.empty());
  // The event names the cells the ability claims to clear, and the grid is then checked against
  // that list. The square the bubble landed on is checked on its own, so the test does not depend
  // on the list including it.
  for (int cell : cells) EXPECT_EQ(mesh().SquareAt(cell)->CurrentBall(), nullptr) << "cell " << cell << " cleared";
  EXPECT_EQ(mesh().SquareAt(shooter().Shots().back().landed)->CurrentBall(), nullptr) << "and the landed bubble";
  EXPECT_TRUE(shooter().Shots().back().KeptItsPromise()) << "a plain-flying ability lands in its ghost";
}

}  // namespace
}  // namespace popfall::testing
