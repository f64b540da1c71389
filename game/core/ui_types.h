// User-interface enumerations: panels, popups, backgrounds, palettes, haptics,
// languages and audio categories.
#pragma once

#include "game/core/enum_names.h"

namespace popfall {

// Defines the interface enumerations from X-macro lists, each pairing a name with an explicit
// number. A list is written once, handed to POPFALL_ENUM together with the type's name and a text
// name, then undefined so that it does not leak into including files. Since the numbers are
// written out, moving an entry within its list does not renumber the others. PopupIDs starts at -1
// for None, while the other lists start at 0. Names can matter as much as numbers: a BackgroundIDs
// name completes a resource path, so MainMenu gives "Backgrounds/BG_MainMenu", and renaming it
// changes the path looked up.
#define POPFALL_PANEL_ID_(X)                                                                 \
  X(HUD, 0) X(MainMenu, 1) X(EOR, 2) X(Settings, 3) X(Characters, 4) X(CharacterUnlock, 5)    \
  X(Popups, 6) X(Currency, 7) X(Challenge, 8) X(Pause, 9) X(Navigation, 10) X(Store, 11)       \
  X(ChallengeSelect, 12) X(Splash, 13) X(SplashCharacters, 14) X(Reward, 15)                   \
  X(GameOverlay, 16) X(CharacterDetails, 17) X(FTUE, 18) X(CharacterEdit, 19)                  \
  X(CharacterUpgrade, 20) X(Endless, 21) X(Darkenator, 22) X(Loading, 23) X(Credits, 24)       \
  X(Waiting, 25) X(Stats, 26) X(OfflineLeaderboard, 27) X(DocumentViewer, 28) X(Agreement, 29)
// The list macro is passed by name, without arguments, and must still be defined here, so the
// #undef has to stay below this line. The values run without gaps from HUD at 0 to Agreement at
// 29, so a panel added at the end takes 30, and the line before it then needs a trailing
// backslash. The quoted name is separate text: renaming the type does not change it.
POPFALL_ENUM(PanelID, "PanelID", POPFALL_PANEL_ID_)
#undef POPFALL_PANEL_ID_

// PopupWindowContainer.PopupIDs; the popup container aliases it.
#define POPFALL_POPUP_IDS_(X)                                                                  \
  X(None, -1) X(Default, 0) X(YesNo, 1) X(BuyPowerup, 2) X(Tutorial, 3) X(NoEnergy, 4)          \
  X(FTUE_Bubble_Null, 5) X(FTUE_Bubble_BlackHole, 6) X(FTUE_Bubble_Virus, 7)                    \
  X(FTUE_Powerup_BlackHole, 8) X(FTUE_Powerup_Rainbow, 9) X(FTUE_Powerup_Gatling, 10)           \
  X(BuyBlackhole, 11) X(BuyRainbow, 12) X(BuyVolley, 13) X(PrivacyAndTerms, 14)                 \
  X(UnlockCharacter, 15) X(QuitGame, 16)
POPFALL_ENUM(PopupIDs, "PopupWindowContainer+PopupIDs", POPFALL_POPUP_IDS_)
#undef POPFALL_POPUP_IDS_

#define POPFALL_BACKGROUND_IDS_(X) X(None, 0) X(MainMenu, 1) X(Loading, 2) X(EOR, 3) X(Unlock, 4)
POPFALL_ENUM(BackgroundIDs, "BackgroundIDs", POPFALL_BACKGROUND_IDS_)
#undef POPFALL_BACKGROUND_IDS_

// Which palette a colour-variant component reads its global index from.
#define POPFALL_COLOR_VARIANT_CATEGORIES_(X) \
  X(BubbleColorTypes, 0) X(RarityColorTypes, 1) X(EquippedBubbleTypes, 2) X(BubbleColorWithGreyTypes, 3)
POPFALL_ENUM(ColorVariantCategories, "ColorVariantCategories", POPFALL_COLOR_VARIANT_CATEGORIES_)
#undef POPFALL_COLOR_VARIANT_CATEGORIES_

#define POPFALL_HAPTIC_TYPES_(X)                                                       \
  X(Selection, 0) X(Success, 1) X(Warning, 2) X(Failure, 3) X(LightImpact, 4)           \
  X(MediumImpact, 5) X(HeavyImpact, 6)
POPFALL_ENUM(HapticTypes, "HapticTypes", POPFALL_HAPTIC_TYPES_)
#undef POPFALL_HAPTIC_TYPES_

// LocManager.Languages; the localisation manager aliases it.
#define POPFALL_LANGUAGES_(X)                                                                 \
  X(English, 0) X(French, 1) X(Italian, 2) X(German, 3) X(Spanish, 4) X(Chinese_Simplified, 5) \
  X(Chinese_Traditional, 6) X(Japanese, 7) X(Korean, 8) X(Brazilian_Portuguese, 9)             \
  X(Russian, 10) X(Thai, 11) X(Arabic, 12)
POPFALL_ENUM(Languages, "LocManager+Languages", POPFALL_LANGUAGES_)
#undef POPFALL_LANGUAGES_

// UISettings.AudioCategory; CATEGORY_COUNT is a count, never a category.
#define POPFALL_AUDIO_CATEGORY_(X)                                                             \
  X(Ducker, 0) X(Gameplay, 1) X(Music, 2) X(Pickups, 3) X(SmallSounds, 4) X(SpecialAbilities, 5) \
  X(UI, 6) X(VO, 7) X(CATEGORY_COUNT, 8)
POPFALL_ENUM(AudioCategory, "UISettings+AudioCategory", POPFALL_AUDIO_CATEGORY_)
#undef POPFALL_AUDIO_CATEGORY_

}  // namespace popfall
