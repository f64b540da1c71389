// The character manager: the catalogue, each character's status (unlock,
// upgrade levels, energy and its recharge), the current and equipped
// character, and the current character's location, animation and voice.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "game/core/character_types.h"
#include "game/progression/character_catalogue.h"
#include "game/progression/character_status.h"

namespace engine {
class GameObject;
}

namespace popfall {

class PlayerCharacter;
class Ball;
class BallPow;

class CharacterManager : public engine::Component {
 public:
  using Characters = popfall::Characters;
  using CharacterTraits = popfall::CharacterTraits;
  using CharacterStatus = popfall::CharacterStatus;
  using Anims = popfall::Anims;
  using CharacterLocations = popfall::CharacterLocations;

  static constexpr std::size_t CHARACTER_COUNT = static_cast<std::size_t>(Characters::NUM_CHARACTERS);

  // Unlocked for free on every load until they are; the first is the equipped character of a first run.
  std::vector<Characters> startingCharacters{DEFAULT_STARTING_CHARACTERS.begin(), DEFAULT_STARTING_CHARACTERS.end()};
  // Entry k - 1: the bubbles to pop to charge an ability at charge level k.
  std::vector<std::int32_t> abilityLevel{CharacterCatalogue::DEFAULT_ABILITY_LEVEL.begin(),
                                         CharacterCatalogue::DEFAULT_ABILITY_LEVEL.end()};
  // The tokens a full refill from the out-of-energy offer costs; the offer shows it.
  std::int32_t energyValue = 100;

  // Reads the character table (a broken table throws the catalogue's
  // DataError), then the saved statuses.
  void Init();
  bool IsInitialised() const { return catalogue_.has_value(); }
  const CharacterCatalogue* Catalogue() const { return catalogue_ ? &*catalogue_ : nullptr; }
  // For tests and tools: a catalogue made elsewhere, then the saved statuses.
  void InitWith(CharacterCatalogue catalogue);

  // ---- status (unlock, equip, rotate, upgrade)
  void LoadCharacterStatus();
  const CharacterStatus& Status(Characters _character) const;
  bool IsCharacterUnlocked(Characters _character) const;
  // Unlocks with a full energy bar and stores all of it; flushes (not forced).
  void UnlockCharacter(Characters _character);
  // An unlocked character becomes the equipped one, stored and flushed; a locked one is ignored.
  void SetEquippedCharacter(Characters _character);
  Characters EquippedCharacter() const { return equippedCharacter_; }
  Characters CurrentCharacter() const { return currentCharacter_; }
  // Makes the character current and shows its figure where the current one was (hiding that one).
  void SetCharacter(Characters _character);
  Characters RotateCharacter(int _direction);
  Characters RotateUnlockedCharacter(int _direction, int count);
  bool CanCharacterUpgrade(Characters _character) const;
  bool CanCurrentCharacterUpgrade() const { return CanCharacterUpgrade(currentCharacter_); }
  // Upgrades one skill set, stores it and flushes (not forced); answers the new
  // level. Upgrading past the last step is the caller's error: it logs
  // "Trying to upgrade '<name>' beyond level '<level>'" and changes nothing.
  std::int32_t UpgradeCharacter(Characters _character, SkillSet _skillSet);
  std::int32_t UpgradeCurrentCharacter(SkillSet _skillSet) { return UpgradeCharacter(currentCharacter_, _skillSet); }

  // ---- level-dependent lookups
  std::int32_t GetCharactersLevel(Characters _character) const { return Status(_character).GetUpgradeLevel(); }
  std::int32_t GetCharactersUpgradeSkillIndex(Characters _character, SkillSet _skillSet) const;
  float GetCharactersUpgradeSkillValue(Characters _character, SkillSet _skillSet) const;
  std::int32_t GetCharactersNextUpgradeCost(Characters _character) const;
  // The unlock price in tokens: the table's, or the tutorial's price for the
  // character it offers while it runs; negative for a challenge reward, 0
  // without a row. Every screen and the purchase read it here.
  std::int32_t GetCharactersCost(Characters _character) const;
  // Set by the scene: the tutorial's price of a character, if it has one now.
  std::function<std::optional<std::int32_t>(Characters)> tutorialPrice;
  std::int32_t GetCurrentCharactersNextUpgradeCost() const { return GetCharactersNextUpgradeCost(currentCharacter_); }
  std::vector<CharacterTraits> GetCharactersTraitsActive(Characters _character) const;
  bool GetCharactersOwnedTrait(Characters _character, CharacterTraits _trait) const;
  std::vector<CharacterTraits> GetCurrentCharactersTraitsActive() const { return GetCharactersTraitsActive(currentCharacter_); }
  bool GetCurrentCharactersOwnedTrait(CharacterTraits _trait) const;
  // Launch speed of a shot; 0 without a catalogue.
  float GetCurrentCharactersSpeed() const;
  // Bubbles to pop to charge the ability at the current character's Ability level.
  std::int32_t GetCurrentCharactersAbilityCharge() const;

  // The current character's catalogue row (null without a catalogue or a row),
  // for the screens' name, description, colour, rarity, cost and ability texts.
  const CharacterData* GetCurrentCharactersData() const;
  PowerUpTypes GetCurrentCharactersPowerUpType() const {
    return CharacterCatalogue::GetCharactersPowerUpType(currentCharacter_);
  }
  // Puts the current character's ability on the bubble and returns it: the
  // class named after the character (Emberjolt's for a character with none).
  BallPow* AddCurrentCharactersPowerUpComponent(Ball& targetBall) const;
  // The rank portraits of the current character's level.
  std::string GetCurrentCharactersRankPortraitSpritePath() const {
    return CharacterCatalogue::RankPortraitSpritePath(GetCharactersLevel(currentCharacter_));
  }
  std::string GetCurrentCharactersRankPortraitGlowSpritePath() const {
    return CharacterCatalogue::RankPortraitGlowSpritePath(GetCharactersLevel(currentCharacter_));
  }

  // ---- energy
  double TotalSecondsNow();
  std::int32_t GetCharacterEnergyCapacity(Characters _character) const;
  std::int32_t GetCharacterEnergyLevel(Characters _character) const;
  std::int32_t GetCurrentCharactersEnergyLevel() const { return GetCharacterEnergyLevel(currentCharacter_); }
  std::int32_t GetCurrentCharactersEnergy() const { return GetCharacterEnergyCapacity(currentCharacter_); }
  // Spends one unit at round start; with none held nothing is spent (false).
  bool UseCurrentCharacterEnergy();
  // One clock step, stored, flushed (not forced) when a unit came back;
  // answers timeLeft rounded to the whole second.
  double UpdateCharacterEnergyTimeStamp(Characters _character);
  double UpdateCurrentCharactersEnergyTimestamp() { return UpdateCharacterEnergyTimeStamp(currentCharacter_); }
  void UpdateAllCharactersEnergyTimestamp();
  void RefillCharactersEnergy(Characters _character);
  void RefillCurrentCharactersEnergy() { RefillCharactersEnergy(currentCharacter_); }
  void RefillCharactersEnergyMax(Characters _character);
  void RefillCurrentCharactersEnergyMax() { RefillCharactersEnergyMax(currentCharacter_); }
  void UpdateCharacterPlayingTimeLeft(Characters _character);
  void UpdateCurrentCharacterPlayingTimeLeft() { UpdateCharacterPlayingTimeLeft(currentCharacter_); }
  // The out-of-energy offer for the current character: a full refill for
  // `energyValue` tokens. Until the popup screen exists, it is kept here for
  // whoever shows it; confirming is BuyEnergyRefill.
  struct EnergyOffer {
    Characters character = Characters::NONE;
    std::int32_t price = 0;
    bool affordable = false;
  };
  void ShowEnergyPurchasePopup();
  const std::optional<EnergyOffer>& PendingEnergyOffer() const { return energyOffer_; }
  // Pays the offer's price for a full refill, in one transaction; false when
  // there is no offer, the tokens are short, or it could not be saved.
  bool BuyEnergyRefill();
  // After a full refill went through: the full-bar sound, and a challenge
  // round waiting on the offer restarted now that it can be.
  void AfterFullRefill();
  // A round may start with the current character: it holds energy.
  bool CanStartRound() const { return GetCurrentCharactersEnergyLevel() > 0; }
  // The bot's way out of an empty character: the next unlocked one with energy, equipped; NONE when none has any.
  Characters RotateToCharacterWithEnergy();

  // Tests and tools set a status directly (a character at a given level).
  void SetStatusForTests(Characters _character, const CharacterStatus& status) { MutableStatus(_character) = status; }

  // ---- what the pay-and-grant transaction applies (memory and cache, no flush)
  bool ApplyUnlock(Characters _character);
  bool ApplyUpgrade(Characters _character, SkillSet _skillSet);
  bool ApplyEnergyRefillMax(Characters _character);

  // ---- display, voice and animation of the current character (character_display.cpp)
  // The containers the figure stands in at each location (CharacterSelect
  // keeps whatever parent a character screen gave it); screens set theirs when built.
  void SetCharacterParent(CharacterLocations _location, engine::GameObject* _parent);
  // The character's figure, made the first time under `_parent` and moved
  // there afterwards (null `_parent`: left where it is); null when the
  // character has no figure or there is nowhere to put a first one.
  PlayerCharacter* InstantiateCharacter(Characters _character, engine::GameObject* _parent);
  // The current character's figure, whatever a character screen showed since; null when it has none yet.
  PlayerCharacter* CurrentPlayerCharacter() const;
  // The character's figure if it has been made; null otherwise.
  PlayerCharacter* SpawnedFigure(Characters _character) const { return FigureOf(_character); }
  CharacterLocations CurrentCharacterLocation() const { return location_; }
  void SetCharacterLocation(CharacterLocations _location);
  // The animation trigger fired last on the player character.
  Anims LastAnim() const { return lastAnim_; }
  void PlayAnim(Anims _anim);
  bool IsFailing() const { return isFailing_; }
  void SetFailingState(bool _isFailing);
  // Asks the sound manager for the current character's voice line.
  void PlayVO(CharacterVO _vo);
  // Tints the screens in the current character's colour (BubbleColorTypes),
  // the grey-capable category grey while it is locked or, on the main menu,
  // out of energy, and the equipped category in the equipped character's colour.
  void RefreshCharacterColor();
  // The character's colour as a palette index (grey when it has no row).
  int CharactersTintIndex(Characters _character) const;

  void Update() override;

 private:
  CharacterStatus& MutableStatus(Characters _character);
  bool IsPlayable(Characters _character) const;
  void StoreStatus(Characters _character);
  void TraceEnergy(Characters _character);
  void EnergyChanged(Characters _character);
  // One clock step in memory and cache; answers whether units came back.
  bool StepClock(Characters _character);

  std::optional<CharacterCatalogue> catalogue_;
  std::array<CharacterStatus, CHARACTER_COUNT> characterStatuses_{};
  Characters currentCharacter_ = DEFAULT_STARTING_CHARACTERS.front();
  Characters equippedCharacter_ = DEFAULT_STARTING_CHARACTERS.front();
  std::optional<EnergyOffer> energyOffer_;
  double clockStepTimer_ = 0;
  PlayerCharacter* FigureOf(Characters _character) const;
  void TraceCharacter(std::string_view anim);

  std::array<engine::ObjectHandle, CHARACTER_COUNT> spawnedCharacters_{};
  std::array<engine::ObjectHandle, 4> locationParents_{};
  CharacterLocations location_ = CharacterLocations::MainMenu;
  Anims lastAnim_ = Anims::Idle;
  bool isFailing_ = false;
};

}  // namespace popfall
