// The character during and after a round: the HUD shows the traits it has
// earned, and at the round's end its figure stands on the end-of-round screen.
#include <gtest/gtest.h>

#include "engine/ui/ui_image.h"
#include "game/presentation/player_character.h"
#include "game/progression/character_manager.h"
#include "game/services/save_handler.h"
#include "game/ui/ui_eor.h"
#include "game/ui/widget_access.h"
#include "tests/game/core/game_scene_fixture.h"

namespace popfall {
namespace {

class CharacterInRound : public testing::GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    SaveHandler::MarkTutorialCompleteForTesting();
    Build();
    ASSERT_TRUE(RunUntil([&] { return Playing(); })) << "the first round never started";
  }
  CharacterManager& characters() { return *MasterManager::CharacterManager(); }
  PanelManager& panels() { return *PanelManager::Instance(); }
};

TEST_F(CharacterInRound, TheHudShowsTheEarnedTraitsAndTheEndOfRoundShowsTheFigure) {
  // Mireth at level 1 has none of her traits (earned at 2 and 5).
  EXPECT_FALSE(Named(PanelID::HUD, "TraitIcon0")->activeInHierarchy());
  // At level 3: the first, and only the first.
  characters().SetStatusForTests(Characters::Mireth, {.unlocked = true, .upgradeLevelSkillAbility = 2, .energyLevel = 3});
  panels().DisableScreenInstant(PanelID::HUD);
  panels().EnableScreenInstant(PanelID::HUD);
  Frames(2);
  engine::GameObject* first = Named(PanelID::HUD, "TraitIcon0");
  ASSERT_TRUE(first->activeInHierarchy());
  EXPECT_EQ(On<engine::UIImage>(first)->sprite(), "UI/Traits/Trait_BlackHoleBonus");
  EXPECT_FALSE(Named(PanelID::HUD, "TraitIcon1")->activeInHierarchy());

  hub().ForceQuit();
  ASSERT_TRUE(RunUntil([&] { return UIManager::EOR() && UIManager::EOR()->eorStage == EORStages::StatsComplete; }, 1500));
  PlayerCharacter* figure = characters().CurrentPlayerCharacter();
  ASSERT_NE(figure, nullptr);
  EXPECT_TRUE(figure->gameObject().activeInHierarchy()) << "the figure stands on the end-of-round screen";
  EXPECT_EQ(figure->gameObject().transform().Parent(), Named(PanelID::EOR, "CharacterSpot"));
}

}  // namespace
}  // namespace popfall
