// Reading the challenge catalogue.
#include "game/progression/challenge_catalogue.h"

#include <nlohmann/json.hpp>

#include "game/core/extensions.h"
#include "game/services/tuning_json.h"

namespace popfall {
namespace {

// Turns the JSON text of the chapters into ChallengeData, refusing the whole text at its first
// fault. ReadChallengeCatalogue parses the document, walks chapters and then levels, and hands
// each level to Reader::Level, which calls on the other Reader methods for the separate members.
// The Reader carries the text, the file name and a moving `where`, which the loops set before each
// check so that a fault names the right place. A failed check leaves by a DataError, which is
// caught in one place and swapped for an empty chapter list and one fault.
constexpr std::int32_t MAX_TURNS = 999;
constexpr std::int32_t MAX_COINS = 1'000'000;

struct Reader {
  std::string_view text;
  std::string_view fileName;
  std::string where;  // "chapter 2 level 3"

  // Never returns, and the callers rely on it: they go straight on to use the value they just
  // checked, with no return or else of their own.
  [[noreturn]] void Fail(std::string_view member, const std::string& expected) const {
    TuningJson::Fail(text, fileName, member, member, expected + " (" + where + ")");
  }

  // An absent member gives the fallback, but one that is present must be a whole number in range;
  // a null or 3.0 is refused rather than defaulted.
  std::int32_t Int(const nlohmann::json& level, const char* member, std::int32_t fallback, std::int32_t low,
                   std::int32_t high) const {
    // Comes before the lookup because indexing a const JSON object by a key it lacks is undefined
    // behaviour.
    if (!level.contains(member)) return fallback;
    const nlohmann::json& v = level[member];
    // Compared as 64-bit, so a number too big for 32 bits fails the range test instead of wrapping
    // into it.
    if (!v.is_number_integer() || v.get<std::int64_t>() < low || v.get<std::int64_t>() > high)
      Fail(member, "a whole number from " + std::to_string(low) + " to " + std::to_string(high));
    return static_cast<std::int32_t>(v.get<std::int64_t>());
  }

  std::vector<BallColors> Colors(const nlohmann::json& level) const {
    std::vector<BallColors> order;
    if (!level.contains("ballOrder")) return order;
    if (!level["ballOrder"].is_array()) Fail("ballOrder", "a list of colour names");
    for (const nlohmann::json& name : level["ballOrder"]) {
      std::optional<BallColors> c = name.is_string() ? Extensions::TryParseEnum<BallColors>(name.get<std::string>()) : std::nullopt;
      // The range test also refuses names that parse but lie outside Red to Pink; it depends on
      // the plain colours standing together in the enum.
      if (!c || *c < BallColors::Red || *c > BallColors::Pink)
        Fail("ballOrder", "plain colour names (Red, Yellow, Green, Blue, Purple, Pink)");
      order.push_back(*c);
    }
    return order;
  }

  ScoreRanking Ranking(const nlohmann::json& level) const {
    if (!level.contains("ranking")) return ScoreRanking();
    const nlohmann::json& list = level["ranking"];
    if (!list.is_array() || list.size() != static_cast<std::size_t>(ScoreRanking::RANK_COUNT))
      Fail("ranking", "a list of " + std::to_string(ScoreRanking::RANK_COUNT) + " score thresholds");
    std::vector<float> thresholds;
    for (const nlohmann::json& v : list) {
      if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 1e9) Fail("ranking", "thresholds from 0 to 1e9");
      // Compared as floats, the type that is stored: 100, 200, 200 fails at the third, and so do
      // two numbers that differ in the file but round to the same float.
      if (!thresholds.empty() && v.get<float>() <= thresholds.back()) Fail("ranking", "thresholds that rise");
      thresholds.push_back(v.get<float>());
    }
    return ScoreRanking(std::move(thresholds));
  }

  ChallengeKit Level(const nlohmann::json& level) const {
    if (!level.is_object()) Fail("levels", "each level to be an object");
    ChallengeKit kit;
    if (!level.contains("kit") || !level["kit"].is_string() || level["kit"].get<std::string>().empty())
      Fail("kit", "the level's kit name as text");
    kit.kit = level["kit"].get<std::string>();
    kit.turnCount = Int(level, "turnCount", ChallengeKit::DEFAULT_TURNS, 1, MAX_TURNS);
    kit.ballOrder = Colors(level);
    if (level.contains("reward")) {
      std::optional<RewardType> r =
          level["reward"].is_string() ? Extensions::TryParseEnum<RewardType>(level["reward"].get<std::string>()) : std::nullopt;
      if (!r) Fail("reward", "Token or Character");
      kit.reward = *r;
    }
    // Read and range-checked whatever the reward is, so a bad coin count refuses a Character level
    // too.
    kit.coinCount = Int(level, "coinCount", ChallengeKit::DEFAULT_COINS, 1, MAX_COINS);
    // Looked at only for a Character reward; with a Token reward a characterReward member is
    // ignored and the kit keeps NONE.
    if (kit.reward == RewardType::Character) {
      std::optional<Characters> c = level.contains("characterReward") && level["characterReward"].is_string()
                                        ? Extensions::TryParseEnum<Characters>(level["characterReward"].get<std::string>())
                                        : std::nullopt;
      // NONE and NUM_CHARACTERS are names the enum can parse, but neither is a character to give.
      if (!c || *c == Characters::NONE || *c == Characters::NUM_CHARACTERS)
        Fail("characterReward", "the name of the character a Character reward gives");
      kit.characterReward = *c;
    }
    kit.ranking = Ranking(level);
    return kit;
  }
};

}  // namespace

ChallengeCatalogueRead ReadChallengeCatalogue(std::string_view text, std::string_view fileName) {
  ChallengeCatalogueRead out;
  try {
    const nlohmann::json doc = TuningJson::Parse(text, fileName);
    Reader reader{text, fileName, "the catalogue"};
    if (!doc.is_object() || !doc.contains("chapters") || !doc["chapters"].is_array())
      reader.Fail("chapters", "a list of chapters");
    for (std::size_t c = 0; c < doc["chapters"].size(); ++c) {
      const nlohmann::json& chapter = doc["chapters"][c];
      // Messages count from 1 while the indices, like the level keys of the challenge record,
      // count from 0.
      reader.where = "chapter " + std::to_string(c + 1);
      if (!chapter.is_object() || !chapter.contains("levels") || !chapter["levels"].is_array() || chapter["levels"].empty())
        reader.Fail("levels", "each chapter to hold a list of one or more levels");
      // The reference stays valid while the levels are read because the next chapter is added only
      // after the inner loop ends.
      ChallengeData& data = out.chapters.emplace_back();
      // The one lenient member: a missing or non-text name leaves the chapter's name empty and
      // reports nothing.
      if (chapter.contains("name") && chapter["name"].is_string()) data.name = chapter["name"].get<std::string>();
      for (std::size_t l = 0; l < chapter["levels"].size(); ++l) {
        reader.where = "chapter " + std::to_string(c + 1) + " level " + std::to_string(l + 1);
        data.kits.push_back(reader.Level(chapter["levels"][l]));
      }
    }
  } catch (const DataError& fault) {
    // Chapters read before the fault, and the one it broke off in, are dropped here, so a caller
    // sees either the full list or none.
    out.chapters.clear();
    out.faults.push_back(fault);
  }
  return out;
}

}  // namespace popfall
