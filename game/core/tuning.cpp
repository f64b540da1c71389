// Tuning files: JSON objects of named numbers over the code defaults.
#include "game/core/tuning.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/core/data_error.h"
#include "game/services/tuning_sections.h"

namespace popfall {

namespace {

// Expands one list of round tunables into two parallel tables, field descriptions here and setters
// below, and uses them to lay a tuning text over existing values. The section reader reports a
// value by its field's index, and that index picks the setter. Both tables must therefore come
// from the same list in the same order, or a value would land in the wrong member.
const std::vector<TuningField>& RoundFields() {
  static const std::vector<TuningField> fields = {
#define POPFALL_ROUND_BINDING(section, name, type, def, min, max) {#section, {#name, def, min, max, std::is_integral_v<type>}},
      POPFALL_ROUND_TUNABLES(POPFALL_ROUND_BINDING)
#undef POPFALL_ROUND_BINDING
  };
  return fields;
}

using RoundSetter = void (*)(RoundTuning&, double);
constexpr RoundSetter ROUND_SETTERS[] = {
#define POPFALL_ROUND_SETTER(section, name, type, def, min, max) \
  [](RoundTuning& tuning, double value) { tuning.name = static_cast<type>(value); },
    POPFALL_ROUND_TUNABLES(POPFALL_ROUND_SETTER)
#undef POPFALL_ROUND_SETTER
};

}  // namespace

RoundTuning ParseRoundTuning(std::string_view text, std::string_view fileName, RoundTuning tuning) {
  // Sections or keys the text leaves out call no setter, so those members keep the values passed
  // in.
  ReadTuningSections(text, fileName, RoundFields(), [&](std::size_t field, double value) { ROUND_SETTERS[field](tuning, value); });
  return tuning;
}

GameTuning LoadGameTuning(const TuningFileSource& readIfPresent) {
  GameTuning tuning;
  // An absent file yields an empty optional and leaves the defaults.
  if (auto file = readIfPresent(ROUND_TUNING)) tuning.round = ParseRoundTuning(file->text, file->fileName, tuning.round);
  return tuning;
}

}  // namespace popfall
