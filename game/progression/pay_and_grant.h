// The one way tokens change hands: a price paid in tokens and what it buys
// (or a reward that costs nothing), applied together and saved in one store
// transaction, so that a kill at any instant leaves either both halves saved
// or neither. Every unlock, upgrade, power-up purchase, refill and reward
// goes through PayAndGrant.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/character_types.h"
#include "game/core/round_types.h"

namespace engine {
class Engine;
}

namespace popfall {

class CharacterManager;

struct Purchase {
  std::string why;        // the trace's reason: "unlock Fennick", "reward C01L05"
  std::int32_t price = 0;  // tokens out; 0 for a reward

  // What it buys; any mix. Items may be Tokens (a reward) or power-up stocks.
  std::vector<std::pair<InventoryItems, std::int32_t>> items;
  std::optional<Characters> unlock;
  std::optional<std::pair<Characters, SkillSet>> upgrade;
  std::optional<Characters> refillEnergy;  // to capacity
  // Cached save keys the caller has just written that belong to the same
  // transaction (a reward's claim in the challenge record).
  std::vector<std::string> alsoCommit;

  static Purchase UnlockCharacter(Characters character, std::int32_t cost);
  static Purchase UpgradeCharacter(Characters character, SkillSet skill, std::int32_t cost);
  static Purchase PowerUp(InventoryItems powerUp, std::int32_t price, std::int32_t amount = 3);
  static Purchase EnergyRefill(Characters character, std::int32_t price);
  static Purchase RewardTokens(std::int32_t tokens, std::string why);
  static Purchase RewardCharacter(Characters character, std::string why);
};

enum class PurchaseResult {
  Done,             // paid, granted and on disk
  CannotAfford,     // fewer tokens than the price: nothing changed
  NotAvailable,     // nothing to buy (already unlocked, at the last upgrade, full, no such character): nothing changed
  NotSaved,         // paid and granted in memory, but the disk write failed; the store retries at its next save
};

// The goods are the player's: on disk, or in memory with the save still to
// come. Every caller that goes on to what the purchase was for asks this.
constexpr bool Granted(PurchaseResult result) {
  return result == PurchaseResult::Done || result == PurchaseResult::NotSaved;
}

// Checks the price and every grant first and changes nothing unless all can
// be done. The character grants go through `characters` (null: a purchase
// with character grants is NotAvailable). Listeners hear of the new counts
// after the save. Traces "tokens" and the grants' own events.
PurchaseResult PayAndGrant(engine::Engine& engine, CharacterManager* characters, const Purchase& purchase);

// The same with the registry's character manager.
PurchaseResult PayAndGrant(engine::Engine& engine, const Purchase& purchase);

std::string ToString(PurchaseResult result);

}  // namespace popfall
