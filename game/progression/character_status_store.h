// Reading and writing character statuses under their save keys, through the
// save cache. Reading checks every stored value: a value a build of ours
// could not have written is logged with its key and replaced by a safe one.
#pragma once

#include <array>
#include <string>

#include "game/progression/character_status.h"

namespace popfall {

// The status as stored; clock texts that do not parse restart the recharge
// from `now`. No clock step is applied.
CharacterStatus ReadCharacterStatus(Characters character, double now);

class CharacterCatalogue;

// The status as loading brings it up to `now`: an unlocked character whose
// energy was never stored (older saves kept only the unlock flag) has its full
// bar, and the time that passed since its clock was stored is counted.
// `changed` when that differs from what is stored.
struct LoadedStatus {
  CharacterStatus status;
  bool changed = false;
};
LoadedStatus LoadCharacterStatusAsOf(Characters character, const CharacterCatalogue& catalogue, double now);

// Puts every value of the status into the save cache (no flush).
void StoreCharacterStatus(Characters character, const CharacterStatus& status);

// The keys StoreCharacterStatus writes, for a transaction to commit.
std::array<std::string, 7> CharacterStatusKeys(Characters character);

// The equipped character under "CurrentCharacter_"; absent, or a number that
// names no character, gives `fallback` (the latter with a log line).
Characters ReadEquippedCharacter(Characters fallback);

}  // namespace popfall
