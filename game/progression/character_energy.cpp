// Character energy: spending at round start, the recharge clock, refills and the out-of-energy offer.
#include <cmath>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "game/core/game_controller.h"
#include "game/core/master_manager.h"
#include "game/presentation/sound_manager.h"
#include "game/progression/character_manager.h"
#include "game/progression/character_status_store.h"
#include "game/progression/energy_clock.h"
#include "game/progression/inventory_manager.h"
#include "game/progression/pay_and_grant.h"
#include "game/services/local_clock.h"
#include "game/services/save_handler.h"

namespace popfall {
namespace {
// How often, in real seconds, the clock steps for every unlocked character while the game runs.
constexpr double CLOCK_STEP_SECONDS = 1;
}  // namespace

// The single time source for the energy code: loading, spending, stepping and refilling all read
// it, so their timestamps can be compared.
double CharacterManager::TotalSecondsNow() { return engine().Service<LocalClock>().TotalSecondsNow(); }

// Capacity depends on the Energy skill's own level, not on the character's overall level.
// IsPlayable also guarantees that catalogue_ holds a value before it is dereferenced.
std::int32_t CharacterManager::GetCharacterEnergyCapacity(Characters _character) const {
  if (!IsPlayable(_character)) return 0;
  return catalogue_->GetCharactersEnergy(_character, Status(_character).upgradeLevelSkillEnergy);
}

// The stored level is capped when read, not corrected. A stored 6 with a capacity of 5 reads as 5,
// and a character without a catalogue row never reads above 0.
std::int32_t CharacterManager::GetCharacterEnergyLevel(Characters _character) const {
  return std::min(Status(_character).energyLevel, GetCharacterEnergyCapacity(_character));
}

void CharacterManager::TraceEnergy(Characters _character) {
  const CharacterStatus& status = Status(_character);
  engine().trace().Emit("energy", {{"character", ToString(_character)},
                                   {"level", GetCharacterEnergyLevel(_character)},
                                   {"timeLeft", std::round(status.timeLeft)}});
}

// Common tail of every energy change: store, trace, then retint. It does not flush, so callers can
// group several changes into one flush or leave that to a transaction.
void CharacterManager::EnergyChanged(Characters _character) {
  StoreStatus(_character);
  TraceEnergy(_character);
  // The menu's grey while out of energy goes as the first unit comes back, and comes as the last goes.
  if (_character == currentCharacter_) RefreshCharacterColor();
}

// Moves the recharge clock up to now. With no unit gained, only the status in memory changes; with
// one or more, EnergyChanged stores and traces it. The caller decides about flushing, and must
// have checked IsPlayable because MutableStatus does not check its index.
bool CharacterManager::StepClock(Characters _character) {
  const std::int32_t given =
      StepEnergyClock(MutableStatus(_character), GetCharacterEnergyCapacity(_character), TotalSecondsNow());
  if (given > 0) EnergyChanged(_character);
  return given > 0;
}

bool CharacterManager::UseCurrentCharacterEnergy() {
  const Characters character = currentCharacter_;
  // The order of the two tests matters: a character that is not playable must stop here before
  // MutableStatus indexes the array with it.
  if (!IsPlayable(character) ||
      !SpendEnergyUnit(MutableStatus(character), GetCharacterEnergyCapacity(character), TotalSecondsNow())) {
    engine::Log::Warning("No energy to spend for " + ToString(character) + "; the round should not have started");
    return false;
  }
  EnergyChanged(character);
  SaveHandler::Flush(false);
  return true;
}

double CharacterManager::UpdateCharacterEnergyTimeStamp(Characters _character) {
  if (!IsPlayable(_character)) return 0;
  // The clock values move with every step but only matter together: the pair
  // stored last still gives the same recharge, so only a unit coming back is flushed.
  StoreStatus(_character);
  if (StepClock(_character)) SaveHandler::Flush(false);
  // In the default rounding mode nearbyint sends exact halves to the even number, so 2.5 seconds
  // answers 2 and 3.5 answers 4.
  return std::nearbyint(Status(_character).timeLeft);
}

void CharacterManager::UpdateAllCharactersEnergyTimestamp() {
  bool changed = false;
  for (std::size_t c = 0; c < CHARACTER_COUNT; ++c) {
    const auto character = static_cast<Characters>(c);
    // The |= operator does not short-circuit, so StepClock still runs for later characters after
    // one has gained a unit. Writing this with || would stop their clocks for that pass.
    if (IsCharacterUnlocked(character) && IsPlayable(character)) changed |= StepClock(character);
  }
  // One flush covers all characters that gained energy in this pass.
  if (changed) SaveHandler::Flush(false);
}

// Gives back a single unit and starts a whole recharge period from now.
void CharacterManager::RefillCharactersEnergy(Characters _character) {
  if (!IsPlayable(_character)) return;
  CharacterStatus& status = MutableStatus(_character);
  // A negative level counts as empty, so -1 becomes 1, and a full bar stays full: 5 of 5 becomes 6
  // and is cut back to 5.
  status.energyLevel = std::min(std::max(status.energyLevel, 0) + 1, GetCharacterEnergyCapacity(_character));
  status.timeLeft = RECHARGE_SECONDS;
  status.timestamp = TotalSecondsNow();
  EnergyChanged(_character);
  SaveHandler::Flush(false);
}

// Fills the bar without flushing, so a purchase can save it together with the payment. A pending
// offer is dropped only when it was for this character; one for another character stays open.
bool CharacterManager::ApplyEnergyRefillMax(Characters _character) {
  if (!IsPlayable(_character)) return false;
  FillEnergy(MutableStatus(_character), GetCharacterEnergyCapacity(_character), TotalSecondsNow());
  EnergyChanged(_character);
  if (energyOffer_ && energyOffer_->character == _character) energyOffer_.reset();
  return true;
}

void CharacterManager::RefillCharactersEnergyMax(Characters _character) {
  if (!ApplyEnergyRefillMax(_character)) return;
  // The refill is flushed before AfterFullRefill, which may restart the round.
  SaveHandler::Flush(false);
  AfterFullRefill();
}

void CharacterManager::AfterFullRefill() {
  if (SoundManager* sound = MasterManager::SoundManager()) sound->PlayEvent("SFX_Energy_Full");
  // A challenge waiting on the offer starts again, now with energy.
  if (GameController* controller = MasterManager::GameController();
      controller && GameController::PlayingGame() && GameController::ChallengeMode())
    controller->OnResetGame();
}

// Starts a recharge period only when none is running. A countdown with 40 seconds left keeps its
// value and timestamp, while one at 0 begins again at RECHARGE_SECONDS.
void CharacterManager::UpdateCharacterPlayingTimeLeft(Characters _character) {
  if (!IsPlayable(_character)) return;
  CharacterStatus& status = MutableStatus(_character);
  if (status.timeLeft <= 0) {
    status.timeLeft = RECHARGE_SECONDS;
    status.timestamp = TotalSecondsNow();
    StoreStatus(_character);
  }
  SaveHandler::Flush(false);
}

void CharacterManager::ShowEnergyPurchasePopup() {
  const Characters character = currentCharacter_;
  const std::int32_t tokens = InventoryManager::Of(engine()).GetItemCount(InventoryItems::Tokens);
  // Price and affordability are fixed at this moment, and BuyEnergyRefill charges the price held
  // in the offer even if energyValue changes later. With a price of 100, exactly 100 tokens are
  // enough and 99 are not.
  energyOffer_ = EnergyOffer{character, energyValue, tokens >= energyValue};
  engine().trace().Emit("out_of_energy", {{"character", ToString(character)}, {"price", energyValue},
                                          {"tokens", tokens}});
}

bool CharacterManager::BuyEnergyRefill() {
  if (!energyOffer_) return false;
  // Works on a copy because ApplyEnergyRefillMax resets energyOffer_, and the log line below still
  // needs the character.
  const EnergyOffer offer = *energyOffer_;
  const PurchaseResult result = PayAndGrant(engine(), this, Purchase::EnergyRefill(offer.character, offer.price));
  if (result != PurchaseResult::Done)
    engine::Log::Info("Energy refill for " + ToString(offer.character) + ": " + ToString(result));
  // Paid but not yet on disk is still paid: the refill's sound and the round
  // the player asked for follow, and the save notice tells of the disk.
  if (!Granted(result)) return false;
  AfterFullRefill();
  return true;
}

Characters CharacterManager::RotateToCharacterWithEnergy() {
  const auto current = static_cast<std::int32_t>(currentCharacter_);
  // Starts one step ahead and ends on the current character itself. With five characters and the
  // third (index 2) current, the order is 3, 4, 0, 1, 2.
  for (std::int32_t k = 1; k <= static_cast<std::int32_t>(CHARACTER_COUNT); ++k) {
    const auto candidate = static_cast<Characters>((current + k) % static_cast<std::int32_t>(CHARACTER_COUNT));
    if (!IsCharacterUnlocked(candidate) || GetCharacterEnergyLevel(candidate) <= 0) continue;
    // The difference may be negative, which RotateCharacter wraps: from 3 to 1 it passes -2 and
    // lands on 1. A candidate that is already current needs no rotation.
    if (candidate != currentCharacter_) RotateCharacter(static_cast<std::int32_t>(candidate) - current);
    return candidate;
  }
  return Characters::NONE;
}

// Unscaled time keeps the steps coming while game time is slowed or paused. The part of a frame
// beyond one second is dropped, which costs no recharge because StepClock works from
// TotalSecondsNow and not from this timer.
void CharacterManager::Update() {
  clockStepTimer_ += engine().time().unscaledDeltaTime;
  if (clockStepTimer_ < CLOCK_STEP_SECONDS) return;
  clockStepTimer_ = 0;
  UpdateAllCharactersEnergyTimestamp();
}

}  // namespace popfall
