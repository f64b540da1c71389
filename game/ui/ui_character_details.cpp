// Character details and energy bar behaviour.
#include "game/ui/ui_character_details.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/master_manager.h"
#include "game/presentation/figure_art.h"
#include "game/presentation/ui_style.h"
#include "game/progression/character_manager.h"
#include "game/services/ui_loc_label.h"
#include "game/ui/character_screen_rules.h"
#include "game/ui/layout_builder.h"
#include "game/ui/widget_access.h"

namespace popfall {

namespace {

// Draws the current character's card and energy bar from CharacterManager and lets the arrows turn
// to another unlocked character. Update polls the manager and calls RefreshCharacterDetails when
// what it reads differs from the shown_ values, or once a second for the countdown. The refresh
// stores those values and hands the energy to the bar, which holds no energy state of its own.
// Arrow presses change only the manager, so the card follows on the next poll. Bind has to run
// first, because it finds the widgets.
const engine::Color NODE_FULL = ui_style::GOLD;
const engine::Color NODE_CHARGING = ui_style::GOLD.WithAlpha(0.45f);
const engine::Color NODE_EMPTY = engine::Color::Rgb(0x2a2540, 0.18f);

}  // namespace

void UICharacterEnergyBar::Bind(const BuiltPanel& built) {
  for (int i = 0; i < maxEnergyNodes; ++i)
    energySegments[static_cast<size_t>(i)] = On<engine::UIImage>(built.Ref("energyNode" + std::to_string(i)));
  timeLeft = built.Ref("timeLeft");
  energyFull = built.Ref("energyFull");
}

void UICharacterEnergyBar::Refresh(std::int32_t currentLevel, std::int32_t maxLevel, double secondsToNext) {
  // The clamp keeps the charging index at zero or above and no higher than maxLevel. With 3 of 5
  // points, nodes 0 to 2 are full, node 3 is charging, node 4 is empty and nodes 5 to 14 are
  // hidden.
  const std::int32_t c = std::clamp(currentLevel, 0, std::max(0, maxLevel));
  for (int i = 0; i < maxEnergyNodes; ++i) {
    engine::UIImage* node = energySegments[static_cast<size_t>(i)];
    if (!node) continue;
    SetActive(&node->gameObject(), i < maxLevel);
    node->color = i < currentLevel ? NODE_FULL : (i == c ? NODE_CHARGING : NODE_EMPTY);
  }
  const bool full = currentLevel >= maxLevel;
  SetActive(energyFull, full);
  SetActive(timeLeft, !full);
  if (engine::UIText* text = TextOf(timeLeft); text && !full) text->text = EnergyCountdownText(currentLevel, maxLevel, secondsToNext);
}

void UICharacterDetailsPanel::Bind(const BuiltPanel& built) {
  characterName = built.Ref("characterName");
  imgCharacterPortrait = On<engine::UIImage>(built.Ref("imgCharacterPortrait"));
  imgLevelBadge = built.Ref("imgLevelBadge");
  card = built.Ref("imgCharacterPortrait");
  // The pulse scales the portrait's parent, so everything on the card grows with it.
  if (card) card = card->transform().Parent();
  energyBar.Bind(built);
}

void UICharacterDetailsPanel::OnEnable() {
  swapCharacterTimer = swapCharacterTime;
  // NONE makes the refresh below see a new character, so name and portrait are set again each time
  // the panel is enabled.
  shown_ = Characters::NONE;
  RefreshCharacterDetails();
}

void UICharacterDetailsPanel::Update() {
  const float dt = engine().time().unscaledDeltaTime;
  swapCharacterTimer = std::min(swapCharacterTime, swapCharacterTimer + dt);
  timeUpdate += dt;
  // Eases the pulse back at 0.4 per second: from 1.04 it takes a tenth of a second, and the max
  // stops it at exactly 1.
  if (card)
    if (auto* rect = card->GetComponent<engine::RectTransform>(); rect && rect->localScale.x > 1)
      rect->localScale = engine::Vec2{1, 1} * std::max(1.0f, rect->localScale.x - dt * 0.4f);
  const CharacterManager* characters = MasterManager::CharacterManager();
  if (!characters) return;
  // Redrawn when the character, its energy or its level changes, and the countdown once a second.
  const bool changed = characters->CurrentCharacter() != shown_ ||
                       characters->GetCurrentCharactersEnergyLevel() != shownEnergy_ ||
                       characters->GetCharactersLevel(characters->CurrentCharacter()) != shownLevel_;
  if (changed || timeUpdate > 1) RefreshCharacterDetails();
}

void UICharacterDetailsPanel::RefreshCharacterDetails() {
  CharacterManager* characters = MasterManager::CharacterManager();
  if (!characters) return;
  const Characters c = characters->CurrentCharacter();
  timeUpdate = 0;
  if (c != shown_) {
    if (const CharacterData* row = characters->GetCurrentCharactersData())
      if (auto* label = On<UILocLabelText>(characterName)) {
        label->locKey = ToString(row->name);
        label->RefreshText();
      }
    if (imgCharacterPortrait) imgCharacterPortrait->SetSprite(FigurePortraitPath(c));
  }
  shown_ = c;
  // These must be stored on every refresh; otherwise Update would find a difference and redraw
  // each frame.
  shownEnergy_ = characters->GetCurrentCharactersEnergyLevel();
  shownLevel_ = characters->GetCharactersLevel(c);
  // Levels are stored from zero and shown from one.
  if (engine::UIText* level = TextOf(imgLevelBadge)) level->text = std::to_string(shownLevel_ + 1);
  const std::int32_t max = characters->GetCurrentCharactersEnergy();
  // A full bar hides its countdown, so the timestamp is asked for only below the maximum.
  const double seconds = shownEnergy_ < max ? characters->UpdateCurrentCharactersEnergyTimestamp() : 0;
  energyBar.Refresh(shownEnergy_, max, seconds);
}

void UICharacterDetailsPanel::FlashPanel() {
  if (auto* rect = card ? card->GetComponent<engine::RectTransform>() : nullptr) rect->localScale = {1.04f, 1.04f};
}

void UICharacterDetailsPanel::Arrow(int step) {
  // A press that comes too early is dropped, not queued. The timer restarts even when there is no
  // other character to turn to.
  if (swapCharacterTimer < swapCharacterTime) return;
  swapCharacterTimer = 0;
  if (TurnToUnlockedCharacter(step)) FlashPanel();
}

bool TurnToUnlockedCharacter(int step) {
  CharacterManager* characters = MasterManager::CharacterManager();
  if (!characters) return false;
  const Characters before = characters->CurrentCharacter();
  // Getting the same character back means there was nothing to turn to, so no fidget plays and the
  // card does not pulse.
  if (characters->RotateUnlockedCharacter(step, 1) == before) return false;
  characters->PlayAnim(Anims::Fidget);
  return true;
}

}  // namespace popfall
