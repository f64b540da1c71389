// Tuning files: JSON objects of named numbers over the code defaults.
#include "game/core/tuning.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/core/data_error.h"
#include "game/services/tuning_json.h"

namespace popfall {

namespace {

struct Field {
  const char* section;
  const char* key;
  float RoundTuning::*member;
};

constexpr Field ROUND_FIELDS[] = {
    {"GameController", "beginGameAnimDuration", &RoundTuning::beginGameAnimDuration},
    {"GameController", "ballExplostionsLoaded", &RoundTuning::ballExplostionsLoaded},
    {"GameEvent", "gameoverPreWait", &RoundTuning::gameoverPreWait},
    {"GameEvent", "gameoverBubbleInterval", &RoundTuning::gameoverBubbleInterval},
    {"GameEvent", "gameoverPostWait", &RoundTuning::gameoverPostWait},
    {"GameEvent", "eorBlackFadeDuration", &RoundTuning::eorBlackFadeDuration},
    {"MeshManager", "startTime", &RoundTuning::startTime},
    {"RoundLoop", "eorScreenSeconds", &RoundTuning::eorScreenSeconds},
};

[[noreturn]] void Fail(std::string_view fileName, int line, const std::string& expected) {
  throw DataError("Expected " + expected, std::string(fileName), line, "");
}

}  // namespace

RoundTuning ParseRoundTuning(std::string_view text, std::string_view fileName, RoundTuning tuning) {
  const nlohmann::json root = TuningJson::Parse(text, fileName);
  if (!root.is_object()) Fail(fileName, 1, "an object of sections at the top");
  for (const auto& [section, values] : root.items()) {
    if (!values.is_object()) Fail(fileName, TuningJson::LineOf(text, section), "an object of values for section '" + section + "'");
    for (const auto& [key, value] : values.items()) {
      const std::string& sectionName = section;  // a lambda may not capture a structured binding
      const std::string& keyName = key;
      auto field = std::find_if(std::begin(ROUND_FIELDS), std::end(ROUND_FIELDS),
                                [&](const Field& f) { return sectionName == f.section && keyName == f.key; });
      if (field == std::end(ROUND_FIELDS)) {
        engine::Log::Warning(std::string(fileName) + ":" + std::to_string(TuningJson::LineOf(text, key)) + ": unknown value '" +
                             section + "." + key + "' ignored");
        continue;
      }
      // At most the float range: a larger number has no float to become.
      if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > std::numeric_limits<float>::max())
        Fail(fileName, TuningJson::LineOf(text, key), "a number of 0 or more for '" + section + "." + key + "'");
      tuning.*(field->member) = value.get<float>();
    }
  }
  return tuning;
}

GameTuning LoadGameTuning(const TuningFileSource& readIfPresent) {
  GameTuning tuning;
  if (auto file = readIfPresent(ROUND_TUNING)) tuning.round = ParseRoundTuning(file->text, file->fileName, tuning.round);
  return tuning;
}

}  // namespace popfall
