// The upgrade screen's behaviour and its sequence.
#include "game/ui/ui_character_upgrade.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/master_manager.h"
#include "game/presentation/player_character.h"
#include "game/presentation/sound_manager.h"
#include "game/progression/character_manager.h"
#include "game/progression/character_purchase.h"
#include "game/progression/inventory_manager.h"
#include "game/ui/back_button.h"
#include "game/ui/character_screen_rules.h"
#include "game/ui/character_screens.h"
#include "game/ui/layout_builder.h"
#include "game/ui/panel_manager.h"
#include "game/ui/ui_shake.h"
#include "game/ui/ui_palette_tint.h"
#include "game/ui/widget_access.h"

namespace popfall {

namespace {

// Box order from left to right. Upgrade turns a SkillSet straight into a box index, so the enum's
// values must follow this same order, and SKILL_NAMES must match it entry by entry.
constexpr SkillSet SKILLS[] = {SkillSet::Ability, SkillSet::Speed, SkillSet::Energy};
constexpr const char* SKILL_NAMES[] = {"Ability", "Speed", "Energy"};
constexpr std::size_t MIDDLE = 1;

// Smooth curve from 0 to 1 with no speed at either end: 0.25 gives about 0.16, 0.5 gives 0.5. The
// clamp matters because callers pass elapsed time over duration, which overshoots 1 on the last
// frame.
float EaseInOut(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

void SetText(engine::GameObject* label, const std::string& text) {
  if (engine::UIText* t = TextOf(label)) t->text = text;
}

}  // namespace

// Fills the boxes from refs built on their index, such as "statBox1.node2", and wires the presses.
void UICharacterUpgrade::Bind(const BuiltPanel& built) {
  for (std::size_t i = 0; i < BOX_COUNT; ++i) {
    StatBox& box = statBoxes[i];
    const std::string ref = "statBox" + std::to_string(i);
    box.skillSet = SKILLS[i];
    engine::GameObject* object = built.Ref(ref);
    box.rectTrans = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    box.upgradeButton = built.Ref(ref + ".upgrade");
    for (std::size_t n = 0; n < NODE_COUNT; ++n) box.upgradeNodes[n] = built.Ref(ref + ".node" + std::to_string(n));
    box.txtCurrentStatLarge = built.Ref(ref + ".large");
    box.txtCurrentStat = built.Ref(ref + ".current");
    box.txtNextStat = built.Ref(ref + ".next");
    box.nextRow = built.Ref(ref + ".nextRow");
    box.maxedOut = built.Ref(ref + ".max");
    // The layout's own position is taken as the resting place, so this has to be read before any
    // slide moves the box. Init and ResetToChoice both bring the boxes back to it.
    statLocators[i] = box.rectTrans ? box.rectTrans->anchoredPosition.x : 0;
    if (box.upgradeButton) box.upgradeButton->AddComponent<UIShake>();
    // The index is captured by value: each button keeps its own box after the loop has moved on.
    OnClick(box.upgradeButton, [this, i] { Upgrade(SKILLS[i]); });
    OnClick(object, [this, i] { StatButtonPressed(i); });
  }
  characterContainer = built.Ref("characterContainer");
  levelHierarchy = built.Ref("levelHierarchy");
  imgCurrentLevelBadge = built.Ref("imgCurrentLevelBadge");
  imgNextLevelBadge = built.Ref("imgNextLevelBadge");
  costAmount = built.Ref("costAmount");
  upgradeAmountLabel = built.Ref("upgradeAmountLabel");
  closeButton = built.Ref("closeButton");
  continueButton = built.Ref("continueButton");
  traitOverlay = built.Ref("traitOverlay");
  txtTraitUnlockedName = built.Ref("txtTraitUnlockedName");
  txtTraitUnlockedImage = built.Ref("txtTraitUnlockedImage");
  statHint = built.Ref("statHint");
  txtStatDescription = built.Ref("txtStatDescription");
  OnClick(closeButton, [this] { BackButtonPressed(); });
  OnClick(continueButton, [this] { DismissUpgradePressed(); });
  if (closeButton) closeButton->AddComponent<AndroidBackButtonSubscriber>();
}

std::int32_t UICharacterUpgrade::Tokens() { return InventoryManager::Of(engine()).GetItemCount(InventoryItems::Tokens); }

// Prepares the screen for a new visit, whatever step the last one was left in.
void UICharacterUpgrade::Init(Characters character) {
  targetCharacter = character;
  targetUpgradeSkillSet.reset();
  SetActive(statHint, false);
  statHintOpen = false;
  PanelManager& panels = *PanelManager::Instance();
  panels.SwitchToScreen(PanelID::CharacterEdit, PanelID::CharacterUpgrade);
  playerCharacter = ShowFigureOn(character, characterContainer, CharacterLocations::CharacterSelect, playerCharacter);
  if (PlayerCharacter* figure = FigureAt(playerCharacter)) figure->Place(figure->posCharacterUpgrade);
  if (const CharacterManager* characters = MasterManager::CharacterManager())
    TintTargets(&gameObject(), characters->CharactersTintIndex(character));
  // The last visit may have ended with boxes slid away, and OnDisable does not move them. They are
  // put in place here, before ResetToChoice takes their positions as the start of a slide.
  for (std::size_t i = 0; i < BOX_COUNT; ++i)
    if (statBoxes[i].rectTrans) statBoxes[i].rectTrans->anchoredPosition.x = statLocators[i];
  ResetToChoice();
  stepTime_ = statBoxLerpDuration;  // already in place: nothing to slide back
}

// Returns to the choice, both on opening and after Continue. It shows the boxes that levelling hid
// and sets up a slide from wherever they are now to their resting places. Enter puts the step
// timer at zero, so that slide plays in Update unless the caller moves the timer on, as Init does.
void UICharacterUpgrade::ResetToChoice() {
  for (std::size_t i = 0; i < BOX_COUNT; ++i) {
    if (statBoxes[i].rectTrans) {
      SetActive(&statBoxes[i].rectTrans->gameObject(), true);
      slideFrom_[i] = statBoxes[i].rectTrans->anchoredPosition.x;
    }
    slideTo_[i] = statLocators[i];
  }
  SetActive(continueButton, false);
  SetActive(traitOverlay, false);
  RefreshBoxes();
  RefreshBadgesAndCost();
  Enter(Step::Choosing);
}

// Rereads each skill from the manager, so the same code serves before and after an upgrade. A
// skill with no next value hides its next row and button and shows the maxed-out mark instead. It
// can switch upgrade buttons back on, which callers in mid-sequence must undo.
void UICharacterUpgrade::RefreshBoxes() {
  const CharacterManager* characters = MasterManager::CharacterManager();
  if (!characters) return;
  for (StatBox& box : statBoxes) {
    const StatBoxState state = StatBoxOf(*characters, targetCharacter, box.skillSet);
    SetText(box.txtCurrentStatLarge, StatText(state.current));
    SetText(box.txtCurrentStat, StatText(state.current));
    SetText(box.txtNextStat, state.next ? StatText(*state.next) : "");
    SetActive(box.nextRow, state.next.has_value());
    SetActive(box.maxedOut, !state.next.has_value());
    SetActive(box.upgradeButton, state.index < CharacterCatalogue::NUM_SKILL_LEVELS && state.next.has_value());
    // Nodes below the skill's index are lit: at index 2, nodes 0 and 1 take the upgraded colour
    // and nodes 2 and 3 the other.
    for (std::size_t n = 0; n < NODE_COUNT; ++n)
      if (auto* node = On<engine::UIImage>(box.upgradeNodes[n]))
        node->color = static_cast<std::int32_t>(n) < state.index ? upgradedNodeColor : unupgradedNodeColor;
  }
}

void UICharacterUpgrade::RefreshBadgesAndCost() {
  const CharacterManager* characters = MasterManager::CharacterManager();
  if (!characters) return;
  // The stored level counts from zero and the badges from one: a stored 0 shows 1 and 2. The clamp
  // stops the next badge at 13, so a stored 12 shows 13 on both.
  const std::int32_t level = characters->GetCharactersLevel(targetCharacter) + 1;
  SetText(imgCurrentLevelBadge, std::to_string(level));
  SetText(imgNextLevelBadge, std::to_string(std::clamp(level + 1, 1, 13)));
  const bool more = characters->CanCharacterUpgrade(targetCharacter);
  SetActive(costAmount, more);
  SetActive(closeButton, true);
  if (more) SetText(upgradeAmountLabel, LocalNumber(characters->GetCharactersNextUpgradeCost(targetCharacter)));
  // Too few tokens only changes the button's look; it can still be pressed, and Upgrade answers a
  // refused purchase with a shake.
  for (StatBox& box : statBoxes) SetInactiveLook(box.upgradeButton, Tokens() < characters->GetCharactersNextUpgradeCost(targetCharacter));
}

// Buys one level of the skill and, if that is granted, sets up the slide. Presses outside the
// choosing step are ignored, so one sequence cannot pay twice.
void UICharacterUpgrade::Upgrade(SkillSet skill) {
  if (step_ != Step::Choosing) return;
  CharacterManager* characters = MasterManager::CharacterManager();
  if (!characters) return;
  const auto index = static_cast<std::size_t>(skill);
  // Counted before the purchase, because the end of levelling compares the new count with this one
  // to tell whether a trait was unlocked.
  traitsBefore_ = characters->GetCharactersTraitsActive(targetCharacter).size();
  // Paid and applied in one transaction before anything moves: leaving during the
  // sequence, or the game stopping, keeps the upgrade that was paid for.
  const PurchaseResult result = BuyCharacterUpgrade(engine(), *characters, targetCharacter, skill);
  // A refusal leaves the step, the boxes and the close button as they were, so the player can
  // choose again.
  if (!Granted(result)) {
    if (auto* shake = On<UIShake>(statBoxes[index].upgradeButton)) shake->Shake();
    return;
  }
  targetUpgradeSkillSet = skill;
  chosen_ = index;
  SetActive(closeButton, false);
  SetActive(costAmount, false);
  SetActive(statHint, false);
  statHintOpen = false;
  for (std::size_t i = 0; i < BOX_COUNT; ++i) {
    // The start is the current position, not the resting one: a choice can be made while the boxes
    // are still sliding back, and they would jump otherwise.
    slideFrom_[i] = statBoxes[i].rectTrans ? statBoxes[i].rectTrans->anchoredPosition.x : 0;
    // The chosen box goes to the middle; of the others, boxes 0 and 1 leave to the left and box 2
    // to the right. With box 0 chosen, box 1 moves 700 left and box 2 moves 700 right, which
    // clears the middle for it.
    slideTo_[i] = i == chosen_ ? statLocators[MIDDLE] : statLocators[i] + (i < 2 ? -cardOffsetDistance : cardOffsetDistance);
    SetActive(statBoxes[i].upgradeButton, false);
  }
  PlayUISound("UI_CharUpgrade", true);
  Enter(Step::Sliding);
}

// The single place where the step changes. The timer restarts with each step, so the durations in
// Update count from the step's own start.
void UICharacterUpgrade::Enter(Step step) {
  step_ = step;
  stepTime_ = 0;
  switch (step) {
    case Step::Choosing: break;
    case Step::Sliding: break;
    case Step::Levelling:
      // The boxes show the values the upgrade gave; the badges the new level.
      RefreshBoxes();
      for (std::size_t i = 0; i < BOX_COUNT; ++i) {
        if (i != chosen_ && statBoxes[i].rectTrans) SetActive(&statBoxes[i].rectTrans->gameObject(), false);
        // Has to follow RefreshBoxes, which shows the button again for a skill that can still go
        // up.
        SetActive(statBoxes[i].upgradeButton, false);
      }
      RefreshBadgesAndCost();
      // RefreshBadgesAndCost turns the close button on, and the cost too when another upgrade
      // exists, so both are hidden again after it.
      SetActive(closeButton, false);
      SetActive(costAmount, false);
      break;
    case Step::Banner: RevealTrait(); break;
    case Step::Continue:
      if (SoundManager* sound = MasterManager::SoundManager()) sound->PlayCharacterVO(targetCharacter, CharacterVO::Upgrade);
      PlayUISound("UI_TapContinue", true);
      SetActive(continueButton, true);
      break;
  }
}

// Shows the last trait in the active list as the new one, which relies on the manager listing the
// latest unlock last. With an empty list no overlay appears, but the banner step still runs its
// time.
void UICharacterUpgrade::RevealTrait() {
  const std::vector<CharacterTraits> active = MasterManager::CharacterManager()->GetCharactersTraitsActive(targetCharacter);
  if (active.empty()) return;
  const std::string trait = ToString(active.back());
  SetLabelKey(txtTraitUnlockedName, "Trait_" + trait + "_Title");
  if (auto* icon = On<engine::UIImage>(txtTraitUnlockedImage)) icon->SetSprite("UI/Traits/Trait_" + trait);
  SetActive(traitOverlay, true);
  PlayUISound("UI_TraitUnlock", true);
}

void UICharacterUpgrade::SlideBoxes(float t) {
  const float k = EaseInOut(t);
  for (std::size_t i = 0; i < BOX_COUNT; ++i)
    if (statBoxes[i].rectTrans) statBoxes[i].rectTrans->anchoredPosition.x = slideFrom_[i] + (slideTo_[i] - slideFrom_[i]) * k;
}

// Drives the sequence: sliding, levelling, a banner if a trait was gained, then continue, which
// waits for a press. Time is unscaled, so it does not depend on the game's time scale.
void UICharacterUpgrade::Update() {
  const float dt = engine().time().unscaledDeltaTime;
  stepTime_ += dt;
  if (statHintOpen) {
    hintTimer -= dt;
    // The hint closes when its time runs out or at the next touch anywhere.
    if (hintTimer <= 0 || engine::Input::Of(engine()).PointerBegan()) {
      SetActive(statHint, false);
      statHintOpen = false;
    }
  }
  const CharacterManager* characters = MasterManager::CharacterManager();
  switch (step_) {
    case Step::Choosing:
      // Tests the time before this frame, so the frame that passes the end still slides once and
      // lands exactly. Going from 0.44 to 0.46 with a duration of 0.45 gives a last call clamped
      // to 1; after that the boxes are left alone. A zero duration skips the division.
      if (stepTime_ - dt < statBoxLerpDuration) SlideBoxes(statBoxLerpDuration > 0 ? stepTime_ / statBoxLerpDuration : 1);
      break;
    case Step::Sliding:
      SlideBoxes(statBoxLerpDuration > 0 ? stepTime_ / statBoxLerpDuration : 1);
      if (stepTime_ >= statBoxLerpDuration) Enter(Step::Levelling);
      break;
    case Step::Levelling:
      if (stepTime_ < levelUpgradeDuration || !characters) break;
      // More active traits than before the purchase leads to the banner: 1 before and 2 now shows
      // it, an equal count goes straight to continue.
      Enter(characters->GetCharactersTraitsActive(targetCharacter).size() > traitsBefore_ ? Step::Banner : Step::Continue);
      break;
    case Step::Banner:
      if (stepTime_ >= traitOverlayDuration) Enter(Step::Continue);
      break;
    case Step::Continue: break;
  }
}

void UICharacterUpgrade::DismissUpgradePressed() {
  if (step_ != Step::Continue) return;
  const CharacterManager* characters = MasterManager::CharacterManager();
  // Another choice is offered only if a further upgrade exists and the tokens cover it. Tokens
  // equal to the cost are enough.
  if (!characters || !characters->CanCharacterUpgrade(targetCharacter) ||
      Tokens() < characters->GetCharactersNextUpgradeCost(targetCharacter)) {
    BackButtonPressed();
    return;
  }
  ResetToChoice();
}

void UICharacterUpgrade::BackButtonPressed() { ReturnToCharacterEdit(PanelID::CharacterUpgrade, targetCharacter); }

void UICharacterUpgrade::StatButtonPressed(std::size_t index) {
  // Hints open only while choosing, as the boxes move or are hidden in the later steps.
  if (index >= BOX_COUNT || step_ != Step::Choosing || !statBoxes[index].rectTrans) return;
  SetLabelKey(txtStatDescription, std::string("Stats_") + SKILL_NAMES[index] + "_Description");
  PlaceHintAbove(statHint, statBoxes[index].rectTrans->gameObject());
  SetActive(statHint, true);
  statHintOpen = true;
  hintTimer = hintHideTime;
}

// The step is reset so that a visit cut short does not resume its sequence. An upgrade already
// paid for is not affected, since it was applied before the slide began.
void UICharacterUpgrade::OnDisable() {
  step_ = Step::Choosing;
  ReturnFigure(playerCharacter, characterContainer);
  playerCharacter = {};
}

}  // namespace popfall
