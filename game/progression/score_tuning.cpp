// Reading resources/Tuning/score.json.
#include "game/progression/score_tuning.h"

#include <limits>

#include "game/services/tuning_json.h"

namespace popfall {

ScoreTuning ParseScoreTuning(std::string_view text, std::string_view fileName) {
  namespace T = TuningJson;
  const nlohmann::json doc = T::Parse(text, fileName);
  if (!doc.is_object()) T::Fail(text, fileName, "", "", "an object of score settings");

  ScoreTuning tuning;
  constexpr std::int64_t INT_MAX32 = std::numeric_limits<std::int32_t>::max();
  auto intMember = [&](const char* name, std::int32_t& field) {
    if (doc.contains(name)) field = T::Int(doc[name], text, fileName, name, name, 0, INT_MAX32);
  };
  auto floatMember = [&](const char* name, float& field, double min) {
    if (doc.contains(name)) field = T::Number(doc[name], text, fileName, name, name, min);
  };
  intMember("pointsPerBubble", tuning.pointsPerBubble);
  intMember("pointsPerBubbleKillLine", tuning.pointsPerBubbleKillLine);
  floatMember("virusBonusScale", tuning.virusBonusScale, 0);
  floatMember("nullBonusScale", tuning.nullBonusScale, 0);
  // A ratio of 0 would divide the token reward by zero.
  floatMember("scoreRatio", tuning.scoreRatio, 1);
  if (tuning.scoreRatio <= 0) T::Fail(text, fileName, "scoreRatio", "scoreRatio", "a number above 0");

  if (doc.contains("rankRequirements")) {
    const nlohmann::json& list = doc["rankRequirements"];
    const std::string count = std::to_string(ScoreRanking::RANK_COUNT);
    if (!list.is_array() || list.size() != static_cast<std::size_t>(ScoreRanking::RANK_COUNT))
      T::Fail(text, fileName, "rankRequirements", "rankRequirements", "a list of " + count + " thresholds, D to S+");
    std::vector<float> requirements;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string member = "rankRequirements[" + std::to_string(i) + "]";
      float value = T::Number(list[i], text, fileName, member, "rankRequirements", 0);
      if (i == 0 && value != 0) T::Fail(text, fileName, member, "rankRequirements", "0 for the first rank");
      if (i > 0 && value <= requirements.back())
        T::Fail(text, fileName, member, "rankRequirements", "a threshold above the one before it");
      requirements.push_back(value);
    }
    tuning.rankRequirements = std::move(requirements);
  }
  return tuning;
}

}  // namespace popfall
