// The agreement screen's controller and the bot's accept.
#include "game/startup/agreement_screen.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/services/ui_loc_label.h"
#include "game/startup/qelvo_popup.h"
#include "game/startup/web_view_modal.h"
#include "game/ui/layout_builder.h"
#include "game/ui/panel.h"
#include "game/ui/widget_access.h"

namespace popfall {
namespace {

// Runs the agreement screen from its loading state to the accepted one. Bind stores the panel's
// widgets and hooks up the buttons, and must come before Start, which uses them. Start lends the
// loading screen to the QelvoPopup store and picks the text once the store's check is done;
// AcceptClicked then records the acceptance there and loads the next scene. AgreementAutoplay aims
// its taps at the same Accept button.
void OpenDocument(LegalDocument document) {
  WebViewModalPresenter* viewer = WebViewModalPresenter::Instance();
  if (!viewer) {
    engine::Log::Error("No document viewer in this scene");
    return;
  }
  document == LegalDocument::Privacy ? viewer->PrivacyClicked() : viewer->TermsOfUseClicked();
}

}  // namespace

void QelvoPopupAgreementManager::Bind(const BuiltPanel& built) {
  panel_ = built.panel;
  body_ = built.Ref("bodyText");
  acceptButton = built.Ref("acceptButton");
  loadingScreen = built.Ref("loadingScreen");
  if (auto* b = On<engine::Button>(acceptButton)) b->AddOnClick([this] { AcceptClicked(); });
  if (auto* b = On<engine::Button>(built.Ref("privacyButton"))) b->AddOnClick([] { OpenDocument(LegalDocument::Privacy); });
  if (auto* b = On<engine::Button>(built.Ref("termsButton"))) b->AddOnClick([] { OpenDocument(LegalDocument::Terms); });
}

void QelvoPopupAgreementManager::Start() {
  QelvoPopup* legal = QelvoPopup::Instance();
  if (panel_) panel_->Transition(Panel::onTransitionName);
  if (!legal) {
    engine::Log::Error("The legal store must be created at start-up and kept across scene loads");
    SetActive(loadingScreen, false);
    return;
  }
  legal->nextSceneName = nextScene;
  legal->LoadingScreen = loadingScreen;
  legal->ShowLoadingScreen(!legal->CheckDone());
  legal->WhenChecked([this, legal] {
    const auto& decision = legal->Decision();
    // A player who accepted before is told what changed, not greeted as new.
    const bool changed = decision && decision->outcome == LegalOutcome::Prompt &&
                         (legal->lastPrivacyUpdate != 0 || legal->lastToUUpdate != 0);
    // Both update values at 0 leave the text as built; a prompt with either one non-zero switches
    // it to the changed wording.
    if (auto* label = On<UILocLabelText>(body_); label && changed) {
      label->locKey = "Agreement_Changed";
      label->RefreshText();
    }
    // A changed document was traced as a prompt by the check itself; a first launch is traced here.
    if (!decision || decision->outcome != LegalOutcome::Prompt)
      engine().trace().Emit("legal", {{"action", "prompt"}, {"why", "the agreement was never accepted"}});
  });
}

void QelvoPopupAgreementManager::AcceptClicked() {
  QelvoPopup* legal = QelvoPopup::Instance();
  // A tap before the check is done leaves accepted_ false, so a later tap still counts; once one
  // is accepted, further taps do nothing.
  if (accepted_ || !legal || !legal->CheckDone()) return;
  accepted_ = true;
  legal->Accept();
  // The loading screen belongs to the scene being left, so the store, which is kept across scene
  // loads, must not hold on to the pointer.
  legal->LoadingScreen = nullptr;
  // Taking the name also empties it in the store, so it cannot steer a later accept; an empty name
  // falls back to this screen's nextScene.
  const std::string next = std::exchange(legal->nextSceneName, std::string());
  world().LoadScene(next.empty() ? nextScene : next);
}

void AgreementAutoplay::Update() {
  tapper_.Step(engine::Input::Of(engine()), [&]() -> TapAim {
    // An empty aim gives the tapper no target while the loading screen is up.
    if (!agreement || (agreement->loadingScreen && agreement->loadingScreen->activeInHierarchy())) return {};
    return TapAim::On(agreement->acceptButton);
  });
}

}  // namespace popfall
