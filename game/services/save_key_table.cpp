// Every persistent key with its type, default and path.
#include "game/services/save_key_table.h"

#include "game/core/static_strings.h"
#include "game/services/save_keys.h"

namespace popfall {

// Builds a fresh list of key descriptions on each call, one row per key, through a local helper
// that appends to the result. Key texts with a variable part come from the SaveKeyNames builders,
// so a row matches what code using the same builders reads and writes. Rows up to the tutorial
// chapters go through the cache, the block after them goes straight to the store, and the last two
// are cached again. Nothing here reads or writes a save.
std::vector<SaveKeySpec> SaveKeyTable() {
  namespace Keys = StaticStrings::SaveKeys;
  namespace Names = SaveKeyNames;
  std::vector<SaveKeySpec> table;
  // The type of the second argument fixes the row's value type: 0 makes an integer row,
  // std::string() a text row.
  auto add = [&](std::string key, std::variant<std::int32_t, std::string> value, SavePath path) {
    table.push_back({std::move(key), std::move(value), path});
  };
  constexpr SavePath C = SavePath::Cached;
  constexpr SavePath D = SavePath::Direct;

  // The first starting character when nothing is equipped yet.
  add(std::string(Keys::CurrentCharacter), static_cast<std::int32_t>(DEFAULT_STARTING_CHARACTERS.front()), C);
  // Casting the counter needs the enumerators to run from 0 without gaps up to NUM_CHARACTERS.
  // Each character adds eight rows: five single ones and three upgrade levels.
  for (std::int32_t c = 0; c < static_cast<std::int32_t>(Characters::NUM_CHARACTERS); ++c) {
    const auto character = static_cast<Characters>(c);
    add(Names::CharacterUnlocked(character), 0, C);
    for (SkillSet skill : {SkillSet::Ability, SkillSet::Speed, SkillSet::Energy})
      add(Names::CharacterUpgradeLevel(skill, character), 0, C);
    add(Names::CharacterEnergyLevel(character), 0, C);
    // A text row whose default is the character "0", not an empty string and not the integer 0.
    add(Names::CharacterTimeLeft(character), std::string("0"), C);
    add(Names::CharacterTimestamp(character), std::string("0"), C);
    add(Names::MostUsedCharacter(character), 0, C);
  }
  // Stops before STAT_COUNT, for which Stat() returns an empty key.
  for (std::int32_t s = 0; s < static_cast<std::int32_t>(StatTypes::STAT_COUNT); ++s)
    add(Names::Stat(static_cast<StatTypes>(s)), 0, C);
  add(std::string(Keys::HighScore), 0, C);
  add(Names::HighScoreChallenge("C01L05"), 0, C);
  // Absent: the challenge record keeps its defaults.
  add(std::string(Keys::ChallengesCompleted), std::string(), C);
  add(std::string(Keys::ChallengesCompletedUnreadable), std::string(), C);
  add(std::string(Keys::FTUEFinishedAll), 0, C);
  for (std::string_view screen : {StaticStrings::FTUE::ChapterOneEnd, StaticStrings::FTUE::ChapterOneSwapBall,
                                  StaticStrings::FTUE::BlackHoleBubbleStart}) {
    add(Names::FTUEFinished(screen), 0, C);
    add(Names::FTUEBookmark(screen), 0, C);
  }
  // "One" gives the key "FTUE_chapter_one_finished", since the builder lowers the case.
  for (std::string_view chapter : {"One", "Two"}) add(Names::FTUEChapterFinished(chapter), 0, C);

  // The items are listed by hand, so a new one gets no row until it is added here.
  for (InventoryItems item : {InventoryItems::Tokens, InventoryItems::BlackHole, InventoryItems::Rainbow,
                              InventoryItems::LineExtender, InventoryItems::GatlingGun})
    add(Names::Inventory(item), 0, D);
  add(std::string(Keys::CurrentLanguage), 0, D);  // English, the localisation default
  add(std::string(Keys::PowerSaving), 0, D);
  // A default of 1 means the setting counts as on until the player's choice is stored.
  add(std::string(Keys::Haptics), 1, D);
  add(std::string(Keys::Analytics), 1, D);
  add(std::string(Keys::SoundEffects), 1, D);
  add(std::string(Keys::Music), 1, D);
  add(std::string(Keys::ColourSymbols), 1, D);
  add(std::string(Keys::AbilityUsedCount), 0, D);
  add(std::string(Keys::AgreementAccepted), 0, D);
  add(std::string(Keys::PrivacyHTML), std::string(), D);
  add(std::string(Keys::TermsHTML), std::string(), D);
  add(std::string(Keys::PrivacyUpdate), 0, D);
  add(std::string(Keys::TermsUpdate), 0, D);
  add(std::string(Keys::TimeSpent), 0, D);
  add(std::string(Keys::TimesPlayed), 0, D);
  add(std::string(Keys::MoneySpent), 0, D);
  add(std::string(Keys::Region), std::string(), D);
  add(std::string(Keys::Reg), std::string(), D);
  for (std::string_view kind : {"Tokens", "EnergyRefill"}) {
    // The kind is appended to the prefix, as in "VideoRewardDay_Tokens".
    add(std::string(Keys::VideoRewardDay) + std::string(kind), 0, D);
    add(std::string(Keys::VideoRewardCount) + std::string(kind), 0, D);
  }

  // Added by this build, through the cache like the results they belong to.
  add(Names::Leaderboard(StaticStrings::GameCenter::EndlessHighscores), std::string(), C);
  add(Names::Achievement(Achievements::Combo50x), 0, C);
  return table;
}

}  // namespace popfall
