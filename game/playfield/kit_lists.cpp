// Reading and checking Tuning/kits.json.
#include "game/playfield/kit_lists.h"

#include <nlohmann/json.hpp>

#include "game/core/extensions.h"
#include "game/services/tuning_json.h"

namespace popfall {

// Takes the tuning text to usable lists in two stages. ParseKitLists checks shape and types and
// gives up at the first mistake; CheckKitLists then takes the parsed result, asks the caller's
// kitExists about each name and returns the faults it gathered. The text is passed to both so that
// errors can point at a line.
KitLists ParseKitLists(std::string_view text, std::string_view fileName) {
  nlohmann::json doc = TuningJson::Parse(text, fileName);
  const nlohmann::json& kits = doc.contains("KitManager") ? doc["KitManager"] : doc;
  // A missing kitLevels becomes a null value, which the array test below rejects. The conditional
  // yields a temporary that the const reference keeps alive for the whole function.
  const nlohmann::json& levels = kits.contains("kitLevels") ? kits["kitLevels"] : nlohmann::json();
  // The code after each call counts on fail not returning: the colour loop, for one, reads the
  // optional right after its check.
  auto fail = [&](const char* member, const char* expected) {
    TuningJson::Fail(text, fileName, member, member, expected);
  };
  if (!levels.is_array() || levels.empty()) fail("kitLevels", "a list of one or more levels, each a list of kit names");
  KitLists out;
  for (const nlohmann::json& level : levels) {
    KitData& data = out.kitLevels.emplace_back();
    // Points at the level itself in the plain form and at its "kits" member in the object form, so
    // one loop reads both.
    const nlohmann::json* names = &level;
    if (level.is_object()) {
      if (!level.contains("kits")) fail("kitLevels", "each level object to have \"kits\"");
      names = &level["kits"];
      if (level.contains("numOfKits"))
        data.numOfKits = static_cast<int>(TuningJson::Read(NUM_OF_KITS, level["numOfKits"], text, fileName, "numOfKits", "numOfKits"));
    }
    if (!names->is_array()) fail("kitLevels", "each level to be a list of kit names");
    for (const nlohmann::json& name : *names) {
      if (!name.is_string()) fail("kitLevels", "kit names as text");
      data.kits.push_back(name.get<std::string>());
    }
    // An empty level would leave its positions of every round without a kit.
    if (data.kits.empty()) fail("kitLevels", "each level to name at least one kit");
  }
  if (kits.contains("tutorialKit")) {
    if (!kits["tutorialKit"].is_string()) fail("tutorialKit", "a kit name as text");
    out.tutorialKit = kits["tutorialKit"].get<std::string>();
  }
  if (kits.contains("ftueColorOrder")) {
    if (!kits["ftueColorOrder"].is_array()) fail("ftueColorOrder", "a list of colour names");
    for (const nlohmann::json& name : kits["ftueColorOrder"]) {
      std::optional<BallColors> color =
          name.is_string() ? Extensions::TryParseEnum<BallColors>(name.get<std::string>()) : std::nullopt;
      // The range test leans on the enum's order, with the plain colours running from Red to Pink.
      // A name that parses but lies outside that run is refused too.
      if (!color || *color < BallColors::Red || *color > BallColors::Pink)
        fail("ftueColorOrder", "plain colour names (Red, Yellow, Green, Blue, Purple, Pink)");
      out.ftueColorOrder.push_back(*color);
    }
  }
  return out;
}


std::vector<DataError> CheckKitLists(const KitLists& lists, std::string_view text, std::string_view fileName,
                                     const KitExists& kitExists) {
  std::vector<DataError> faults;
  std::vector<std::string> names;
  // An empty name means no tutorial kit was given, so no file is asked for.
  if (!lists.tutorialKit.empty()) names.push_back(lists.tutorialKit);
  for (const KitData& level : lists.kitLevels) names.insert(names.end(), level.kits.begin(), level.kits.end());
  // Names are not made unique, so a missing kit listed in two levels gives two faults.
  for (const std::string& kit : names)
    if (!kitExists(kit))
      faults.emplace_back("expected kit names with a file; '" + Excerpt(kit) + "' has none", std::string(fileName),
                          TuningJson::LineOf(text, kit), "");
  return faults;
}


}  // namespace popfall
