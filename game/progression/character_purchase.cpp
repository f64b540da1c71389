// Character unlocks and upgrades paid in tokens.
#include "game/progression/character_purchase.h"

#include "engine/engine.h"
#include "game/progression/character_manager.h"

namespace popfall {

namespace {

// Sells character unlocks and upgrades. Both entry points look up a token cost through the
// CharacterManager, wrap it in a Purchase and hand that to PayAndGrant. The result passes through
// Traced, which emits it with the price and returns it unchanged, so a caller sees what was
// traced.
PurchaseResult Traced(engine::Engine& engine, const Purchase& purchase, PurchaseResult result) {
  engine.trace().Emit("purchase", {{"what", purchase.why},
                                   {"cost", purchase.price},
                                   {"ok", Granted(result)},
                                   {"result", ToString(result)}});
  return result;
}

}  // namespace

PurchaseResult BuyCharacterUnlock(engine::Engine& engine, CharacterManager& characters, Characters character) {
  // The null check must come before Find. A missing catalogue or an unlisted character gets -1,
  // which the test below refuses without reaching PayAndGrant.
  const std::int32_t cost = characters.Catalogue() && characters.Catalogue()->Find(character)
                                ? characters.GetCharactersCost(character)
                                : -1;
  const Purchase purchase = Purchase::UnlockCharacter(character, cost);
  // A character won in challenges has no token price: refused, never bought for nothing.
  if (cost < 0) return Traced(engine, purchase, PurchaseResult::NotAvailable);
  return Traced(engine, purchase, PayAndGrant(engine, &characters, purchase));
}

PurchaseResult BuyCharacterUpgrade(engine::Engine& engine, CharacterManager& characters, Characters character,
                                   SkillSet skill) {
  const std::int32_t cost = characters.GetCharactersNextUpgradeCost(character);
  // No cost is refused here; the outcome is whatever PayAndGrant returns.
  const Purchase purchase = Purchase::UpgradeCharacter(character, skill, cost);
  return Traced(engine, purchase, PayAndGrant(engine, &characters, purchase));
}

}  // namespace popfall
