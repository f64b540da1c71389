// Loading the character catalogue whole, and its guarded lookups.
#include "game/progression/character_catalogue.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/core/log.h"
#include "game/core/helpers.h"
#include "game/core/static_strings.h"
#include "game/progression/character_table.h"

namespace popfall {
namespace {

// Builds the map of characters from the table text and answers questions about it. Read collects
// faults from three stages: splitting the text into rows, parsing and checking each row, and
// looking for characters without a row. FromText turns any fault into one exception, and Load adds
// fetching the text, so a catalogue from either has passed the checks. After that the map is only
// read: the per-level lookups go through Get and GuardedEntry, the trait queries through Find. The
// static methods need no catalogue and map enum values or levels to colours, types and sprite
// paths.
constexpr Characters FIRST_CHARACTER = Characters::Tavik;
constexpr Characters LAST_CHARACTER = Characters::Nyxa;

// Rows are placed in the map as they parse; the whole-table checks follow.
// Answers the characters that have a row, broken or not, so that a broken row
// is reported once rather than again as a missing character.
std::set<Characters> AddRows(const std::vector<Helpers::TableRow>& rows, std::string_view resource,
                             std::size_t abilityLevelCount, std::map<Characters, CharacterData>& info,
                             std::vector<DataError>& faults) {
  // Filled only by rows that parse, so a good row after a broken one for the same character is not
  // called a duplicate.
  std::map<Characters, int> firstLine;
  std::set<Characters> seen;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].empty() || rows[i][0].empty()) continue;  // a blank line, or a row left without a character
    // Derived from the index in `rows`, which is why blank rows are skipped in the loop and not
    // removed beforehand.
    const int line = Helpers::RowLine(i);
    // The name is read on its own ahead of ParseRow, which may throw before the character could be
    // noted.
    if (auto character = Extensions::TryParseEnum<Characters>(rows[i][0])) seen.insert(*character);
    try {
      CharacterData data = character_table::ParseRow(rows[i], resource, line);
      // These faults do not keep the row out: it still enters the map, so Read can return rows
      // that have faults against them.
      std::vector<DataError> rowFaults = character_table::CheckRow(data, resource, line, abilityLevelCount);
      faults.insert(faults.end(), rowFaults.begin(), rowFaults.end());
      // On a duplicate the map is left alone and `earlier` points to the first row's line; that
      // first row stays and the later one is dropped.
      auto [earlier, fresh] = firstLine.try_emplace(data.character, line);
      if (!fresh) {
        faults.emplace_back("'" + ToString(data.character) + "' already has a row on line " +
                                std::to_string(earlier->second),
                            std::string(resource), line, ToString(CharacterData::CSVCols::Character));
        continue;
      }
      info.emplace(data.character, std::move(data));
    } catch (const DataError& fault) {
      // Caught inside the loop, so one unparsable row does not stop the rows after it from being
      // checked.
      faults.push_back(fault.At(resource, line, ""));
    }
  }
  return seen;
}

void CheckEveryCharacterPresent(const std::set<Characters>& seen, std::string_view resource,
                                std::vector<DataError>& faults) {
  // Steps through the enum by number, so it needs the characters to have consecutive values from
  // Tavik to Nyxa. A character added after Nyxa is not required to have a row until LAST_CHARACTER
  // moves.
  for (auto c = static_cast<std::int32_t>(FIRST_CHARACTER); c <= static_cast<std::int32_t>(LAST_CHARACTER); ++c) {
    auto character = static_cast<Characters>(c);
    if (!seen.contains(character))
      faults.emplace_back("'" + ToString(character) + "' has no row; every character needs one",
                          std::string(resource), 0, ToString(CharacterData::CSVCols::Character));
  }
}

// The bounds check shared by the four per-level lookups. The list's trailing 0 counts as an entry:
// with values 10, 20, 30, 0, level 3 answers 0 without a log, while level 4 logs "too high" and
// answers the sentinel.
template <typename T>
T GuardedEntry(const std::vector<T>& list, Characters character, std::int32_t upgradeNo, T sentinel) {
  // The sign is tested before the cast, which would turn a negative level into a huge index.
  if (upgradeNo >= 0 && static_cast<std::size_t>(upgradeNo) < list.size()) return list[static_cast<std::size_t>(upgradeNo)];
  engine::Log::Error("Upgrade level '" + std::to_string(upgradeNo) + (upgradeNo < 0 ? "' too low" : "' too high") +
                     ", character '" + ToString(character) + "' only has '" + std::to_string(list.size()) +
                     "' upgrades");
  return sentinel;
}

}  // namespace

CharacterCatalogue::ReadResult CharacterCatalogue::Read(std::string_view text, std::string_view resourceName,
                                                        std::size_t abilityLevelCount) {
  ReadResult result;
  std::vector<Helpers::TableRow> rows;
  try {
    // Only a failure to split the text ends the read early; faults in single rows are gathered by
    // AddRows.
    rows = Helpers::PopulateData(text, resourceName);
  } catch (const DataError& fault) {
    result.faults.push_back(fault);  // no rows at all: a list of missing characters would only repeat it
    return result;
  }
  // Fills the result's own map in place. It must run before the presence check, which needs the
  // set it returns; row faults therefore come ahead of missing characters in the list.
  std::set<Characters> seen = AddRows(rows, resourceName, abilityLevelCount, result.catalogue.characterInfo_,
                                      result.faults);
  CheckEveryCharacterPresent(seen, resourceName, result.faults);
  return result;
}

CharacterCatalogue CharacterCatalogue::FromText(std::string_view text, std::string_view resourceName,
                                                std::size_t abilityLevelCount) {
  ReadResult result = Read(text, resourceName, abilityLevelCount);
  // The explicit move is needed because a member of a local is not moved on return by itself;
  // without it the whole map would be copied.
  if (result.faults.empty()) return std::move(result.catalogue);
  // One line for the first fault, which the caller prints; the validator lists them all.
  const DataError& first = result.faults.front();
  if (result.faults.size() == 1) throw first;
  // With three faults the message ends in "(and 2 more faults; ...)", while resource, line and
  // column stay those of the first.
  throw DataError(first.Message() + " (and " + std::to_string(result.faults.size() - 1) +
                      " more faults; tools/validate lists them all)",
                  first.Resource(), first.Line(), first.Column());
}

CharacterCatalogue CharacterCatalogue::Load(const TextSource& loadText) {
  const std::string_view path = StaticStrings::CSV::Characters;
  std::optional<std::string> text = loadText(path);
  // Only an absent text fails here; an empty one goes on to FromText and is judged there.
  if (!text) throw DataError("Could not load CSV file '" + std::string(path) + "'");
  return FromText(*text, path);
}

// Null for a character without an entry. The pointer leads into the map, so it must not outlive
// this catalogue.
const CharacterData* CharacterCatalogue::Find(Characters _character) const {
  auto it = characterInfo_.find(_character);
  return it == characterInfo_.end() ? nullptr : &it->second;
}

const CharacterData& CharacterCatalogue::Get(Characters _character) const {
  if (const CharacterData* data = Find(_character)) return *data;
  throw std::out_of_range("No catalogue entry for character '" + ToString(_character) + "'");
}

// Two kinds of failure: an unknown character throws from Get, whereas a level outside the list
// only logs and answers the sentinel. The three lookups below behave the same way.
std::int32_t CharacterCatalogue::GetCharactersUpgradeCost(Characters _character, std::int32_t _upgradeNo) const {
  return GuardedEntry(Get(_character).upgradeCosts, _character, _upgradeNo, LOOKUP_SENTINEL);
}

std::int32_t CharacterCatalogue::GetCharactersAbilityChargeLevel(Characters _character,
                                                                 std::int32_t _upgradeNo) const {
  return GuardedEntry(Get(_character).charge, _character, _upgradeNo, LOOKUP_SENTINEL);
}

float CharacterCatalogue::GetCharactersSpeed(Characters _character, std::int32_t _upgradeNo) const {
  return GuardedEntry(Get(_character).ballSpeed, _character, _upgradeNo, LOOKUP_SENTINEL_FLOAT);
}

std::int32_t CharacterCatalogue::GetCharactersEnergy(Characters _character, std::int32_t _upgradeNo) const {
  return GuardedEntry(Get(_character).energy, _character, _upgradeNo, LOOKUP_SENTINEL);
}

std::int32_t CharacterCatalogue::GetCharactersAbilityCharge(Characters _character, std::int32_t _upgradeNo,
                                                            std::span<const std::int32_t> abilityLevel) const {
  // May already be the sentinel, after a first log; the range test below then fails too, so one
  // bad upgrade level logs two errors.
  const std::int32_t chargeLevel = GetCharactersAbilityChargeLevel(_character, _upgradeNo);
  // The trailing 0, an empty Charge cell or the sentinel would index outside
  // the list; an ability that never charges is the safe answer.
  if (chargeLevel >= 1 && static_cast<std::size_t>(chargeLevel) <= abilityLevel.size())
    return abilityLevel[static_cast<std::size_t>(chargeLevel - 1)];
  engine::Log::Error("Ability charge level '" + std::to_string(chargeLevel) + "' of character '" +
                     ToString(_character) + "' has no entry in the '" + std::to_string(abilityLevel.size()) +
                     "' ability levels");
  return LOOKUP_SENTINEL;
}

engine::Color CharacterCatalogue::GetCharactersColor(BallColors color) {
  switch (color) {
    case BallColors::Red: return {1, 0, 0, 1};
    case BallColors::Yellow: return {1, 0.92f, 0.016f, 1};
    case BallColors::Green: return {0, 1, 0, 1};
    case BallColors::Blue: return {0, 0, 1, 1};
    case BallColors::Purple: return {1, 0, 1, 1};
    case BallColors::Pink: return {1, 0, 0.5f, 1};  // halfway between red and purple
    default: return {0.5f, 0.5f, 0.5f, 1};
  }
}

// The default also catches a newly added character without any warning, so one with a power-up
// type of its own needs a case here.
PowerUpTypes CharacterCatalogue::GetCharactersPowerUpType(Characters _character) {
  switch (_character) {
    case Characters::Tavik: return PowerUpTypes::Tavik;
    case Characters::Mireth: return PowerUpTypes::Mireth;
    case Characters::Ostrel: return PowerUpTypes::Ostrel;
    case Characters::Pomble: return PowerUpTypes::Pomble;
    case Characters::Vorra: return PowerUpTypes::Vorra;
    case Characters::Brakk: return PowerUpTypes::Brakk;
    case Characters::Emberjolt: return PowerUpTypes::Emberjolt;
    case Characters::Nyxa: return PowerUpTypes::Nyxa;
    // The others keep Emberjolt's button type; what their bubble does is chosen by character.
    default: return PowerUpTypes::Emberjolt;
  }
}

// The enum name is the last part of the path, so renaming a character means renaming its texture.
// The colour and portrait paths below are built the same way.
std::string CharacterCatalogue::AbilitySpritePath(Characters _character) {
  return std::string(StaticStrings::Resources::AbilityBubbleTextures) + ToString(_character);
}

std::string CharacterCatalogue::ColorSpritePath(BallColors color) {
  return std::string(StaticStrings::Resources::BubbleTextures) + ToString(color);
}

std::string CharacterCatalogue::PortraitSpritePath(Characters _character) {
  return std::string(StaticStrings::Resources::CharacterPortraits) + ToString(_character);
}

std::string CharacterCatalogue::RankPortraitSpritePath(std::int32_t _level) {
  // Widened to 64 bits before the + 1, so the largest level cannot overflow. Level 0 gives 1,
  // level 12 gives 13, level 20 still gives 13 and a negative level gives 1.
  const std::int64_t number = std::clamp<std::int64_t>(std::int64_t{_level} + 1, 1, 13);
  return std::string(StaticStrings::Resources::RankPortraits) + std::to_string(number);
}

// Built on the plain portrait's path, so both share one clamp and the glow keeps the number of its
// portrait.
std::string CharacterCatalogue::RankPortraitGlowSpritePath(std::int32_t _level) {
  return RankPortraitSpritePath(_level) + std::string(StaticStrings::Resources::RankPortraitGlowSuffix);
}

// Uses Find rather than Get, so an unknown character has no active traits instead of throwing.
std::vector<CharacterTraits> CharacterCatalogue::GetCharactersTraitsActive(Characters _character,
                                                                       std::int32_t level) const {
  std::vector<CharacterTraits> active;
  const CharacterData* data = Find(_character);
  if (!data) return active;
  // Stops at the shorter list, since traitLevels may run longer than traits. With trait levels 0
  // and 3, level 1 gives only the first trait; the second joins at level 2.
  for (std::size_t i = 0; i < data->traits.size() && i < data->traitLevels.size(); ++i)
    if (IsTraitActive(data->traitLevels[i], level)) active.push_back(data->traits[i]);
  return active;
}

// False covers a trait not yet reached, one the character lacks and an unknown character alike.
bool CharacterCatalogue::GetCharactersOwnedTrait(Characters _character, CharacterTraits _trait,
                                                 std::int32_t level) const {
  const std::vector<CharacterTraits> active = GetCharactersTraitsActive(_character, level);
  return std::find(active.begin(), active.end(), _trait) != active.end();
}

}  // namespace popfall
