// Fuzz target: any text read as the difficulty-set table gives rising scores
// with intervals above zero, or a placed broken-data error; the validator's
// check of the same text agrees with the reader on whether it is sound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/playfield/difficulty_sets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  bool accepted = false;
  try {
    const auto sets = popfall::ReadDifficultySets(text, "CSVs/DifficultySets");
    accepted = true;
    for (std::size_t i = 0; i < sets.size(); ++i) {
      if (!(sets[i].movement > 0) || !(sets[i].infection > 0) || !(sets[i].glitch > 0)) std::abort();
      if (i > 0 && sets[i].score <= sets[i - 1].score) std::abort();
    }
  } catch (const popfall::DataError& fault) {
    if (fault.Resource().empty()) std::abort();
  }
  if (accepted != popfall::CheckDifficultySets(text, "CSVs/DifficultySets").empty()) std::abort();
  return 0;
}
