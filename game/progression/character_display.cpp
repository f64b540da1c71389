// The character manager's display: one figure per character, made on first
// need and kept for the scene, moved between the menu, the screens, the
// playfield and the end of the round; its animation triggers and voice.
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/core/master_manager.h"
#include "game/presentation/figure_motion.h"
#include "game/presentation/player_character.h"
#include "game/presentation/sound_manager.h"
#include "game/presentation/tint_palette.h"
#include "game/progression/character_manager.h"

namespace popfall {

namespace {
// The cast is unchecked, so the character has to pass IsCharacter before its slot is used as an
// array index.
size_t Slot(Characters c) { return static_cast<size_t>(c); }
// Rejects the two marker values as well as negative numbers, since neither has a slot in
// spawnedCharacters_.
bool IsCharacter(Characters c) {
  return static_cast<int>(c) >= 0 && c != Characters::NUM_CHARACTERS && c != Characters::NONE;
}
}  // namespace

// The figure is looked up through its stored handle on every call instead of being held as a
// pointer. If the object is gone from the world, or no longer carries a PlayerCharacter, the
// result is null and InstantiateCharacter makes a new one.
PlayerCharacter* CharacterManager::FigureOf(Characters _character) const {
  if (!IsCharacter(_character)) return nullptr;
  engine::GameObject* object = engine().world().Get(spawnedCharacters_[Slot(_character)]);
  return object ? object->GetComponent<PlayerCharacter>() : nullptr;
}

PlayerCharacter* CharacterManager::CurrentPlayerCharacter() const { return FigureOf(currentCharacter_); }

// Keeps a handle, so a container destroyed with its screen is found missing at the next lookup.
// Passing null clears the entry for that location.
void CharacterManager::SetCharacterParent(CharacterLocations _location, engine::GameObject* _parent) {
  locationParents_[static_cast<size_t>(_location)] = _parent ? _parent->handle() : engine::ObjectHandle{};
}

PlayerCharacter* CharacterManager::InstantiateCharacter(Characters _character, engine::GameObject* _parent) {
  PlayerCharacter* figure = FigureOf(_character);
  if (!figure) {
    // A first figure needs both a parent and a real character. Without them nothing is made, and
    // callers have to accept null.
    if (!_parent || !IsCharacter(_character)) return nullptr;
    figure = MakeFigure(*_parent, _character);
    if (!figure) return nullptr;
    spawnedCharacters_[Slot(_character)] = figure->gameObject().handle();
  } else if (_parent) {
    figure->gameObject().SetParent(_parent, false);
  }
  // Reactivation matters for a reused figure, because SetCharacter deactivates the one it
  // replaces.
  figure->gameObject().SetActive(true);
  return figure;
}

// Swaps the current character while keeping its place on screen: the new figure inherits the
// parent of the old one, and the location's own container is used only when there was no figure or
// it had no parent.
void CharacterManager::SetCharacter(Characters _character) {
  // The figure shown before goes, whatever character it was (a screen may have
  // shown another): only the current character's stays in view.
  engine::GameObject* parent = nullptr;
  if (PlayerCharacter* shown = CurrentPlayerCharacter()) {
    parent = shown->gameObject().transform().Parent();
    // Choosing the character that is already current must not hide it, so only a real change
    // deactivates the figure.
    if (_character != currentCharacter_) shown->gameObject().SetActive(false);
  }
  // Assigned only after the old figure has been found and hidden, because CurrentPlayerCharacter
  // reads this field.
  currentCharacter_ = _character;
  if (!parent) parent = engine().world().Get(locationParents_[static_cast<size_t>(location_)]);
  if (PlayerCharacter* figure = InstantiateCharacter(_character, parent)) {
    figure->Place(figure->PlacementFor(location_));
  }
  // Runs even when no figure could be made, since the screen tints depend on the character and not
  // on its figure.
  RefreshCharacterColor();
}

int CharacterManager::CharactersTintIndex(Characters _character) const {
  const CharacterData* row = catalogue_ && IsCharacter(_character) ? catalogue_->Find(_character) : nullptr;
  return row ? TintIndexOf(row->color) : TINT_GREY;
}

// Sets three palette categories from two characters. If the current one is locked, its own colour
// still goes to BubbleColorTypes, while BubbleColorWithGreyTypes turns grey; EquippedBubbleTypes
// follows the equipped character and can differ from both while the player browses.
void CharacterManager::RefreshCharacterColor() {
  TintPalette& palette = TintPalette::Of(engine());
  const int own = CharactersTintIndex(currentCharacter_);
  // At rest on the main menu with no energy left, the character reads as unavailable.
  const bool resting = location_ == CharacterLocations::MainMenu && GetCurrentCharactersEnergyLevel() <= 0;
  palette.SetGlobalIndex(ColorVariantCategories::BubbleColorTypes, own);
  palette.SetGlobalIndex(ColorVariantCategories::BubbleColorWithGreyTypes,
                         IsCharacterUnlocked(currentCharacter_) && !resting ? own : TINT_GREY);
  palette.SetGlobalIndex(ColorVariantCategories::EquippedBubbleTypes, CharactersTintIndex(equippedCharacter_));
}

// Moves the current figure to a new location. The new location is recorded first because
// SetCharacter and RefreshCharacterColor both read location_.
void CharacterManager::SetCharacterLocation(CharacterLocations _location) {
  // The cast to size_t turns a negative value into a huge one, so this single comparison rejects
  // both ends before the array is indexed.
  if (static_cast<size_t>(_location) >= locationParents_.size()) {
    engine::Log::Error("Unhandled Character Location " + std::to_string(static_cast<int>(_location)));
    return;
  }
  location_ = _location;
  // Back at the menu after browsing: the equipped character is the one shown.
  if (_location == CharacterLocations::MainMenu && currentCharacter_ != equippedCharacter_)
    SetCharacter(equippedCharacter_);
  // Character select passes no parent, so an existing figure stays where it is and a missing one
  // is not created. On the way back to the menu, SetCharacter may have put the figure under the
  // browsing screen's parent; this lookup then moves it to the menu's container.
  engine::GameObject* parent = _location == CharacterLocations::CharacterSelect
                                   ? nullptr
                                   : engine().world().Get(locationParents_[static_cast<size_t>(_location)]);
  if (PlayerCharacter* figure = InstantiateCharacter(currentCharacter_, parent)) {
    figure->Place(figure->PlacementFor(_location));
  }
  RefreshCharacterColor();
  // No trigger is fired here; the trace repeats the last animation next to the new location.
  TraceCharacter(ToString(lastAnim_));
}

// The trigger name is the text of the enum value, so ToString(Anims) has to match the animator's
// trigger names. lastAnim_ and the trace are updated even when there is no figure to animate.
void CharacterManager::PlayAnim(Anims _anim) {
  lastAnim_ = _anim;
  if (PlayerCharacter* figure = CurrentPlayerCharacter())
    if (engine::Animator* anim = figure->anim()) anim->SetTrigger(ToString(_anim));
  TraceCharacter(ToString(_anim));
}

void CharacterManager::SetFailingState(bool _isFailing) {
  // Repeated calls with the same state stop here, so the animator and the trace see only changes.
  if (_isFailing == isFailing_) return;
  isFailing_ = _isFailing;
  if (PlayerCharacter* figure = CurrentPlayerCharacter())
    if (engine::Animator* anim = figure->anim()) anim->SetBool(FIGURE_FAILING, _isFailing);
  TraceCharacter(_isFailing ? FIGURE_FAILING : ToString(Anims::Idle));
}

void CharacterManager::PlayVO(CharacterVO _vo) {
  if (SoundManager* sound = MasterManager::SoundManager()) sound->PlayCharacterVO(currentCharacter_, _vo);
}

void CharacterManager::TraceCharacter(std::string_view anim) {
  engine().trace().Emit("character", {{"name", ToString(currentCharacter_)},
                                      {"location", ToString(location_)},
                                      {"anim", std::string(anim)}});
}

}  // namespace popfall
