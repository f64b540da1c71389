// One value a tuning file may set, declared with its default and its range.
#pragma once

#include <string_view>

namespace popfall {

// Its name in the file, the code default, the range the game stays sound in (a
// larger number would overflow a score or a counter, or stall a round), and
// whether it is a whole number. TuningJson::Read checks a file's value against it.
struct Tunable {
  std::string_view name;
  double def;
  double min;
  double max;
  bool integer;
};

}  // namespace popfall
