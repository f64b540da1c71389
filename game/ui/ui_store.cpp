// The store's rows and the currency bar.
#include "game/ui/ui_store.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "game/core/master_manager.h"
#include "game/powers/power_up_manager.h"
#include "game/progression/inventory_widgets.h"
#include "game/services/ui_loc_label.h"
#include "game/startup/ad_button.h"
#include "game/startup/video_rewards.h"
#include "game/ui/back_button.h"
#include "game/ui/character_screens.h"
#include "game/ui/layout_builder.h"
#include "game/ui/panel_manager.h"
#include "game/ui/power_up_purchase.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_navigation.h"
#include "game/ui/ui_shake.h"
#include "game/ui/widget_access.h"

namespace popfall {

namespace {

// A label that follows an inventory count, now and on every change.
void FollowCount(engine::GameObject* label, InventoryItems item) {
  engine::UIText* text = TextOf(label);
  if (!text) return;
  auto* follow = text->gameObject().AddComponent<InventoryItemText>();
  follow->type = item;
  follow->myText = text;
}

const char* RowKey(PowerUpTypes type) {
  switch (type) {
    case PowerUpTypes::BlackHole: return "blackHole";
    case PowerUpTypes::Rainbow: return "rainbow";
    default: return "volley";
  }
}

}  // namespace

void UIStore::Bind(const BuiltPanel& built) {
  for (Row& row : rows) {
    const std::string key = RowKey(row.type);
    row.buy = built.Ref(key + "Buy");
    row.held = built.Ref(key + "Held");
    row.price = built.Ref(key + "Price");
    FollowCount(row.held, static_cast<InventoryItems>(row.type));
    OnClick(row.buy, [this, type = row.type] { ShowBuyPopup(type); });
  }
  closeButton = built.Ref("closeButton");
  OnClick(closeButton, [this] { Close(); });
  if (closeButton) closeButton->AddComponent<AndroidBackButtonSubscriber>();

  videoRow = built.Ref("videoBuy");
  videoReward = built.Ref("videoReward");
  videoDetail = built.Ref("videoDetail");
  if (videoRow) {
    videoRow->AddComponent<UIShake>();
    videoAd_ = videoRow->AddComponent<AdButton>();
    // Today's videos used up: the row answers with a shake and its line says until when.
    videoAd_->MayPlay = [this] {
      if (VideoRewards::Of(engine()).LeftToday(VideoReward::Tokens) > 0) return true;
      if (auto* shake = On<UIShake>(videoRow)) shake->Shake();
      return false;
    };
    videoAd_->OnAdComplete = [this] {
      const PurchaseResult paid = VideoRewards::Of(engine()).Pay(VideoReward::Tokens);
      // The balance counts the tokens in; the chime says they came from the video.
      if (Granted(paid)) PlayUISound("SFX_ScoreTick_End", true);
      RefreshVideoOffer();
    };
    videoAd_->OnAdFailed = [this] { RefreshVideoOffer(); };
  }
}

void UIStore::OnEnable() {
  PowerUpManager* powers = MasterManager::PowerUpManager();
  for (const Row& row : rows) {
    // What cannot be bought yet is not offered: no row that does nothing.
    SetActive(row.buy, powers && powers->ForSale(row.type));
    if (auto* price = On<UILocLabelText>(row.price); price && powers)
      price->SetSubstituteStrings({LocalNumber(powers->GetGenericPowerupValue(row.type))}, true);
  }
  // No video service, no offer.
  SetActive(videoRow, AdButton::VideoAvailable());
  RefreshVideoOffer();
}

void UIStore::RefreshVideoOffer() {
  const VideoRewards& rewards = VideoRewards::Of(engine());
  const std::int32_t left = rewards.LeftToday(VideoReward::Tokens);
  if (auto* reward = On<UILocLabelText>(videoReward))
    reward->SetSubstituteStrings({LocalNumber(rewards.limits.storeTokens, true)}, true);
  if (auto* detail = On<UILocLabelText>(videoDetail)) {
    detail->locKey = left > 0 ? "Store_Video_Detail" : "Store_Video_Tomorrow";
    detail->SetSubstituteStrings({LocalNumber(left)}, true);
  }
  SetInactiveLook(videoRow, left == 0);
}

void UIStore::ShowBuyPopup(PowerUpTypes type) {
  targetPowerUpType = type;
  popfall::ShowBuyPopup(engine(), type);
}

void UIStore::Close() {
  CloseScreen(PanelID::Store);
}

void UICurrency::Bind(const BuiltPanel& built) {
  storeButton = built.Ref("storeButton");
  tokenCount = built.Ref("tokenCount");
  FollowCount(tokenCount, InventoryItems::Tokens);
  // The way the navigation opens the store: along the strip when it is a strip screen.
  OnClick(storeButton, [] {
    if (UINavigation* navigation = UIManager::Navigation())
      navigation->StorePressed();
    else if (PanelManager* panels = PanelManager::Instance())
      panels->EnableScreen(PanelID::Store);
  });
}

}  // namespace popfall
