// Fuzz target: whatever text the save holds as the challenge record, or the
// resources as the catalogue, reading it never fails, and the record read
// writes a text that reads back the same, with its lists parallel.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string>

#include "game/progression/challenge_catalogue.h"
#include "game/progression/challenge_user_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace popfall;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const ChallengeUserData::Parsed parsed = ChallengeUserData::Parse(text, "fuzz");
  const ChallengeUserData& record = parsed.record;
  if (record.levelsScores.size() != record.levelsCompleted.size()) std::abort();
  const ChallengeUserData::Parsed again = ChallengeUserData::Parse(record.ToJson(), "fuzz");
  if (!again.problems.empty() || !(again.record == record)) std::abort();
  for (std::int32_t score : record.levelsScores)
    if (score < 0) std::abort();
  const ChallengeCatalogueRead catalogue = ReadChallengeCatalogue(text, "fuzz");
  if (!catalogue.faults.empty() && !catalogue.chapters.empty()) std::abort();
  for (const ChallengeData& chapter : catalogue.chapters)
    for (const ChallengeKit& level : chapter.kits)
      if (level.turnCount <= 0 || level.kit.empty()) std::abort();
  return 0;
}
