// The character manager's figures: one per character, moved between the
// locations' containers, triggers reaching the current character's figure
// even after a screen showed another, and the failing state set once.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "game/presentation/player_character.h"
#include "tests/game/progression/economy_fixture.h"

namespace popfall {
namespace {

// Gives each test three containers to stand figures in. They are made by the member initialisers,
// which run after the base class is constructed, so the fixture's engine must exist by then and
// cannot wait for SetUp.
struct CharacterDisplay : testing::EconomyFixture {
  engine::GameObject* menu = Spot("MenuSpot");
  engine::GameObject* field = Spot("FieldSpot");
  engine::GameObject* screen = Spot("ScreenSpot");

  engine::GameObject* Spot(const char* name) {
    engine::GameObject* o = engine->world().CreateObject(name);
    o->AddComponent<engine::RectTransform>();
    return o;
  }
  // The screen container is left out on purpose: it belongs to no location, and tests hand it to
  // InstantiateCharacter directly.
  void SetUp() override {
    characters->SetCharacterParent(CharacterLocations::MainMenu, menu);
    characters->SetCharacterParent(CharacterLocations::Gameplay, field);
  }
  static engine::GameObject* ParentOf(PlayerCharacter* f) { return f->gameObject().transform().Parent(); }
  // Steps the engine at 60 frames a second. An animator changes state during a tick, so tests call
  // this between a trigger and a check of the state name.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Tick(1.0f / 60);
  }
};

// The pointer comparison shows that changing location moves the existing figure to another parent.
// The figure carries its own placement for each place, so its scale in the game must come from
// posGameIdle.
TEST_F(CharacterDisplay, TheFigureFollowsTheLocationsWithEachOnesPlacement) {
  characters->SetCharacterLocation(CharacterLocations::MainMenu);
  PlayerCharacter* mireth = characters->CurrentPlayerCharacter();
  ASSERT_NE(mireth, nullptr);
  EXPECT_EQ(ParentOf(mireth), menu);
  characters->SetCharacterLocation(CharacterLocations::Gameplay);
  EXPECT_EQ(characters->CurrentPlayerCharacter(), mireth) << "made once, then moved";
  EXPECT_EQ(ParentOf(mireth), field);
  EXPECT_FLOAT_EQ(mireth->gameObject().GetComponent<engine::RectTransform>()->localScale.x, mireth->posGameIdle.scale);
  const auto trace = Events("character");
  // One event for each change of location, so index 1 is the move to the game.
  ASSERT_EQ(trace.size(), 2u);
  EXPECT_EQ(trace[1]["location"], "Gameplay");
  EXPECT_EQ(trace[1]["name"], "Mireth");
}

TEST_F(CharacterDisplay, AScreenShowingAnotherCharacterDoesNotTakeTheTriggersAndTheMenuShowsTheEquippedOne) {
  characters->SetCharacterLocation(CharacterLocations::MainMenu);
  PlayerCharacter* mireth = characters->CurrentPlayerCharacter();
  // Makes a second figure under the screen's container without making Brakk the current character,
  // so the trigger below must still reach Mireth.
  PlayerCharacter* brakk = characters->InstantiateCharacter(Characters::Brakk, screen);
  ASSERT_NE(brakk, nullptr);
  EXPECT_EQ(ParentOf(brakk), screen);
  characters->PlayAnim(Anims::GoodMove);
  Frames(2);
  EXPECT_EQ(mireth->anim()->CurrentStateName(), "GoodMove");
  EXPECT_EQ(brakk->anim()->CurrentStateName(), "Idle");
  EXPECT_EQ(Events("character").back()["name"], "Mireth");

  // Browsing makes another character current; back at the menu the equipped one stands there.
  characters->SetStatusForTests(Characters::Tavik, {.unlocked = true, .energyLevel = 3});
  // While the menu is the location, the new figure takes its place there. The former figure is
  // switched off and kept, which is why the mireth pointer can still be used below.
  characters->SetCharacter(Characters::Tavik);
  EXPECT_FALSE(mireth->gameObject().activeSelf());
  EXPECT_EQ(ParentOf(characters->CurrentPlayerCharacter()), menu);
  characters->SetCharacterLocation(CharacterLocations::MainMenu);
  // Setting the menu location goes back to the equipped character. SetCharacter changed who is
  // current but not who is equipped, so Mireth returns with the same figure.
  EXPECT_EQ(characters->CurrentCharacter(), Characters::Mireth);
  EXPECT_EQ(characters->CurrentPlayerCharacter(), mireth);
  EXPECT_TRUE(mireth->gameObject().activeSelf());
}

TEST_F(CharacterDisplay, ACharacterWithoutAFigureShowsNoneRatherThanThePreviousOne) {
  characters->SetCharacterLocation(CharacterLocations::MainMenu);
  PlayerCharacter* mireth = characters->CurrentPlayerCharacter();
  // NONE has no figure to show. The current figure must become null and the old one be hidden, or
  // later triggers would animate a character who is no longer current.
  characters->SetCharacter(Characters::NONE);
  EXPECT_EQ(characters->CurrentPlayerCharacter(), nullptr);
  EXPECT_FALSE(mireth->gameObject().activeSelf());
  characters->PlayAnim(Anims::BadMove);  // nothing to animate: no fault
  EXPECT_EQ(characters->InstantiateCharacter(Characters::NONE, screen), nullptr);
}

TEST_F(CharacterDisplay, FailingChangesTheFigureOnceAndBackAgain) {
  characters->SetCharacterLocation(CharacterLocations::Gameplay);
  PlayerCharacter* figure = characters->CurrentPlayerCharacter();
  // Entering the location has already written events, so the test counts from here and compares
  // differences.
  const size_t before = Events("character").size();
  characters->SetFailingState(true);
  // Repeating the same state must add no event, which lets callers report failing as often as they
  // like.
  characters->SetFailingState(true);
  EXPECT_EQ(Events("character").size(), before + 1);
  // The animator's flag is set at once, but the state name follows after the engine has ticked,
  // hence the frames between the two checks.
  EXPECT_TRUE(figure->anim()->GetBool("Failing"));
  Frames(2);
  EXPECT_EQ(figure->anim()->CurrentStateName(), "Failing");
  characters->SetFailingState(false);
  EXPECT_FALSE(figure->anim()->GetBool("Failing"));
  // Leaving the state counts as a change too, so the total is two events for three calls.
  EXPECT_EQ(Events("character").size(), before + 2);
}

}  // namespace
}  // namespace popfall
