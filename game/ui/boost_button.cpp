// The power buttons: a tap loads the power, the look says what is held and what is ready.
#include "game/ui/boost_button.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/enum_names.h"
#include "game/core/master_manager.h"
#include "game/core/static_strings.h"
#include "game/powers/power_up_manager.h"
#include "game/presentation/tint_palette.h"
#include "game/presentation/ui_style.h"
#include "game/shooting/mainscript.h"
#include "game/ui/power_up_purchase.h"
#include "game/ui/widget_access.h"

namespace popfall {

namespace style = ui_style;

void Boost::Attach(engine::GameObject* buttonObject, engine::GameObject* badge) {
  if (!buttonObject) return;
  if (engine::GameObject* face = buttonObject->FindChild("Face")) backgroundInner = face->GetComponent<engine::UIImage>();
  engine::GameObject* iconObject = buttonObject->FindChild("Icon");
  if (!iconObject) {
    // The ability button's icon is the character's ability bubble, set at each round.
    iconObject = world().CreateObject("Icon", buttonObject);
    iconObject->AddComponent<engine::RectTransform>()->Fill(14);
    iconObject->AddComponent<engine::UIImage>()->raycastTarget = false;
  }
  icon = iconObject->GetComponent<engine::UIImage>();
  countBadge = badge;
  numItemsText = TextOf(badge);
  if (auto* button = buttonObject->GetComponent<engine::Button>()) button->AddOnClick([this] { OnClickBoost(); });
}

void Boost::SetPowerUpType(PowerUpTypes type) {
  if (type == powerUp) return;
  powerUp = type;
  if (isAbility && icon) icon->SetSprite(std::string(StaticStrings::Resources::AbilityBubbleTextures) + ToString(type));
  shownCount_ = shownReady_ = -1;
  UpdateBoostButtonUI();
}

bool Boost::Ready() const {
  if (isAbility) {
    const Mainscript* shooter = MasterManager::MainScript();
    return shooter && shooter->CanFireAbility();
  }
  const PowerUpManager* powers = MasterManager::PowerUpManager();
  return powers && powers->CanFire(powerUp);
}

void Boost::OnClickBoost() {
  if (isAbility) {
    if (Mainscript* shooter = MasterManager::MainScript()) shooter->FireAbility();
  } else if (PowerUpManager* powers = MasterManager::PowerUpManager()) {
    // With none held the tap opens the power-up's purchase popup.
    if (powers->CountHeld(powerUp) <= 0) OpenPurchasePopupInRound(engine(), powerUp);
    else powers->Fire(powerUp);
  }
  UpdateBoostButtonUI();
}

// None held: a pale face and a dimmed icon with a "+" on the badge; some held:
// the accent face, the icon whole and the count. The ability is lit only when
// its meter is full; the pulse says "ready" without relying on colour alone.
void Boost::UpdateBoostButtonUI() {
  const PowerUpManager* powers = MasterManager::PowerUpManager();
  const std::int32_t held = isAbility || !powers ? 0 : powers->CountHeld(powerUp);
  const bool lit = isAbility ? Ready() : held > 0;
  shownCount_ = held;
  shownReady_ = Ready() ? 1 : 0;
  if (backgroundInner) backgroundInner->color = lit ? AccentColor(engine()) : style::GLASS;
  if (icon) icon->color = engine::Color::White().WithAlpha(lit ? 1.0f : 0.45f);
  if (numItemsText) numItemsText->text = held > 0 ? LocalNumber(held) : "+";
  SetActive(countBadge, !isAbility);
}

void Boost::Update() {
  const PowerUpManager* powers = MasterManager::PowerUpManager();
  const std::int32_t held = isAbility || !powers ? 0 : powers->CountHeld(powerUp);
  if (held != shownCount_ || (Ready() ? 1 : 0) != shownReady_) UpdateBoostButtonUI();
  // A ready button breathes.
  pulse_ = shownReady_ == 1 ? pulse_ + time().unscaledDeltaTime : 0;
  if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
    const float s = 1 + 0.06f * std::sin(pulse_ * 6.0f) * (shownReady_ == 1 ? 1.0f : 0.0f);
    rect->localScale = {s, s};
  }
}

}  // namespace popfall
