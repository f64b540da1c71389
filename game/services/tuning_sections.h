// Walking a tuning file's sections: {"Section": {"name": value, ...}, ...},
// each value read against the table of fields that may be set.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "game/core/data_error.h"
#include "game/services/tunable.h"

namespace popfall {

struct TuningField {
  std::string_view section;
  Tunable tunable;
};

// Calls `set(index of the field, value)` for each known value of the text.
// Unknown values are a warning and ignored. A text that is not JSON or not an
// object of sections throws a DataError with file and line; so does a bad
// value, unless `badValue` is given: then it is called with that DataError
// and the walk goes on, the field keeping what it had.
void ReadTuningSections(std::string_view text, std::string_view fileName, const std::vector<TuningField>& fields,
                        const std::function<void(std::size_t field, double value)>& set,
                        const std::function<void(const DataError& fault)>& badValue = {});

}  // namespace popfall
