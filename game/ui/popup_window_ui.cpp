// The popup window on the Popups panel.
#include "game/ui/popup_window_ui.h"

#include <string>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/services/ui_loc_label.h"
#include "game/ui/back_button.h"
#include "game/ui/layout_builder.h"
#include "game/ui/panel_manager.h"

namespace popfall {

namespace {

// Puts on screen the requests that PopupMessageBase queues. Bind has to run first: it collects one
// container for each popup id with a node in the built panel and wires its buttons to
// PopupConfirmed and PopupCancelled. After that ShowContainer picks a layout by popupId and fills
// it, while Show and Hide switch the whole panel and the back key's handler. Other code reaches
// the window bound last through instance_.
engine::GameObject* Find(const BuiltPanel& built, const std::string& name) {
  auto it = built.refs.find(name);
  return it == built.refs.end() ? nullptr : it->second;
}

UILocLabelText* LabelOf(engine::GameObject* object) {
  return object ? object->GetComponentInChildren<UILocLabelText>() : nullptr;
}

void SetText(UILocLabelText* label, LocIDs id) {
  if (label && id != LocIDs::None) label->SetLocID(id);
}

}  // namespace

void PopupWindowUI::Bind(const BuiltPanel& built) {
  // The newest window is the one on screen (F5 builds the panels again). Bound
  // while its panel is still hidden, so requests find it before it first shows.
  instance_ = this;
  // The lambda captures this and reads the queue at the time of each dump, so it must not outlive
  // the window; OnDestroy removes it. "showing" is JSON null when no request is on screen.
  engine().stateDump().Set("popups", [this] {
    nlohmann::json queue = nlohmann::json::array();
    for (const PopupInfo& info : PopupQueue) queue.push_back(ToString(info.popupId));
    return nlohmann::json{{"showing", Current() ? nlohmann::json(ToString(Current()->popupId)) : nlohmann::json()},
                          {"queue", std::move(queue)}};
  });

  popups.clear();
  for (const auto& entry : EnumTraits<PopupIDs>::ENTRIES) {
    const PopupIDs id = entry.value;
    const std::string name = ToString(id);
    engine::GameObject* root = Find(built, name);
    if (!root) continue;
    PopupWindowContainer c;
    c.popupId = id;
    c.root = root;
    c.titleText = LabelOf(Find(built, name + ".title"));
    c.messageText = LabelOf(Find(built, name + ".message"));
    if (engine::GameObject* image = Find(built, name + ".image")) c.imageContainer = image->GetComponent<engine::UIImage>();
    for (int i = 0; i < PopupWindowContainer::MAX_CONFIRM_BUTTONS; ++i) {
      engine::GameObject* object = Find(built, name + ".confirm" + std::to_string(i));
      auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
      // Stopping at the first gap keeps a button's position in confirmButtons equal to its number:
      // with confirm1 but no confirm0, neither is collected.
      if (!button) break;
      button->AddOnClick([this, i] { PopupConfirmed(i); });
      c.confirmButtons.push_back(button);
      // Pushed even when null, so that both vectors stay the same length and share one index.
      c.confirmButtonText.push_back(LabelOf(object));
    }
    if (engine::GameObject* cancel = Find(built, name + ".cancel")) {
      c.cancelButton = cancel->GetComponent<engine::Button>();
      if (c.cancelButton) c.cancelButton->AddOnClick([this] { PopupCancelled(); });
      c.cancelButtonText = LabelOf(cancel);
    }
    root->SetActive(false);
    popups.push_back(c);
  }
}

// When the panels are built again, an old window may be destroyed after the new one has bound. The
// check then leaves instance_ and the "popups" entry alone, as they belong to the new window.
void PopupWindowUI::OnDestroy() {
  if (instance_ != this) return;
  instance_ = nullptr;
  engine().stateDump().Remove("popups");
}

bool PopupWindowUI::ShowContainer(const PopupInfo& info) {
  const PopupWindowContainer* shown = nullptr;
  for (const PopupWindowContainer& c : popups)
    if (c.popupId == info.popupId) shown = &c;
  // Returns before any layout is switched, so a request without a layout leaves the panel as it
  // was.
  if (!shown) return false;
  for (const PopupWindowContainer& c : popups) c.root->SetActive(&c == shown);
  const PopupWindowContainer& c = *shown;
  SetText(c.titleText, info.titleLabelsID);
  // Values fill the placeholders of the layout's own text too, when the request keeps it.
  if (c.messageText && (info.messageLabelsID != LocIDs::None || !info.messageSubstrings.empty())) {
    SetText(c.messageText, info.messageLabelsID);
    c.messageText->SetSubstituteStrings(info.messageSubstrings, true);
  }
  if (c.imageContainer) {
    c.imageContainer->gameObject().SetActive(!info.imageTemplate.empty());
    if (!info.imageTemplate.empty()) c.imageContainer->SetSprite(info.imageTemplate);
  }
  for (std::size_t i = 0; i < c.confirmButtons.size(); ++i) {
    if (UILocLabelText* label = c.confirmButtonText[i]) {
      if (i < info.confirmLabelsID.size()) SetText(label, info.confirmLabelsID[i]);
      label->SetSubstituteStrings(info.confirmSubstrings, true);
    }
    // Set on each fill because the layout is reused: a button disabled by one request may be
    // pressable in the next. With confirmDisabled = {true}, button 0 is disabled and button 1,
    // past the end of the list, is not.
    c.confirmButtons[i]->interactable = !info.ConfirmDisabled(i);
    // A layout's further choices are offered only when the request acts on them.
    if (i > 0) c.confirmButtons[i]->gameObject().SetActive(i < info.confirmCallback.size() && info.confirmCallback[i]);
  }
  SetText(c.cancelButtonText, info.cancelLabelsID);
  // A popup that only informs has nothing to decline: its one button closes it.
  if (c.cancelButton) c.cancelButton->gameObject().SetActive(!info.confirmCallback.empty() || info.eventConfirm != nullptr);
  return true;
}

void PopupWindowUI::Show() {
  // IsShowing is false for a panel on its way out, so a popup that arrives then enables the panel
  // again.
  if (PanelManager* panels = PanelManager::Instance(); panels && !IsShowing()) panels->EnableScreen(PopupPanelId);
  // The back key answers the popup before anything under it.
  if (!backFunc_) backFunc_ = AndroidBackButtonHandler::Of(engine()).AddBackFunc([this] { PopupCancelled(); });
}

void PopupWindowUI::Hide() {
  if (backFunc_) AndroidBackButtonHandler::Of(engine()).RemoveBackFunc(backFunc_);
  // Zero stands for no handler. Resetting it lets the next Show register one, while repeated Show
  // calls in between add no second handler.
  backFunc_ = 0;
  if (PanelManager* panels = PanelManager::Instance(); panels && panels->IsScreenEnabled(PopupPanelId))
    panels->DisableScreen(PopupPanelId);
}

bool PopupWindowUI::IsShowing() const {
  PanelManager* panels = PanelManager::Instance();
  return panels && panels->IsScreenEnabled(PopupPanelId) && !panels->IsLeaving(PopupPanelId);
}

void PopupWindowUI::Update() {
  if (Current() && engine::Input::Of(engine()).GetKeyDown(engine::Key::Enter)) PopupConfirmed(0);
}

void PopupWindowUI::Report(std::string_view action, PopupIDs popupId, int button) {
  nlohmann::json fields{{"id", ToString(popupId)}, {"action", std::string(action)}};
  // An answer or event without a button passes -1, and the field is then left out.
  if (button >= 0) fields["button"] = button;
  engine().trace().Emit("popup", std::move(fields));
}

}  // namespace popfall
