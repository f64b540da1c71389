// Energy at round start on the whole scene: one unit per round, never a round
// at 0, the out-of-energy offer, and the hand-over to a character with energy.
#include <gtest/gtest.h>

#include "game/progression/character_manager.h"
#include "tests/game/core/game_scene_fixture.h"

namespace popfall::testing {
namespace {

class EnergyGate : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    SaveHandler::SetTutorialProbe([] { return TutorialPresence::Present; });
    Build();
    ASSERT_TRUE(RunUntil([&] { return Playing(); })) << "the first round never started";
  }
  CharacterManager& characters() { return *MasterManager::CharacterManager(); }
  void Empty(Characters c) {
    CharacterStatus status = characters().Status(c);
    status.energyLevel = 0;
    characters().SetStatusForTests(c, status);
  }
  // Ends the round in play and waits for the loop to try the next one.
  void EndRound() {
    const std::size_t ended = Events("round_end").size();
    hub().KillLineLoss();
    ASSERT_TRUE(RunUntil([&] { return Events("round_end").size() > ended; }, 1200));
    ASSERT_TRUE(PassEndOfRoundScreens());
  }
  bool NextRoundStarts(std::size_t started, int frames) {
    return RunUntil([&] { return Events("round_start").size() > started; }, frames);
  }
};

TEST_F(EnergyGate, EachRoundSpendsOneUnitAndAnEmptyCharacterHandsOver) {
  ASSERT_EQ(Events("round_start").size(), 1u);
  EXPECT_EQ(characters().CurrentCharacter(), Characters::Mireth);
  EXPECT_EQ(characters().GetCurrentCharactersEnergyLevel(), 3) << "4 at first, one spent";
  EXPECT_EQ(Events("energy").back()["character"], "Mireth");
  EXPECT_EQ(Events("energy").back()["level"], 3);

  EndRound();
  ASSERT_TRUE(NextRoundStarts(1, 400));
  EXPECT_EQ(characters().GetCurrentCharactersEnergyLevel(), 2);

  // Mireth runs dry: the offer is made, and the next round is Tavik's.
  Empty(Characters::Mireth);
  EndRound();
  ASSERT_TRUE(NextRoundStarts(2, 400));
  ASSERT_FALSE(Events("out_of_energy").empty());
  EXPECT_EQ(Events("out_of_energy").back()["character"], "Mireth");
  EXPECT_EQ(Events("out_of_energy").back()["price"], 100);
  EXPECT_EQ(characters().CurrentCharacter(), Characters::Tavik);
  EXPECT_EQ(characters().EquippedCharacter(), Characters::Tavik);
  EXPECT_EQ(characters().GetCharacterEnergyLevel(Characters::Tavik), 2);
  EXPECT_EQ(characters().GetCharacterEnergyLevel(Characters::Mireth), 0);

  // Nobody has energy and no tokens buy the refill: no round starts until a unit is back.
  Empty(Characters::Tavik);
  EndRound();
  EXPECT_FALSE(NextRoundStarts(3, 600));
  EXPECT_EQ(characters().GetCharacterEnergyLevel(Characters::Tavik), 0);
  characters().RefillCharactersEnergy(Characters::Mireth);
  ASSERT_TRUE(NextRoundStarts(3, 200));
  EXPECT_EQ(characters().CurrentCharacter(), Characters::Mireth);
  EXPECT_EQ(characters().GetCharacterEnergyLevel(Characters::Mireth), 0) << "the unit was spent on the round";
}

TEST_F(EnergyGate, BeginningARoundWithNoEnergyStartsNothing) {
  EndRound();
  ASSERT_TRUE(NextRoundStarts(1, 400));
  Empty(Characters::Mireth);
  // Out of the round first: a start while one is on is no start at all.
  controller().OnQuit(false);
  const std::size_t offers = Events("out_of_energy").size();
  controller().BeginGame();
  EXPECT_EQ(Events("out_of_energy").size(), offers + 1);
  EXPECT_EQ(characters().GetCurrentCharactersEnergyLevel(), 0);
  Seconds(1);
  EXPECT_EQ(Events("round_start").size(), 2u);
}

// A start pressed twice, or a start while a round is on, begins no second
// round and spends no second unit.
TEST_F(EnergyGate, ASecondStartSpendsNothingMore) {
  const int energy = characters().GetCurrentCharactersEnergyLevel();
  controller().BeginGame();
  Seconds(3);
  EXPECT_EQ(Events("round_start").size(), 1u);
  EXPECT_EQ(characters().GetCurrentCharactersEnergyLevel(), energy);
  EndRound();
  ASSERT_TRUE(NextRoundStarts(1, 400));
  EndRound();
  controller().OnQuit(false);
  const int before = characters().GetCurrentCharactersEnergyLevel();
  const std::size_t rounds = Events("round_start").size();
  controller().BeginGame();
  controller().BeginGame();
  Seconds(3);
  EXPECT_EQ(Events("round_start").size(), rounds + 1);
  EXPECT_EQ(characters().GetCurrentCharactersEnergyLevel(), before - 1);
}

}  // namespace
}  // namespace popfall::testing
