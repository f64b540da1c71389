// The character screens' rules, one function each, shared by the screens and their tests.
#include "game/ui/character_screen_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/playfield/kit_manager.h"
#include "game/progression/character_manager.h"
#include "game/progression/energy_clock.h"
#include "game/ui/widget_access.h"

namespace popfall {

// At or above the maximum the seconds are ignored, so a stale countdown cannot show beside full
// energy.
std::string EnergyCountdownText(std::int32_t level, std::int32_t maxLevel, double secondsToNext) {
  if (level >= maxLevel) return ENERGY_FULL;
  // NaN would pass through clamp unchanged and has no valid int conversion, so any non-finite time
  // counts as 0.
  const double clamped = std::isfinite(secondsToNext) ? std::clamp(secondsToNext, 0.0, RECHARGE_SECONDS) : 0.0;
  // Rounded up, so 0:00 appears only when the wait is over: 59.2 s gives 60 and "1:00". The small
  // subtraction keeps a 60.0000001 from floating-point error at 60 instead of 61.
  const auto seconds = static_cast<int>(std::ceil(clamped - 1e-6));
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
  return text;
}

float UnlockProgress(std::int32_t tokens, std::int32_t cost) {
  // A free character (the two starting ones cost 0) is fully paid: no division by its cost.
  if (cost <= 0) return 1;
  // The casts avoid integer division, which would give 0 for every partial sum: 1200 of 3000 is
  // 0.4, and 3500 of 3000 is held at 1.
  return std::clamp(static_cast<float>(tokens) / static_cast<float>(cost), 0.0f, 1.0f);
}

namespace {

// Null when there is no catalogue or no row for the character; callers then keep their defaults.
const CharacterData* RowOf(const CharacterManager& characters, Characters character) {
  const CharacterCatalogue* catalogue = characters.Catalogue();
  return catalogue ? catalogue->Find(character) : nullptr;
}

}  // namespace

UnlockRoute UnlockRouteOf(const CharacterManager& characters, const KitManager* kits, Characters character,
                          std::int32_t tokens) {
  UnlockRoute route;
  const std::int32_t cost = characters.GetCharactersCost(character);
  // A negative cost marks a character won through challenges. Without a KitManager the route still
  // says so, but with progress 0 and an empty label.
  if (cost < 0) {
    route.challengeReward = true;
    if (kits) {
      route.progress = std::clamp(kits->GetCharacterUnlockingProgression(character), 0.0f, 1.0f);
      const int chapter = kits->GetCharacterUnlockingChapter(character);
      route.label = LocalFraction(kits->GetCharacterUnlockingProgressionIndex(character), kits->GetChapterChallengeCount(chapter));
    }
    return route;
  }
  route.progress = UnlockProgress(tokens, cost);
  // Capped at the cost, so 3500 tokens towards 3000 are written as 3000 of 3000.
  route.label = LocalFraction(std::min(tokens, cost), cost);
  return route;
}

// The route is filled for unlocked characters too, so readers must check locked first. Without a
// catalogue row the rarity stays Common.
CharacterCardState CardStateOf(const CharacterManager& characters, const KitManager* kits, Characters character,
                               std::int32_t tokens) {
  CharacterCardState card;
  card.character = character;
  card.locked = !characters.IsCharacterUnlocked(character);
  if (const CharacterData* row = RowOf(characters, character)) card.rarity = row->rarity;
  card.level = characters.GetCharactersLevel(character);
  card.route = UnlockRouteOf(characters, kits, character, tokens);
  card.showChallengeIcon = card.route.challengeReward && character == Characters::Grumbletrio;
  return card;
}

EditControlsState EditControlsOf(const CharacterManager& characters, Characters character, std::int32_t tokens) {
  EditControlsState state;
  if (!characters.IsCharacterUnlocked(character)) {
    const std::int32_t cost = characters.GetCharactersCost(character);
    // The sign of the cost chooses the action. A challenge character gets cost 0 and is not
    // greyed, whatever the tokens; a token price of 500 with 499 held is greyed, with 500 it is
    // not.
    state.action = cost < 0 ? EditAction::WinInChallenges : EditAction::UnlockForTokens;
    state.cost = std::max(0, cost);
    state.inactive = cost >= 0 && tokens < cost;
    return state;
  }
  if (!characters.CanCharacterUpgrade(character)) return state;  // MaxedOut
  state.action = EditAction::Upgrade;
  state.cost = characters.GetCharactersNextUpgradeCost(character);
  state.inactive = tokens < state.cost;
  return state;
}

std::vector<TraitSlotState> TraitRowOf(const CharacterManager& characters, Characters character) {
  std::vector<TraitSlotState> row;
  const CharacterData* data = RowOf(characters, character);
  if (!data) return row;
  // Only the number of active traits is used: the first a slots are lit, which relies on traits
  // being unlocked in catalogue order.
  const std::vector<CharacterTraits> active = characters.GetCharactersTraitsActive(character);
  const auto n = static_cast<int>(data->traits.size());
  const auto a = static_cast<int>(active.size());
  for (int i = 0; i < n; ++i) {
    TraitSlotState slot;
    slot.trait = data->traits[static_cast<size_t>(i)];
    slot.active = i < a;
    // A trait without a matching entry in traitLevels gets level 0 instead of a read past the end.
    slot.unlockLevel = i < static_cast<int>(data->traitLevels.size()) ? data->traitLevels[static_cast<size_t>(i)] : 0;
    slot.connectorShown = i < n - 1;
    // A connector glows only when the slots on both its sides are active. With four traits and two
    // active, connectors follow slots 0, 1 and 2, and only the one after slot 0 glows.
    slot.connectorGlows = slot.connectorShown && i < a - 1;
    row.push_back(slot);
  }
  return row;
}

StatBoxState StatBoxOf(const CharacterManager& characters, Characters character, SkillSet skill) {
  StatBoxState box;
  box.skill = skill;
  box.index = characters.GetCharactersUpgradeSkillIndex(character, skill);
  box.current = characters.GetCharactersUpgradeSkillValue(character, skill);
  const CharacterCatalogue* catalogue = characters.Catalogue();
  // Leaving here keeps next empty, which the box reads as the last level. The index test also
  // keeps index + 1 within NUM_SKILL_LEVELS for the lookups below.
  if (!catalogue || box.index >= CharacterCatalogue::NUM_SKILL_LEVELS || !characters.CanCharacterUpgrade(character))
    return box;
  const std::int32_t next = box.index + 1;
  switch (skill) {
    case SkillSet::Ability: box.next = static_cast<float>(catalogue->GetCharactersAbilityChargeLevel(character, next)); break;
    case SkillSet::Speed: box.next = catalogue->GetCharactersSpeed(character, next); break;
    case SkillSet::Energy: box.next = static_cast<float>(catalogue->GetCharactersEnergy(character, next)); break;
  }
  return box;
}

std::string StatText(float value) {
  // Within 0.01 of a whole number the decimals are dropped, which hides float error: 1.9999 is
  // written "2", 2.5 stays "2.5", and 2.98 becomes "3.0".
  if (std::fabs(value - std::round(value)) < 0.01f) return std::to_string(static_cast<int>(std::lround(value)));
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
  return text;
}

}  // namespace popfall
