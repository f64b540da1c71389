// The localisation manager's place and settings in the game scene.
#include "game/services/loc_boot.h"

#include "engine/core/log.h"
#include "engine/res/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/core/data_error.h"
#include "game/services/loc_check.h"
#include "game/services/loc_languages.h"
#include "game/services/loc_manager.h"

namespace popfall {

namespace {

// German and Russian run about a third longer than English; a slightly smaller
// size keeps their button labels on one line.
constexpr float LONG_LANGUAGE_SIZE = 0.9f;

}  // namespace

std::optional<Languages> LanguageOption(const std::optional<std::string>& code) {
  if (!code) return std::nullopt;
  if (auto language = LanguageFromCode(*code)) return language;
  throw DataError("--lang: unknown language code '" + *code + "' (use one of " + KnownLanguageCodes() + ")");
}

void CheckStringTable(engine::Resources& resources) {
  const std::optional<std::filesystem::path> file = resources.FindTextFile(LocManager::CSV_PATH);
  const std::optional<std::string> text = file ? resources.LoadText(LocManager::CSV_PATH) : std::nullopt;
  if (!text) return;  // the manager's own read says what is missing
  for (const LocFault& fault : CheckLocTable(*text, file->string())) {
    if (fault.refusesTable) throw DataError(fault.message, fault.file, fault.line, "");
    engine::Log::Warning(fault.file + ":" + std::to_string(fault.line) + ": " + fault.message);
  }
}

const LocSceneSettings& GameLocSettings() {
  // Every script reads in the regular family, so no language asks for the extra one.
  static const LocSceneSettings settings{Languages::English,
                                         {},
                                         {Languages::German, Languages::Russian},
                                         {LONG_LANGUAGE_SIZE, LONG_LANGUAGE_SIZE}};
  return settings;
}

LocManager* AddLocManager(engine::World& world, std::optional<Languages> languageOverride) {
  CheckStringTable(engine::Resources::Of(world.engine()));
  engine::GameObject* object = world.CreateObject("LocManager");
  object->SetActive(false);  // settings first, then the creation step
  auto* manager = object->AddComponent<LocManager>();
  const LocSceneSettings& settings = GameLocSettings();
  manager->defaultLanguage = settings.defaultLanguage;
  manager->fontChangeLanguages = settings.fontChangeLanguages;
  manager->languagesToUseDifferentSizes = settings.languagesToUseDifferentSizes;
  manager->languageSizePercentages = settings.languageSizePercentages;
  manager->languageOverride = languageOverride;
  object->SetActive(true);
  return manager;
}

}  // namespace popfall
