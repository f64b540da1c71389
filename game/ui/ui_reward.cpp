// The reward screen's sequence, claim and coin flyout.
#include "game/ui/ui_reward.h"

#include "game/startup/ad_button.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/game_controller.h"
#include "game/core/master_manager.h"
#include "engine/res/resources.h"
#include "game/playfield/kit_manager.h"
#include "game/presentation/sound_manager.h"
#include "game/progression/character_manager.h"
#include "game/progression/pay_and_grant.h"
#include "game/services/loc_manager.h"
#include "game/services/loc_numbers.h"
#include "game/services/ui_loc_label.h"
#include "game/ui/layout_builder.h"
#include "game/ui/widget_access.h"
#include "game/ui/panel_manager.h"
#include "game/ui/ui_manager.h"

namespace popfall {

namespace {

// Runs the reward screen from its opening to its close. BeginReward records the reward, has it
// paid and starts RewardSequence, which counts the amount up, waits for a press, flies the coins
// and calls the stored callback. The button handlers and the sequence talk through shared fields:
// a press moves rewardStage off Claim, and rewardDoubled sends the sequence through a second
// count. Update steps the flight while the sequence waits for flyoutActive to drop and coins_ to
// empty. Bind has to come first, since the other methods work on the objects it looks up.
constexpr float COIN_SIZE = 72;

}  // namespace

// Gives at least idealCount equal coins once there are that many tokens, and one smaller coin for
// what is left. With idealCount 50, 30 tokens make 30 coins of 1; 160 tokens make a value of 160 /
// 50 = 3, a count of 160 / 3 = 53 and a remainder of 1. Dividing by the value again keeps the
// remainder below one coin's worth. Zero or negative input returns an empty split before either
// division.
UIReward::CoinSplit UIReward::SplitCoins(std::int32_t tokens, int idealCount) {
  CoinSplit split;
  if (tokens <= 0 || idealCount <= 0) return split;
  if (tokens < idealCount) {
    split.value = 1;
    split.count = tokens;
  } else {
    split.value = tokens / idealCount;
    split.count = tokens / split.value;
  }
  split.remainder = tokens - split.value * split.count;
  return split;
}

// The handlers capture this, so the controller has to live as long as the buttons that call it.
void UIReward::Bind(const BuiltPanel& built) {
  titleEndlessHierarchy = built.Ref("titleEndlessHierarchy");
  titleChallengeHierarchy = built.Ref("titleChallengeHierarchy");
  currencyRewardHierarchy = built.Ref("currencyRewardHierarchy");
  characterRewardHierarchy = built.Ref("characterRewardHierarchy");
  rewardText = On<UILocLabelText>(built.Ref("rewardText"));
  characterRewardPortrait = On<engine::UIImage>(built.Ref("characterRewardPortrait"));
  characterRewardName = On<UILocLabelText>(built.Ref("characterRewardName"));
  doubleButton = built.Ref("doubleButton");
  claimButton = built.Ref("claimButton");
  coinFlyDestination = On<engine::RectTransform>(built.Ref("coinFlyDestination"));
  currencyText = On<engine::UIText>(built.Ref("currencyText"));
  coinContainer = built.Ref("coinContainer");
  flyoutStart = On<engine::RectTransform>(built.Ref("rewardGem"));
  if (auto* button = On<engine::Button>(claimButton)) button->AddOnClick([this] { ClaimRewardPressed(); });
  // Doubling is paid for with a video watched to its end; one that was not leaves the claim.
  if (doubleButton) {
    doubleAd_ = doubleButton->AddComponent<AdButton>();
    doubleAd_->OnAdComplete = [this] { DoubleRewardPressed(); };
    doubleAd_->OnAdFailed = [this] { SetActive(doubleButton, false); };
  }
}

// False means that nothing was started and finished will not be called. The menus are hidden while
// the arguments are evaluated, so before BeginReward opens the screen.
bool UIReward::ShowChallengeReward(const KitManager::RewardOffer& offer, std::function<void()> finished) {
  UIReward* screen = UIManager::Reward();
  if (!screen) return false;
  screen->BeginReward(true, ChallengeRewardType(offer.type), offer.character, offer.tokens,
                      screen->HideMenusUntilDone(std::move(finished)));
  return true;
}

// The walk over unclaimed rewards hides the menus behind the reward screen and
// shows them again once the last reward is handed out.
std::function<void()> UIReward::HideMenusUntilDone(std::function<void()> finished) {
  static constexpr PanelID MENUS[] = {PanelID::CharacterDetails, PanelID::MainMenu, PanelID::Navigation};
  if (PanelManager* panels = PanelManager::Instance())
    for (PanelID menu : MENUS)
      if (panels->GetPanel(menu) && panels->IsScreenEnabled(menu)) panels->DisableScreen(menu);
  return [this, finished = std::move(finished)] {
    finished();  // the next unclaimed reward, if any, opens this screen again
    PanelManager* panels = PanelManager::Instance();
    // With two rewards waiting, finished() opens the second and BeginReward puts the stage back to
    // Claim. This callback then leaves the menus hidden, and the second reward's own callback
    // shows them.
    if (!panels || rewardStage == RewardStages::Claim) return;
    for (PanelID menu : MENUS)
      if (panels->GetPanel(menu)) panels->EnableScreen(menu);
  };
}

RewardTypes ChallengeRewardType(RewardType type) {
  return type == RewardType::Character ? RewardTypes::Character : RewardTypes::Currency;
}

// Zero or less counts as paid without a transaction. A result other than Done is logged, and
// Granted decides what the caller is told.
bool UIReward::Pay(std::int32_t tokens, const char* why) {
  if (tokens <= 0) return true;
  const PurchaseResult result = PayAndGrant(engine(), Purchase::RewardTokens(tokens, why));
  if (result != PurchaseResult::Done)
    engine::Log::Error("Reward of " + std::to_string(tokens) + " tokens (" + why + "): " + ToString(result));
  return Granted(result);
}

// One component serves reward after reward, so the stage, the amounts and the doubled flag are
// reset here. They and the callback must be in place before StartSequence, because the sequence
// reads them.
void UIReward::BeginReward(bool isChallenge, RewardTypes type, Characters character, std::int32_t amount,
                           std::function<void()> onRewardFinished) {
  engine::Log::Info("Begin Reward: " + ToString(character) + " - " + std::to_string(amount));
  isChallengeReward = isChallenge;
  rewardType = type;
  rewardCharacter = character;
  OnRewardFinished = std::move(onRewardFinished);
  rewardStage = RewardStages::Claim;
  // A character reward has no token amount: 0 here keeps a number meant for tokens out of the
  // count and the flight.
  rewardAmount = lerpTargetReward = type == RewardTypes::Currency ? amount : 0;
  lerpStartReward = 0;
  rewardDoubled = false;
  coinsArrivedValue = 0;
  SetActive(titleChallengeHierarchy, isChallenge);
  SetActive(titleEndlessHierarchy, !isChallenge);
  SetActive(currencyRewardHierarchy, type == RewardTypes::Currency);
  SetActive(characterRewardHierarchy, type == RewardTypes::Character);
  // An endless round's tokens may be doubled by a video, when one can play.
  SetActive(doubleButton, !isChallenge && type == RewardTypes::Currency && amount > 0 && AdButton::VideoAvailable());
  SetActive(claimButton, true);
  ShowAmount(0);
  if (type == RewardTypes::Character) ShowCharacter(character);
  if (currencyText) currencyText->text = LocalNumber(0);
  // Paid now, once, in one store transaction: a kill during the count or the
  // coins never loses the reward, and nothing the screen does can pay it again.
  // A challenge reward's claim goes into the same transaction as what it pays.
  if (isChallenge) {
    if (KitManager* kits = MasterManager::KitManager()) kits->ReceiveChallengeReward();
  } else if (type == RewardTypes::Currency) {
    Pay(rewardAmount, "endless round");
  }
  if (PanelManager* panels = PanelManager::Instance()) panels->EnableScreen(PanelID::Reward);
  StartSequence(RewardSequence(), "Reward");
}

// The name needs the catalogue's entry, while the portrait path comes from the character alone, so
// a missing entry does not stop the portrait.
void UIReward::ShowCharacter(Characters character) {
  const CharacterManager* characters = MasterManager::CharacterManager();
  const CharacterCatalogue* catalogue = characters ? characters->Catalogue() : nullptr;
  const CharacterData* data = catalogue ? catalogue->Find(character) : nullptr;
  if (characterRewardName && data) {
    characterRewardName->locKey = ToString(data->name);
    characterRewardName->RefreshText();
  }
  const std::string portrait = CharacterCatalogue::PortraitSpritePath(character);
  if (characterRewardPortrait && engine().Service<engine::Resources>().HasSprite(portrait))
    characterRewardPortrait->SetSprite(portrait);
}

void UIReward::ShowAmount(std::int32_t value) {
  if (rewardText) rewardText->SetSubstituteStrings({LocalNumber(value)}, true);
}

// Counts in a straight line from lerpStartReward to lerpTargetReward in unscaled time. Halfway
// from 120 to 240, p is 0.5 and the text shows 120 + 120 * 0.5 = 180. The ShowAmount after the
// loop runs however the loop ended, so a tap, a long frame or a duration of zero still leaves the
// exact target on show.
engine::Sequence UIReward::CountReward(float seconds) {
  float t = 0;
  while (t < seconds) {
    co_await engine::NextFrame();
    t += time().unscaledDeltaTime;
    // A tap completes the count at once.
    if (engine::Input::Of(engine()).PointerBegan()) break;
    const float p = std::min(1.0f, t / seconds);
    ShowAmount(static_cast<std::int32_t>(static_cast<float>(lerpStartReward) +
                                         static_cast<float>(lerpTargetReward - lerpStartReward) * p));
  }
  ShowAmount(lerpTargetReward);
}

engine::Sequence UIReward::RewardSequence() {
  if (rewardType == RewardTypes::Currency) {
    PlayUISound("SFX_ScoreTicking_02", true);
    co_await CountReward(rewardTickDuration);
    PlayUISound("SFX_ScoreTicking_02", false);
    PlayUISound("SFX_ScoreTick_End", true);
  }
  // A press during the count has already moved the stage, so this wait then passes without a
  // second press.
  co_await engine::WaitUntil([this] { return rewardStage != RewardStages::Claim; });
  if (rewardDoubled) {
    PlayUISound("SFX_ScoreTicking", true);
    co_await CountReward(rewardTickDuration);
    PlayUISound("SFX_ScoreTicking", false);
    co_await engine::WaitRealSeconds(postDoubleRewardDelay);
    rewardStage = RewardStages::End;
  }
  if (rewardType == RewardTypes::Currency) {
    co_await engine::WaitRealSeconds(rewardDelay);
    PlayUISound("SFX_ScoreTicking_Currency", true);
    StartFlyout(lerpTargetReward);
    co_await engine::WaitUntil([this] { return !flyoutActive && coins_.empty(); });
    PlayUISound("SFX_ScoreTicking_Currency", false);
    PlayUISound("SFX_ScoreTick_End", true);
    co_await engine::WaitRealSeconds(postRewardDelay);
  }
  // The screen closes before the callback runs, because the callback may open it again for the
  // next reward; the other order would hide that one.
  if (PanelManager* panels = PanelManager::Instance(); panels && panels->IsScreenEnabled(PanelID::Reward))
    panels->DisableScreen(PanelID::Reward);
  if (OnRewardFinished) {
    // The callback can reach BeginReward, which assigns OnRewardFinished. Moving it to a local
    // keeps the running function alive, and clearing the field before the call keeps a newly
    // stored callback from being wiped.
    auto finished = std::move(OnRewardFinished);
    OnRewardFinished = nullptr;
    finished();
  }
}

// Pays nothing, as the tokens were handled on opening. It releases the sequence by leaving Claim,
// and a video that ends after this press finds the stage changed and doubles nothing.
void UIReward::ClaimRewardPressed() {
  if (rewardStage != RewardStages::Claim) return;
  rewardStage = RewardStages::End;
  SetActive(claimButton, false);
  SetActive(doubleButton, false);
  if (GameController* controller = MasterManager::GameController()) controller->OnGameOverRewardClaimed();
}

void UIReward::DoubleRewardPressed() {
  if (rewardStage != RewardStages::Claim || rewardType != RewardTypes::Currency || isChallengeReward) return;
  rewardStage = RewardStages::Claimed;
  SetActive(claimButton, false);
  SetActive(doubleButton, false);
  if (GameController* controller = MasterManager::GameController()) controller->OnGameOverRewardClaimed();
  // The first half was paid when the screen opened: only the second is paid here.
  Pay(rewardAmount, "endless round doubled");
  rewardDoubled = true;
  // A reward of 120 now counts from 120 to 240 and sends coins worth 240. The start, like the
  // payment above, needs the single amount, so both come before rewardAmount is doubled.
  lerpStartReward = rewardAmount;
  rewardAmount = lerpTargetReward = 2 * rewardAmount;
}

// Takes the full amount on show, doubled or not. Zero tokens leave flyoutActive false, so the
// sequence's wait ends without a coin.
void UIReward::StartFlyout(std::int32_t tokens) {
  const CoinSplit split = SplitCoins(tokens, idealRewardFlyoutCount);
  flyoutValue = split.value;
  flyoutCount = split.count;
  rewardRemainder = split.remainder;
  flyoutTimer = rewardInterval = 0;
  flyoutSentCount = 0;
  rewardTickdownValue = tokens;
  flyoutActive = tokens > 0;
  // Without a start widget the coins leave from the point flyFrom_ already holds.
  if (flyoutStart) flyFrom_ = flyoutStart->CanvasRect().Center();
}

void UIReward::SendCoins(int n, std::int32_t value) {
  for (int i = 0; i < n; ++i) {
    Coin coin;
    coin.value = value;
    coin.from = flyFrom_;
    coin.offset = {coinRandom_.Range(-160.0f, 160.0f), coinRandom_.Range(-160.0f, 60.0f)};
    // Without a container the coin has no object but is still listed, so it travels unseen and the
    // counter still adds its value.
    if (coinContainer) {
      coin.object = world().CreateObject("Coin", coinContainer);
      coin.object->AddComponent<engine::RectTransform>()->SetFixed({0, 0}, coin.from, {COIN_SIZE, COIN_SIZE});
      auto* image = coin.object->AddComponent<engine::UIImage>();
      image->SetSprite("UI/Icons/Token");
      // Flying coins must not catch taps meant for the widgets beneath them.
      image->raycastTarget = false;
    }
    coins_.push_back(coin);
  }
}

void UIReward::StepFlyout(float dt) {
  if (flyoutActive) {
    if (flyoutTimer >= flyoutDuration) {
      // The remainder goes out as one last coin in the step after the time is up, and the
      // tick-down then shows 0.
      if (rewardRemainder > 0) SendCoins(1, rewardRemainder);
      rewardRemainder = 0;
      rewardTickdownValue = 0;
      flyoutActive = false;
    } else {
      // Carries fractions of a coin between frames. With 53 coins over 1.2 s, a frame of 0.016 s
      // adds about 0.71: the first sends none, the second reaches 1.41, sends one and keeps 0.41.
      rewardInterval += static_cast<float>(flyoutCount) * dt / flyoutDuration;
      int n = static_cast<int>(rewardInterval);
      rewardInterval -= static_cast<float>(n);
      // A long last frame can add up to more coins than the split holds; the cap stops at
      // flyoutCount.
      n = std::min(n, flyoutCount - flyoutSentCount);
      if (n > 0) {
        SendCoins(n, flyoutValue);
        flyoutSentCount += n;
        rewardTickdownValue -= n * flyoutValue;
      }
      flyoutTimer += dt;
    }
    ShowAmount(std::max(0, rewardTickdownValue));
  }
  const engine::Vec2 to = coinFlyDestination ? coinFlyDestination->CanvasRect().Center() : engine::Vec2{900, 120};
  for (auto it = coins_.begin(); it != coins_.end();) {
    // A flight lasts 0.6 of flyoutDuration, 0.72 s at the default 1.2; the floor of 0.05 avoids
    // dividing by zero.
    it->t += dt / std::max(0.05f, flyoutDuration * 0.6f);
    const float p = std::min(1.0f, it->t);
    const float burst = std::sin(p * 3.14159265f);
    // The squared p makes the coin start slowly and speed up, while the sine swings it out and
    // back. At p = 0.5 it is a quarter of the way along with its whole offset added; at p = 1 the
    // offset has gone and it lands on the target.
    const engine::Vec2 at = it->from + (to - it->from) * (p * p) + it->offset * burst;
    if (it->object)
      if (auto* rect = it->object->GetComponent<engine::RectTransform>()) rect->anchoredPosition = at;
    if (p >= 1) {
      // The counter starts at 0 for each reward, so 53 coins of 3 and one of 1 bring it to 160.
      coinsArrivedValue += it->value;
      if (currencyText) currencyText->text = LocalNumber(coinsArrivedValue);
      if (it->object) world().Destroy(it->object);
      it = coins_.erase(it);
    } else {
      ++it;
    }
  }
}

void UIReward::Update() { StepFlyout(time().unscaledDeltaTime); }

// A flight cut short by hiding the screen leaves nothing in mid-air; the reward was paid already.
void UIReward::OnDisable() {
  // Emptying the list and dropping flyoutActive also meets both conditions that RewardSequence
  // waits for after a flight.
  for (Coin& coin : coins_)
    if (coin.object) world().Destroy(coin.object);
  coins_.clear();
  flyoutActive = false;
}

}  // namespace popfall
