// The screens in the current character's colour through the tint palette: the
// menu follows the character shown, greys while it is out of energy, cards and
// character screens take their own character's colour, locked ones grey.
#include <gtest/gtest.h>

#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/presentation/tint_palette.h"
#include "game/ui/popup_window_ui.h"
#include "game/ui/ui_palette_tint.h"
#include "tests/game/ui/character_screens_fixture.h"

namespace popfall {
namespace {

using C = ColorVariantCategories;

class CharacterTint : public testing::CharacterScreensTest {
 protected:
  TintPalette& palette() { return TintPalette::Of(*engine_); }
  engine::Color Palette(C category, Characters c) { return palette().ColorOf(category, characters().CharactersTintIndex(c)); }
  engine::Color Grey(C category) { return palette().ColorOf(category, TINT_GREY); }
  // The face of a button or badge, or the image itself.
  static engine::Color Face(engine::GameObject* o) {
    engine::GameObject* face = o ? o->FindChild("Face") : nullptr;
    auto* image = (face ? face : o)->GetComponent<engine::UIImage>();
    return image ? image->color : engine::Color::Clear();
  }
  static engine::Color Rgb(engine::Color c) { return c.WithAlpha(1); }
};

TEST_F(CharacterTint, TheMenuFollowsTheCharacterShownAndGreysWhileItIsOutOfEnergy) {
  engine::GameObject* badge = Named(PanelID::CharacterDetails, "LevelBadge");
  engine::GameObject* charactersButton = Named(PanelID::MainMenu, "CharacterButton");
  engine::GameObject* glow = Named(PanelID::MainMenu, "CharacterGlow");
  ASSERT_TRUE(badge && charactersButton && glow);
  EXPECT_EQ(Face(badge), Palette(C::BubbleColorWithGreyTypes, Characters::Mireth));
  EXPECT_EQ(Face(charactersButton->FindChild("Outline")), Palette(C::BubbleColorTypes, Characters::Mireth));
  EXPECT_TRUE(Shown(glow));

  characters().SetCharacter(Characters::Tavik);
  Frames(1);
  EXPECT_EQ(Face(badge), Palette(C::BubbleColorWithGreyTypes, Characters::Tavik));
  EXPECT_EQ(Face(charactersButton->FindChild("Outline")), Palette(C::BubbleColorTypes, Characters::Tavik));

  while (characters().GetCurrentCharactersEnergyLevel() > 0) characters().UseCurrentCharacterEnergy();
  Frames(1);
  EXPECT_EQ(Face(badge), Grey(C::BubbleColorWithGreyTypes));
  EXPECT_NE(Rgb(Face(glow)), Rgb(Face(badge)));  // lifted, but grey all the same
  EXPECT_EQ(palette().GlobalIndex(C::BubbleColorWithGreyTypes), TINT_GREY);
  // Only the grey-capable category: the accent of the screens stays the character's.
  EXPECT_EQ(Face(charactersButton->FindChild("Outline")), Palette(C::BubbleColorTypes, Characters::Tavik));

  characters().RefillCurrentCharactersEnergy();
  Frames(1);
  EXPECT_EQ(Face(badge), Palette(C::BubbleColorWithGreyTypes, Characters::Tavik));
}

TEST_F(CharacterTint, ALockedCurrentCharacterGreysOnlyTheGreyCapableCategory) {
  characters().SetCharacter(Characters::Bolund);  // not unlocked in a fresh save
  EXPECT_EQ(palette().GlobalIndex(C::BubbleColorTypes), characters().CharactersTintIndex(Characters::Bolund));
  EXPECT_EQ(palette().GlobalIndex(C::BubbleColorWithGreyTypes), TINT_GREY);
  characters().SetCharacter(Characters::Tavik);
  EXPECT_EQ(palette().GlobalIndex(C::BubbleColorWithGreyTypes), characters().CharactersTintIndex(Characters::Tavik));
  EXPECT_EQ(palette().GlobalIndex(C::EquippedBubbleTypes), characters().CharactersTintIndex(Characters::Mireth));
}

TEST_F(CharacterTint, CardsAndCharacterScreensTakeTheirOwnCharactersColour) {
  OpenList();
  // Mireth is current; Tavik's card is his own purple, Bolund's lock grey, his rarity its own colour.
  EXPECT_EQ(Face(Card("Tavik", "Level")), Palette(C::BubbleColorTypes, Characters::Tavik));
  EXPECT_EQ(Face(Card("Bolund", "Locked")), Grey(C::BubbleColorTypes));
  const auto rarity = static_cast<int>(characters().Catalogue()->Find(Characters::Bolund)->rarity);
  EXPECT_EQ(TextOf(Card("Bolund", "Rarity"))->color, palette().ColorOf(C::RarityColorTypes, rarity));

  ScrollTo(Card("Bolund"));
  Press(Card("Bolund"));
  ASSERT_TRUE(RunUntil([&] { return Settled(PanelID::CharacterEdit); }, 60));
  EXPECT_EQ(Face(Edit("EditLevel")), Palette(C::BubbleColorTypes, Characters::Bolund));
  // The menu behind keeps the current character's colour.
  EXPECT_EQ(Face(Named(PanelID::MainMenu, "CharacterButton")->FindChild("Outline")),
            Palette(C::BubbleColorTypes, Characters::Mireth));
}

TEST_F(CharacterTint, TheUnlockScreenIsInTheNewcomersColourUntilItIsLeft) {
  SetTokens(5000);
  OpenEdit("Fennick");
  Press(Edit("UnlockCharacter"));
  PopupWindowUI& popups = *PopupWindowUI::Instance();
  ASSERT_TRUE(RunUntil([&] { return popups.IsShowing(); }, 60));
  Seconds(0.35f);
  popups.PopupConfirmed(0);
  ASSERT_TRUE(RunUntil([&] { return Settled(PanelID::CharacterUnlock); }, 120));
  EXPECT_EQ(palette().GlobalIndex(C::BubbleColorWithGreyTypes), characters().CharactersTintIndex(Characters::Fennick));
  Press(Named(PanelID::CharacterUnlock, "UnlockBack"));
  ASSERT_TRUE(RunUntil([&] { return Settled(PanelID::CharacterEdit); }, 120));
  EXPECT_EQ(palette().GlobalIndex(C::BubbleColorWithGreyTypes), characters().CharactersTintIndex(Characters::Mireth));
}

}  // namespace
}  // namespace popfall
