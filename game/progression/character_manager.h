// The character manager: the catalogue, the current character, its location, animation and voice.
#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "game/core/character_types.h"
#include "game/progression/character_catalogue.h"

namespace popfall {

// Not built yet: the saved character status (unlocks, upgrade levels, energy and
// its recharge) and the character's display object. Until the status exists the
// current character counts as upgrade level `currentUpgradeLevel` (0) with a full
// energy bar, and no energy is spent.
class CharacterManager : public engine::Component {
 public:
  using Characters = popfall::Characters;
  using CharacterTraits = popfall::CharacterTraits;
  using Anims = popfall::Anims;
  using CharacterLocations = popfall::CharacterLocations;

  int currentUpgradeLevel = 0;

  // Reads the character table; a broken table throws the DataError of the catalogue.
  void Init();
  bool IsInitialised() const { return catalogue_.has_value(); }
  const CharacterCatalogue* Catalogue() const { return catalogue_ ? &*catalogue_ : nullptr; }

  Characters CurrentCharacter() const { return currentCharacter_; }
  void SetCharacter(Characters _character) { currentCharacter_ = _character; }
  CharacterLocations CurrentCharacterLocation() const { return location_; }
  void SetCharacterLocation(CharacterLocations _location) { location_ = _location; }

  // The animation trigger fired last on the player character, for its display to play.
  Anims LastAnim() const { return lastAnim_; }
  void PlayAnim(Anims _anim) { lastAnim_ = _anim; }
  bool IsFailing() const { return isFailing_; }
  void SetFailingState(bool _isFailing) { isFailing_ = _isFailing; }
  // Asks the sound manager for the current character's voice line.
  void PlayVO(CharacterVO _vo);

  void UseCurrentCharacterEnergy() {}
  int GetCurrentCharactersEnergyLevel() const;
  bool GetCurrentCharactersOwnedTrait(CharacterTraits _trait) const;

 private:
  std::optional<CharacterCatalogue> catalogue_;
  Characters currentCharacter_ = Characters::Mireth;  // first of the starting characters
  CharacterLocations location_ = CharacterLocations::MainMenu;
  Anims lastAnim_ = Anims::Idle;
  bool isFailing_ = false;
};

}  // namespace popfall
