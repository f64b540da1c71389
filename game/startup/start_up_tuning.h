// The start-up scenes' timings, declared once: the table of
// resources/Tuning/startup.json (section, name, type, default, minimum,
// maximum), the struct it fills and the defaults the components start from.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/data_error.h"

namespace popfall {

// The logos, the interlude's banner, how often an interstitial may come, and
// what rewarded videos pay and how many a day.
// Waits stop at ten seconds or so: a stray 1e9 must not hold the launch.
#define POPFALL_STARTUP_TUNABLES(X)                                              \
  X(QelvoStartUpScreenManager, startWait, float, 0.2, 0, 10)                     \
  X(QelvoStartUpScreenManager, afterMovieWait, float, 0.2, 0, 10)                \
  X(QelvoStartUpScreenManager, holdSeconds, float, 0.5, 0, 10)                   \
  X(QelvoStartUpScreen, fadeTime, float, 0.15, 0, 5)                             \
  X(BannerOnLoad, bannerSeconds, float, 5, 0, 30)                                \
  X(BannerOnLoad, fadeSeconds, float, 0.5, 0, 5)                                 \
  X(DFPManager, interstitialEveryRounds, std::int32_t, 3, 1, 1000)            \
  X(AdButton, storeTokens, std::int32_t, 50, 1, 100000)                          \
  X(AdButton, tokenVideosPerDay, std::int32_t, 5, 0, 100)                        \
  X(AdButton, refillVideosPerDay, std::int32_t, 3, 0, 100)

struct StartUpTuning {
#define POPFALL_STARTUP_FIELD(section, name, type, def, min, max) type name = static_cast<type>(def);
  POPFALL_STARTUP_TUNABLES(POPFALL_STARTUP_FIELD)
#undef POPFALL_STARTUP_FIELD
};

inline constexpr StartUpTuning STARTUP_DEFAULTS{};
inline constexpr std::string_view STARTUP_TUNING = "Tuning/startup.json";

// The timings of a tuning text over the defaults. They only pace the launch,
// so a bad value never stops it: each is one line in `faults` (file:line and
// what was expected) and keeps its default. A text that is not an object of
// sections is one fault, and every default stays.
StartUpTuning ParseStartUpTuning(std::string_view text, std::string_view fileName, std::vector<DataError>& faults);

}  // namespace popfall
