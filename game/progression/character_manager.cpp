// Character manager: table loading, statuses (unlock, equip, rotate, upgrade),
// the level-dependent lookups and the current character's reactions.
#include "game/progression/character_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/res/resources.h"
#include "game/core/master_manager.h"
#include "game/playfield/ball.h"
#include "game/powers/ability_targets.h"
#include "game/presentation/sound_manager.h"
#include "game/progression/character_status_store.h"
#include "game/progression/energy_clock.h"
#include "game/services/save_handler.h"
#include "game/services/save_keys.h"

namespace popfall {
namespace {

// Wraps a number into the range of real characters. C++ keeps the sign of the dividend in %, so
// the count is added and the remainder taken again: with five characters, -1 gives -1, then 4, and
// 4 stays; 5 gives 0.
Characters Wrapped(std::int32_t value) {
  const auto count = static_cast<std::int32_t>(Characters::NUM_CHARACTERS);
  return static_cast<Characters>(((value % count) + count) % count);
}

// A lasting object for Status to return by reference when the character is out of range.
const CharacterStatus LOCKED_STATUS{};

}  // namespace

void CharacterManager::Init() {
  ::engine::Resources& resources = engine().Service<::engine::Resources>();
  // The table is loaded before InitWith is entered, so if loading throws, the catalogue and
  // statuses held so far are untouched.
  InitWith(CharacterCatalogue::Load([&](std::string_view path) { return resources.LoadText(path); }));
}

void CharacterManager::InitWith(CharacterCatalogue catalogue) {
  // The catalogue has to be in place before the statuses load, because IsPlayable and the energy
  // capacities depend on it.
  catalogue_ = std::move(catalogue);
  LoadCharacterStatus();
}

// Playable means in range and present in the catalogue; it says nothing about being unlocked.
// Methods that dereference catalogue_ directly use this as their guard, so dropping the catalogue_
// test would break them before Init.
bool CharacterManager::IsPlayable(Characters _character) const {
  return _character > Characters::NONE && _character < Characters::NUM_CHARACTERS && catalogue_ &&
         catalogue_->Find(_character);
}

// Rebuilds all statuses from the save in a fixed order: read each one, unlock the starting
// characters, then pick the equipped one. The unlocking has to come before the equipped check, or
// on a first run the starting character would still count as locked.
void CharacterManager::LoadCharacterStatus() {
  const Characters first = startingCharacters.empty() ? DEFAULT_STARTING_CHARACTERS.front() : startingCharacters.front();
  // One reading of the clock serves all characters, so their recharge is brought up to the same
  // moment.
  const double now = TotalSecondsNow();
  for (std::size_t c = 0; c < CHARACTER_COUNT; ++c) {
    const auto character = static_cast<Characters>(c);
    // Without a catalogue row there is no capacity to recharge towards, so the saved values are
    // taken as read.
    if (!IsPlayable(character)) {
      characterStatuses_[c] = ReadCharacterStatus(character, now);
      continue;
    }
    const LoadedStatus loaded = LoadCharacterStatusAsOf(character, *catalogue_, now);
    characterStatuses_[c] = loaded.status;
    // Only statuses altered while loading are stored and traced again.
    if (loaded.changed) EnergyChanged(character);
  }
  for (Characters character : startingCharacters)
    if (IsPlayable(character) && !IsCharacterUnlocked(character)) UnlockCharacter(character);
  // The first starting character is handed over as the fallback. It is also used when the saved
  // choice is locked, with a warning only if that replaces a different character.
  Characters equipped = ReadEquippedCharacter(first);
  if (!IsCharacterUnlocked(equipped)) {
    if (equipped != first)
      engine::Log::Warning("Save: the equipped character " + ToString(equipped) + " is locked; playing " +
                           ToString(first));
    equipped = first;
  }
  // Both fields are set directly and not through SetEquippedCharacter, so loading writes no new
  // choice to the save and fires no equip trace.
  equippedCharacter_ = currentCharacter_ = equipped;
}

// Accepts any value: NONE and other out-of-range characters get the locked default, which lets the
// lookups call this without a check of their own.
const CharacterStatus& CharacterManager::Status(Characters _character) const {
  if (_character <= Characters::NONE || _character >= Characters::NUM_CHARACTERS) return LOCKED_STATUS;
  return characterStatuses_[static_cast<std::size_t>(_character)];
}

// Unlike Status, this does not check the range. Callers have to establish it first, usually
// through IsPlayable.
CharacterStatus& CharacterManager::MutableStatus(Characters _character) {
  return characterStatuses_[static_cast<std::size_t>(_character)];
}

bool CharacterManager::IsCharacterUnlocked(Characters _character) const { return Status(_character).unlocked; }

// Writes the status held in memory without flushing; callers add the flush once their whole change
// is complete.
void CharacterManager::StoreStatus(Characters _character) { StoreCharacterStatus(_character, Status(_character)); }

bool CharacterManager::ApplyUnlock(Characters _character) {
  // An already unlocked character is refused, so a second unlock cannot refill its energy for
  // free.
  if (!IsPlayable(_character) || IsCharacterUnlocked(_character)) return false;
  CharacterStatus& status = MutableStatus(_character);
  status.unlocked = true;
  FillEnergy(status, GetCharacterEnergyCapacity(_character), TotalSecondsNow());
  // The full bar is stored with the flag: a restart must not find it empty.
  StoreStatus(_character);
  engine().trace().Emit("unlock", {{"character", ToString(_character)}});
  TraceEnergy(_character);
  return true;
}

void CharacterManager::UnlockCharacter(Characters _character) {
  if (ApplyUnlock(_character)) SaveHandler::Flush(false);
}

// Changes only the equipped character and leaves currentCharacter_ alone. The tints are still
// refreshed, because one palette category shows the equipped character's colour.
void CharacterManager::SetEquippedCharacter(Characters _character) {
  if (!IsCharacterUnlocked(_character)) return;
  equippedCharacter_ = _character;
  engine().trace().Emit("equip", {{"character", ToString(_character)}});
  SaveHandler::SetInt(StaticStrings::SaveKeys::CurrentCharacter, static_cast<std::int32_t>(_character));
  SaveHandler::Flush(false);
  RefreshCharacterColor();
}

// Steps by position and may land on a locked character. SetEquippedCharacter then ignores it while
// SetCharacter still shows it, which is how browsing can display a character without equipping it.
Characters CharacterManager::RotateCharacter(int _direction) {
  const Characters next = Wrapped(static_cast<std::int32_t>(currentCharacter_) + _direction);
  SetEquippedCharacter(next);
  SetCharacter(next);
  return next;
}

// Starts count steps away and goes further in the same direction until it meets an unlocked
// character. With six characters, current 2, direction 1, count 1, and 3 and 4 locked, k grows
// from 1 to 3 and the result is 5.
Characters CharacterManager::RotateUnlockedCharacter(int _direction, int count) {
  const auto current = static_cast<std::int32_t>(currentCharacter_);
  const auto characters = static_cast<int>(CHARACTER_COUNT);
  int k = count;
  // At most one lap: with only the current character unlocked it comes back to itself.
  for (int tries = 0; tries < characters && !IsCharacterUnlocked(Wrapped(current + k * _direction)); ++tries) ++k;
  // The loop can also end because its tries ran out, so the landing place is tested once more; if
  // it is locked, nothing changes and the current character is returned.
  if (!IsCharacterUnlocked(Wrapped(current + k * _direction))) return currentCharacter_;
  return RotateCharacter(_direction * k);
}

bool CharacterManager::CanCharacterUpgrade(Characters _character) const {
  const CharacterData* data = catalogue_ ? catalogue_->Find(_character) : nullptr;
  if (!data || data->upgradeCosts.empty()) return false;
  // The size is cast to a signed type before 1 is subtracted, so the comparison stays signed. With
  // four costs in the row, a level of 2 can still be upgraded and a level of 3 cannot.
  return GetCharactersLevel(_character) < static_cast<std::int32_t>(data->upgradeCosts.size()) - 1;
}

// Two separate limits apply: the character's overall level against its cost list, then the chosen
// skill against NUM_SKILL_LEVELS. Both are tested before anything is changed, so a refused upgrade
// leaves the status as it was, and false tells the caller not to flush.
bool CharacterManager::ApplyUpgrade(Characters _character, SkillSet _skillSet) {
  if (!CanCharacterUpgrade(_character)) {
    engine::Log::Error("Trying to upgrade '" + ToString(_character) + "' beyond level '" +
                       std::to_string(GetCharactersLevel(_character)) + "'");
    return false;
  }
  // Indexing is within range here, since CanCharacterUpgrade has already found a catalogue row for
  // the character.
  CharacterStatus& status = MutableStatus(_character);
  if (status.GetUpgradeLevelSkillSet(_skillSet) >= CharacterCatalogue::NUM_SKILL_LEVELS) {
    engine::Log::Error("Trying to upgrade the " + ToString(_skillSet) + " skill of '" + ToString(_character) +
                       "' beyond level '" + std::to_string(CharacterCatalogue::NUM_SKILL_LEVELS) + "'");
    return false;
  }
  const std::int32_t level = status.UpgradeLevelSkillSet(_skillSet);
  StoreStatus(_character);
  engine().trace().Emit("upgrade", {{"character", ToString(_character)}, {"skill", ToString(_skillSet)}, {"level", level}});
  // A bigger bar starts recharging towards the new capacity.
  if (_skillSet == SkillSet::Energy) EnergyChanged(_character);
  return true;
}

std::int32_t CharacterManager::UpgradeCharacter(Characters _character, SkillSet _skillSet) {
  if (ApplyUpgrade(_character, _skillSet)) SaveHandler::Flush(false);
  // Read back from the status, so a refused upgrade answers the unchanged level.
  return Status(_character).GetUpgradeLevelSkillSet(_skillSet);
}

std::int32_t CharacterManager::GetCharactersUpgradeSkillIndex(Characters _character, SkillSet _skillSet) const {
  return Status(_character).GetUpgradeLevelSkillSet(_skillSet);
}

// Looks up what the skill's present level is worth, converting whole numbers to float so that one
// return type serves all three skills. For Ability this is the charge level, not the number of
// bubbles; GetCurrentCharactersAbilityCharge gives that.
float CharacterManager::GetCharactersUpgradeSkillValue(Characters _character, SkillSet _skillSet) const {
  if (!IsPlayable(_character)) return 0;
  const std::int32_t level = GetCharactersUpgradeSkillIndex(_character, _skillSet);
  switch (_skillSet) {
    case SkillSet::Ability: return static_cast<float>(catalogue_->GetCharactersAbilityChargeLevel(_character, level));
    case SkillSet::Speed: return catalogue_->GetCharactersSpeed(_character, level);
    case SkillSet::Energy: return static_cast<float>(catalogue_->GetCharactersEnergy(_character, level));
  }
  return 0;
}

// The price follows the overall level, not the level of one skill, so it is the same whichever
// skill is chosen next.
std::int32_t CharacterManager::GetCharactersNextUpgradeCost(Characters _character) const {
  if (!IsPlayable(_character)) return CharacterCatalogue::LOOKUP_SENTINEL;
  return catalogue_->GetCharactersUpgradeCost(_character, GetCharactersLevel(_character));
}

std::int32_t CharacterManager::GetCharactersCost(Characters _character) const {
  const CharacterData* row = catalogue_ ? catalogue_->Find(_character) : nullptr;
  if (!row) return 0;
  // Only a positive table price can be replaced, so free characters and challenge rewards keep
  // their values. The function is tested first because calling an empty std::function throws. With
  // a table price of 500, a tutorial price of 0 answers 0, while an empty optional answers 500.
  if (row->cost > 0 && tutorialPrice)
    if (const std::optional<std::int32_t> price = tutorialPrice(_character)) return *price;
  return row->cost;
}

// Traits are tied to the overall level, so upgrading any skill can change the result.
std::vector<CharacterTraits> CharacterManager::GetCharactersTraitsActive(Characters _character) const {
  if (!catalogue_) return {};
  return catalogue_->GetCharactersTraitsActive(_character, GetCharactersLevel(_character));
}

bool CharacterManager::GetCharactersOwnedTrait(Characters _character, CharacterTraits _trait) const {
  return catalogue_ && catalogue_->GetCharactersOwnedTrait(_character, _trait, GetCharactersLevel(_character));
}

bool CharacterManager::GetCurrentCharactersOwnedTrait(CharacterTraits _trait) const {
  return GetCharactersOwnedTrait(currentCharacter_, _trait);
}

const CharacterData* CharacterManager::GetCurrentCharactersData() const {
  return catalogue_ ? catalogue_->Find(currentCharacter_) : nullptr;
}

float CharacterManager::GetCurrentCharactersSpeed() const {
  if (!IsPlayable(currentCharacter_)) return 0;
  // Uses the Speed skill's own level; upgrades to the other skills do not change the launch speed.
  return catalogue_->GetCharactersSpeed(currentCharacter_, Status(currentCharacter_).upgradeLevelSkillSpeed);
}

// Combines two tables: the catalogue and the Ability skill's level lead to a charge level, and
// abilityLevel turns that into bubbles. Charge level 1 reads the first entry, so that vector has
// to cover the charge levels in the catalogue.
std::int32_t CharacterManager::GetCurrentCharactersAbilityCharge() const {
  if (!IsPlayable(currentCharacter_)) return CharacterCatalogue::LOOKUP_SENTINEL;
  return catalogue_->GetCharactersAbilityCharge(currentCharacter_, Status(currentCharacter_).upgradeLevelSkillAbility,
                                                abilityLevel);
}

BallPow* CharacterManager::AddCurrentCharactersPowerUpComponent(Ball& targetBall) const {
  const PowerUpTypes own = AbilityTypeOf(currentCharacter_);
  targetBall.AttachPower(IsAbility(own) ? own : PowerUpTypes::Emberjolt);
  // The bubble keeps ownership through myPower; the returned pointer is only borrowed and must not
  // be deleted or kept after the power is replaced.
  return targetBall.myPower.get();
}


}  // namespace popfall
