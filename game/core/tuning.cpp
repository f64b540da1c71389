// Tuning files: JSON objects of named numbers over the code defaults.
#include "game/core/tuning.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/core/data_error.h"
#include "game/services/tuning_json.h"

namespace popfall {

namespace {

struct Field {
  std::string_view section;
  Tunable tunable;
  void (*set)(RoundTuning& tuning, double value);
};

constexpr Field ROUND_FIELDS[] = {
#define POPFALL_ROUND_BINDING(section, name, type, def, min, max)                                      \
  {#section, {#name, def, min, max, std::is_integral_v<type>},                                        \
   [](RoundTuning& tuning, double value) { tuning.name = static_cast<type>(value); }},
    POPFALL_ROUND_TUNABLES(POPFALL_ROUND_BINDING)
#undef POPFALL_ROUND_BINDING
};

}  // namespace

RoundTuning ParseRoundTuning(std::string_view text, std::string_view fileName, RoundTuning tuning) {
  namespace T = TuningJson;
  const nlohmann::json root = T::Parse(text, fileName);
  if (!root.is_object()) T::Fail(text, fileName, "", "", "an object of sections at the top");
  for (const auto& [section, values] : root.items()) {
    if (!values.is_object())
      T::Fail(text, fileName, section, section, "an object of values for section '" + Excerpt(section) + "'");
    for (const auto& [key, value] : values.items()) {
      const std::string& sectionName = section;  // a lambda may not capture a structured binding
      const std::string& keyName = key;
      auto field = std::find_if(std::begin(ROUND_FIELDS), std::end(ROUND_FIELDS),
                                [&](const Field& f) { return sectionName == f.section && keyName == f.tunable.name; });
      if (field == std::end(ROUND_FIELDS)) {
        engine::Log::Warning(std::string(fileName) + ":" + std::to_string(T::LineOf(text, key)) + ": unknown value '" +
                             Excerpt(section + "." + key) + "' ignored");
        continue;
      }
      field->set(tuning, T::Read(field->tunable, value, text, fileName, section + "." + key, key));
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
