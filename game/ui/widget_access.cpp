// Shared widget helpers.
#include "game/ui/widget_access.h"

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "game/core/master_manager.h"
#include "game/presentation/sound_manager.h"
#include "game/services/loc_manager.h"
#include "game/services/loc_numbers.h"
#include "game/services/ui_loc_label.h"
#include "game/ui/panel_manager.h"
#include "game/ui/screen_scroller.h"
#include "game/ui/ui_main_nav.h"
#include "game/ui/ui_manager.h"

namespace popfall {

// Gives the screens shared helpers for visibility, labels, numbers, clicks, sounds and closing. A
// null widget or an absent manager makes a helper do nothing or use a fallback, so callers can
// pass on references without checking them. Label lookups try the object itself first and then its
// child named "Text". SetActive calls the object only when its state really changes.
void SetActive(engine::GameObject* object, bool active) {
  if (object && object->activeSelf() != active) object->SetActive(active);
}

engine::UIText* TextOf(engine::GameObject* object) {
  if (!object) return nullptr;
  if (auto* text = object->GetComponent<engine::UIText>()) return text;
  engine::GameObject* child = object->FindChild("Text");
  return child ? child->GetComponent<engine::UIText>() : nullptr;
}

void SetLabelKey(engine::GameObject* object, std::string_view key) {
  auto* label = object ? object->GetComponent<UILocLabelText>() : nullptr;
  if (!label) label = On<UILocLabelText>(object ? object->FindChild("Text") : nullptr);
  // An unchanged key returns early, so the text is not refreshed in that case.
  if (!label || label->locKey == key) return;
  label->locKey = std::string(key);
  label->RefreshText();
}

std::string LocalNumber(std::int64_t value, bool showSign) {
  LocManager* loc = LocManager::Instance();
  // English formatting is the fallback while there is no LocManager.
  return FormatNumber(value, loc ? loc->currentLanguage() : Languages::English, showSign);
}

std::string LocalFraction(std::int64_t part, std::int64_t whole) {
  LocManager* loc = LocManager::Instance();
  return FormatFraction(part, whole, loc ? loc->currentLanguage() : Languages::English);
}

void OnClick(engine::GameObject* object, std::function<void()> handler) {
  if (auto* button = On<engine::Button>(object)) button->AddOnClick(std::move(handler));
}

void CloseScreen(PanelID panel) {
  // A strip screen is left sideways, to where the menus open: hiding it would
  // leave the strip with no current screen.
  const ScreenScroller* strip = UIManager::Scroller();
  UIMainNav* nav = UIManager::MainNav();
  // The start panel is excluded because it is where the strip returns to; it goes on to the panel
  // manager, like a screen outside the strip.
  if (strip && nav && panel != strip->startPanel &&
      std::find(strip->scrollPanelList.begin(), strip->scrollPanelList.end(), panel) != strip->scrollPanelList.end()) {
    nav->SetCurrentPanel(strip->startPanel);
    return;
  }
  // A screen that is not enabled is left alone, so closing twice does nothing more.
  if (PanelManager* panels = PanelManager::Instance(); panels && panels->IsScreenEnabled(panel)) panels->DisableScreen(panel);
}

void PlayUISound(const char* name, bool play) {
  // Passing false for play stops the named event instead of starting it.
  if (SoundManager* sound = MasterManager::SoundManager()) play ? sound->PlayEvent(name) : sound->StopEvent(name);
}

}  // namespace popfall
