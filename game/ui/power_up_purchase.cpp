// The power-up offers, their confirmation and the payment.
#include "game/ui/power_up_purchase.h"

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "game/core/game_controller.h"
#include "game/core/master_manager.h"
#include "game/playfield/mesh_manager.h"
#include "game/powers/power_up_manager.h"
#include "game/presentation/sound_manager.h"
#include "game/progression/inventory_manager.h"
#include "game/services/loc_manager.h"
#include "game/core/static_strings.h"
#include "game/ui/ftue_manager.h"
#include "game/ui/popup_window_ui.h"
#include "game/ui/widget_access.h"

namespace popfall {

namespace {

struct Offer {
  PowerUpTypes type;
  LocIDs title, message;
  PopupIDs popup;
  const char* icon;
};

// The volley (the gatling gun) has lines of its own: the line extender's would
// sell the player a power other than the one they get.
constexpr Offer OFFERS[] = {
    {PowerUpTypes::BlackHole, LocIDs::Power_BlackHole_Title, LocIDs::Power_BlackHole_Description, PopupIDs::BuyBlackhole,
     "UI/Icons/BlackHole"},
    {PowerUpTypes::Rainbow, LocIDs::Power_Rainbow_Title, LocIDs::Power_Rainbow_Description, PopupIDs::BuyRainbow,
     "UI/Icons/Rainbow"},
    {PowerUpTypes::GatlingGun, LocIDs::Power_GatlingGun_Title, LocIDs::Power_GatlingGun_Description,
     PopupIDs::BuyVolley, "UI/Icons/Gatling"},
};

const Offer* OfferOf(PowerUpTypes type) {
  for (const Offer& offer : OFFERS)
    if (offer.type == type) return &offer;
  return nullptr;
}

// A round on screen whose start countdown has not run out takes no purchase yet.
bool InStartCountdown() {
  MeshManager* mesh = MasterManager::MeshManager();
  return mesh && mesh->gameObject().activeInHierarchy() && !mesh->CanPlay();
}

void Queue(PopupInfo info) {
  if (PopupWindowUI* popups = PopupWindowUI::Instance()) popups->PopupOrQueue(std::move(info));
}

// Runs the purchase's end once, whichever answer ends it.
using Closer = std::shared_ptr<std::function<void()>>;
void Close(const Closer& closed) {
  if (!closed || !*closed) return;
  auto run = std::move(*closed);
  *closed = nullptr;
  run();
}

std::optional<PopupInfo> OfferPopup(engine::Engine& engine, const Offer& offer, Closer closed);

// "Buy 3 Black Hole for 100 tokens?": yes pays once; no goes back to the offer.
PopupInfo Confirmation(engine::Engine& engine, const Offer& offer, std::int32_t price, Closer closed) {
  LocManager* loc = LocManager::Instance();
  const std::string what = std::to_string(PowerUpManager::ITEMS_PER_PURCHASE) + " " + (loc ? loc->Get(offer.title) : "");
  auto buy = [&engine, type = offer.type, closed] {
    PowerUpManager* powers = MasterManager::PowerUpManager();
    const PurchaseResult result = powers ? powers->Buy(type) : PurchaseResult::NotAvailable;
    if (!Granted(result))
      engine::Log::Info("Purchase of " + ToString(type) + ": " + ToString(result));
    PlayUISound(result == PurchaseResult::CannotAfford ? "SFX_ComboFail" : "UI_Click", true);
    Close(closed);
  };
  auto back = [&engine, &offer, closed] {
    if (auto again = OfferPopup(engine, offer, closed)) Queue(std::move(*again));
    else Close(closed);
  };
  PopupInfo info(LocIDs::None, "", LocIDs::Popup_Purchase_Confirmation, {LocIDs::Confirm_Yes}, PopupIDs::YesNo,
                 {what, LocalNumber(price)}, {buy}, {}, back);
  info.confirmDisabled = {InventoryManager::Of(engine).GetItemCount(InventoryItems::Tokens) < price};
  return info;
}

std::optional<PopupInfo> OfferPopup(engine::Engine& engine, const Offer& offer, Closer closed) {
  PowerUpManager* powers = MasterManager::PowerUpManager();
  if (!powers || !powers->ForSale(offer.type) || InStartCountdown()) return std::nullopt;
  const std::int32_t price = powers->GetGenericPowerupValue(offer.type);
  auto confirm = [&engine, &offer, price, closed] { Queue(Confirmation(engine, offer, price, closed)); };
  auto cancel = [closed] { Close(closed); };
  return PopupInfo(offer.title, offer.icon, offer.message, {LocIDs::General_Value}, offer.popup, {}, {confirm},
                   {LocalNumber(price)}, cancel);
}

// The rainbow and the gatling gun have a first-use screen: the first time
// either is asked for, that screen comes instead of the offer, and the offer
// follows once the player is done with it (so the press still buys).
bool FirstUseScreenFirst(PowerUpTypes type, std::function<void()> then) {
  std::string_view screen;
  if (type == PowerUpTypes::Rainbow) screen = StaticStrings::FTUE::PowerupRainbowStart;
  if (type == PowerUpTypes::GatlingGun) screen = StaticStrings::FTUE::PowerupGatlingGunStart;
  FTUEManager* tutorial = MasterManager::FTUEManager();
  return !screen.empty() && tutorial && tutorial->ShowThen(screen, std::move(then));
}

}  // namespace

PopupIDs PurchasePopupId(PowerUpTypes type) {
  const Offer* offer = OfferOf(type);
  return offer ? offer->popup : PopupIDs::None;
}

std::optional<PopupInfo> GetRequiredPopup(engine::Engine& engine, PowerUpTypes type, std::function<void()> closed) {
  const Offer* offer = OfferOf(type);
  if (!offer) return std::nullopt;
  return OfferPopup(engine, *offer, std::make_shared<std::function<void()>>(std::move(closed)));
}

bool ShowBuyPopup(engine::Engine& engine, PowerUpTypes type, std::function<void()> closed) {
  std::optional<PopupInfo> info = GetRequiredPopup(engine, type, closed);
  if (!info || !PopupWindowUI::Instance()) return false;
  if (FirstUseScreenFirst(type, [&engine, type, closed] { ShowBuyPopup(engine, type, closed); })) return true;
  engine.trace().Emit("purchase_offer", {{"type", ToString(type)}});
  Queue(std::move(*info));
  return true;
}

bool OpenPurchasePopupInRound(engine::Engine& engine, PowerUpTypes type) {
  PlayUISound("UI_BigPress", true);
  auto resume = [] {
    GameController* controller = MasterManager::GameController();
    MeshManager* mesh = MasterManager::MeshManager();
    if (!controller || !GameController::IsPaused()) return;
    controller->OnResume();
    if (mesh) mesh->ResetTimer();
  };
  // The first-use screen holds the round itself (nothing drops while it shows); the pause waits for the offer.
  if (GetRequiredPopup(engine, type) &&
      FirstUseScreenFirst(type, [&engine, type] { OpenPurchasePopupInRound(engine, type); }))
    return true;
  if (!ShowBuyPopup(engine, type, resume)) return false;
  // Only with an offer on screen: a pause with nothing to answer would leave the round frozen.
  if (GameController* controller = MasterManager::GameController()) controller->OnBuyPowerup();
  return true;
}

}  // namespace popfall
