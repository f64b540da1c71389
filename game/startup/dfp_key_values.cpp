// The key-values and their bands.
#include "game/startup/dfp_key_values.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "game/services/save_handler.h"
#include "game/services/save_keys.h"

namespace popfall {
namespace {

namespace Keys = StaticStrings::SaveKeys;

// Keeps running totals of minutes, launches and money across runs. Load takes the stored totals,
// reading a negative one as 0, and notes the start time; Save adds this run's share and writes the
// sums back. The loaded totals stay as they are during the run, so the band keys do not move, and
// a second Save starts from the same totals instead of adding the launch twice.
std::int32_t ReadCount(std::string_view key, const char* what) {
  std::int32_t value = SaveHandler::GetInt(key, 0);
  if (value < 0) {
    engine::Log::Warning("Save: " + std::string(key) + " holds " + std::to_string(value) + "; read as 0");
    value = 0;
  }
  engine::Log::Info("loaded " + std::to_string(value) + what);
  return value;
}

// Counts stop at the top of 32 bits instead of wrapping negative.
std::int32_t Add(std::int32_t a, std::int64_t b) {
  // Summed in 64 bits first: 2147483647 + 1 would overflow in 32 bits, but here it is cut back to
  // 2147483647.
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void DFPKeyValues::Load(const DFPGameConfiguration& game, double nowSeconds) {
  timespentOld = ReadCount(Keys::TimeSpent, " minutes timespent");
  timesplayedOld = ReadCount(Keys::TimesPlayed, " timesplayed");
  moneyspentOld = ReadCount(Keys::MoneySpent, " money spent");
  startSeconds = nowSeconds;
  moneyspentCurrent = 0;
  // Copies, so the bands do not depend on how long the configuration lives.
  timeSpentThresholds = game.TimeSpentThresholds;
  timesPlayedThresholds = game.TimesPlayedThresholds;
  moneySpentThresholds = game.MoneySpentThresholds;
  loaded_ = true;
}

void DFPKeyValues::Save(double nowSeconds) const {
  // Without a Load the old totals are all 0, and saving would overwrite the stored ones.
  if (!loaded_) return;
  // nearbyint rounds halves to even in the default rounding mode.
  const double minutes = std::max(0.0, nowSeconds - startSeconds) / 60.0;
  // 150 s is 2.5 minutes and adds 2; 210 s is 3.5 and adds 4. The 1e9 cap keeps the value within
  // what the integer cast can hold.
  const std::int32_t timespent = Add(timespentOld, static_cast<std::int64_t>(std::nearbyint(std::min(minutes, 1e9))));
  const std::int32_t timesplayed = Add(timesplayedOld, 1);
  const std::int32_t moneyspent = Add(moneyspentOld, moneyspentCurrent);
  SaveHandler::SetDirectInt(Keys::TimeSpent, timespent);
  SaveHandler::SetDirectInt(Keys::TimesPlayed, timesplayed);
  SaveHandler::SetDirectInt(Keys::MoneySpent, moneyspent, true);
  engine::Log::Info("saved " + std::to_string(timespent) + " minutes timespent");
  engine::Log::Info("saved " + std::to_string(timesplayed) + " timesplayed");
  engine::Log::Info("saved " + std::to_string(moneyspent) + " money spent");
}

}  // namespace popfall
