// The main menu in the real scene: the figure beside Play, swipes and arrows
// turning through the unlocked characters (arrows at most once per 0.25 s),
// and the details panel's energy bar and countdown.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/ui_text.h"
#include "game/progression/character_manager.h"
#include "game/presentation/player_character.h"
#include "game/ui/ui_character_details.h"
#include "game/ui/ui_main_menu.h"
#include "game/ui/widget_access.h"
#include "tests/game/core/game_scene_fixture.h"

namespace popfall {
namespace {

class MainMenu : public testing::GameSceneTest {
 protected:
  CharacterManager* characters = nullptr;
  PanelManager* panels = nullptr;

  void SetUp() override {
    GameSceneTest::SetUp();
    Build();
    ASSERT_TRUE(RunUntil([&] { return Playing(); }));
    characters = MasterManager::CharacterManager();
    panels = PanelManager::Instance();
    panels->EnableScreen(PanelID::MainMenu);
    Seconds(0.5f);
  }
  static engine::GameObject* Ref(PanelID panel, const std::string& name) { return Named(panel, name); }
  void Swipe(float dx, float dy) {
    engine::Input& input = engine::Input::Of(*engine_);
    input.Feed(engine::InputEvent::Down({540, 1100}));
    Frames(1);
    input.Feed(engine::InputEvent::Move({540 + dx / 2, 1100 + dy / 2}));
    Frames(1);
    input.Feed(engine::InputEvent::Up({540 + dx, 1100 + dy}));
    Frames(1);
  }
};

TEST_F(MainMenu, TheFigureStandsOnTheMenuAndSwipesTurnThroughTheUnlockedCharacters) {
  PlayerCharacter* figure = characters->CurrentPlayerCharacter();
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(characters->CurrentCharacterLocation(), CharacterLocations::MainMenu);
  EXPECT_TRUE(figure->gameObject().activeInHierarchy());
  EXPECT_EQ(characters->CurrentCharacter(), Characters::Mireth);

  Swipe(-300, 20);  // left: the next unlocked character
  EXPECT_EQ(characters->CurrentCharacter(), Characters::Tavik);
  EXPECT_EQ(characters->EquippedCharacter(), Characters::Tavik);
  EXPECT_EQ(Events("character").back()["anim"], "Fidget");
  Swipe(-300, 250);  // too steep: not a swipe
  Swipe(60, 0);      // too short
  EXPECT_EQ(characters->CurrentCharacter(), Characters::Tavik);
  Swipe(300, 0);
  EXPECT_EQ(characters->CurrentCharacter(), Characters::Mireth);
}

TEST_F(MainMenu, TwoArrowPressesWithinAQuarterSecondChangeTheCharacterOnce) {
  engine::GameObject* next = Ref(PanelID::MainMenu, "Next");
  ASSERT_NE(next, nullptr);
  ASSERT_TRUE(Pressable(next));
  Tap(next);
  EXPECT_EQ(characters->CurrentCharacter(), Characters::Tavik);
  Frames(4);
  Tap(next);
  EXPECT_EQ(characters->CurrentCharacter(), Characters::Tavik) << "second press inside 0.25 s";
  Seconds(0.5f);
  Tap(next);
  EXPECT_EQ(characters->CurrentCharacter(), Characters::Mireth);
}

TEST_F(MainMenu, TheEnergyBarShowsTheCharactersCapacityAndCountsDown) {
  // A fresh Mireth after one round: 3 of 4 points, recharging.
  auto nodeShown = [&](int i) { return Ref(PanelID::CharacterDetails, "Node" + std::to_string(i))->activeSelf(); };
  Seconds(1.2f);
  const std::int32_t max = characters->GetCurrentCharactersEnergy();
  for (int i = 0; i < UICharacterEnergyBar::maxEnergyNodes; ++i) EXPECT_EQ(nodeShown(i), i < max) << i;
  engine::GameObject* timeLeft = Ref(PanelID::CharacterDetails, "TimeLeft");
  ASSERT_TRUE(timeLeft->activeSelf());
  const std::string text = TextOf(timeLeft)->text;
  // A unit was spent at the round's start a moment ago: about a full period to go.
  EXPECT_TRUE(text == "15:00" || text.starts_with("14:5")) << text;
  characters->RefillCurrentCharactersEnergyMax();
  Seconds(0.1f);
  EXPECT_FALSE(timeLeft->activeSelf());
  EXPECT_TRUE(Ref(PanelID::CharacterDetails, "EnergyFull")->activeSelf());
}

}  // namespace
}  // namespace popfall
