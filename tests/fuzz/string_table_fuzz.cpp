// Fuzz target: any text read as the string table, and checked as the start
// and the validator check it, gives entries of thirteen texts or one placed
// line, and faults of one line each.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/core/data_error.h"
#include "game/services/loc_check.h"
#include "game/services/loc_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    for (const popfall::LanguageStrings& entry : popfall::ParseLanguageStrings(text, "Loc_Strings.csv"))
      if (entry.strings.size() != 13) std::abort();
  } catch (const popfall::DataError& fault) {
    const std::string line = fault.what();
    if (line.find('\n') != std::string::npos || line.size() > 2 * popfall::EXCERPT_LIMIT + 200) std::abort();
  }
  for (const popfall::LocFault& fault : popfall::CheckLocTable(text, "Loc_Strings.csv"))
    if (fault.message.find('\n') != std::string::npos || fault.message.size() > 3 * popfall::EXCERPT_LIMIT + 300)
      std::abort();
  return 0;
}
