// The round's tuning values, declared once: the table of resources/Tuning/round.json
// (section, name, type, default, minimum, maximum), the struct it fills and its defaults.
#pragma once

#include <cstdint>
#include <string_view>

namespace popfall {

// Durations stop at a minute or less, so a stray 1e20 cannot hold a round at
// its start or end forever; the pop effects made ahead stay a loading of frames.
#define POPFALL_ROUND_TUNABLES(X)                                          \
  X(GameController, beginGameAnimDuration, float, 1.5, 0, 30)              \
  X(GameController, ballExplostionsLoaded, std::int32_t, 30, 0, 200)       \
  X(GameController, loadingItemsPerFrame, std::int32_t, 1, 1, 1000)        \
  X(GameEvent, gameoverPreWait, float, 0.5, 0, 30)                         \
  X(GameEvent, gameoverBubbleInterval, float, 0.025, 0, 0.25)              \
  X(GameEvent, gameoverPostWait, float, 1, 0, 30)                          \
  X(GameEvent, eorBlackFadeDuration, float, 1, 0, 30)                      \
  X(MeshManager, startTime, float, 3, 0, 30)                               \
  X(GameFlow, eorScreenSeconds, float, 2, 0, 60)

struct RoundTuning {
#define POPFALL_ROUND_FIELD(section, name, type, def, min, max) type name = static_cast<type>(def);
  POPFALL_ROUND_TUNABLES(POPFALL_ROUND_FIELD)
#undef POPFALL_ROUND_FIELD
};

// The code defaults, which the components that hold these values start from.
inline constexpr RoundTuning ROUND_DEFAULTS{};

}  // namespace popfall
