// What a rewarded video watched to its end pays, and how many a day may pay:
// tokens from the store, a full energy refill from the out-of-energy offer.
// A reward and the count it uses up are saved in one transaction, so a kill
// at any instant leaves both or neither, and no day pays beyond its limit.
#pragma once

#include <cstdint>
#include <string>

#include "game/core/character_types.h"
#include "game/progression/pay_and_grant.h"
#include "game/startup/start_up_tuning.h"

namespace engine {
class Engine;
}

namespace popfall {

enum class VideoReward { Tokens, EnergyRefill };

struct VideoRewardLimits {
  std::int32_t storeTokens = STARTUP_DEFAULTS.storeTokens;              // tokens one store video pays
  std::int32_t tokenVideosPerDay = STARTUP_DEFAULTS.tokenVideosPerDay;    // store videos that pay in one local day
  std::int32_t refillVideosPerDay = STARTUP_DEFAULTS.refillVideosPerDay;  // energy refills by video in one day
};

class VideoRewards {
 public:
  explicit VideoRewards(engine::Engine& engine) : engine_(engine) {}
  static VideoRewards& Of(engine::Engine& engine);

  VideoRewardLimits limits;

  // Videos of that kind that may still pay today (the device's local day).
  std::int32_t LeftToday(VideoReward kind) const;
  // Pays one watched video: the store's tokens, or the character's energy to
  // capacity. NotAvailable, and nothing changes, when today's limit is used up
  // or there is nothing to grant (energy already full).
  PurchaseResult Pay(VideoReward kind, Characters character = Characters::NONE);

  // The save keys of a kind's day and of the count paid on it.
  static std::string DayKey(VideoReward kind);
  static std::string CountKey(VideoReward kind);

 private:
  std::int32_t Today() const;
  std::int32_t PaidToday(VideoReward kind) const;
  std::int32_t Limit(VideoReward kind) const;

  engine::Engine& engine_;
};

const char* ToString(VideoReward kind);

}  // namespace popfall
