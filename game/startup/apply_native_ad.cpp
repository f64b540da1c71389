// The native-ad slot of a screen.
#include "game/startup/apply_native_ad.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/startup/dfp_manager.h"
#include "game/startup/house_ad_view.h"
#include "game/startup/web_view_modal.h"
#include "game/ui/layout_builder.h"
#include "game/ui/panel.h"
#include "game/ui/widget_access.h"

namespace popfall {

// Requests one native ad for the panel and handles the tap on it. BindNativeAdSlot creates the
// component and wires its buttons; OnEnable and Update call Ask until the display ads are
// initialised and a request goes out. Once the image has been set, Apply stores the address, fills
// the headline and reveals the slot. A tap leads through AskToOpen to the yes or no of AnswerOpen,
// which goes on to the address only on yes.
void ApplyNativeAd::OnEnable() {
  if (ask) ask->SetActive(false);
  Ask();
}

void ApplyNativeAd::Update() {
  if (!asked_) Ask();
}

void ApplyNativeAd::Ask() {
  if (asked_ || !image) return;
  DFPManager* manager = DFPManager::Instance();
  // Leaving asked_ false here is what makes Update try again on the next frame.
  if (!manager || !manager->dfp().initialized()) return;
  // Set before the request and not reset, so a failed load is not retried by this component.
  asked_ = true;
  // The slot may be gone when the image arrives: it is looked up again by its handle.
  const engine::ObjectHandle self = gameObject().handle();
  // The callback holds the engine and a handle instead of this, since the component may be
  // destroyed before the answer comes.
  engine::Engine& engine = this->engine();
  manager->dfp().LoadCustomNativeTemplateAd(image, manager->dfp().gameConfig().AdUnitId, templateIds,
                                            [&engine, self](const LoadedAd& ad) {
                                              if (engine::GameObject* o = engine.world().Get(self))
                                                if (auto* native = o->GetComponent<ApplyNativeAd>()) native->Apply(ad);
                                            });
}

void ApplyNativeAd::Apply(const LoadedAd& ad) {
  filled_ = true;
  target_ = ad.ad.Target;
  if (headline) headline->text = ad.ad.Text;
  if (slot) slot->SetActive(true);
}

void ApplyNativeAd::AskToOpen() {
  // An ad without an address, or with one we would not open, takes no tap.
  if (!MayOpenInBrowser(target_)) return;
  engine::Log::Info("Native ad asset with name MainImage was clicked.");
  if (ask) ask->SetActive(true);
}

void ApplyNativeAd::AnswerOpen(bool yes) {
  if (ask) ask->SetActive(false);
  if (yes) OpenAdAddress(engine(), target_, "native");
}

ApplyNativeAd* BindNativeAdSlot(const BuiltPanel& built) {
  auto ref = [&](std::string_view name) -> engine::GameObject* {
    auto it = built.refs.find(name);
    return it == built.refs.end() ? nullptr : it->second;
  };
  engine::GameObject* slot = ref("nativeAd");
  if (!slot || !built.panel) return nullptr;
  // The component sits on the panel, not on the slot, which is switched off below until Apply
  // shows it.
  auto* native = built.panel->gameObject().AddComponent<ApplyNativeAd>();
  native->slot = slot;
  native->image = On<engine::UIImage>(built.Ref("nativeAdImage"));
  native->headline = TextOf(built.Ref("nativeAdHeadline"));
  native->ask = built.Ref("nativeAdAsk");
  OnClick(slot, [native] { native->AskToOpen(); });
  OnClick(built.Ref("nativeAdYes"), [native] { native->AnswerOpen(true); });
  OnClick(built.Ref("nativeAdNo"), [native] { native->AnswerOpen(false); });
  slot->SetActive(false);
  return native;
}

}  // namespace popfall
