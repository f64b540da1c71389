// The display-ad key-values kept on the device: minutes played, launches and
// money spent, each stored and told to the ad service as a band of this
// game's thresholds ("timesplayed_2").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/startup/dfp_configuration.h"

namespace popfall {

class DFPKeyValues {
 public:
  // Reads the stored values (absent: 0) and starts this run's clock at `nowSeconds`.
  void Load(const DFPGameConfiguration& game, double nowSeconds);
  bool Loaded() const { return loaded_; }

  // The three band keys of the values stored at the start of this run.
  std::string TimeSpentKey() const { return "timespent_" + Band(timespentOld, timeSpentThresholds); }
  std::string TimesPlayedKey() const { return "timesplayed_" + Band(timesplayedOld, timesPlayedThresholds); }
  std::string MoneySpentKey() const { return "moneyspent_" + Band(moneyspentOld, moneySpentThresholds); }

  // The application quits: minutes (rounded to the nearest, halves to even)
  // and one more launch are added to the stored values, and the money spent in this run.
  void Save(double nowSeconds) const;

  std::int32_t timespentOld = 0, timesplayedOld = 0, moneyspentOld = 0;
  std::int32_t moneyspentCurrent = 0;
  double startSeconds = 0;
  std::vector<std::int32_t> timeSpentThresholds, timesPlayedThresholds, moneySpentThresholds;

 private:
  bool loaded_ = false;
};

}  // namespace popfall
