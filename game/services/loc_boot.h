// Starting localisation with the game scene: the manager's object and the --lang choice.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/core/ui_types.h"

namespace engine {
class Resources;
class World;
}

namespace popfall {

class LocManager;

// The language of a --lang code; none when no code was given. An unknown code
// fails (DataError) naming it and the codes that are known.
std::optional<Languages> LanguageOption(const std::optional<std::string>& code);

// The validator's string-table checks at start: strings are found by line, so a
// table that would shift or lose them (a short line, a key off its line or used
// twice, ids past its end) throws DataError at its place; a fault of one text
// is a warning and the game plays on.
void CheckStringTable(engine::Resources& resources);

// The manager's scene settings for labels: which languages take the extra
// font, and the parallel lists of languages and their size multipliers.
struct LocSceneSettings {
  Languages defaultLanguage = Languages::English;
  std::vector<Languages> fontChangeLanguages;
  std::vector<Languages> languagesToUseDifferentSizes;
  std::vector<float> languageSizePercentages;
};
const LocSceneSettings& GameLocSettings();

// The scene object "LocManager" with the game's settings, after CheckStringTable;
// canvases whose labels should follow a language change are built below it.
LocManager* AddLocManager(engine::World& world, std::optional<Languages> languageOverride);

}  // namespace popfall
