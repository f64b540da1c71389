// Fuzz target: any text given to the table reader and the character table
// check loads or fails with the broken-data error, never anything else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "game/core/data_error.h"
#include "game/core/helpers.h"
#include "game/progression/character_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Log::SetLevel(engine::LogLevel::Off);
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const auto rows = popfall::Helpers::PopulateData(text, "fuzz");
    for (const auto& row : rows)
      for (const auto& cell : row) (void)popfall::Helpers::SplitCell(cell);
  } catch (const popfall::DataError&) {
  }
  try {
    (void)popfall::CharacterCatalogue::Read(text, "fuzz");
  } catch (const popfall::DataError&) {
  }
  return 0;
}
