// The challenge checks of the data validator.
#include "game/playfield/challenge_check.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "engine/core/read_file.h"
#include "game/core/enum_names.h"
#include "game/core/static_strings.h"
#include "game/playfield/kit_parser.h"
#include "game/progression/challenge_catalogue.h"
#include "game/progression/character_catalogue.h"

namespace popfall {
namespace {

namespace fs = std::filesystem;

// The characters of the table that are won in challenges, never sold.
std::set<Characters> ChallengeOnlyCharacters(const fs::path& resources) {
  std::set<Characters> found;
  // The Characters constant carries no extension, so it is added here for the path, while the bare
  // name goes to the catalogue reader as the resource name.
  const std::optional<std::string> text = engine::ReadWholeFile(resources / (std::string(StaticStrings::CSV::Characters) + ".csv"));
  if (!text) return found;
  const CharacterCatalogue table = CharacterCatalogue::Read(*text, StaticStrings::CSV::Characters).catalogue;
  // Walks the enum by value up to NUM_CHARACTERS instead of the table's rows, so a character
  // without a row gives a null from Find and is passed over.
  for (std::int32_t c = 0; c < static_cast<std::int32_t>(Characters::NUM_CHARACTERS); ++c)
    if (const CharacterData* row = table.Find(static_cast<Characters>(c)); row && row->cost == CharacterData::CHALLENGE_REWARD_COST)
      found.insert(row->character);
  return found;
}

// Appends one level's faults to the shared list. Only a missing kit file ends the checks early,
// since there is then nothing to compare the level with.
void CheckLevel(const fs::path& resources, const std::string& where, const std::string& catalogue, const ChallengeKit& level,
                std::vector<KitFault>& faults) {
  const fs::path kitFile = resources / (level.kit + ".txt");
  const std::optional<std::string> text = engine::ReadWholeFile(kitFile);
  if (!text) {
    faults.push_back({catalogue, 0, where + ": kit '" + level.kit + "' has no file " + kitFile.string()});
    return;
  }
  const KitParse kit = ParseKit(*text, level.kit);
  // One summary fault, without the parser's details. The checks below still run on whatever
  // ParseKit returned.
  if (!kit.ok()) faults.push_back({catalogue, 0, where + ": kit '" + level.kit + "' does not parse"});
  for (BallColors color : level.ballOrder)
    if (std::find(kit.colors.begin(), kit.colors.end(), color) == kit.colors.end()) {
      faults.push_back({catalogue, 0, where + ": the colour order asks for " + ToString(color) + ", which kit '" +
                                          level.kit + "' does not hold"});
      // One missing colour is enough to report the level; further ones show up only after the
      // first is put right.
      break;
    }
  // The map starts with the top row, so its first MAX_COLS entries are the cells to test. The
  // message counts columns from 1: index 0 is reported as column 1.
  for (int col = 0; col < grid::MAX_COLS; ++col)
    if (kit.map[static_cast<std::size_t>(col)] == static_cast<int>(BallColors::Null)) {
      faults.push_back({kitFile.string(), 0, where + ": a null bubble in the top row (column " + std::to_string(col + 1) +
                                                 ") can never fall, so the level cannot be cleared"});
      break;
    }
}

}  // namespace

std::vector<KitFault> CheckChallengeFiles(const fs::path& resources) {
  std::vector<KitFault> faults;
  const fs::path file = resources / (std::string(CHALLENGE_CATALOGUE) + ".json");
  const std::optional<std::string> text = engine::ReadWholeFile(file);
  if (!text) return {{file.string(), 0, "the challenge catalogue is missing or unreadable"}};
  const ChallengeCatalogueRead read = ReadChallengeCatalogue(*text, file.string());
  // Read faults don't end the check: the chapters that came back are still examined, so one run
  // reports as much as it can.
  for (const DataError& fault : read.faults) faults.push_back({file.string(), fault.Line(), fault.Message()});
  const std::set<Characters> challengeOnly = ChallengeOnlyCharacters(resources);
  std::set<Characters> given;
  for (std::size_t c = 0; c < read.chapters.size(); ++c)
    for (std::size_t l = 0; l < read.chapters[c].kits.size(); ++l) {
      const ChallengeKit& level = read.chapters[c].kits[l];
      // Indices start at 0 but the text counts from 1: c = 0, l = 2 gives "chapter 1 level 3".
      const std::string where = "chapter " + std::to_string(c + 1) + " level " + std::to_string(l + 1);
      CheckLevel(resources, where, file.string(), level, faults);
      if (level.reward != RewardType::Character) continue;
      // Recorded before the sold-or-won test. A sold character in this set does no harm, because
      // the last pass looks up only the challenge-only ones.
      given.insert(level.characterReward);
      if (!challengeOnly.contains(level.characterReward))
        faults.push_back({file.string(), 0, where + ": " + ToString(level.characterReward) +
                                                " is sold for tokens; a challenge gives only the characters that are never sold"});
    }
  // Runs only on a catalogue that read without faults; otherwise a level lost to a read fault
  // could be the very one that gives the character, and the report would be false.
  if (read.faults.empty())
    for (Characters character : challengeOnly)
      if (!given.contains(character))
        faults.push_back({file.string(), 0, ToString(character) + " is never sold and no challenge level gives it"});
  return faults;
}

}  // namespace popfall
