// The rewards of watched videos and their daily limits.
#include "game/startup/video_rewards.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "game/core/master_manager.h"
#include "game/progression/character_manager.h"
#include "game/services/local_clock.h"
#include "game/services/save_handler.h"
#include "game/services/save_keys.h"

namespace popfall {

namespace Keys = StaticStrings::SaveKeys;

const char* ToString(VideoReward kind) { return kind == VideoReward::Tokens ? "Tokens" : "EnergyRefill"; }

VideoRewards& VideoRewards::Of(engine::Engine& engine) { return engine.Service<VideoRewards>(); }

std::string VideoRewards::DayKey(VideoReward kind) { return std::string(Keys::VideoRewardDay) + ToString(kind); }
std::string VideoRewards::CountKey(VideoReward kind) { return std::string(Keys::VideoRewardCount) + ToString(kind); }

// The local calendar day, as the energy clock reads the device's local time.
std::int32_t VideoRewards::Today() const {
  return static_cast<std::int32_t>(std::floor(engine_.Service<LocalClock>().TotalSecondsNow() / 86400.0));
}

// A count kept for another day (a new day, or a clock set back) is no longer today's.
std::int32_t VideoRewards::PaidToday(VideoReward kind) const {
  if (SaveHandler::GetInt(DayKey(kind), 0) != Today()) return 0;
  return std::max(0, SaveHandler::GetInt(CountKey(kind), 0));
}

std::int32_t VideoRewards::Limit(VideoReward kind) const {
  return kind == VideoReward::Tokens ? limits.tokenVideosPerDay : limits.refillVideosPerDay;
}

std::int32_t VideoRewards::LeftToday(VideoReward kind) const { return std::max(0, Limit(kind) - PaidToday(kind)); }

PurchaseResult VideoRewards::Pay(VideoReward kind, Characters character) {
  const std::int32_t paid = PaidToday(kind);
  if (paid >= Limit(kind)) {
    engine::Log::Info(std::string("Video reward ") + ToString(kind) + ": today's " + std::to_string(Limit(kind)) +
                      " are used up; nothing paid");
    return PurchaseResult::NotAvailable;
  }
  Purchase purchase = kind == VideoReward::Tokens ? Purchase::RewardTokens(limits.storeTokens, "video tokens")
                                                  : Purchase::EnergyRefill(character, 0);
  purchase.why = std::string("video ") + (kind == VideoReward::Tokens ? "tokens" : "refill " + popfall::ToString(character));
  // The count goes out in the same write as the reward (direct values join the
  // purchase's transaction); put back if nothing was granted.
  const std::int32_t oldDay = SaveHandler::GetInt(DayKey(kind), 0), oldCount = SaveHandler::GetInt(CountKey(kind), 0);
  SaveHandler::SetDirectInt(DayKey(kind), Today());
  SaveHandler::SetDirectInt(CountKey(kind), paid + 1);
  const PurchaseResult result = PayAndGrant(engine_, purchase);
  if (!Granted(result)) {
    SaveHandler::SetDirectInt(DayKey(kind), oldDay);
    SaveHandler::SetDirectInt(CountKey(kind), oldCount);
    engine::Log::Info("Video reward '" + purchase.why + "': " + popfall::ToString(result));
    return result;
  }
  engine::Log::Info("Video reward '" + purchase.why + "' paid (" + std::to_string(paid + 1) + " of " +
                    std::to_string(Limit(kind)) + " today)");
  if (kind == VideoReward::EnergyRefill)
    if (CharacterManager* characters = MasterManager::CharacterManager()) characters->AfterFullRefill();
  return result;
}

}  // namespace popfall
