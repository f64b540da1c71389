// Rank letters for labels.
#include "game/ui/rank_label.h"

#include "game/progression/score_ranking.h"
#include "game/services/loc_languages.h"
#include "game/services/loc_manager.h"

namespace popfall {

std::string RankLabelText(std::int32_t rankIndex) {
  std::string letter(ScoreRanking::RankLetter(rankIndex));
  LocManager* loc = LocManager::Instance();
  // A left-to-right isolate: the bidirectional algorithm would put the "+" first.
  if (loc && IsRightToLeft(loc->currentLanguage())) return "\u2066" + letter + "\u2069";
  return letter;
}

}  // namespace popfall
