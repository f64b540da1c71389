// The tutorial as data (resources/UI/Tutorial/Tutorial.json): the controls its
// screens may point at, and its chapters with their screens in order and each
// screen's fields. Read once when the scene is built; checked by tools/validate.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "game/core/ball_types.h"
#include "game/core/ui_types.h"
#include "game/ui/ftue_types.h"

namespace popfall {

inline constexpr std::string_view TUTORIAL_RESOURCE = "UI/Tutorial/Tutorial";
// The tokens the main menu gives a new player short of them while the menus' chapter is ahead.
inline constexpr std::int32_t TUTORIAL_TOP_UP = 100;

// Where a mapped control is: a widget of a panel layout (by widget name), or a
// point of the playfield with the size of the cut-out around it.
struct FTUEButtonSpec {
  FTUEButtons button = FTUEButtons::None;
  PanelID panel = PanelID::HUD;
  std::string widget;                        // set for a panel widget
  std::optional<FTUEWorldAnchor> world;      // set for a point of the playfield
  engine::Vec2 size{240, 240};               // canvas px of a world anchor's cut-out
  engine::Vec2 offset{};                     // canvas px from the point to the cut-out's centre
  int line = 0;
};

struct FTUEScreenSpec {
  std::string key;
  bool bookmarkStart = false;
  bool bookmarkEnd = false;
  bool isLastFTUEScreen = false;
  std::string next;                          // screenToShowOnComplete; empty: none
  FTUEAction completeOn = FTUEAction::Tap;
  float seconds = 0;                         // Timer: secondsBeforeAutoProgressing
  FTUEButtons focus = FTUEButtons::None;     // btnToFocusOn
  FTUEHighlightType highlight = FTUEHighlightType::Darkonator;
  FTUEArrowTypes arrow = FTUEArrowTypes::None;
  PopupIDs popup = PopupIDs::None;
  std::string popupTitle, popupMessage;      // string-table ids of its popup
  std::string title, text;                   // string-table ids of the card; title may be empty
  std::string image;                         // an art path shown on the card; empty: none
  FTUECardPlace card = FTUECardPlace::Middle;
  bool disableMapControls = false;
  FTUEShowAction onShow = FTUEShowAction::None;
  FTUESkipCondition skipWhen = FTUESkipCondition::None;
  // Every bubble of this kind on screen gets a cut-out while the screen shows.
  std::optional<BallColors> highlightBubbles;
  int line = 0;
};

// The character the menus' chapter unlocks and its price while the tutorial
// runs, paid with the tokens of the first round and the top-up.
struct FTUEOffer {
  std::string character;  // a Characters name
  std::int32_t price = 0;
  int line = 0;
};

struct FTUEChapterSpec {
  std::string name;
  FTUEBookmarkTriggerType trigger = FTUEBookmarkTriggerType::AutomaticallyPlay;
  FTUEPlace plays = FTUEPlace::Anywhere;
  std::vector<FTUEScreenSpec> screens;       // layout order
  int line = 0;
};

struct TutorialData {
  std::string file;  // for messages
  std::vector<FTUEButtonSpec> buttons;
  std::vector<FTUEChapterSpec> chapters;
  std::optional<FTUEOffer> offer;

  const FTUEButtonSpec* Button(FTUEButtons button) const;
  // Every screen in layout order, with its chapter.
  std::vector<std::pair<const FTUEChapterSpec*, const FTUEScreenSpec*>> Screens() const;
};

// Reads the file's shape; a DataError names the file, the line and what was
// expected. Links between screens are the validator's (CheckTutorial).
TutorialData ParseTutorial(std::string_view text, std::string_view fileName);

}  // namespace popfall
