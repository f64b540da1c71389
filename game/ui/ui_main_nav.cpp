// The navigation bar.
#include "game/ui/ui_main_nav.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/core/master_manager.h"
#include "game/playfield/kit_manager.h"
#include "game/services/analytics_manager.h"
#include "game/ui/back_button.h"
#include "game/ui/layout_builder.h"
#include "game/ui/screen_scroller.h"
#include "game/ui/screen_strip.h"
#include "game/ui/ui_manager.h"
#include "game/ui/widget_access.h"

namespace popfall {

// Keeps the bar's buttons, the highlight arrow and the back button in step with the strip's
// current screen. Bind copies the strip's order and wires the clicks, which go through
// SetCurrentPanel; that records the index, tells the ScreenScroller and moves the highlight.
// OnShown puts the same state back on screen when the navigation appears, and Update eases the
// arrow towards the highlighted button. Bind has to come first, since the lists and widget
// pointers start empty.
void UIMainNav::Awake() {
  if (UIManager* ui = world().FindComponent<UIManager>(true); ui && !ui->uiMainNav) ui->uiMainNav = this;
}

// Clears the registry entry only if it points here, so destroying a second bar leaves the
// registered one reachable.
void UIMainNav::OnDestroy() {
  if (UIManager* ui = UIManager::Instance(); ui && ui->uiMainNav == this) ui->uiMainNav = nullptr;
}

void UIMainNav::Bind(const BuiltPanel& built, const std::vector<PanelID>& strip, PanelID startPanel) {
  scrollPanelList = strip;
  backButtonPanelID = startPanel;
  const auto start = std::find(strip.begin(), strip.end(), startPanel);
  // A start panel missing from the strip falls back to index 0; in a strip of three with the start
  // panel in the middle, both indices become 1.
  currentPanelIndex = prevPanelIndex = start == strip.end() ? 0 : static_cast<int>(start - strip.begin());
  for (PanelID id : strip) {
    // A screen without a button is skipped, so mainNavButtons can be shorter than scrollPanelList.
    // currentHighlightIndex counts buttons and currentPanelIndex counts screens; the two must not
    // be swapped.
    auto* button = built.RefComponent<engine::Button>(NavButtonRef(id));
    if (!button) continue;
    // The current screen's button is not pressable, but it is not greyed either: it is where the player is.
    button->disabledColor = engine::Color::White();
    button->AddOnClick([this, id] { SetCurrentPanel(id); });
    mainNavButtons.push_back({button, id});
  }
  arrowRectTrans = built.RefComponent<engine::RectTransform>("navArrow");
  backButton = built.Ref("backButton");
  if (auto* back = On<engine::Button>(backButton)) {
    back->AddOnClick([this] { SetCurrentPanel(backButtonPanelID); });
    backButton->AddComponent<AndroidBackButtonSubscriber>();
  }
}

void UIMainNav::OnShown() {
  if (!started_) {
    started_ = true;
    if (KitManager* kits = MasterManager::KitManager()) kits->ReceiveUnclaimedRewards();
  }
  // With an empty strip there is no element to index, so the back button's own panel stands in,
  // which also turns the back button off.
  const PanelID current = scrollPanelList.empty() ? backButtonPanelID
                                                  : scrollPanelList[static_cast<std::size_t>(currentPanelIndex)];
  SetActive(backButton, current != backButtonPanelID);
  if (ScreenScroller* strip = UIManager::Scroller()) strip->RefreshCurrentPanel();
  SetButtonHighlighted(current);
  // The arrow starts under the current button rather than sliding in from afar.
  currentHighlightIndex = std::max(0, currentHighlightIndex);
  if (arrowRectTrans && currentHighlightIndex < static_cast<int>(mainNavButtons.size()))
    if (auto* rect = mainNavButtons[static_cast<std::size_t>(currentHighlightIndex)].button->gameObject().GetComponent<engine::RectTransform>())
      arrowRectTrans->anchoredPosition.x = rect->CanvasRect().Center().x - arrowRectTrans->ParentRect()->CanvasRect().Center().x;
}

void UIMainNav::SetCurrentPanel(PanelID id) {
  // Asking for the screen already current ends here, before the analytics post and the strip's
  // move.
  if (!scrollPanelList.empty() && scrollPanelList[static_cast<std::size_t>(currentPanelIndex)] == id) return;
  const auto it = std::find(scrollPanelList.rbegin(), scrollPanelList.rend(), id);
  if (it == scrollPanelList.rend()) {
    engine::Log::Warning("The navigation bar has no screen " + ToString(id));
    return;
  }
  AnalyticsManager::Of(engine()).Post(ToString(id) + " Screen", nlohmann::json::object());
  SetActive(backButton, id != backButtonPanelID);
  // Turns the reverse iterator into a forward index: in a list of five with the match at index 3,
  // rend - it is 4, less one is 3. Searching from the back means a repeated panel resolves to its
  // last place.
  currentPanelIndex = static_cast<int>(scrollPanelList.rend() - it) - 1;
  if (ScreenScroller* strip = UIManager::Scroller()) strip->SetCurrentPanel(id);
  SetButtonHighlighted(id);
  prevPanelIndex = currentPanelIndex;
}

void UIMainNav::SetButtonHighlighted(PanelID id) {
  bool matched = false;
  // The loop runs on past a match because the other buttons must become pressable again and return
  // to normal size. With no match, currentHighlightIndex keeps its old value and the arrow is
  // hidden.
  for (std::size_t i = 0; i < mainNavButtons.size(); ++i) {
    const bool selected = mainNavButtons[i].targetPanelID == id;
    if (selected) currentHighlightIndex = static_cast<int>(i), matched = true;
    mainNavButtons[i].button->interactable = !selected;
    if (auto* rect = mainNavButtons[i].button->gameObject().GetComponent<engine::RectTransform>())
      rect->localScale = selected ? engine::Vec2{1.12f, 1.12f} : engine::Vec2{1, 1};
  }
  if (arrowRectTrans) SetActive(&arrowRectTrans->gameObject(), matched);
}

void UIMainNav::Update() {
  if (!arrowRectTrans || currentHighlightIndex >= static_cast<int>(mainNavButtons.size())) return;
  auto* target = mainNavButtons[static_cast<std::size_t>(currentHighlightIndex)].button->gameObject().GetComponent<engine::RectTransform>();
  engine::RectTransform* parent = arrowRectTrans->ParentRect();
  if (!target || !parent) return;
  const float goal = target->CanvasRect().Center().x - parent->CanvasRect().Center().x;
  // Unscaled time keeps the arrow moving when game time is slowed or stopped. At speed 10 a 0.016
  // s frame gives 0.16, which the smoothstep turns into about 0.07 of the remaining distance; a
  // frame of 0.1 s or more lands on the goal at once.
  float t = std::clamp(time().unscaledDeltaTime * arrowSlideSpeed, 0.0f, 1.0f);
  t = t * t * (3 - 2 * t);
  float& x = arrowRectTrans->anchoredPosition.x;
  x += (goal - x) * t;
}

}  // namespace popfall
