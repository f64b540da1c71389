// The "characters" and "inventory" fields of the exit state dump.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace popfall {

class CharacterCatalogue;

// {"Tavik": {"unlocked": B, "levels": [ability, speed, energy], "energy": N, "timeLeft": S}, ...}:
// what the next run will load, with the energy brought up to `now` as loading does.
nlohmann::json CharactersDump(const CharacterCatalogue& catalogue, double now);
// {"Tokens": N, "BlackHole": N, ...}
nlohmann::json InventoryDump(engine::Engine& engine);

// The figures in view: the current and equipped character, where the current
// one stands and its last trigger, and each figure shown with the container it stands in.
class CharacterManager;
nlohmann::json DisplayDump(const CharacterManager& characters);

// Registers the three on the engine's dump. The characters need the catalogue of
// the registry's character manager; without one the field is null.
void RegisterEconomyDump(engine::Engine& engine);

}  // namespace popfall
