// Values a scene layout would set, with their code defaults, read from resources/Tuning/*.json.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/round_tuning.h"
#include "game/progression/score_tuning.h"
#include "game/progression/stat_milestones.h"
#include "game/services/remote_addresses.h"
#include "game/services/time_server_manager.h"

namespace popfall {

struct GameTuning {
  RoundTuning round;
  ScoreTuning score;
  StatCollections milestones;
  TimeServerSettings timeServer;
  RemoteAddresses addresses;
};

// The resource read for the round values.
inline constexpr std::string_view ROUND_TUNING = "Tuning/round.json";

// Applies a tuning text over the defaults. Unknown keys are ignored with a
// warning; a text that is not JSON, or a value of the wrong kind or outside
// its POPFALL_ROUND_TUNABLES range, throws a DataError naming the file, the
// line and what was expected.
RoundTuning ParseRoundTuning(std::string_view text, std::string_view fileName, RoundTuning defaults = {});

// A tuning file found for a resource path: the file's name for messages, and its text.
struct TuningFile {
  std::string fileName;
  std::string text;
};
// Reads every tuning file present (an absent file keeps the defaults).
using TuningFileSource = std::function<std::optional<TuningFile>(std::string_view path)>;
GameTuning LoadGameTuning(const TuningFileSource& readIfPresent);

}  // namespace popfall
