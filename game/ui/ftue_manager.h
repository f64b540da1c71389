// The first-time tutorial: its chapters, screens and completion.
#pragma once

#include "engine/scene/component.h"

namespace popfall {

// Not built yet: the tutorial screens and buttons, chapters with their
// bookmarks and triggers, and completion. Init collects nothing and no chapter
// is ever started automatically.
class FTUEManager : public engine::Component {
 public:
  void Init() {}
  // Starts the first automatic chapter not yet passed; true if one started.
  bool ShowAppropriateChapter() { return false; }
};

}  // namespace popfall
