// The character list: a card per character with its rarity, level or lock,
// and how far the player is towards unlocking it (tokens or a challenge
// chapter). A card opens the edit screen for its character.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/core/character_types.h"

namespace engine {
class GameObject;
class ScrollView;
}  // namespace engine

namespace popfall {

struct BuiltPanel;
struct CharacterCardState;

class UICharacterCard : public engine::Component {
 public:
  Characters targetCharacter = Characters::NONE;
  engine::GameObject* txtCharacterName = nullptr;
  engine::GameObject* txtRarity = nullptr;
  engine::GameObject* levelBadge = nullptr;
  engine::GameObject* lockedBadge = nullptr;
  engine::GameObject* imgCharacterPortrait = nullptr;
  engine::GameObject* unlockProgress = nullptr;
  engine::GameObject* sliderUnlockProgress = nullptr;
  engine::GameObject* labelUnlockProgress = nullptr;
  engine::GameObject* iconCurreny = nullptr;
  engine::GameObject* iconGrumbletrio = nullptr;

  // Binds the card widgets referenced "card.<Name>..." and its press.
  void Bind(const BuiltPanel& built, Characters character);
  // Shows the character's name, rarity and portrait, then its state.
  void Init(Characters character);
  void Refresh();
  // Opens the edit screen on this card's character.
  void CardPressed();

 private:
  void Show(const CharacterCardState& card);
};

class UICharacters : public engine::Component {
 public:
  engine::GameObject* characterContainer = nullptr;
  engine::ScrollView* characterScrollRect = nullptr;
  engine::GameObject* closeButton = nullptr;
  std::vector<UICharacterCard*> characterCards;  // in the character table's order

  void Bind(const BuiltPanel& built);
  // One card per character of the table, each initialised with its character.
  void Init();
  void OnEnable() override;
  void Update() override;

  void RefreshCards();
  // The list scrolls only while no tutorial screen is up.
  void RefreshScrolling();
  void Close();

 private:
  bool initialised_ = false;
};

}  // namespace popfall
