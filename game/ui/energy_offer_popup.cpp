// The out-of-energy popup.
#include "game/ui/energy_offer_popup.h"

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/core/master_manager.h"
#include "game/progression/character_manager.h"
#include "game/startup/ad_button.h"
#include "game/startup/video_rewards.h"
#include "game/ui/popup_window_ui.h"
#include "game/ui/widget_access.h"

namespace popfall {

void ShowEnergyOffer(std::function<void()> onRefilled) {
  CharacterManager* characters = MasterManager::CharacterManager();
  if (!characters) return;
  // Has to come before the read of the pending offer, which is what the popup shows.
  characters->ShowEnergyPurchasePopup();
  const auto& offer = characters->PendingEnergyOffer();
  PopupWindowUI* popups = PopupWindowUI::Instance();
  if (!offer || !popups) {
    engine::Log::Warning("Out of energy, and no popup window to offer the refill on");
    return;
  }
  // Runs when the button is pressed, perhaps long after the popup was queued, so the manager is
  // looked up again instead of captured. `onRefilled` is copied because the video action needs it
  // too, and it may be empty.
  auto buy = [onRefilled] {
    CharacterManager* c = MasterManager::CharacterManager();
    if (c && c->BuyEnergyRefill() && onRefilled) onRefilled();
  };
  std::vector<PopupAction> actions{std::move(buy)};
  // Or a video watched to its end, a few times a day: the same refill, free.
  if (AdButton::VideoAvailable() && VideoRewards::Of(characters->engine()).LeftToday(VideoReward::EnergyRefill) > 0)
    actions.emplace_back([character = offer->character, onRefilled] {
      // The character is captured by value when the popup is built, so the reward goes to the one
      // the offer was made for, even if another is current when the video ends.
      AdButton::PlayVideo("NoEnergyVideo", [character, onRefilled] {
        CharacterManager* c = MasterManager::CharacterManager();
        if (!c) return;
        const PurchaseResult paid = VideoRewards::Of(c->engine()).Pay(VideoReward::EnergyRefill, character);
        // The start the player asked for goes ahead only when the reward was really granted.
        if (Granted(paid) && onRefilled) onRefilled();
      }, {});
    });
  const std::string units = LocalNumber(characters->GetCharacterEnergyCapacity(offer->character));
  PopupInfo info(LocIDs::None, "", LocIDs::None, {LocIDs::None}, PopupIDs::NoEnergy, {units}, std::move(actions),
                 {LocalNumber(offer->price)});
  info.confirmDisabled = {!offer->affordable};
  popups->PopupOrQueue(std::move(info));
}

}  // namespace popfall
