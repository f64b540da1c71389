// Fuzz target: any text given as one of the tuning files or as --config is
// taken within its ranges or refused with one placed line (DataError), never
// a crash, an abort from the JSON reader, or a value outside its range.
// The first byte chooses the reader; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "game/core/data_error.h"
#include "game/core/tuning.h"
#include "game/playfield/kit_lists.h"
#include "game/presentation/tint_palette.h"
#include "game/progression/score_tuning.h"
#include "game/progression/stat_milestones.h"
#include "game/services/remote_config.h"

namespace {

// Each input drives one reader. The entry point takes off the first byte, Read uses it to pick a
// parser and checks the values that come back, and a DataError thrown on the way returns to the
// entry point, where OneLine checks its text. Faults that a reader hands over in a list go through
// OneLine as well. A broken check ends in std::abort, and an exception of another type leaves the
// entry point uncaught.
void OneLine(const popfall::DataError& fault) {
  const std::string line = fault.what();
  if (line.find('\n') != std::string::npos || line.size() > 3 * popfall::EXCERPT_LIMIT + 300) std::abort();
  if (fault.Resource().empty()) std::abort();
}

void Read(std::uint8_t which, std::string_view text) {
  using namespace popfall;
  // The remainder spreads all byte values over the six branches: 7 gives 1, the score reader.
  switch (which % 6) {
    case 0: {
      const RoundTuning round = ParseRoundTuning(text, "round.json");
      if (round.beginGameAnimDuration < 0 || round.beginGameAnimDuration > 30 || round.ballExplostionsLoaded < 0 ||
          round.ballExplostionsLoaded > 200)
        std::abort();
      break;
    }
    case 1: {
      const ScoreTuning score = ParseScoreTuning(text, "score.json");
      // The negated comparison also aborts on a NaN, which scoreRatio < 1 would let through.
      if (score.pointsPerBubble < 0 || score.pointsPerBubble > 10000 || !(score.scoreRatio >= 1)) std::abort();
      break;
    }
    case 2:
      for (const StatCollection& ladder : ParseStatMilestones(text, "milestones.json", 5))
        for (const StatMilestone& rung : ladder.statMilestone)
          if (rung.milestone < 1 || rung.pointReward < 1 || rung.pointReward > 1000000) std::abort();
      break;
    case 3: {
      const KitLists lists = ParseKitLists(text, "kits.json");
      if (lists.kitLevels.empty()) std::abort();
      for (const KitData& level : lists.kitLevels)
        if (level.kits.empty() || level.numOfKits < 1) std::abort();
      for (const DataError& fault : CheckKitLists(lists, text, "kits.json", [](std::string_view) { return false; }))
        OneLine(fault);
      break;
    }
    case 4: {
      // Faults collected here do not end the branch: the palette returned beside them must still
      // hold colours in range.
      std::vector<DataError> faults;
      const TintPaletteColors palette = ParseTintPalette(text, "palette.json", faults);
      for (const DataError& fault : faults) OneLine(fault);
      for (const auto& colors : palette.categories)
        for (const engine::Color& c : colors)
          if (!(c.r >= 0 && c.r <= 1 && c.g >= 0 && c.g <= 1 && c.b >= 0 && c.b <= 1 && c.a >= 0 && c.a <= 1)) std::abort();
      break;
    }
    // Only remainder 5 lands here. The input is merged with a fixed first text and the result is
    // dropped, so just the way the call ends is tested.
    default:
      (void)MergeRemoteConfig(ConfigText{"remote.json", R"({"timeServer": {"host": "", "port": 123}})"},
                              ConfigText{"mine.json", std::string(text)});
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Log::SetLevel(engine::LogLevel::Off);
    return true;
  }();
  (void)quiet;
  // Without this, data[0] would read past an empty input and size - 1 would wrap.
  if (size == 0) return 0;
  try {
    Read(data[0], std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  } catch (const popfall::DataError& fault) {
    OneLine(fault);
  }
  return 0;
}
