// The tutorial's enumerations: highlight looks, how a chapter is started and
// saved, the controls a screen may point at, arrow directions, and what the
// player does to complete a screen.
#pragma once

#include "game/core/enum_names.h"

namespace popfall {

#define POPFALL_FTUE_HIGHLIGHT_(X)                                                         \
  X(Normal, 0) X(Darkonator, 1) X(NormalWithBlocker, 2) X(DarkonatorWithBlocker, 3)         \
  X(DarkonatorCutout, 4) X(DarkonatorSquare, 5)
POPFALL_ENUM(FTUEHighlightType, "FTUEManager+HighlightType", POPFALL_FTUE_HIGHLIGHT_)
#undef POPFALL_FTUE_HIGHLIGHT_

#define POPFALL_FTUE_BOOKMARK_(X) X(None, 0) X(AutomaticallyPlay, 1) X(Standalone, 2)
POPFALL_ENUM(FTUEBookmarkTriggerType, "FTUEManager+BookmarkTriggerType", POPFALL_FTUE_BOOKMARK_)
#undef POPFALL_FTUE_BOOKMARK_

#define POPFALL_FTUE_BUTTONS_(X)                                                           \
  X(None, -1) X(TouchAimOne, 0) X(SwapBall, 1) X(TouchAimTwo, 2) X(TouchAimThree, 3)        \
  X(ActivatePowerUp, 4) X(TouchAimFour, 5) X(UseBlackHole, 6) X(ThrowBlackHole, 7)          \
  X(CharacterButton, 8) X(MirethCard, 9) X(Stats, 10) X(Traits, 11) X(LevelUp, 12)          \
  X(UnlockCharacter, 13) X(RevealCharacter, 14) X(ClaimCharacter, 15)
POPFALL_ENUM(FTUEButtons, "FTUEManager+FTUEButtons", POPFALL_FTUE_BUTTONS_)
#undef POPFALL_FTUE_BUTTONS_

#define POPFALL_FTUE_ARROWS_(X) X(None, -1) X(Downward, 0) X(Upward, 1) X(Left, 2) X(Right, 3)
POPFALL_ENUM(FTUEArrowTypes, "FTUEManager+ArrowTypes", POPFALL_FTUE_ARROWS_)
#undef POPFALL_FTUE_ARROWS_

// What completes a screen. A game event completes the screen showing only when
// that screen waits for it, so a swap never ends a screen that asked for a
// shot, and every screen names the one thing its card tells the player to do.
//   Throw: a bubble leaves the launcher.   Swap: the two launcher bubbles swap.
//   Ability: the character's ability is fired.  Press: the focused control is pressed.
//   Tap: the card's own button ("Got it").  Timer: the screen's seconds run out.
//   Pop: a shot lands and pops a group (a shot that pops nothing asks again).
#define POPFALL_FTUE_ACTIONS_(X) \
  X(Throw, 0) X(Swap, 1) X(Ability, 2) X(Press, 3) X(Tap, 4) X(Timer, 5) X(Pop, 6)
POPFALL_ENUM(FTUEAction, "FTUEAction", POPFALL_FTUE_ACTIONS_)
#undef POPFALL_FTUE_ACTIONS_

// Where the card with the screen's texts sits: above, across or below the middle.
#define POPFALL_FTUE_CARD_(X) X(Top, 0) X(Middle, 1) X(Bottom, 2)
POPFALL_ENUM(FTUECardPlace, "FTUECardPlace", POPFALL_FTUE_CARD_)
#undef POPFALL_FTUE_CARD_

// Where a chapter plays: in a round, in the menus, or wherever the game meets its trigger.
#define POPFALL_FTUE_PLACES_(X) X(Round, 0) X(Menus, 1) X(Anywhere, 2)
POPFALL_ENUM(FTUEPlace, "FTUEPlace", POPFALL_FTUE_PLACES_)
#undef POPFALL_FTUE_PLACES_

// Something the tutorial does to the game when a screen shows.
#define POPFALL_FTUE_SHOW_ACTIONS_(X) X(None, 0) X(FillAbilityMeter, 1)
POPFALL_ENUM(FTUEShowAction, "FTUEShowAction", POPFALL_FTUE_SHOW_ACTIONS_)
#undef POPFALL_FTUE_SHOW_ACTIONS_

// A state in which a screen has nothing left to teach: it is passed over as
// completed when it would show (a chapter restarted after its purchase was made).
//   OfferClaimed: the tutorial's offered character is unlocked.
#define POPFALL_FTUE_SKIP_(X) X(None, 0) X(OfferClaimed, 1)
POPFALL_ENUM(FTUESkipCondition, "FTUESkipCondition", POPFALL_FTUE_SKIP_)
#undef POPFALL_FTUE_SKIP_

// A focus target that is not an interface control: a point of the playfield.
#define POPFALL_FTUE_WORLD_ANCHORS_(X) X(Launcher, 0) X(NextBox, 1) X(LeftWall, 2) X(RightWall, 3)
POPFALL_ENUM(FTUEWorldAnchor, "FTUEWorldAnchor", POPFALL_FTUE_WORLD_ANCHORS_)
#undef POPFALL_FTUE_WORLD_ANCHORS_

}  // namespace popfall
