// Reading resources/Tuning/score.json.
#include "game/progression/score_tuning.h"

#include <algorithm>
#include <type_traits>

#include "engine/core/log.h"

#include "game/services/tuning_json.h"

namespace popfall {

// Turns the text of the score tuning file into a ScoreTuning, starting from the code defaults and
// overwriting only what the file names. Unknown names are warned about and skipped, while a wrong
// document shape or a bad threshold list goes to Fail. The scalar settings are checked and read by
// code expanded from the same macro table that declares the struct's fields, so a new row there is
// known, read and stored without an edit here.
ScoreTuning ParseScoreTuning(std::string_view text, std::string_view fileName) {
  namespace T = TuningJson;
  const nlohmann::json doc = T::Parse(text, fileName);
  if (!doc.is_object()) T::Fail(text, fileName, "", "", "an object of score settings");

  // A misspelt name would keep its default without a word.
  constexpr std::string_view KNOWN[] = {
#define POPFALL_SCORE_NAME(name, type, def, min, max) #name,
      POPFALL_SCORE_TUNABLES(POPFALL_SCORE_NAME)
#undef POPFALL_SCORE_NAME
      "rankRequirements"};
  for (const auto& item : doc.items())
    if (std::find(std::begin(KNOWN), std::end(KNOWN), item.key()) == std::end(KNOWN))
      engine::Log::Warning(std::string(fileName) + ":" + std::to_string(T::LineOf(text, item.key())) +
                           ": unknown value '" + Excerpt(item.key()) + "' ignored");

  ScoreTuning tuning;
// The contains test is needed because operator[] on a const json must not be given a missing key.
#define POPFALL_SCORE_READ(name, type, def, min, max)                                                     \
  if (doc.contains(#name))                                                                                \
    tuning.name = static_cast<type>(                                                                      \
        T::Read({#name, def, min, max, std::is_integral_v<type>}, doc[#name], text, fileName, #name, #name));
  POPFALL_SCORE_TUNABLES(POPFALL_SCORE_READ)
#undef POPFALL_SCORE_READ

  if (doc.contains("rankRequirements")) {
    const nlohmann::json& list = doc["rankRequirements"];
    const std::string count = std::to_string(ScoreRanking::RANK_COUNT);
    // The count must match RANK_COUNT, since a rank's index picks both its threshold and its
    // letter.
    if (!list.is_array() || list.size() != static_cast<std::size_t>(ScoreRanking::RANK_COUNT))
      T::Fail(text, fileName, "rankRequirements", "rankRequirements", "a list of " + count + " thresholds, D to S+");
    std::vector<float> requirements;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string member = "rankRequirements[" + std::to_string(i) + "]";
      const auto value = static_cast<float>(T::Read(RANK_REQUIREMENT, list[i], text, fileName, member, "rankRequirements"));
      // Starting at 0 gives every score from 0 up a threshold it has reached.
      if (i == 0 && value != 0) T::Fail(text, fileName, member, "rankRequirements", "0 for the first rank");
      // The rank search stops at the first threshold not reached, so the list must rise. The
      // comparison is made after the conversion to float: 16777216 and 16777217 become equal there
      // and are refused.
      if (i > 0 && value <= requirements.back())
        T::Fail(text, fileName, member, "rankRequirements", "a threshold above the one before it");
      requirements.push_back(value);
    }
    tuning.rankRequirements = std::move(requirements);
  }
  return tuning;
}

}  // namespace popfall
