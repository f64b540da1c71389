// Fuzz target: any text given as --input or --replay parses or fails with a
// line and a message; every event it accepts writes back to the same event,
// and any header it accepts reads into the recording's settings or fails likewise.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "app/recording.h"
#include "engine/input/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const engine::ParsedScript parsed = engine::ParseInputScript(text);
  if (parsed.error && parsed.error->line <= 0) std::abort();
  for (const engine::ScriptEvent& event : parsed.events) {
    const engine::ParsedScript again = engine::ParseInputScript(engine::FormatScriptEvent(event));
    if (again.error || again.events.size() != 1 || !(again.events[0] == event)) std::abort();
  }
  if (parsed.hasHeader) {
    auto header = popfall::ReadRecordingHeader(parsed.header);
    if (auto* error = std::get_if<engine::ScriptError>(&header); error && error->what.empty()) std::abort();
  }
  return 0;
}
