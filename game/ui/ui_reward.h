// The reward screen: the tokens a round earned count up, the player claims
// them, and coins fly to the token counter. The tokens are paid once, when the
// screen opens, through the one pay-and-grant operation: the coins are decoration.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/seq/sequence.h"
#include "engine/time/random.h"
#include "game/core/character_types.h"
#include "game/core/enum_names.h"
#include "game/core/record_types.h"
#include "game/playfield/kit_manager.h"

namespace engine {
class GameObject;
class RectTransform;
class UIImage;
class UIText;
}  // namespace engine

namespace popfall {

class AdButton;
struct BuiltPanel;
class UILocLabelText;

#define POPFALL_REWARD_TYPES_(X) X(Currency, 0) X(Character, 1)
POPFALL_ENUM(RewardTypes, "UIReward+RewardTypes", POPFALL_REWARD_TYPES_)
#undef POPFALL_REWARD_TYPES_
#define POPFALL_REWARD_STAGES_(X) X(Claim, 0) X(Claimed, 1) X(End, 2)
POPFALL_ENUM(RewardStages, "UIReward+RewardStages", POPFALL_REWARD_STAGES_)
#undef POPFALL_REWARD_STAGES_

// A challenge level's reward kind as the screen shows it (both number Token/Currency 0, Character 1).
RewardTypes ChallengeRewardType(RewardType type);

class UIReward : public engine::Component {
 public:
  using RewardTypes = popfall::RewardTypes;
  using RewardStages = popfall::RewardStages;

  // Timings (real seconds) and the coin split.
  float flyoutDuration = 1.2f, postRewardDelay = 0.4f, postDoubleRewardDelay = 0.4f, rewardTickDuration = 0.8f,
        rewardDelay = 0.2f;
  int idealRewardFlyoutCount = 50;

  engine::GameObject* titleEndlessHierarchy = nullptr;
  engine::GameObject* titleChallengeHierarchy = nullptr;
  engine::GameObject* currencyRewardHierarchy = nullptr;
  engine::GameObject* characterRewardHierarchy = nullptr;
  UILocLabelText* rewardText = nullptr;
  engine::UIImage* characterRewardPortrait = nullptr;
  UILocLabelText* characterRewardName = nullptr;
  engine::GameObject* doubleButton = nullptr;  // an AdButton: its video doubles the reward
  engine::GameObject* claimButton = nullptr;
  engine::RectTransform* coinFlyDestination = nullptr;
  engine::UIText* currencyText = nullptr;
  engine::GameObject* coinContainer = nullptr;
  engine::RectTransform* flyoutStart = nullptr;

  RewardTypes rewardType = RewardTypes::Currency;
  RewardStages rewardStage = RewardStages::Claim;
  Characters rewardCharacter = Characters::NONE;
  std::int32_t rewardAmount = 0;
  bool isChallengeReward = false, rewardDoubled = false;
  std::int32_t lerpStartReward = 0, lerpTargetReward = 0;
  // The coin flyout: coins of flyoutValue, one last of rewardRemainder.
  bool flyoutActive = false;
  float flyoutTimer = 0, rewardInterval = 0;
  std::int32_t flyoutValue = 0, flyoutCount = 0, flyoutSentCount = 0, rewardRemainder = 0, rewardTickdownValue = 0;
  // What the coins that arrived so far are worth: the counter shows it, nothing is paid by it.
  std::int32_t coinsArrivedValue = 0;
  std::function<void()> OnRewardFinished;

  void Bind(const BuiltPanel& built);
  // The challenge progression's reward hook: an unclaimed reward opens the
  // scene's reward screen (false when the scene has none).
  static bool ShowChallengeReward(const KitManager::RewardOffer& offer, std::function<void()> finished);
  // A challenge reward is claimed (and paid) through the progression when the
  // screen opens; an endless round's tokens are paid here.
  void BeginReward(bool isChallengeReward, RewardTypes rewardType, Characters character, std::int32_t rewardAmount,
                   std::function<void()> onRewardFinished);
  // Only in the claim stage: a second press, or a claim after a double, does nothing.
  void ClaimRewardPressed();
  void DoubleRewardPressed();

  // The split of a reward of P tokens into coins: (value, count, remainder).
  struct CoinSplit {
    std::int32_t value = 0, count = 0, remainder = 0;
  };
  static CoinSplit SplitCoins(std::int32_t tokens, int idealCount);

  void Update() override;
  void OnDisable() override;

 private:
  engine::Sequence RewardSequence();
  engine::Sequence CountReward(float seconds);
  void StartFlyout(std::int32_t tokens);
  void StepFlyout(float dt);
  void SendCoins(int n, std::int32_t value);
  void ShowAmount(std::int32_t value);
  bool Pay(std::int32_t tokens, const char* why);
  void ShowCharacter(Characters character);
  std::function<void()> HideMenusUntilDone(std::function<void()> finished);

  struct Coin {
    engine::GameObject* object = nullptr;
    engine::Vec2 from, offset;
    float t = 0;
    std::int32_t value = 0;
  };
  std::vector<Coin> coins_;
  AdButton* doubleAd_ = nullptr;
  engine::Vec2 flyFrom_{540, 900};
  // Its own stream: the coins' scatter never moves the game's random sequence.
  engine::Random coinRandom_{0x5EED};
};

}  // namespace popfall
