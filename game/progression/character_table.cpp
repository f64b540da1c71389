// Cell encodings and content checks of the character table.
#include "game/progression/character_table.h"

#include <algorithm>
#include <limits>
#include <span>
#include <string>
#include <type_traits>

namespace popfall::character_table {
namespace {

using CSVCols = CharacterData::CSVCols;

// Turns one row of the character table into CharacterData and judges its content. ParseRow comes
// first: it decodes the cells through the enum and list helpers and throws at the first one it
// cannot read. CheckRow then takes the parsed row and passes one RowChecker through the identity,
// upgrade, skill level and trait checks, which gather faults instead of stopping, so one run
// reports them together. Number lists carry an extra trailing 0 from parsing, and the checks strip
// it with CellValues before counting or comparing.
template <NamedEnum T>
T EnumOr(std::string_view cell, T empty) {
  return cell.empty() ? empty : Helpers::ParseEnum<T>(cell);
}

// Lists of numbers get a trailing 0 so that one level past the last finds 0;
// an empty cell is the one-entry list [0].
template <typename T, typename ParseOne>
std::vector<T> NumberList(std::string_view cell, ParseOne parseOne) {
  if (cell.empty()) return {T{}};
  std::vector<T> values;
  for (std::string_view piece : Helpers::SplitCell(cell)) values.push_back(parseOne(piece));
  values.push_back(T{});
  return values;
}

std::vector<CharacterTraits> TraitList(std::string_view cell) {
  // An empty cell still yields one trait, which pairs with the single 0 that an empty TraitLevels
  // cell gives, so the two lists match in length.
  if (cell.empty()) return {CharacterTraits::VirusBonus};
  std::vector<CharacterTraits> traits;
  for (std::string_view piece : Helpers::SplitCell(cell)) traits.push_back(Helpers::ParseEnum<CharacterTraits>(piece));
  return traits;
}

std::vector<std::int32_t> IntList(std::string_view cell) {
  return NumberList<std::int32_t>(cell, [](std::string_view v) { return Extensions::ParseInt(v); });
}

std::vector<float> FloatList(std::string_view cell) {
  return NumberList<float>(cell, [](std::string_view v) { return Extensions::ParseFloat(v); });
}

std::string ColumnName(CSVCols column) { return ToString(column); }

// The cell's values without the trailing 0 the reader adds.
template <typename T>
std::span<const T> CellValues(const std::vector<T>& list) {
  // The list [3, 4, 0] gives 3 and 4, and the [0] of an empty cell gives nothing. The span points
  // into the list, which must outlive it.
  return std::span<const T>(list).first(list.empty() ? 0 : list.size() - 1);
}

template <typename T>
std::string Text(T value) {
  std::string text = std::to_string(value);
  // std::to_string writes six decimals for a float, so 1.5 comes out as 1.500000 and is cut back
  // to 1.5, while 2.000000 becomes "2." and then 2. Integers must skip this, or 100 would be cut
  // to 1.
  if constexpr (std::is_floating_point_v<T>) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

// Collects the faults of one row, stamping each with the resource, line and column. It keeps only
// a view of the resource name, so that text must outlive the checker.
class RowChecker {
 public:
  RowChecker(std::string_view resource, int line) : resource_(resource), line_(line) {}

  void Fault(CSVCols column, std::string message) {
    faults_.emplace_back(std::move(message), std::string(resource_), line_, ColumnName(column));
  }

  // One value per skill level 0..NUM_SKILL_LEVELS, each at least `minimum` and
  // none below the one before, so that no upgrade weakens a character.
  template <typename T>
  void SkillLevels(CSVCols column, const std::vector<T>& list, T minimum, std::string_view minimumText) {
    std::span<const T> values = CellValues(list);
    constexpr std::size_t expected = CharacterCatalogue::NUM_SKILL_LEVELS + 1;
    if (values.size() != expected) {
      Fault(column, ColumnName(column) + " holds " + std::to_string(values.size()) + " values; expected " +
                        std::to_string(expected) + ", one per skill level 0 to " +
                        std::to_string(CharacterCatalogue::NUM_SKILL_LEVELS));
      // With the wrong count, positions no longer match skill levels, and front() and back() below
      // need a list that is not empty.
      return;
    }
    for (std::size_t level = 0; level < values.size(); ++level) {
      // Written as a negated >= so that a float NaN, which fails every ordered comparison, is
      // reported instead of slipping through.
      if (!(values[level] >= minimum)) {
        Fault(column, ColumnName(column) + " at skill level " + std::to_string(level) + " is " +
                          Text(values[level]) + "; it must be " + std::string(minimumText));
      } else if (level > 0 && values[level] < values[level - 1]) {
        Fault(column, ColumnName(column) + " falls from " + Text(values[level - 1]) + " to " +
                          Text(values[level]) + " at skill level " + std::to_string(level) +
                          "; an upgrade must not weaken a character");
      }
    }
    // Equal neighbours pass the loop above, so a list may pause on the way up, but one that ends
    // where it began is caught here.
    if (!(values.back() > values.front()))
      Fault(column, ColumnName(column) + " is " + Text(values.front()) + " at skill level 0 and " +
                        Text(values.back()) + " at skill level " + std::to_string(values.size() - 1) +
                        "; upgrading this skill would buy nothing");
  }

  // Moves the faults out, so it is called once, after the last check.
  std::vector<DataError> Take() { return std::move(faults_); }

 private:
  std::string_view resource_;
  int line_;
  std::vector<DataError> faults_;
};

void CheckIdentity(const CharacterData& data, RowChecker& check) {
  // -1 marks a character won in challenges, not sold; any other negative is a slip of the pen.
  if (data.cost < CharacterData::CHALLENGE_REWARD_COST)
    check.Fault(CSVCols::Cost, "Cost is " + std::to_string(data.cost) + "; a price is 0 tokens or more, and " +
                                   std::to_string(CharacterData::CHALLENGE_REWARD_COST) + " marks a challenge reward");
  if (data.character == Characters::NONE || data.character == Characters::NUM_CHARACTERS)
    check.Fault(CSVCols::Character, "'" + ToString(data.character) + "' is not a playable character");
  // Relies on the playable colours lying next to each other in the enum from Red to Pink; a colour
  // added outside that range would be refused here.
  if (data.color < BallColors::Red || data.color > BallColors::Pink)
    check.Fault(CSVCols::Color, "'" + ToString(data.color) + "' is not a playable bubble colour (Red to Pink)");
  const std::pair<CSVCols, LocIDs> texts[] = {{CSVCols::Name, data.name},
                                              {CSVCols::Description, data.description},
                                              {CSVCols::AbilityName, data.abilityName},
                                              {CSVCols::AbilityDescription, data.abilityDescription}};
  for (const auto& [column, id] : texts)
    if (id == LocIDs::None) check.Fault(column, ColumnName(column) + " is empty; the screens show this text");
}

// Upgrades: one step costs tokens, and a character can take no more steps than
// its three skill sets hold.
void CheckUpgrades(const CharacterData& data, RowChecker& check) {
  std::span<const std::int32_t> costs = CellValues(data.upgradeCosts);
  constexpr std::size_t maxUpgrades = 3 * CharacterCatalogue::NUM_SKILL_LEVELS;
  // An empty cell arrives as [0], which CellValues turns into no costs, so leaving the column
  // blank is a fault and not a character without upgrades.
  if (costs.empty() || costs.size() > maxUpgrades)
    check.Fault(CSVCols::UpgradeCosts, "UpgradeCosts holds " + std::to_string(costs.size()) +
                                           " values; a character has 1 to " + std::to_string(maxUpgrades) +
                                           " upgrades");
  for (std::size_t i = 0; i < costs.size(); ++i)
    if (costs[i] <= 0)
      check.Fault(CSVCols::UpgradeCosts, "upgrade " + std::to_string(i + 1) + " costs " +
                                             std::to_string(costs[i]) + "; an upgrade costs at least 1 token");
}

// A trait whose activation level the character can never reach would be a
// promise the game cannot keep.
void CheckTraits(const CharacterData& data, RowChecker& check) {
  std::span<const std::int32_t> levels = CellValues(data.traitLevels);
  // Without this, an empty cell would count as no levels and fail against its one default trait. A
  // cell with a single number is not affected: 5 is parsed as [5, 0], which has two entries.
  if (data.traitLevels.size() == 1) levels = data.traitLevels;  // an empty cell is [0] with no trailing 0
  if (levels.size() != data.traits.size()) {
    check.Fault(CSVCols::TraitLevels, "TraitLevels holds " + std::to_string(levels.size()) + " values for " +
                                          std::to_string(data.traits.size()) + " traits");
    // The loop below uses one index for both lists, so it may run only when their lengths agree.
    return;
  }
  // The character's level is the sum of its upgrades, so the number of costs is the highest level
  // it can reach: [10, 20, 30, 0] gives 3.
  const auto maxLevel = static_cast<std::int32_t>(CellValues(data.upgradeCosts).size());
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (levels[i] < 0)
      check.Fault(CSVCols::TraitLevels, "trait " + ToString(data.traits[i]) + " has level " +
                                            std::to_string(levels[i]) + "; trait levels start at 0");
    else if (CharacterCatalogue::TraitActiveFromLevel(levels[i]) > maxLevel)
      check.Fault(CSVCols::TraitLevels, "trait " + ToString(data.traits[i]) + " at level " +
                                            std::to_string(levels[i]) + " can never be active with " +
                                            std::to_string(maxLevel) + " upgrades");
    // Searches only the traits before position i, so the first mention passes and each repeat is
    // reported. For the first trait the range is empty and find returns its end.
    if (std::find(data.traits.begin(), data.traits.begin() + static_cast<std::ptrdiff_t>(i), data.traits[i]) !=
        data.traits.begin() + static_cast<std::ptrdiff_t>(i))
      check.Fault(CSVCols::Traits, "trait " + ToString(data.traits[i]) + " is listed twice");
  }
}

}  // namespace

CharacterData ParseRow(const Helpers::TableRow& row, std::string_view resource, int line) {
  // Must come before any cell is read, since the cells are indexed without a bounds check. Column
  // values are cell positions, so a row of 3 cells, holding 0 to 2, is blamed on column 3, the
  // first one absent.
  if (row.size() < CharacterData::COLUMN_COUNT)
    throw DataError("row has " + std::to_string(row.size()) + " cells; expected " +
                        std::to_string(CharacterData::COLUMN_COUNT),
                    std::string(resource), line, ColumnName(static_cast<CSVCols>(row.size())));
  // Runs a cell's parser inside ParseCell together with the resource, line and column name, so
  // that a failure can be placed at its cell.
  auto parse = [&](CSVCols column, auto parseCell) {
    std::string_view cell = row[static_cast<std::size_t>(column)];
    return Helpers::ParseCell(resource, line, ColumnName(column), [&] { return parseCell(cell); });
  };
  auto locId = [](std::string_view cell) { return EnumOr(cell, LocIDs::None); };
  CharacterData data;
  data.character = parse(CSVCols::Character, [](std::string_view c) { return Helpers::ParseEnum<Characters>(c); });
  data.name = parse(CSVCols::Name, locId);
  data.description = parse(CSVCols::Description, locId);
  data.abilityName = parse(CSVCols::AbilityName, locId);
  data.abilityDescription = parse(CSVCols::AbilityDescription, locId);
  data.color = parse(CSVCols::Color, [](std::string_view c) { return EnumOr(c, BallColors::NONE); });
  data.rarity = parse(CSVCols::Rarity, [](std::string_view c) { return EnumOr(c, CharacterRarity::Common); });
  // An empty cost is 0, a free character; a challenge reward has to be written as -1.
  data.cost = parse(CSVCols::Cost, [](std::string_view c) { return c.empty() ? 0 : Extensions::ParseInt(c); });
  data.upgradeCosts = parse(CSVCols::UpgradeCosts, IntList);
  data.charge = parse(CSVCols::Charge, IntList);
  data.ballSpeed = parse(CSVCols::BallSpeed, FloatList);
  data.energy = parse(CSVCols::Energy, IntList);
  data.traits = parse(CSVCols::Traits, TraitList);
  data.traitLevels = parse(CSVCols::TraitLevels, IntList);
  return data;
}

std::vector<DataError> CheckRow(const CharacterData& data, std::string_view resource, int line,
                                std::size_t abilityLevelCount) {
  RowChecker check(resource, line);
  CheckIdentity(data, check);
  CheckUpgrades(data, check);
  const std::string chargeRange = "from 1 to " + std::to_string(abilityLevelCount) + ", a charge level the ability levels cover";
  check.SkillLevels<std::int32_t>(CSVCols::Charge, data.charge, 1, chargeRange);
  // SkillLevels checks only the lower bound, so the upper one is checked here: with 4 ability
  // levels, a charge of 5 is a fault. This also runs when the list has the wrong length.
  for (std::int32_t level : CellValues(data.charge))
    if (level > static_cast<std::int32_t>(abilityLevelCount))
      check.Fault(CSVCols::Charge, "charge level " + std::to_string(level) + " is above " +
                                       std::to_string(abilityLevelCount) + ", the last charge level the ability levels cover");
  // For a float, min() is the smallest positive normal value, not the most negative one, so >=
  // against it means above 0.
  check.SkillLevels<float>(CSVCols::BallSpeed, data.ballSpeed, std::numeric_limits<float>::min(), "above 0");
  check.SkillLevels<std::int32_t>(CSVCols::Energy, data.energy, 1, "at least 1");
  CheckTraits(data, check);
  return check.Take();
}

}  // namespace popfall::character_table
