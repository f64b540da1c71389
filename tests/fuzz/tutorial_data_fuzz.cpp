// Fuzz target: any text given to the tutorial's data reader reads or fails
// with the broken-data error, never anything else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/core/data_error.h"
#include "game/ui/ftue_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const popfall::TutorialData tutorial = popfall::ParseTutorial(text, "fuzz.json");
    for (const popfall::FTUEChapterSpec& chapter : tutorial.chapters) (void)chapter.screens.size();
  } catch (const popfall::DataError&) {
  }
  return 0;
}
