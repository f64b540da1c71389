// The names of every persistent key: StaticStrings::SaveKeys and the builders
// that append enumeration names to them. These texts are the saved format; a
// save written by one build must be read by the next, so never respell one.
#pragma once

#include <string>
#include <string_view>

#include "game/core/character_types.h"
#include "game/core/record_types.h"
#include "game/core/round_types.h"

namespace popfall::StaticStrings::SaveKeys {

inline constexpr std::string_view PowerSaving = "PowerSaving";
inline constexpr std::string_view Haptics = "Haptics";
inline constexpr std::string_view ChallengesCompleted = "ChallengesCompleted";
// A stored record that could not be read, kept as it was so that no progress is overwritten unseen.
inline constexpr std::string_view ChallengesCompletedUnreadable = "ChallengesCompletedUnreadable";
inline constexpr std::string_view CurrentCharacter = "CurrentCharacter_";
inline constexpr std::string_view CharacterUnlocked = "CharacterUnlocked_";
inline constexpr std::string_view Character = "Character";
inline constexpr std::string_view CharacterUpgradeLevel = "CharacterUpgradeLevel_";
inline constexpr std::string_view CharacterUpgradeLevelSkillAbilityCharge = "CharacterUpgradeLevel_Ability_";
inline constexpr std::string_view CharacterUpgradeLevelSkillSpeed = "CharacterUpgradeLevel_Speed_";
inline constexpr std::string_view CharacterUpgradeLevelSkillEnergy = "CharacterUpgradeLevel_Energy_";
inline constexpr std::string_view CharacterEnergyLevel = "CharacterEnergyLevel_";
inline constexpr std::string_view CharacterTimeLeft = "CharacterTimeLeft_";
inline constexpr std::string_view CharacterTimestamp = "CharacterTimestamp_";
inline constexpr std::string_view Stats = "Stats_";
// The five statistic keys, consecutive and in StatTypes order.
inline constexpr std::string_view HighestCombo = "Stats_HighestCombo";
inline constexpr std::string_view BubblesDropped = "Stats_BubblesDropped";
inline constexpr std::string_view LargestPop = "Stats_LargestPop";
inline constexpr std::string_view CloseCall = "Stats_CloseCall";
inline constexpr std::string_view WallBounce = "Stats_WallBounce";
inline constexpr std::string_view MostUsedCharacter = "Stats_MostUsedCharacter";
inline constexpr std::string_view HighScore = "HighScore";
inline constexpr std::string_view HighScoreChallenge = "HighScoreChallenge_";

// Keys other folders own but whose text is part of the same saved format.
inline constexpr std::string_view FTUEFinishedAll = "FTUE_Finished_All";
inline constexpr std::string_view FTUEFinished = "FTUE_Finished_";
inline constexpr std::string_view FTUEBookmark = "FTUE_BOOKMARK_";
inline constexpr std::string_view FTUEChapter = "FTUE_chapter_";
inline constexpr std::string_view FTUEChapterFinishedSuffix = "_finished";
inline constexpr std::string_view Inventory = "Inventory_";
inline constexpr std::string_view CurrentLanguage = "CurrentLanguage";
inline constexpr std::string_view AbilityUsedCount = "abilityUsedCount";
inline constexpr std::string_view AgreementAccepted = "AgreementAccepted";
inline constexpr std::string_view PrivacyHTML = "PrivacyHTML";
inline constexpr std::string_view TermsHTML = "TermsHTML";
inline constexpr std::string_view PrivacyUpdate = "PrivacyUpdate";
inline constexpr std::string_view TermsUpdate = "TermsUpdate";
inline constexpr std::string_view TimeSpent = "timespent";
inline constexpr std::string_view TimesPlayed = "timesplayed";
inline constexpr std::string_view MoneySpent = "moneyspent";
inline constexpr std::string_view Region = "Region";
inline constexpr std::string_view Reg = "Reg";

// Added by this build, not in the older format: the local leaderboard (one
// JSON list per leaderboard id) and the achievements unlocked so far.
inline constexpr std::string_view Leaderboard = "Leaderboard_";
inline constexpr std::string_view Achievement = "achievement_";
// The player's sound and bubble settings: 1 on, 0 off.
inline constexpr std::string_view SoundEffects = "SoundEffects";
inline constexpr std::string_view Music = "Music";
inline constexpr std::string_view ColourSymbols = "ColourSymbols";
// The analytics setting: 0 turns the events off.
inline constexpr std::string_view Analytics = "Analytics";
// The last accepted answer of a remote address, as JSON text: "Remote_" + name.
inline constexpr std::string_view RemoteAnswer = "Remote_";
// Rewarded videos paid on one local day, per kind: the day's number and the count.
inline constexpr std::string_view VideoRewardDay = "VideoRewardDay_";
inline constexpr std::string_view VideoRewardCount = "VideoRewardCount_";

}  // namespace popfall::StaticStrings::SaveKeys

namespace popfall::SaveKeyNames {

std::string CharacterUnlocked(Characters character);
// "CharacterUpgradeLevel_" + skill set + "_" + character.
std::string CharacterUpgradeLevel(SkillSet skillSet, Characters character);
std::string CharacterEnergyLevel(Characters character);
std::string CharacterTimeLeft(Characters character);
std::string CharacterTimestamp(Characters character);
// The best value of one statistic; empty for STAT_COUNT or a stray value.
std::string Stat(StatTypes stat);
// Rounds started with the character: "Stats_MostUsedCharacter" + name, no separator.
std::string MostUsedCharacter(Characters character);
std::string HighScoreChallenge(std::string_view challengeId);
std::string FTUEFinished(std::string_view screenKey);
std::string FTUEBookmark(std::string_view screenKey);
// "FTUE_chapter_" + chapter name in lower case + "_finished".
std::string FTUEChapterFinished(std::string_view chapterName);
std::string Inventory(InventoryItems item);
std::string Leaderboard(std::string_view leaderboardId);
std::string Achievement(Achievements achievement);

}  // namespace popfall::SaveKeyNames
