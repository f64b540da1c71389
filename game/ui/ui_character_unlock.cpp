// The unlock screen's behaviour.
#include "game/ui/ui_character_unlock.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/master_manager.h"
#include "game/presentation/background_manager.h"
#include "game/presentation/bubble_palette.h"
#include "game/presentation/player_character.h"
#include "game/presentation/sound_manager.h"
#include "game/progression/character_manager.h"
#include "game/progression/character_purchase.h"
#include "game/ui/back_button.h"
#include "game/ui/character_screens.h"
#include "game/ui/layout_builder.h"
#include "game/ui/panel_manager.h"
#include "game/ui/ui_palette_tint.h"
#include "game/ui/widget_access.h"

namespace popfall {

namespace {

// How long the figure takes to come out of its shadow when the flash starts.
constexpr float REVEAL_SECONDS = 0.35f;

// Switches the background, then fires the trigger on whichever one is current after the switch.
// Asking for the current background first would aim the trigger at the one being replaced. An
// empty trigger means a plain switch, which is how BackToEdit brings the main menu's background
// back.
void SetBackground(BackgroundIDs id, std::string_view trigger) {
  BackgroundManager* backgrounds = MasterManager::BackgroundManager();
  if (!backgrounds) return;
  backgrounds->SetBackground(id);
  if (Background* shown = backgrounds->GetCurrentBackground(); shown && !trigger.empty()) shown->Trigger(trigger);
}

}  // namespace

void UICharacterUnlock::Bind(const BuiltPanel& built) {
  characterContainer = built.Ref("characterContainer");
  txtCharacterName = built.Ref("txtCharacterName");
  revealLabel = built.Ref("revealLabel");
  unlockedLabel = built.Ref("unlockedLabel");
  costHierarchy = built.Ref("costHierarchy");
  costLabel = built.Ref("costLabel");
  unlockButton = built.Ref("unlockButton");
  claimButton = built.Ref("claimButton");
  closeButton = built.Ref("closeButton");
  glow = built.Ref("glow");
  OnClick(unlockButton, [this] { UnlockPressed(); });
  OnClick(claimButton, [this] { ClaimPressed(); });
  OnClick(closeButton, [this] { BackPressed(); });
  if (closeButton) closeButton->AddComponent<AndroidBackButtonSubscriber>();
}

// Starts a fresh run for one character. The component is reused from one character to the next, so
// the claim flag and the flash timer are reset first; a claimed_ left over from the last unlock
// would make UnlockPressed, ClaimPressed and BackPressed all return at once.
void UICharacterUnlock::Init(Characters character, std::int32_t cost) {
  targetCharacter = character;
  targetUnlockCost = cost;
  claimed_ = false;
  flashLeft_ = -1;
  const CharacterManager* characters = MasterManager::CharacterManager();
  const CharacterData* row = characters && characters->Catalogue() ? characters->Catalogue()->Find(character) : nullptr;
  if (row) SetLabelKey(txtCharacterName, ToString(row->name));
  // The amount is only shown here. ClaimPressed hands the purchase the character, not this number,
  // so changing the label does not change what is paid.
  if (engine::UIText* price = TextOf(costLabel)) price->text = LocalNumber(cost);
  if (auto* halo = On<engine::UIImage>(glow); halo && row) halo->color = ShadesOf(row->color).light.WithAlpha(0.6f);
  // The screen is the newcomer's: its colour, even in the category that greys what is locked.
  if (characters) {
    const int tint = characters->CharactersTintIndex(character);
    TintPalette::Of(engine()).SetGlobalIndex(ColorVariantCategories::BubbleColorWithGreyTypes, tint);
    TintTargets(&gameObject(), tint);
  }
  PanelManager& panels = *PanelManager::Instance();
  panels.SwitchToScreen(PanelID::CharacterEdit, PanelID::CharacterUnlock);
  SetBackground(BackgroundIDs::Unlock, "PreUnlock");
  playerCharacter = ShowFigureOn(character, characterContainer, CharacterLocations::CharacterSelect, playerCharacter);
  if (PlayerCharacter* figure = FigureAt(playerCharacter)) {
    // The blackout is applied over zero seconds, so the figure is dark from the start instead of
    // fading to dark in front of the player.
    figure->Place(figure->posUnlock);
    figure->ToggleBlackout(true, 0);
  }
  ShowStage(false);
}

// Sets every stage-dependent widget in one go, so the two stages cannot mix. Claim has a second
// condition, the flash being over: with flashLeft_ at 0.6 just after Unlock it stays hidden, and
// Update turns it on later.
void UICharacterUnlock::ShowStage(bool revealed) {
  SetActive(revealLabel, !revealed);
  SetActive(unlockedLabel, revealed);
  SetActive(costHierarchy, !revealed);
  SetActive(unlockButton, !revealed);
  SetActive(closeButton, !revealed);
  SetActive(claimButton, revealed && flashLeft_ < 0);
  SetActive(glow, revealed);
}

void UICharacterUnlock::UnlockPressed() {
  // A press during the flash or after the claim is dropped, so the flash cannot be restarted.
  // Nothing is paid at this point; the purchase waits for ClaimPressed.
  if (flashLeft_ >= 0 || claimed_) return;
  NotifyTutorialPress(FTUEButtons::UnlockCharacter);
  SetBackground(BackgroundIDs::Unlock, "Unlock");
  PlayUISound("UI_CharUnlock", true);
  // The flash has to start before ShowStage, which reads flashLeft_. In the other order the timer
  // would still be -1 and Claim would appear straight away.
  FlashCharacter();
  ShowStage(true);
}

// Starts the timer that holds Claim back, even when there is no figure to flash, so the sequence
// still reaches its end. By default the shadow lifts in 0.35 of the flash's 0.6 seconds.
void UICharacterUnlock::FlashCharacter() {
  flashLeft_ = unlockCharacterFlashDuration;
  if (PlayerCharacter* figure = FigureAt(playerCharacter)) {
    figure->ToggleBlackout(false, REVEAL_SECONDS);
    figure->Flash(unlockCharacterFlashDuration);
  }
}

void UICharacterUnlock::Update() {
  // Below zero means no flash is running. A duration of exactly zero still counts as running, so
  // Claim then appears on the first update that takes the timer under zero.
  if (flashLeft_ < 0) return;
  flashLeft_ -= engine().time().unscaledDeltaTime;
  // Claim waits for the flash: the player sees who they are getting first.
  if (flashLeft_ < 0) SetActive(claimButton, true);
}

void UICharacterUnlock::ClaimPressed() {
  // Without the character manager the press is dropped before claimed_ is set, so Claim can be
  // pressed again.
  if (claimed_) return;
  CharacterManager* characters = MasterManager::CharacterManager();
  if (!characters) return;
  NotifyTutorialPress(FTUEButtons::UnlockCharacter);
  const PurchaseResult result = BuyCharacterUnlock(engine(), *characters, targetCharacter);
  // Set whatever the purchase returned: the screen is left either way, and a second press on the
  // way out must not buy again.
  claimed_ = true;
  if (!characters->IsCharacterUnlocked(targetCharacter)) {
    // The price was not covered after all (tokens spent elsewhere meanwhile): nothing was taken.
    engine::Log::Warning("Unlocking " + ToString(targetCharacter) + " did not go through: " + ToString(result));
  } else {
    // Reached only once the manager itself reports the character as unlocked, so a refused
    // purchase can never equip a character the player does not own.
    characters->SetEquippedCharacter(targetCharacter);
    characters->SetCharacter(targetCharacter);
    if (SoundManager* sound = MasterManager::SoundManager()) sound->PlayCharacterVO(targetCharacter, CharacterVO::Equip);
  }
  BackToEdit();
}

void UICharacterUnlock::BackPressed() {
  // Leaving is blocked while the flash runs and after a claim, which makes its own way back.
  if (flashLeft_ >= 0 || claimed_) return;
  BackToEdit();
}

// The shared way out for both a claim and a retreat. The colour refresh is needed because Init set
// a global tint index to the shown character's colour, which may not be the current character's.
void UICharacterUnlock::BackToEdit() {
  ReturnToCharacterEdit(PanelID::CharacterUnlock, targetCharacter);
  SetBackground(BackgroundIDs::MainMenu, {});
  // Nothing bought: the screens go back to the current character's colours.
  if (CharacterManager* characters = MasterManager::CharacterManager()) characters->RefreshCharacterColor();
}

// Lifts the shadow before the figure is handed back, since backing out before Unlock leaves it
// blacked out. Clearing the handle keeps the next Init from starting with a figure this screen has
// already given up.
void UICharacterUnlock::OnDisable() {
  if (PlayerCharacter* figure = FigureAt(playerCharacter)) figure->ToggleBlackout(false, 0);
  ReturnFigure(playerCharacter, characterContainer);
  playerCharacter = {};
}

}  // namespace popfall
