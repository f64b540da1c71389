// The character list as a player meets it: opened from the main menu's button,
// a card per character showing its lock, level and how far the tokens or the
// challenge chapter have brought it; it holds still while the tutorial speaks
// and leaves with the main menu.
#include <gtest/gtest.h>

#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_text.h"
#include "game/playfield/kit_manager.h"
#include "game/progression/character_manager.h"
#include "game/progression/inventory_manager.h"
#include "game/services/ui_loc_label.h"
#include "game/ui/screen_scroller.h"
#include "game/ui/ui_bar.h"
#include "game/ui/ui_characters.h"
#include "game/ui/ui_main_nav.h"
#include "game/ui/ui_splash_screen.h"
#include "game/ui/widget_access.h"
#include "tests/game/ui/character_screens_fixture.h"

namespace popfall::testing {
namespace {

using CharacterList = CharacterScreensTest;

TEST_F(CharacterList, OpensFromTheMainMenuWithACardPerCharacterInItsState) {
  InventoryManager::Of(*engine_).AddItem(InventoryItems::Tokens, 3500, true);
  OpenList();
  const std::int32_t tokens = InventoryManager::Of(*engine_).GetItemCount(InventoryItems::Tokens);
  ASSERT_GE(tokens, 3500);
  ASSERT_LT(tokens, 9000);
  // Every character of the table has its card.
  for (const auto& entry : EnumNames<Characters>::Entries()) {
    if (entry.value == Characters::NONE || entry.value == Characters::NUM_CHARACTERS) continue;
    EXPECT_TRUE(Shown(Card(std::string(entry.name)))) << entry.name;
  }

  // A starting character: its level, no lock, no progress.
  EXPECT_TRUE(Shown(Card("Mireth", "Level")));
  EXPECT_EQ(Text(Card("Mireth", "Level")), "1");
  EXPECT_FALSE(Shown(Card("Mireth", "Locked")));
  EXPECT_FALSE(Shown(Card("Mireth", "Unlock")));
  EXPECT_EQ(Key(Card("Mireth", "Rarity")), "Rarity_Common");
  EXPECT_EQ(Key(Card("Mireth", "Name")), "CharName_Mireth");

  // Bought with tokens: the lock and the tokens towards the price, capped at the price.
  EXPECT_TRUE(Shown(Card("Bolund", "Locked")));
  EXPECT_FALSE(Shown(Card("Bolund", "Level")));
  EXPECT_TRUE(Shown(Card("Bolund", "TokenIcon")));
  EXPECT_EQ(Text(Card("Bolund", "UnlockAmount")), LocalNumber(tokens) + "/9,000");
  EXPECT_EQ(Key(Card("Bolund", "Rarity")), "Rarity_Epic");
  EXPECT_EQ(Text(Card("Fennick", "UnlockAmount")), "3,000/3,000");
  EXPECT_FLOAT_EQ(On<UIBar>(Card("Fennick", "UnlockBar"))->value(), 1.0f);

  // Won in the challenges: no token icon, the levels of its chapter.
  const KitManager& kits = *MasterManager::KitManager();
  EXPECT_FALSE(Shown(Card("Sparkmane", "TokenIcon")));
  EXPECT_EQ(Text(Card("Sparkmane", "UnlockAmount")),
            std::to_string(kits.GetCharacterUnlockingProgressionIndex(Characters::Sparkmane)) + "/" +
                std::to_string(kits.GetChapterChallengeCount(kits.GetCharacterUnlockingChapter(Characters::Sparkmane))));
}

TEST_F(CharacterList, HoldsStillWhileTheTutorialShowsAndItsDragsNeverTurnTheCharacter) {
  OpenList();
  EXPECT_TRUE(List().vertical);
  panels().EnableScreen(PanelID::FTUE);
  Frames(2);
  EXPECT_FALSE(List().vertical) << "the list scrolled under a tutorial screen";
  panels().DisableScreen(PanelID::FTUE);
  Seconds(0.4f);
  EXPECT_TRUE(List().vertical);

  // A sideways drag over the list is the list's, not the main menu's swipe.
  const Characters before = MasterManager::CharacterManager()->CurrentCharacter();
  engine::Input& input = engine::Input::Of(*engine_);
  input.Feed(engine::InputEvent::Down({700, 1000}));
  Frames(1);
  input.Feed(engine::InputEvent::Move({500, 1000}));
  Frames(1);
  input.Feed(engine::InputEvent::Up({300, 1000}));
  Frames(2);
  EXPECT_EQ(MasterManager::CharacterManager()->CurrentCharacter(), before);
}

TEST_F(CharacterList, LeavesByItsCloseButtonOrWithTheMainMenu) {
  OpenList();
  Press(Named(PanelID::Characters, "CharactersClose"));
  ASSERT_TRUE(RunUntil([&] { return !panels().IsScreenEnabled(PanelID::Characters); }, 60));
  EXPECT_TRUE(Settled(PanelID::MainMenu));

  OpenList();
  UIManager::MainNav()->SetCurrentPanel(PanelID::Store);
  EXPECT_TRUE(RunUntil([&] { return !panels().IsScreenEnabled(PanelID::Characters); }, 60))
      << "the list stayed over the store";
}

}  // namespace
}  // namespace popfall::testing
