// Fuzz target: any text read as a kit map gives cells of 0 to 11 and faults
// that are one placed line each, never a crash or a value out of range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/playfield/kit_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const popfall::KitParse parse = popfall::ParseKit(text, "Kits/Fuzz");
  for (int cell : parse.map)
    if (cell < 0 || cell > 11) std::abort();
  for (const popfall::DataError& fault : parse.faults) {
    const std::string line = fault.what();
    if (line.find('\n') != std::string::npos || line.size() > 2 * popfall::EXCERPT_LIMIT + 200) std::abort();
    if (fault.Line() < 0 || static_cast<std::size_t>(fault.Line()) > size + 1) std::abort();
  }
  if (parse.ok() && parse.colors.empty()) std::abort();  // a kit to play holds a colour
  return 0;
}
