// Values a scene layout would set, with their code defaults, read from resources/Tuning/*.json.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include "game/progression/score_tuning.h"
#include "game/progression/stat_milestones.h"
#include "game/services/time_server_manager.h"

namespace popfall {

struct RoundTuning {
  // GameController
  float beginGameAnimDuration = 1.5f;
  float ballExplostionsLoaded = 30;
  // GameEvent
  float gameoverPreWait = 0.5f;
  float gameoverBubbleInterval = 0.025f;
  float gameoverPostWait = 1;
  float eorBlackFadeDuration = 1;
  // MeshManager
  float startTime = 3;
  // How long the stand-in for the end-of-round screens waits before quitting the round.
  float eorScreenSeconds = 2;
};

struct GameTuning {
  RoundTuning round;
  ScoreTuning score;
  StatCollections milestones;
  TimeServerSettings timeServer;
};

// The resource read for the round values.
inline constexpr std::string_view ROUND_TUNING = "Tuning/round.json";

// Applies a tuning text over the defaults. Unknown keys are ignored with a
// warning; a text that is not JSON, or a value of the wrong kind, throws a
// DataError naming the file, the line and what was expected.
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
