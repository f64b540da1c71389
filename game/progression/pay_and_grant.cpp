// Checking, applying and committing a purchase or a reward as one transaction.
#include "game/progression/pay_and_grant.h"

#include <set>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "game/core/master_manager.h"
#include "game/progression/character_manager.h"
#include "game/progression/character_status_store.h"
#include "game/progression/inventory_manager.h"
#include "game/services/analytics_manager.h"
#include "game/services/save_handler.h"
#include "game/services/save_keys.h"

namespace popfall {
namespace {

bool HasCharacterGrants(const Purchase& p) { return p.unlock || p.upgrade || p.refillEnergy; }

// Without a catalogue no character is known, so character grants are refused.
bool Known(const CharacterManager& characters, Characters c) {
  return characters.Catalogue() && characters.Catalogue()->Find(c) != nullptr;
}

// Every grant can be applied, so that applying them cannot stop half-way.
bool Available(const CharacterManager* characters, const Purchase& p) {
  // A negative amount would take items away. Only the price may do that.
  for (const auto& [item, amount] : p.items)
    if (amount < 0) return false;
  // Items alone need no character manager, so this returns before the null check. A purchase that
  // grants nothing is refused.
  if (!HasCharacterGrants(p)) return !p.items.empty();
  if (!characters) return false;
  // Unlocking an owned character is refused, so it cannot be paid for twice.
  if (p.unlock && (!Known(*characters, *p.unlock) || characters->IsCharacterUnlocked(*p.unlock))) return false;
  if (p.upgrade) {
    // A locked character has nothing to upgrade, and a skill at its top level
    // cannot rise even while the character's other skills still can.
    const auto [c, skill] = *p.upgrade;
    if (!Known(*characters, c) || !characters->IsCharacterUnlocked(c) || !characters->CanCharacterUpgrade(c) ||
        characters->GetCharactersUpgradeSkillIndex(c, skill) >= CharacterCatalogue::NUM_SKILL_LEVELS)
      return false;
  }
  if (p.refillEnergy) {
    const Characters c = *p.refillEnergy;
    // A full character is refused, so no tokens go on a refill that adds nothing.
    if (!Known(*characters, c) || !characters->IsCharacterUnlocked(c) ||
        characters->GetCharacterEnergyLevel(c) >= characters->GetCharacterEnergyCapacity(c))
      return false;
  }
  // All checks look at the state before the purchase. Unlocking a locked character and upgrading
  // it in the same purchase is therefore refused.
  return true;
}

Purchase Priced(std::string why, std::int32_t price) {
  Purchase p;
  p.why = std::move(why);
  p.price = price;
  return p;
}

}  // namespace

Purchase Purchase::UnlockCharacter(Characters character, std::int32_t cost) {
  Purchase p = Priced("unlock " + popfall::ToString(character), cost);
  p.unlock = character;
  return p;
}

Purchase Purchase::UpgradeCharacter(Characters character, SkillSet skill, std::int32_t cost) {
  Purchase p = Priced("upgrade " + popfall::ToString(character) + "_" + popfall::ToString(skill), cost);
  p.upgrade = std::pair{character, skill};
  return p;
}

Purchase Purchase::PowerUp(InventoryItems powerUp, std::int32_t price, std::int32_t amount) {
  Purchase p = Priced("buy " + popfall::ToString(powerUp), price);
  p.items.emplace_back(powerUp, amount);
  return p;
}

Purchase Purchase::EnergyRefill(Characters character, std::int32_t price) {
  Purchase p = Priced("refill " + popfall::ToString(character), price);
  p.refillEnergy = character;
  return p;
}

// The tokens are granted as an item at price 0, so the reward takes the same path as a purchase
// but posts no "Purchase" event.
Purchase Purchase::RewardTokens(std::int32_t tokens, std::string why) {
  Purchase p = Priced(std::move(why), 0);
  p.items.emplace_back(InventoryItems::Tokens, tokens);
  return p;
}

// If the character is already unlocked, PayAndGrant answers NotAvailable and grants nothing in its
// place.
Purchase Purchase::RewardCharacter(Characters character, std::string why) {
  Purchase p = Priced(std::move(why), 0);
  p.unlock = character;
  return p;
}

namespace {

// After the grant, so an upgrade reports the level it reached. Posted whether
// or not the disk took it: the player has it in this run either way.
void PostAnalytics(engine::Engine& engine, const CharacterManager* characters, const Purchase& purchase,
                   const std::set<Characters>& touched) {
  AnalyticsManager& analytics = AnalyticsManager::Of(engine);
  // Only a grant that was really applied is reported, which is what `touched` records.
  if (purchase.unlock && touched.contains(*purchase.unlock))
    analytics.Post("Unlocked Character", {{"Character ID", popfall::ToString(*purchase.unlock)}});
  if (characters && purchase.upgrade && touched.contains(purchase.upgrade->first)) {
    const auto [character, skill] = *purchase.upgrade;
    analytics.Post("Upgrade Character",
                   {{"Skill Set ID", popfall::ToString(character) + "_" + popfall::ToString(skill)},
                    {"Skill Set Level", characters->Status(character).GetUpgradeLevelSkillSet(skill)}});
  }
  if (purchase.price > 0) analytics.Post("Purchase", {{"What", purchase.why}, {"Price", purchase.price}});
}

}  // namespace

// Checks everything first, then changes characters and counts in memory, commits once, and only
// then tells listeners and analytics. Both early returns come before the first change, so a
// refused purchase leaves nothing to undo.
PurchaseResult PayAndGrant(engine::Engine& engine, CharacterManager* characters, const Purchase& purchase) {
  InventoryManager& inventory = InventoryManager::Of(engine);
  if (purchase.price < 0 || !Available(characters, purchase)) {
    engine::Log::Info("Nothing to grant for '" + purchase.why + "'; no tokens taken");
    return PurchaseResult::NotAvailable;
  }
  // Availability was tested first, so an owned character gives NotAvailable even when the tokens
  // fall short.
  if (inventory.GetItemCount(InventoryItems::Tokens) < purchase.price) return PurchaseResult::CannotAfford;

  std::vector<std::string> keys;
  // A set, so a character that is both upgraded and refilled adds its keys once.
  std::set<Characters> touched;
  // `characters` cannot be null here, because Available refuses character grants without a
  // manager.
  if (purchase.unlock && characters->ApplyUnlock(*purchase.unlock)) touched.insert(*purchase.unlock);
  if (purchase.upgrade && characters->ApplyUpgrade(purchase.upgrade->first, purchase.upgrade->second))
    touched.insert(purchase.upgrade->first);
  if (purchase.refillEnergy && characters->ApplyEnergyRefillMax(*purchase.refillEnergy))
    touched.insert(*purchase.refillEnergy);
  for (Characters c : touched)
    for (std::string& key : CharacterStatusKeys(c)) keys.push_back(std::move(key));

  // Collects each item once: if tokens are both charged and granted, their listeners hear only the
  // final count.
  std::set<InventoryItems> changed;
  if (purchase.price != 0) {
    inventory.AddUnsaved(InventoryItems::Tokens, -purchase.price, purchase.why);
    changed.insert(InventoryItems::Tokens);
  }
  for (const auto& [item, amount] : purchase.items) {
    inventory.AddUnsaved(item, amount, purchase.why);
    changed.insert(item);
  }
  // The caller's own keys join the same commit as the grant.
  keys.insert(keys.end(), purchase.alsoCommit.begin(), purchase.alsoCommit.end());
  const bool saved = SaveHandler::CommitNow(keys);
  // Listeners are told even if the commit failed, because the counts in memory have changed.
  for (InventoryItems item : changed) inventory.NotifyListeners(item);
  PostAnalytics(engine, characters, purchase, touched);
  // NotSaved does not roll back: the price stays taken and the grant stays in memory. Calling
  // again is a new purchase, not a retry of the write.
  return saved ? PurchaseResult::Done : PurchaseResult::NotSaved;
}

// Uses the character manager held by MasterManager. If that is null, purchases of items alone
// still work.
PurchaseResult PayAndGrant(engine::Engine& engine, const Purchase& purchase) {
  return PayAndGrant(engine, MasterManager::CharacterManager(), purchase);
}

std::string ToString(PurchaseResult result) {
  switch (result) {
    case PurchaseResult::Done: return "Done";
    case PurchaseResult::CannotAfford: return "CannotAfford";
    case PurchaseResult::NotAvailable: return "NotAvailable";
    case PurchaseResult::NotSaved: return "NotSaved";
  }
  // Reached only by a value outside the enum.
  return "?";
}

}  // namespace popfall
