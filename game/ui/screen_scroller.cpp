// The menu strip.
#include "game/ui/screen_scroller.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/services/loc_languages.h"
#include "game/services/loc_manager.h"
#include "game/ui/panel.h"
#include "game/ui/panel_manager.h"
#include "game/ui/popup_window_ui.h"
#include "game/ui/screen_strip.h"
#include "game/ui/strip_swipe.h"
#include "game/ui/ui_challenge_select.h"
#include "game/ui/ui_main_menu.h"
#include "game/ui/ui_main_nav.h"
#include "game/ui/ui_manager.h"

namespace popfall {

namespace {

// Lays the strip's screens out side by side by moving their horizontal anchors, and slides them
// when the current index changes. SetStrip takes the list and places it at once; SetCurrentPanel
// only changes the index, shows the screens now needed and sets scrolling, after which Update
// calls Place every frame until each offset reaches its target. Place then clears scrolling and
// settles once more which screens are shown. The offsets in left_ run parallel to scrollPanelList,
// so SetStrip has to size them before anything is placed.
constexpr float SETTLED = 0.001f;

// Place calls this each frame from the current offset, so t is a share of the way left, not of the
// whole slide. With t = 0.5 the curve gives 0.25 * 2 = 0.5, half the remaining distance; the clamp
// makes a long frame land on the target instead of passing it.
float SmoothStep(float from, float to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  t = t * t * (3 - 2 * t);
  return from + (to - from) * t;
}

// The strip answers its keys only while the menus are what the player sees.
bool MenusInFront() {
  PanelManager* panels = PanelManager::Instance();
  // A bar that is on its way out already counts as gone.
  if (!panels || !panels->IsScreenEnabled(PanelID::Navigation) || panels->IsLeaving(PanelID::Navigation)) return false;
  PopupWindowUI* popups = PopupWindowUI::Instance();
  return !(popups && popups->IsShowing());
}

// Both anchors move together, keeping the panel one parent width wide: left 0 fills the parent, 1
// lies just right of it, -1 just left.
void PlaceAt(Panel& panel, float left) {
  if (auto* rect = panel.gameObject().GetComponent<engine::RectTransform>()) {
    rect->anchorMin.x = left;
    rect->anchorMax.x = left + 1;
  }
}

}  // namespace

void ScreenScroller::Awake() {
  // Takes the slot only if it is free, so a second scroller does not replace the first.
  if (UIManager* ui = world().FindComponent<UIManager>(true); ui && !ui->screenScroller) ui->screenScroller = this;
}

void ScreenScroller::OnDestroy() {
  // Clears the slot only if it still points here; another scroller's entry stays.
  if (UIManager* ui = UIManager::Instance(); ui && ui->screenScroller == this) ui->screenScroller = nullptr;
}

void ScreenScroller::SetStrip(const std::optional<ScreenStrip>& strip) {
  scrollPanelList.clear();
  if (strip) {
    for (const StripScreen& screen : strip->screens) scrollPanelList.push_back(screen.panel);
    startPanel = strip->startPanel;
  }
  // Must be set before AdoptScreens, which sizes the screens by it.
  barClearance_ = strip ? strip->barClearance : 0;
  AdoptScreens();
  const auto start = std::find(scrollPanelList.begin(), scrollPanelList.end(), startPanel);
  // A start panel that is not in the list falls back to index 0.
  currentPanelIndex = previousPanelIndex = start == scrollPanelList.end() ? 0 : static_cast<int>(start - scrollPanelList.begin());
  left_.assign(scrollPanelList.size(), 0);
  FollowReadingDirection();
  Place(true);
}

void ScreenScroller::FollowReadingDirection() {
  const LocManager* loc = LocManager::Instance();
  const bool rtl = loc && IsRightToLeft(loc->currentLanguage());
  // Update asks every frame; without this return, Place(true) would cut every slide short.
  if (rtl == rightToLeft_) return;
  rightToLeft_ = rtl;
  Place(true);
}

// The strip's screens stay out of the history (the strip is their way between
// them) and end where the navigation bar begins. Again whenever the strip
// moves: the scene's panels may join the manager after the strip is set.
void ScreenScroller::AdoptScreens() {
  PanelManager* panels = PanelManager::Instance();
  if (!panels) return;
  for (PanelID id : scrollPanelList) {
    Panel* panel = panels->GetPanel(id);
    if (!panel) continue;
    panel->addToNavigationHistory = false;
    if (auto* rect = panel->gameObject().GetComponent<engine::RectTransform>()) {
      // Both values are assigned, not added, so repeated calls do not shrink the screen further.
      // With clearance 200 and pivot 0.5 they are -200 and -100, which on a rect stretched to its
      // parent's height moves one edge by 200 and keeps the other.
      rect->sizeDelta.y = -barClearance_;
      rect->anchoredPosition.y = -barClearance_ * rect->pivot.y;
    }
    engine::GameObject& root = panel->gameObject();
    // Screens that turn their own pages sideways (the main menu's characters,
    // the map's chapters) keep their swipes; the others swipe along the strip,
    // from anywhere on them.
    if (root.GetComponent<UIMainMenu>() || root.GetComponent<UIChallengeSelect>() || root.GetComponent<StripSwipe>())
      continue;
    root.AddComponent<StripSwipe>();
    // The swipe needs something to hit over the whole screen: its own image, or else a transparent
    // one.
    if (auto* catcher = root.GetComponent<engine::UIImage>())
      catcher->raycastTarget = true;
    else
      root.AddComponent<engine::UIImage>(engine::Color::Clear());
  }
}

bool ScreenScroller::Contains(PanelID id) const {
  return std::find(scrollPanelList.begin(), scrollPanelList.end(), id) != scrollPanelList.end();
}

std::optional<PanelID> ScreenScroller::CurrentPanel() const {
  if (scrollPanelList.empty()) return std::nullopt;
  return scrollPanelList[static_cast<std::size_t>(currentPanelIndex)];
}

void ScreenScroller::SetCurrentPanel(PanelID id) {
  const auto it = std::find(scrollPanelList.rbegin(), scrollPanelList.rend(), id);
  if (it == scrollPanelList.rend()) {
    engine::Log::Warning("The menu strip has no screen " + ToString(id) +
                         (scrollPanelList.empty() ? " (it is empty)" : "") + "; it stays where it is");
    return;
  }
  AdoptScreens();
  previousPanelIndex = currentPanelIndex;
  // Counts back from the reverse iterator: for index 3 of five, rend() - it is 4, less one gives
  // 3.
  currentPanelIndex = static_cast<int>(scrollPanelList.rend() - it) - 1;
  if (UIMainNav* nav = UIManager::MainNav()) nav->SetButtonHighlighted(id);
  // Uses the new index, so the screens are enabled before they slide in.
  EnableCurrentAndNeighbours();
  scrolling = true;
  engine().trace().Emit("strip", {{"current", ToString(id)}, {"index", currentPanelIndex}});
}

void ScreenScroller::RefreshCurrentPanel() {
  if (scrollPanelList.empty()) {
    engine::Log::Warning("The menu strip is empty: no screen to show");
    return;
  }
  // Snaps first, so the screen comes back in place and not halfway through an old slide.
  Place(true);
  SetCurrentPanel(scrollPanelList[static_cast<std::size_t>(currentPanelIndex)]);
}

void ScreenScroller::DisableAllScreens() {
  PanelManager* panels = PanelManager::Instance();
  if (!panels) return;
  // Otherwise Place would go on, settle and enable the screens again.
  scrolling = false;
  for (PanelID id : scrollPanelList)
    if (panels->IsScreenEnabled(id) && !panels->IsLeaving(id)) panels->DisableScreen(id);
}

void ScreenScroller::Step(int direction) {
  const int target = currentPanelIndex + direction;
  if (target < 0 || target >= static_cast<int>(scrollPanelList.size())) return;
  const PanelID id = scrollPanelList[static_cast<std::size_t>(target)];
  // The bar's own way, so its highlight, back button and analytics follow.
  if (UIMainNav* nav = UIManager::MainNav())
    nav->SetCurrentPanel(id);
  else
    SetCurrentPanel(id);
}

void ScreenScroller::EnableCurrentAndNeighbours() {
  PanelManager* panels = PanelManager::Instance();
  if (!panels) return;
  for (std::size_t i = 0; i < scrollPanelList.size(); ++i) {
    const PanelID id = scrollPanelList[i];
    if (!panels->GetPanel(id)) continue;
    const int distance = std::abs(static_cast<int>(i) - currentPanelIndex);
    const bool wanted = forceDisableScroll ? distance == 0 : distance <= 1;
    // A screen that is leaving counts as hidden: it is enabled again if wanted, and not disabled
    // twice if not.
    const bool shown = panels->IsScreenEnabled(id) && !panels->IsLeaving(id);
    if (wanted && !shown) panels->EnableScreen(id);
    if (!wanted && shown) panels->DisableScreen(id);
  }
}

void ScreenScroller::Place(bool instantly) {
  PanelManager* panels = PanelManager::Instance();
  const float t = time().unscaledDeltaTime * scrollSpeed;
  bool settled = true;
  for (std::size_t i = 0; i < scrollPanelList.size() && i < left_.size(); ++i) {
    // With index 1 current, screen 2 goes to 1, or to -1 in a right-to-left language.
    const float target = static_cast<float>((static_cast<int>(i) - currentPanelIndex) * RightStep());
    left_[i] = instantly ? target : SmoothStep(left_[i], target, t);
    // Easing only creeps closer, so the last bit is snapped; the exact comparison below relies on
    // it.
    if (std::fabs(left_[i] - target) < SETTLED) left_[i] = target;
    settled &= left_[i] == target;
    Panel* panel = panels ? panels->GetPanel(scrollPanelList[i]) : nullptr;
    if (!panel) continue;
    PlaceAt(*panel, left_[i]);
    // The panels a screen brings with it (the main menu's character card) lie and slide with it.
    for (PanelID companion : panel->otherPanelsToShow)
      if (Panel* other = Contains(companion) ? nullptr : panels->GetPanel(companion)) PlaceAt(*other, left_[i]);
  }
  // The scrolling check keeps a plain Place(true) from enabling any screens.
  if (settled && scrolling) {
    scrolling = false;
    EnableCurrentAndNeighbours();
  }
}

void ScreenScroller::Update() {
  FollowReadingDirection();
  // A slide runs on even while a popup holds back the keys below.
  if (scrolling) Place(false);
  if (!MenusInFront()) return;
  engine::Input& input = engine::Input::Of(engine());
  if (input.GetKeyDown(engine::Key::PageDown)) Step(1);
  if (input.GetKeyDown(engine::Key::PageUp)) Step(-1);
}

}  // namespace popfall
