// Reading the start-up timings.
#include "game/startup/start_up_tuning.h"

#include <type_traits>

#include "game/core/data_error.h"
#include "game/services/tuning_sections.h"

namespace popfall {
namespace {

// Turns the tuning text into a StartUpTuning through two tables expanded from one macro list: the
// field descriptions handed to the section reader, and the setters that store each value. Both
// follow the list's order, so the field index the reader reports also picks the setter.
const std::vector<TuningField>& Fields() {
  static const std::vector<TuningField> fields = {
#define POPFALL_STARTUP_BINDING(section, name, type, def, min, max) {#section, {#name, def, min, max, std::is_integral_v<type>}},
      POPFALL_STARTUP_TUNABLES(POPFALL_STARTUP_BINDING)
#undef POPFALL_STARTUP_BINDING
  };
  return fields;
}

using Setter = void (*)(StartUpTuning&, double);
constexpr Setter SETTERS[] = {
#define POPFALL_STARTUP_SETTER(section, name, type, def, min, max) \
  [](StartUpTuning& t, double value) { t.name = static_cast<type>(value); },
    POPFALL_STARTUP_TUNABLES(POPFALL_STARTUP_SETTER)
#undef POPFALL_STARTUP_SETTER
};

}  // namespace

StartUpTuning ParseStartUpTuning(std::string_view text, std::string_view fileName, std::vector<DataError>& faults) {
  StartUpTuning tuning;
  try {
    ReadTuningSections(
        text, fileName, Fields(), [&](std::size_t field, double value) { SETTERS[field](tuning, value); },
        [&](const DataError& fault) { faults.push_back(fault); });
  } catch (const DataError& fault) {
    faults.push_back(fault);
    // Values already stored before the throw are dropped with the local tuning, so the caller gets
    // plain defaults, not a half-read mix.
    return StartUpTuning{};
  }
  return tuning;
}

}  // namespace popfall
