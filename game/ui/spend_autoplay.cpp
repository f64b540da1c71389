// The bot's way through the character screens.
#include "game/ui/spend_autoplay.h"

#include <limits>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/core/game_controller.h"
#include "game/core/master_manager.h"
#include "game/progression/character_manager.h"
#include "game/progression/inventory_manager.h"
#include "game/ui/panel.h"
#include "game/ui/panel_manager.h"
#include "game/ui/screen_scroller.h"
#include "game/ui/ui_character_edit.h"
#include "game/ui/ui_character_unlock.h"
#include "game/ui/ui_character_upgrade.h"
#include "game/ui/ui_characters.h"
#include "game/ui/ui_main_menu.h"
#include "game/ui/ui_manager.h"

namespace popfall {

namespace {

// Picks the bot's next purchase and finds the one control to tap towards it. The choice is worked
// out anew on each call and no state is kept between taps, so the bot follows whatever screen it
// finds open. Screens are tried from the upgrade screen down to the main menu, and the first
// settled one decides. A control that can't be pressed now comes back as null, and the caller
// simply asks again later.
constexpr SkillSet SKILLS[] = {SkillSet::Ability, SkillSet::Speed, SkillSet::Energy};

bool Pressable(engine::GameObject* object) {
  if (!object || !object->activeInHierarchy()) return false;
  auto* button = object->GetComponent<engine::Button>();
  return button && button->IsInteractable();
}

engine::GameObject* IfPressable(engine::GameObject* object) { return Pressable(object) ? object : nullptr; }

// Gives the screen's component only while its panel is enabled and not leaving; a screen on its
// way out counts as absent, so the lookup falls through to the next one.
template <class Screen>
Screen* Settled(PanelID id) {
  PanelManager* panels = PanelManager::Instance();
  Panel* panel = panels ? panels->GetPanel(id) : nullptr;
  if (!panel || !panels->IsScreenEnabled(id) || panels->IsLeaving(id)) return nullptr;
  return panel->gameObject().GetComponent<Screen>();
}

// The card in view: a player drags the list until it is; the bot moves it there at once.
engine::GameObject* CardInView(UICharacters& list, Characters character) {
  for (UICharacterCard* card : list.characterCards) {
    if (card->targetCharacter != character) continue;
    if (list.characterScrollRect) {
      const auto* view = list.characterScrollRect->gameObject().GetComponent<engine::RectTransform>();
      const engine::Rect in = view->CanvasRect();
      const engine::Rect at = card->gameObject().GetComponent<engine::RectTransform>()->CanvasRect();
      if (at.y < in.y || at.y + at.h > in.y + in.h) {
        // Shifts the content by the distance between the two centres: a view at 100 with height
        // 400 has its centre at 300, a card at 600 with height 100 has its own at 650, so the list
        // moves by -350.
        list.characterScrollRect->MoveContent({0, (in.y + in.h / 2) - (at.y + at.h / 2)});
        return nullptr;  // tapped once the list has drawn where it now is
      }
    }
    return &card->gameObject();
  }
  return nullptr;
}

}  // namespace

std::optional<SpendChoice> NextSpend(const CharacterManager& characters, std::int32_t tokens) {
  const CharacterCatalogue* catalogue = characters.Catalogue();
  if (!catalogue) return std::nullopt;
  std::optional<SpendChoice> best;
  std::int32_t bestCost = std::numeric_limits<std::int32_t>::max();
  for (const auto& entry : EnumNames<Characters>::Entries()) {
    const CharacterData* row = catalogue->Find(entry.value);
    // A cost of 0 or less means the character isn't sold for tokens. The last test is `>=`, so of
    // two equally cheap characters the one listed first stays chosen.
    if (!row || characters.IsCharacterUnlocked(entry.value) || row->cost <= 0 || row->cost > tokens || row->cost >= bestCost) continue;
    best = SpendChoice{entry.value, true, SkillSet::Ability};
    bestCost = row->cost;
  }
  // An affordable unlock beats an upgrade at whatever price. Past this line bestCost still holds
  // the maximum, so the second pass can use it afresh.
  if (best) return best;
  for (const auto& entry : EnumNames<Characters>::Entries()) {
    const CharacterData* row = catalogue->Find(entry.value);
    if (!row || !characters.IsCharacterUnlocked(entry.value) || !characters.CanCharacterUpgrade(entry.value)) continue;
    const std::int32_t cost = characters.GetCharactersNextUpgradeCost(entry.value);
    if (cost > tokens || cost >= bestCost) continue;
    std::optional<SkillSet> lowest;
    // Skills already at the top level are passed over, and a tie goes to the earlier one in
    // SKILLS: ability 2, speed 1, energy 1 gives speed.
    for (SkillSet skill : SKILLS) {
      const std::int32_t index = characters.GetCharactersUpgradeSkillIndex(entry.value, skill);
      if (index < CharacterCatalogue::NUM_SKILL_LEVELS &&
          (!lowest || index < characters.GetCharactersUpgradeSkillIndex(entry.value, *lowest)))
        lowest = skill;
    }
    if (!lowest) continue;
    best = SpendChoice{entry.value, false, *lowest};
    bestCost = cost;
  }
  return best;
}

engine::GameObject* CharacterScreensBackOut() {
  if (auto* upgrade = Settled<UICharacterUpgrade>(PanelID::CharacterUpgrade)) {
    if (upgrade->step() == UICharacterUpgrade::Step::Continue) return IfPressable(upgrade->continueButton);
    // In a step that is neither choosing nor continuing there is nothing to tap, and the screens
    // beneath aren't tried.
    return upgrade->step() == UICharacterUpgrade::Step::Choosing ? IfPressable(upgrade->closeButton) : nullptr;
  }
  if (auto* unlock = Settled<UICharacterUnlock>(PanelID::CharacterUnlock)) {
    if (engine::GameObject* claim = IfPressable(unlock->claimButton)) return claim;
    return IfPressable(unlock->unlockButton);
  }
  if (auto* edit = Settled<UICharacterEdit>(PanelID::CharacterEdit)) return IfPressable(edit->closeButton);
  if (auto* list = Settled<UICharacters>(PanelID::Characters)) return IfPressable(list->closeButton);
  return nullptr;
}

engine::GameObject* SpendAutoplay::Target(engine::Engine& engine) {
  CharacterManager* characters = MasterManager::CharacterManager();
  if (!characters || GameController::PlayingGame()) return nullptr;
  const std::optional<SpendChoice> choice =
      NextSpend(*characters, InventoryManager::Of(engine).GetItemCount(InventoryItems::Tokens));

  if (auto* upgrade = Settled<UICharacterUpgrade>(PanelID::CharacterUpgrade)) {
    if (upgrade->step() == UICharacterUpgrade::Step::Continue) return IfPressable(upgrade->continueButton);
    if (upgrade->step() != UICharacterUpgrade::Step::Choosing) return nullptr;
    // The skill's numeric value indexes statBoxes, so the boxes must stand in SkillSet's order. A
    // choice for another character, or an unlock, closes this screen instead.
    if (choice && !choice->unlock && choice->character == upgrade->targetCharacter)
      return IfPressable(upgrade->statBoxes[static_cast<std::size_t>(choice->skill)].upgradeButton);
    return IfPressable(upgrade->closeButton);
  }
  if (auto* unlock = Settled<UICharacterUnlock>(PanelID::CharacterUnlock)) {
    if (engine::GameObject* claim = IfPressable(unlock->claimButton)) return claim;
    return IfPressable(unlock->unlockButton);
  }
  if (auto* edit = Settled<UICharacterEdit>(PanelID::CharacterEdit)) {
    if (choice && choice->character == edit->targetCharacter)
      return IfPressable(choice->unlock ? edit->unlockButton : edit->upgradeButton);
    return IfPressable(edit->closeButton);
  }
  if (auto* list = Settled<UICharacters>(PanelID::Characters)) {
    // A card that had to be scrolled gives null for this call; a later one finds it in view and
    // taps it.
    if (choice) return IfPressable(CardInView(*list, choice->character));
    return IfPressable(list->closeButton);
  }
  auto* menu = Settled<UIMainMenu>(PanelID::MainMenu);
  const ScreenScroller* strip = UIManager::Scroller();
  // Where there is a strip, it must be at rest on the main menu, or the button could be moving or
  // off the screen.
  if (!choice || !menu || (strip && (strip->scrolling || strip->CurrentPanel() != PanelID::MainMenu))) return nullptr;
  return IfPressable(menu->characterButton);
}

}  // namespace popfall
