// Building the character and inventory dump fields from the save cache.
#include "game/progression/economy_dump.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "game/core/master_manager.h"
#include "game/presentation/player_character.h"
#include "game/progression/character_manager.h"
#include "game/progression/character_status_store.h"
#include "game/progression/inventory_manager.h"
#include "game/services/local_clock.h"

namespace popfall {

// Builds JSON snapshots of the characters, the inventory and the figures on display, and registers
// them with the engine's state dump. The registered callbacks look up the managers and the clock
// when they run, so a dump shows the state at that moment, and a missing character manager gives
// null. Character values come from the save cache through LoadCharacterStatusAsOf, while the
// display fields are read from the live CharacterManager.
nlohmann::json CharactersDump(const CharacterCatalogue& catalogue, double now) {
  nlohmann::json characters = nlohmann::json::object();
  for (const auto& [character, data] : catalogue.CharacterInfo()) {
    // Only the status is taken and the changed flag is dropped: the energy is brought up to now
    // for display, but StoreCharacterStatus is not called.
    const CharacterStatus status = LoadCharacterStatusAsOf(character, catalogue, now).status;
    const std::int32_t capacity = catalogue.GetCharactersEnergy(character, status.upgradeLevelSkillEnergy);
    characters[ToString(character)] = {
        {"unlocked", status.unlocked},
        {"levels", {status.upgradeLevelSkillAbility, status.upgradeLevelSkillSpeed, status.upgradeLevelSkillEnergy}},
        {"energy", std::min(status.energyLevel, capacity)},
        {"timeLeft", std::round(status.timeLeft)}};
  }
  return characters;
}

nlohmann::json InventoryDump(engine::Engine& engine) {
  InventoryManager& inventory = InventoryManager::Of(engine);
  nlohmann::json items = nlohmann::json::object();
  for (InventoryItems item : ALL_INVENTORY_ITEMS) items[ToString(item)] = inventory.GetItemCount(item);
  return items;
}

nlohmann::json DisplayDump(const CharacterManager& characters) {
  // Created as an array so that it prints as [] when no figure is shown; a default json value
  // would print as null.
  nlohmann::json shown = nlohmann::json::array();
  for (const auto& entry : EnumNames<Characters>::Entries()) {
    const PlayerCharacter* figure = characters.SpawnedFigure(entry.value);
    // Covers figures that were never spawned and those hidden by themselves or by an inactive
    // parent.
    if (!figure || !figure->gameObject().activeInHierarchy()) continue;
    const engine::GameObject* parent = figure->gameObject().transform().Parent();
    shown.push_back({{"character", std::string(entry.name)}, {"parent", parent ? parent->name() : std::string()}});
  }
  return {{"character", ToString(characters.CurrentCharacter())},
          {"equipped", ToString(characters.EquippedCharacter())},
          {"location", ToString(characters.CurrentCharacterLocation())},
          {"anim", ToString(characters.LastAnim())},
          {"failing", characters.IsFailing()},
          {"shown", shown}};
}

void RegisterEconomyDump(engine::Engine& engine) {
  // The callback keeps a reference to the engine and runs later, so the engine must still exist
  // then. The return type is spelled out because one path returns nullptr and the other a json
  // object.
  engine.stateDump().Set("characters", [&engine]() -> nlohmann::json {
    CharacterManager* characters = MasterManager::CharacterManager();
    if (!characters || !characters->Catalogue()) return nullptr;
    return CharactersDump(*characters->Catalogue(), engine.Service<LocalClock>().TotalSecondsNow());
  });
  engine.stateDump().Set("inventory", [&engine] { return InventoryDump(engine); });
  engine.stateDump().Set("display", []() -> nlohmann::json {
    CharacterManager* characters = MasterManager::CharacterManager();
    return characters ? DisplayDump(*characters) : nlohmann::json();
  });
}

}  // namespace popfall
