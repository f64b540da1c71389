// The tutorial panel's card and buttons.
#include "game/ui/ui_ftue.h"

#include <optional>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/core/master_manager.h"
#include "game/services/ui_loc_label.h"
#include "game/ui/ftue_highlight.h"
#include "game/ui/ftue_manager.h"
#include "game/ui/layout_builder.h"
#include "game/ui/panel.h"
#include "game/ui/panel_manager.h"
#include "game/ui/ui_ftue_screen.h"
#include "game/ui/widget_access.h"

namespace popfall {

namespace {

constexpr float CARD_ALPHA_WHILE_AIMING = 0.3f;

// The card takes the anchor node's place: its anchors, pivot and position.
void PlaceAt(engine::GameObject* card, engine::GameObject* anchor) {
  auto* to = On<engine::RectTransform>(card);
  auto* from = On<engine::RectTransform>(anchor);
  if (!to || !from) return;
  to->anchorMin = from->anchorMin;
  to->anchorMax = from->anchorMax;
  to->pivot = from->pivot;
  to->anchoredPosition = from->anchoredPosition;
}

// The panels that interrupt whatever is on screen: the pause screen, the end
// of a round, settings, popups and the like. Under one of them the tutorial
// waits, unless its screen points at a control on that very panel. The
// screens a chapter plays on (the HUD, the menus, the character screens, the
// store) are its setting, not an interruption.
constexpr PanelID INTERRUPTIONS[] = {
    PanelID::EOR,     PanelID::Settings,   PanelID::Popups,  PanelID::Challenge, PanelID::Pause,
    PanelID::Splash,  PanelID::SplashCharacters, PanelID::Reward, PanelID::GameOverlay, PanelID::Loading,
    PanelID::Credits, PanelID::Waiting,    PanelID::OfflineLeaderboard, PanelID::DocumentViewer, PanelID::Agreement,
};

bool SomethingAbove() {
  PanelManager* panels = PanelManager::Instance();
  if (!panels) return false;
  std::optional<PanelID> focusPanel;
  if (FTUEManager* tutorial = MasterManager::FTUEManager(); tutorial && tutorial->currentScreen)
    if (const FTUEButtonSpec* focus = tutorial->Data().Button(tutorial->currentScreen->btnToFocusOn); focus && !focus->world)
      focusPanel = focus->panel;
  for (PanelID id : INTERRUPTIONS)
    if (id != focusPanel && panels->GetPanel(id) && panels->IsScreenEnabled(id)) return true;
  return false;
}

}  // namespace

void UIFTUE::Bind(const BuiltPanel& built) {
  screens = built.Ref("screens");
  locators = built.Ref("locators");
  card = built.Ref("card");
  cardTop = built.Ref("cardTop");
  cardMiddle = built.Ref("cardMiddle");
  cardBottom = built.Ref("cardBottom");
  cardImage = built.Ref("cardImage");
  continueButton = built.Ref("continueButton");
  skipButton = built.Ref("skipButton");
  cardTitle = built.RefComponent<UILocLabelBase>("cardTitle");
  cardText = built.RefComponent<UILocLabelBase>("cardText");
  OnClick(continueButton, [] {
    if (FTUEManager* tutorial = MasterManager::FTUEManager()) tutorial->Notify(FTUEAction::Tap);
  });
  OnClick(skipButton, [] {
    if (FTUEManager* tutorial = MasterManager::FTUEManager()) tutorial->SkipAll();
  });
  if (card && !card->GetComponent<engine::CanvasGroup>()) card->AddComponent<engine::CanvasGroup>();
  // The card takes the taps that land on it: none goes through to the field below.
  if (auto* face = On<engine::UIImage>(card)) face->raycastTarget = true;
}

engine::GameObject* UIFTUE::ScreensParent() { return screens ? screens : &gameObject(); }
engine::GameObject* UIFTUE::LocatorsParent() { return locators ? locators : &gameObject(); }

void UIFTUE::OnEnable() { StepAside(); }

void UIFTUE::LateUpdate() {
  StepAside();
  // Drawn over every screen but the popups, which may answer a tutorial screen.
  engine::GameObject* ui = gameObject().transform().Parent();
  if (!ui || ui->transform().Children().empty()) return;
  engine::GameObject* popups = nullptr;
  if (PanelManager* panels = PanelManager::Instance())
    if (Panel* panel = panels->GetPanel(PanelID::Popups)) popups = &panel->gameObject();
  const auto& children = ui->transform().Children();
  const bool inPlace = children.back() == &gameObject() ||
                       (popups && children.back() == popups && children.size() > 1 &&
                        children[children.size() - 2] == &gameObject());
  if (inPlace) return;
  gameObject().SetParent(nullptr, false);
  gameObject().SetParent(ui, false);
  if (popups && popups->transform().Parent() == ui) {
    popups->SetParent(nullptr, false);
    popups->SetParent(ui, false);
  }
}

// While the pause screen or the end of the round shows, the tutorial is out
// of the way; while the player pulls back and shoots, its card fades so the path and the landing show through.
void UIFTUE::StepAside() {
  const bool aside = SomethingAbove();
  const bool aiming = PlayerIsShooting();
  for (engine::GameObject* part : {screens, card}) {
    if (!part) continue;
    auto* group = part->GetComponent<engine::CanvasGroup>();
    if (!group) group = part->AddComponent<engine::CanvasGroup>();
    group->alpha = aside ? 0 : part == card && aiming ? CARD_ALPHA_WHILE_AIMING : 1;
    group->blocksRaycasts = !aside;
    group->interactable = !aside;
  }
}

void UIFTUE::ShowCard(const UI_FTUEScreen& screen) {
  PlaceAt(card, screen.card == FTUECardPlace::Top      ? cardTop
                : screen.card == FTUECardPlace::Bottom ? cardBottom
                                                       : cardMiddle);
  if (cardTitle) {
    SetActive(&cardTitle->gameObject(), !screen.title.empty());
    if (!screen.title.empty()) {
      cardTitle->locKey = screen.title;
      cardTitle->RefreshText();
    }
  }
  if (cardText) {
    cardText->locKey = screen.text;
    cardText->RefreshText();
  }
  if (cardImage) {
    SetActive(cardImage, !screen.image.empty());
    if (auto* image = On<engine::UIImage>(cardImage); image && !screen.image.empty()) image->SetSprite(screen.image);
  }
  SetActive(continueButton, screen.completeOn == FTUEAction::Tap);
  // On the last screen there is nothing left to skip: it ends by itself.
  SetActive(skipButton, !screen.isLastFTUEScreen);
}

void FTUENotifier::FuncToComplete() {
  if (FTUEManager* tutorial = MasterManager::FTUEManager()) tutorial->CompleteFTUEScreenIfNecessary();
}

void FTUENotifier::SkipAll() {
  if (FTUEManager* tutorial = MasterManager::FTUEManager()) tutorial->SkipAll();
}

}  // namespace popfall
