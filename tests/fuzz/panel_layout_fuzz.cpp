// Fuzz target: any text given to the panel layout reader reads or fails with
// the broken-data error, never anything else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/core/data_error.h"
#include "game/ui/layout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    popfall::PanelLayout layout = popfall::ParsePanelLayout(text, "fuzz.json");
    (void)layout.References();
  } catch (const popfall::DataError&) {
  }
  return 0;
}
