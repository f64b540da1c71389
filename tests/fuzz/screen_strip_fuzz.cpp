// Fuzz target: any text given to the menu strip reader reads or fails with
// the broken-data error, never anything else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/core/data_error.h"
#include "game/ui/screen_strip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    popfall::ScreenStrip strip = popfall::ParseScreenStrip(text, "fuzz.txt");
    for (const popfall::StripScreen& screen : strip.screens) (void)popfall::NavButtonWidget(screen);
  } catch (const popfall::DataError&) {
  }
  return 0;
}
