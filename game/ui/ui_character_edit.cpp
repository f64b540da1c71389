// The character edit screen's behaviour.
#include "game/ui/ui_character_edit.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/master_manager.h"
#include "game/presentation/figure_art.h"
#include "game/presentation/player_character.h"
#include "game/presentation/sound_manager.h"
#include "game/progression/character_manager.h"
#include "game/progression/inventory_manager.h"
#include "game/services/loc_manager.h"
#include "game/services/ui_loc_label.h"
#include "game/ui/back_button.h"
#include "game/ui/character_screen_rules.h"
#include "game/ui/character_screens.h"
#include "game/ui/ftue_manager.h"
#include "game/ui/layout_builder.h"
#include "game/ui/panel_manager.h"
#include "game/ui/popup_window_ui.h"
#include "game/ui/ui_bar.h"
#include "game/ui/ui_main_nav.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_shake.h"
#include "game/ui/ui_palette_tint.h"
#include "game/ui/widget_access.h"

namespace popfall {

namespace {

// Shows one character, targetCharacter, with its traits, stats and ability, and offers whichever
// step is open to it: unlocking, winning it in challenges, or upgrading. Bind finds the widgets
// and attaches the clicks, OnEnable puts up the figure and draws everything, and OnDisable gives
// the figure back. What to draw comes from functions such as TraitRowOf, StatBoxOf and
// EditControlsOf, and the purchase and upgrade presses ask EditControlsOf again instead of relying
// on what was last drawn. Two hint bubbles share one timer, and opening one closes the other.
constexpr std::array<const char*, UICharacterEdit::SKILL_COUNT> SKILL_NAMES = {"Ability", "Speed", "Energy"};
// Must keep the order of SKILL_NAMES, since one index k picks the skill here and the name there.
// The names also build widget references and text keys: index 1 gives "sliderSpeed",
// "upgradeSpeed" and "Stats_Speed_Description", so changing a name means changing the layout and
// the texts too.
constexpr SkillSet SKILLS[] = {SkillSet::Ability, SkillSet::Speed, SkillSet::Energy};
// A trait not yet earned is drawn greyed, as a locked card is.
constexpr engine::Color LOCKED_TRAIT{0.5f, 0.5f, 0.55f, 1};

engine::UIImage* IconOf(engine::GameObject* button) {
  return On<engine::UIImage>(button ? button->FindChild("Icon") : nullptr);
}

// Null when the manager, the catalogue or the character's row is missing. RefreshDetails,
// UnlockCharacter and AbilityButtonPressed then do nothing.
const CharacterData* RowOf(Characters character) {
  const CharacterManager* characters = MasterManager::CharacterManager();
  const CharacterCatalogue* catalogue = characters ? characters->Catalogue() : nullptr;
  return catalogue ? catalogue->Find(character) : nullptr;
}

}  // namespace

void UICharacterEdit::Bind(const BuiltPanel& built) {
  characterNameLabel = built.Ref("characterNameLabel");
  characterDescriptionLabel = built.Ref("characterDescriptionLabel");
  abilityNameLabel = built.Ref("abilityNameLabel");
  abilityDescriptionLabel = built.Ref("abilityDescriptionLabel");
  abilityButton = built.Ref("abilityButton");
  imgLevelBadge = built.Ref("imgLevelBadge");
  lockedHierarchy = built.Ref("lockedHierarchy");
  characterContainer = built.Ref("characterContainer");
  unlockHierarchy = built.Ref("unlockHierarchy");
  upgradeHierarchy = built.Ref("upgradeHierarchy");
  buttonsContainer = built.Ref("buttonsContainer");
  upgradeMaxedOutMessage = built.Ref("upgradeMaxedOutMessage");
  unlockButton = built.Ref("unlockButton");
  unlockButtonChallenge = built.Ref("unlockButtonChallenge");
  unlockAmountLabel = built.Ref("unlockAmountLabel");
  unlockTokenIcon = built.Ref("unlockTokenIcon");
  unlockChallengeIcon = built.Ref("unlockChallengeIcon");
  imgUnlockProgress = built.Ref("imgUnlockProgress");
  upgradeButton = built.Ref("upgradeButton");
  numUnaffordableUpgradeCost = built.Ref("numUnaffordableUpgradeCost");
  for (std::size_t k = 0; k < SKILL_COUNT; ++k) {
    statButtons[k] = built.Ref("statButton" + std::to_string(k));
    statSliders[k] = built.Ref(std::string("slider") + SKILL_NAMES[k]);
    statValues[k] = built.Ref(std::string("upgrade") + SKILL_NAMES[k]);
    // The index is captured by value because the click comes long after the loop variable is gone.
    OnClick(statButtons[k], [this, k] { StatButtonPressed(k); });
  }
  for (std::size_t i = 0; i < TRAIT_SLOTS; ++i) {
    const std::string n = std::to_string(i);
    traitContainers[i] = built.Ref("traitButton" + n);
    traitGlowImages[i] = built.Ref("traitGlow" + n);
    traitUnlockOverlays[i] = built.Ref("traitUnlockOverlay" + n);
    traitUnlockLevelLabels[i] = built.Ref("traitUnlockLevel" + n);
    // A connector joins a slot to the next one, so the last slot has none. RefreshTraits keeps the
    // same bound.
    if (i + 1 < TRAIT_SLOTS) traitConnections[i] = built.Ref("traitConnection" + n);
    OnClick(traitContainers[i], [this, i] { TraitButtonPressed(i); });
  }
  statHint = built.Ref("statHint");
  txtStatDescription = built.Ref("txtStatDescription");
  traitHint = built.Ref("traitHint");
  txtTraitName = built.Ref("txtTraitName");
  txtTraitDescription = built.Ref("txtTraitDescription");
  imgHintAffinityBubble = built.Ref("imgHintAffinityBubble");
  // ShowTokensShort looks for this component on the button it is given. The challenge button gets
  // none, as pressing it leads to the challenge map and never to a shortage of tokens.
  for (engine::GameObject* button : {unlockButton, upgradeButton})
    if (button) button->AddComponent<UIShake>();
  // Both unlock buttons share one handler, which decides by the character's state and not by which
  // button was pressed.
  OnClick(unlockButton, [this] { PurchaseButtonPressed(); });
  OnClick(unlockButtonChallenge, [this] { PurchaseButtonPressed(); });
  OnClick(upgradeButton, [this] { UpgradeButtonPressed(); });
  OnClick(abilityButton, [this] { AbilityButtonPressed(); });
  OnClick(built.Ref("figureButton"), [this] { PlayCharacterFidget(); });
  closeButton = built.Ref("closeButton");
  OnClick(closeButton, [] { CloseCharacterEdit(); });
  if (closeButton) closeButton->AddComponent<AndroidBackButtonSubscriber>();
  // Starts with both hints hidden, however the layout was built.
  CloseHints();
}

void UICharacterEdit::OnEnable() {
  // Shown without a card (the gallery): the current character.
  if (targetCharacter == Characters::NONE)
    if (const CharacterManager* characters = MasterManager::CharacterManager()) targetCharacter = characters->CurrentCharacter();
  // The handle from the last showing is passed in and replaced by the new one, which OnDisable
  // needs to return the figure.
  playerCharacter = ShowFigureOn(targetCharacter, characterContainer, CharacterLocations::CharacterSelect, playerCharacter);
  RefreshDetails();
  CloseHints();
}

void UICharacterEdit::OnDisable() {
  ReturnFigure(playerCharacter, characterContainer);
  // Cleared so that the next OnEnable does not pass on a handle to a figure already returned.
  playerCharacter = {};
}

// Read from the inventory on every call, so prices are weighed against the present count.
std::int32_t UICharacterEdit::Tokens() { return InventoryManager::Of(engine()).GetItemCount(InventoryItems::Tokens); }

void UICharacterEdit::RefreshDetails() {
  const CharacterManager* characters = MasterManager::CharacterManager();
  const CharacterData* row = RowOf(targetCharacter);
  // The three refreshes at the end of this method use the manager without checking it, so they
  // depend on this test coming first.
  if (!characters || !row) return;
  SetLabelKey(characterNameLabel, ToString(row->name));
  SetLabelKey(characterDescriptionLabel, ToString(row->description));
  SetLabelKey(abilityNameLabel, ToString(row->abilityName));
  SetLabelKey(abilityDescriptionLabel, ToString(row->abilityDescription));
  TintTargets(&gameObject(), characters->CharactersTintIndex(targetCharacter));
  if (engine::UIImage* icon = IconOf(abilityButton)) icon->SetSprite(CharacterCatalogue::AbilitySpritePath(targetCharacter));
  const bool unlocked = characters->IsCharacterUnlocked(targetCharacter);
  // The stored level counts from zero, so a character at level 0 shows 1. The badge is hidden
  // while the character is locked.
  if (engine::UIText* level = TextOf(imgLevelBadge)) level->text = std::to_string(characters->GetCharactersLevel(targetCharacter) + 1);
  SetActive(imgLevelBadge, unlocked);
  SetActive(lockedHierarchy, !unlocked);
  RefreshTraits();
  RefreshStats();
  RefreshControls();
}

void UICharacterEdit::RefreshTraits() {
  // The row may hold fewer traits than there are slots. Slots beyond its end get a null state,
  // which hides their container, glow, overlay and connector.
  const std::vector<TraitSlotState> slots = TraitRowOf(*MasterManager::CharacterManager(), targetCharacter);
  for (std::size_t i = 0; i < TRAIT_SLOTS; ++i) {
    const TraitSlotState* slot = i < slots.size() ? &slots[i] : nullptr;
    SetActive(traitContainers[i], slot != nullptr);
    SetActive(traitGlowImages[i], slot && slot->active);
    SetActive(traitUnlockOverlays[i], slot && !slot->active);
    if (i + 1 < TRAIT_SLOTS) {
      SetActive(traitConnections[i], slot && slot->connectorShown);
      if (auto* beam = On<engine::UIImage>(traitConnections[i]))
        beam->color = slot && slot->connectorGlows ? traitConnectColor : traitDisconnectColor;
    }
    // Comes after the hiding above so that unused slots are still cleared, and before the lines
    // below, which read the slot without a check.
    if (!slot) continue;
    if (engine::UIImage* icon = IconOf(traitContainers[i])) {
      icon->SetSprite("UI/Traits/Trait_" + ToString(slot->trait));
      icon->color = slot->active ? engine::Color::White() : LOCKED_TRAIT;
    }
    if (auto* glow = On<engine::UIImage>(traitGlowImages[i])) glow->color = slot->active ? traitGlowColor : traitLockedGlowColor;
    if (auto* level = On<UILocLabelText>(traitUnlockLevelLabels[i]))
      level->SetSubstituteStrings({std::to_string(slot->unlockLevel)}, true);
  }
}

void UICharacterEdit::RefreshStats() {
  const CharacterManager& characters = *MasterManager::CharacterManager();
  for (std::size_t k = 0; k < SKILL_COUNT; ++k) {
    const StatBoxState box = StatBoxOf(characters, targetCharacter, SKILLS[k]);
    // The text is assigned only when it differs, so a refresh with no change leaves the label
    // untouched.
    if (engine::UIText* value = TextOf(statValues[k]); value && value->text != StatText(box.current))
      value->text = StatText(box.current);
    // The cast comes before the division, so the bar gets a fraction; whole-number division would
    // give 0 for any index below NUM_SKILL_LEVELS.
    if (auto* bar = On<UIBar>(statSliders[k]))
      bar->SetValue(static_cast<float>(box.index) / CharacterCatalogue::NUM_SKILL_LEVELS);
  }
}

void UICharacterEdit::RefreshControls() {
  const CharacterManager& characters = *MasterManager::CharacterManager();
  const EditControlsState controls = EditControlsOf(characters, targetCharacter, Tokens());
  // Two of the actions belong to a locked character, and they choose between the two hierarchies.
  // For MaxedOut the upgrade hierarchy is shown with its buttons hidden and the message in their
  // place.
  const bool locked = controls.action == EditAction::UnlockForTokens || controls.action == EditAction::WinInChallenges;
  SetActive(unlockHierarchy, locked);
  SetActive(upgradeHierarchy, !locked);
  SetActive(buttonsContainer, controls.action == EditAction::Upgrade);
  SetActive(upgradeMaxedOutMessage, controls.action == EditAction::MaxedOut);
  if (locked) {
    const bool challenge = controls.action == EditAction::WinInChallenges;
    SetActive(unlockButton, !challenge);
    SetActive(unlockButtonChallenge, challenge);
    SetActive(unlockTokenIcon, !challenge);
    SetActive(unlockChallengeIcon, challenge);
    // The route gives the bar's progress for both ways of unlocking. Its label is used only for
    // the challenge way; the token way shows the price from controls.
    const UnlockRoute route = UnlockRouteOf(characters, MasterManager::KitManager(), targetCharacter, Tokens());
    if (auto* bar = On<UIBar>(imgUnlockProgress)) bar->SetValue(route.progress);
    if (engine::UIText* amount = TextOf(unlockAmountLabel))
      amount->text = challenge ? route.label : LocalNumber(controls.cost);
    SetInactiveLook(unlockButton, controls.inactive);
    // The upgrade widgets need no update here, since their hierarchy was hidden above.
    return;
  }
  if (controls.action != EditAction::Upgrade) return;
  if (engine::UIText* cost = TextOf(numUnaffordableUpgradeCost)) cost->text = LocalNumber(controls.cost);
  SetInactiveLook(upgradeButton, controls.inactive);
}

void UICharacterEdit::Update() {
  const engine::Input& input = engine::Input::Of(engine());
  // Unscaled time lets a hint run out even when game time is slowed or stopped. One timer is
  // enough because the hints are never meant to be open together.
  if (statHintOpen || traitHintOpen) {
    hintTimer -= engine().time().unscaledDeltaTime;
    // The press that opened a hint is a release by now; any new press closes it.
    if (hintTimer <= 0 || input.PointerBegan()) CloseHints();
  }
}

void UICharacterEdit::PurchaseButtonPressed() {
  // Worked out again at the press, because the tokens may have changed since the button was drawn.
  const EditControlsState controls = EditControlsOf(*MasterManager::CharacterManager(), targetCharacter, Tokens());
  if (controls.action == EditAction::WinInChallenges) {
    if (UIMainNav* nav = UIManager::MainNav()) nav->SetCurrentPanel(PanelID::ChallengeSelect);
    return;
  }
  // An unlocked character has nothing to buy here, so the press is ignored.
  if (controls.action != EditAction::UnlockForTokens) return;
  if (controls.inactive) {
    ShowTokensShort(unlockButton, controls.cost);
    return;
  }
  const FTUEManager* tutorial = MasterManager::FTUEManager();
  PopupWindowUI* popups = PopupWindowUI::Instance();
  // Inside the tutorial the purchase it teaches goes straight on.
  if (!popups || (tutorial && !tutorial->IsFTUECompleted())) {
    UnlockCharacter();
    return;
  }
  const CharacterData* row = RowOf(targetCharacter);
  const LocManager* loc = LocManager::Instance();
  // Without the localization manager or the row, the popup falls back to the character's enum
  // name.
  const std::string name = loc && row ? loc->Localize(ToString(row->name)) : ToString(targetCharacter);
  // The name and the price fill the prompt in this order. Nothing is unlocked until the callback
  // runs, and it reads targetCharacter at that moment, so this screen must still exist and still
  // be on the same character.
  PopupInfo info(LocIDs::None, FigurePortraitPath(targetCharacter), LocIDs::Popup_Unlock_Promt, {LocIDs::Confirm_Ok},
                 PopupIDs::UnlockCharacter, {name, LocalNumber(controls.cost)},
                 {[this] { UnlockCharacter(); }});
  popups->PopupOrQueue(std::move(info));
}

void UICharacterEdit::UnlockCharacter() {
  CharacterManager* characters = MasterManager::CharacterManager();
  // Checked again because this is also reached from the popup's callback, some time after the
  // press.
  if (!characters || !RowOf(targetCharacter)) return;
  // The price the claim will take: the tutorial's welcome price while it offers one.
  OpenCharacterUnlock(targetCharacter, characters->GetCharactersCost(targetCharacter));
  // The tutorial is told only after the unlock has been opened, so a press that ended in the
  // checks above does not count as its step.
  NotifyTutorialPress(FTUEButtons::UnlockCharacter);
}

void UICharacterEdit::UpgradeButtonPressed() {
  // Like the purchase press, this asks for the current state; a maxed-out or locked character
  // stops at the next line.
  const EditControlsState controls = EditControlsOf(*MasterManager::CharacterManager(), targetCharacter, Tokens());
  if (controls.action != EditAction::Upgrade) return;
  if (controls.inactive) {
    ShowTokensShort(upgradeButton, controls.cost);
    return;
  }
  OpenCharacterUpgrade(targetCharacter);
  NotifyTutorialPress(FTUEButtons::LevelUp);
}

// A greyed button still answers: a shake, and the tokens still missing in the hint above it.
void UICharacterEdit::ShowTokensShort(engine::GameObject* button, std::int32_t cost) {
  if (auto* shake = On<UIShake>(button)) shake->Shake();
  // The trait hint is closed by hand, since OpenHint shows a bubble but does not hide the other.
  SetActive(traitHint, false);
  traitHintOpen = false;
  SetLabelKey(txtStatDescription, "Edit_TokensShort");
  // With a cost of 500 and 420 tokens the hint says 80. The floor of 1 keeps it from naming zero
  // or a negative number.
  if (auto* label = On<UILocLabelText>(txtStatDescription))
    label->SetSubstituteStrings({LocalNumber(std::max<std::int32_t>(1, cost - Tokens()))}, true);
  OpenHint(statHint, button);
  statHintOpen = true;
}

void UICharacterEdit::OpenHint(engine::GameObject* hint, engine::GameObject* near) {
  if (!hint || !near) return;
  PlaceHintAbove(hint, *near);
  SetActive(hint, true);
  // Every opening starts the full time again, also when the same hint was already open.
  hintTimer = hintHideTime;
}

void UICharacterEdit::TraitButtonPressed(std::size_t index) {
  const std::vector<TraitSlotState> slots = TraitRowOf(*MasterManager::CharacterManager(), targetCharacter);
  // The click handlers cover every slot, while the character may have fewer traits.
  if (index >= slots.size()) return;
  SetActive(statHint, false);
  statHintOpen = false;
  // A trait's enum name is the stem of its text keys, "_Title" and "_Description", and
  // RefreshTraits builds its sprite path from the same "Trait_" form. Renaming a trait therefore
  // touches both texts and art.
  const std::string trait = "Trait_" + ToString(slots[index].trait);
  SetLabelKey(txtTraitName, trait + "_Title");
  SetLabelKey(txtTraitDescription, trait + "_Description");
  // The ability shares this bubble and shows its colour in it, so a trait has to hide the colour
  // again.
  SetActive(imgHintAffinityBubble, false);
  OpenHint(traitHint, traitContainers[index]);
  traitHintOpen = true;
  NotifyTutorialPress(FTUEButtons::Traits);
}

void UICharacterEdit::AbilityButtonPressed() {
  const CharacterData* row = RowOf(targetCharacter);
  if (!row) return;
  // Reuses the trait hint for the ability: same labels and same open flag, with the colour bubble
  // added.
  SetActive(statHint, false);
  statHintOpen = false;
  SetLabelKey(txtTraitName, ToString(row->abilityName));
  SetLabelKey(txtTraitDescription, ToString(row->abilityDescription));
  SetActive(imgHintAffinityBubble, true);
  if (auto* bubble = On<engine::UIImage>(imgHintAffinityBubble)) bubble->SetSprite(CharacterCatalogue::ColorSpritePath(row->color));
  OpenHint(traitHint, abilityButton);
  traitHintOpen = true;
}

void UICharacterEdit::StatButtonPressed(std::size_t index) {
  if (index >= SKILL_COUNT) return;
  SetActive(traitHint, false);
  traitHintOpen = false;
  // The key is built from SKILL_NAMES, so each entry there needs a matching description text.
  SetLabelKey(txtStatDescription, std::string("Stats_") + SKILL_NAMES[index] + "_Description");
  OpenHint(statHint, statButtons[index]);
  statHintOpen = true;
  NotifyTutorialPress(FTUEButtons::Stats);
}

void UICharacterEdit::CloseHints() {
  SetActive(statHint, false);
  SetActive(traitHint, false);
  statHintOpen = traitHintOpen = false;
  // Both flags are already false, so Update leaves the timer alone until OpenHint sets it again.
  hintTimer = 0;
}

void UICharacterEdit::PlayCharacterFidget() {
  // Figure and voice are independent: with no figure or no animator, the line is still spoken.
  if (PlayerCharacter* figure = FigureAt(playerCharacter))
    if (engine::Animator* anim = figure->anim()) anim->SetTrigger(ToString(Anims::Fidget));
  // The character on screen speaks, whoever is equipped.
  if (SoundManager* sound = MasterManager::SoundManager()) sound->PlayCharacterVO(targetCharacter, CharacterVO::Equip);
}

// Redraws everything, because the badge, traits, stats and price are all drawn from the
// character's record.
void UICharacterEdit::UpgradeComplete() { RefreshDetails(); }

}  // namespace popfall
