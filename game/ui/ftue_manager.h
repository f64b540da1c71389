// The first-time tutorial: its chapters, screens and completion.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace popfall {

// Not built yet: the tutorial screens and buttons, chapters with their
// bookmarks and triggers, and completion. Init collects no screens (the game
// has no tutorial layout yet) and no chapter is ever started automatically.
class FTUEManager : public engine::Component {
 public:
  void Init() {}
  // Starts the first automatic chapter not yet passed; true if one started.
  bool ShowAppropriateChapter() { return false; }

  // True while some screen of the layout has not been shown ("FTUE_Finished_"
  // + key is not 1). With no screens there is nothing left, so the save's
  // flush rule lets results through.
  bool HasScreensLeftToShow() const;

  // Every screen key, in layout order (filled by Init from the tutorial layout).
  std::vector<std::string> screenKeys;
};

}  // namespace popfall
