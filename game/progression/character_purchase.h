// Buying a character or one of its upgrades with tokens: the price comes from
// the character table, the tokens go and the goods arrive in one transaction
// (PayAndGrant), and every attempt is traced as "purchase".
#pragma once

#include "game/core/character_types.h"
#include "game/progression/pay_and_grant.h"

namespace engine {
class Engine;
}

namespace popfall {

class CharacterManager;

// A challenge reward (negative cost) or an unlocked character is NotAvailable.
PurchaseResult BuyCharacterUnlock(engine::Engine& engine, CharacterManager& characters, Characters character);
// At the next upgrade's cost; a skill at its last level or a locked character is NotAvailable.
PurchaseResult BuyCharacterUpgrade(engine::Engine& engine, CharacterManager& characters, Characters character,
                                   SkillSet skill);

}  // namespace popfall
