// Builders of the persistent key texts from enumeration names.
#include "game/services/save_keys.h"

#include "game/core/ascii.h"

namespace popfall::SaveKeyNames {
namespace Keys = StaticStrings::SaveKeys;

namespace {
// Turns enumeration values and ids into the key texts of the save format. Most builders append one
// name to a fixed prefix through a shared join, while statistics map to whole constants and
// chapter names are lowered and given a suffix. The ToString texts become part of the saved keys,
// so changing one leaves values already stored under the old key unread.
std::string Join(std::string_view prefix, std::string_view name) {
  std::string key(prefix);
  key += name;
  return key;
}
}  // namespace

std::string CharacterUnlocked(Characters character) { return Join(Keys::CharacterUnlocked, ToString(character)); }

std::string CharacterUpgradeLevel(SkillSet skillSet, Characters character) {
  // The prefix already ends in an underscore, so only the one between skill set and character is
  // added here.
  return Join(Keys::CharacterUpgradeLevel, ToString(skillSet) + "_" + ToString(character));
}

std::string CharacterEnergyLevel(Characters character) { return Join(Keys::CharacterEnergyLevel, ToString(character)); }
std::string CharacterTimeLeft(Characters character) { return Join(Keys::CharacterTimeLeft, ToString(character)); }
std::string CharacterTimestamp(Characters character) { return Join(Keys::CharacterTimestamp, ToString(character)); }

std::string Stat(StatTypes stat) {
  switch (stat) {
    case StatTypes::HighestCombo: return std::string(Keys::HighestCombo);
    case StatTypes::BubblesDropped: return std::string(Keys::BubblesDropped);
    case StatTypes::LargestPop: return std::string(Keys::LargestPop);
    case StatTypes::CloseCall: return std::string(Keys::CloseCall);
    case StatTypes::WallBounce: return std::string(Keys::WallBounce);
    // Leaves the switch for the empty return below, which also catches values outside the
    // enumeration.
    case StatTypes::STAT_COUNT: break;
  }
  return {};
}

std::string MostUsedCharacter(Characters character) { return Join(Keys::MostUsedCharacter, ToString(character)); }
std::string HighScoreChallenge(std::string_view challengeId) { return Join(Keys::HighScoreChallenge, challengeId); }
// A screen key of "All" would give "FTUE_Finished_All", the flag for the whole tutorial, so no
// screen may use that name.
std::string FTUEFinished(std::string_view screenKey) { return Join(Keys::FTUEFinished, screenKey); }
std::string FTUEBookmark(std::string_view screenKey) { return Join(Keys::FTUEBookmark, screenKey); }

std::string FTUEChapterFinished(std::string_view chapterName) {
  std::string key(Keys::FTUEChapter);
  for (char c : chapterName) key += ascii::ToLower(c);
  key += Keys::FTUEChapterFinishedSuffix;
  return key;
}

std::string Inventory(InventoryItems item) { return Join(Keys::Inventory, ToString(item)); }
std::string Leaderboard(std::string_view leaderboardId) { return Join(Keys::Leaderboard, leaderboardId); }
std::string Achievement(Achievements achievement) { return Join(Keys::Achievement, ToString(achievement)); }

}  // namespace popfall::SaveKeyNames
