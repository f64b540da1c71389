// The menu strip: the strip's screens side by side, the current one on the
// canvas and the others sliding in from left or right. The current screen
// and its neighbours are shown (ready to slide in), the rest hidden.
#pragma once

#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "game/core/ui_types.h"

namespace popfall {

struct ScreenStrip;

class ScreenScroller : public engine::Component {
 public:
  PanelID startPanel = PanelID::Endless;
  float scrollSpeed = 10;
  std::vector<PanelID> scrollPanelList;  // left to right
  bool forceDisableScroll = false;       // only the current screen is ever shown
  bool scrolling = false;
  int currentPanelIndex = 0;
  int previousPanelIndex = 0;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // Takes the strip's screens (they stay out of the history: the strip is their way between them).
  void SetStrip(const std::optional<ScreenStrip>& strip);
  bool Contains(PanelID id) const;
  std::optional<PanelID> CurrentPanel() const;

  // Slides to the screen. An id not in the strip, or an empty strip, logs a
  // warning and leaves everything as it is.
  void SetCurrentPanel(PanelID id);
  // Shows the current screen again, in place (the menus come back).
  void RefreshCurrentPanel();
  void DisableAllScreens();
  // Page Down / Page Up: the next or previous screen of the strip; nothing past either end.
  void Step(int direction);
  // The step that brings in the screen lying to the right: the next one, or in
  // a right-to-left language (where the strip runs right to left, as the bar
  // above it does) the previous one.
  int RightStep() const { return rightToLeft_ ? -1 : 1; }

 private:
  void AdoptScreens();
  void EnableCurrentAndNeighbours();
  void Place(bool instantly);
  void FollowReadingDirection();
  std::vector<float> left_;  // each screen's left anchor, in screen widths
  float barClearance_ = 0;
  bool rightToLeft_ = false;
};

}  // namespace popfall
