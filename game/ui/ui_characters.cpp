// The character list's behaviour.
#include "game/ui/ui_characters.h"

#include <string>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/master_manager.h"
#include "game/presentation/figure_art.h"
#include "game/progression/character_manager.h"
#include "game/progression/inventory_manager.h"
#include "game/ui/back_button.h"
#include "game/ui/character_screen_rules.h"
#include "game/ui/character_screens.h"
#include "game/ui/layout_builder.h"
#include "game/ui/panel_manager.h"
#include "game/ui/ui_bar.h"
#include "game/ui/ui_palette_tint.h"
#include "game/ui/widget_access.h"

namespace popfall {

namespace {

// A locked character's portrait is shown dimmed: the lock is the badge beside it.
constexpr engine::Color LOCKED_PORTRAIT{0.42f, 0.42f, 0.48f, 1};

// Gives the text key for a rarity. Any value other than Epic or Legendary falls back to the common
// key, so a rarity added later reads as common until it has a case here.
std::string RarityKey(CharacterRarity rarity) {
  switch (rarity) {
    case CharacterRarity::Epic: return "Rarity_Epic";
    case CharacterRarity::Legendary: return "Rarity_Legendary";
    default: return "Rarity_Common";
  }
}

}  // namespace

// Finds the card's widgets by the character's name, as in "card." + name + ".level".
// UICharacters::Bind looks up the card object under the same prefix, so the two must stay in step.
void UICharacterCard::Bind(const BuiltPanel& built, Characters character) {
  targetCharacter = character;
  const std::string ref = "card." + ToString(character);
  txtCharacterName = built.Ref(ref + ".name");
  txtRarity = built.Ref(ref + ".rarity");
  levelBadge = built.Ref(ref + ".level");
  lockedBadge = built.Ref(ref + ".locked");
  imgCharacterPortrait = built.Ref(ref + ".portrait");
  unlockProgress = built.Ref(ref + ".unlock");
  sliderUnlockProgress = built.Ref(ref + ".slider");
  labelUnlockProgress = built.Ref(ref + ".progress");
  iconCurreny = built.Ref(ref + ".token");
  iconGrumbletrio = built.Ref(ref + ".challenge");
  OnClick(&gameObject(), [this] { CardPressed(); });
}

// Fills in what does not change while playing: name, rarity and portrait. The rest is left to
// Refresh, which runs on each showing of the list.
void UICharacterCard::Init(Characters character) {
  targetCharacter = character;
  const CharacterManager* characters = MasterManager::CharacterManager();
  const CharacterCatalogue* catalogue = characters ? characters->Catalogue() : nullptr;
  const CharacterData* row = catalogue ? catalogue->Find(character) : nullptr;
  // A character without a row in the catalogue has its card hidden, and Refresh then skips it
  // because the object is inactive.
  SetActive(&gameObject(), row != nullptr);
  if (!row) return;
  SetLabelKey(txtCharacterName, ToString(row->name));
  SetLabelKey(txtRarity, RarityKey(row->rarity));
  if (auto* tint = On<UIPaletteTint>(txtRarity)) tint->SetOwnIndex(static_cast<int>(row->rarity));
  if (auto* portrait = On<engine::UIImage>(imgCharacterPortrait)) portrait->SetSprite(FigurePortraitPath(character));
  Refresh();
}

// Works out the card's state from the managers and the current token count, and passes it to Show,
// which does the drawing. A change in tokens therefore reaches the card only through another
// Refresh.
void UICharacterCard::Refresh() {
  const CharacterManager* characters = MasterManager::CharacterManager();
  if (!characters || !gameObject().activeSelf()) return;
  const std::int32_t tokens = InventoryManager::Of(engine()).GetItemCount(InventoryItems::Tokens);
  Show(CardStateOf(*characters, MasterManager::KitManager(), targetCharacter, tokens));
}

void UICharacterCard::Show(const CharacterCardState& card) {
  // Levels are stored from zero and shown from one: level 0 reads "1". The text is set for a
  // locked card too, but its badge is hidden just below.
  if (engine::UIText* level = TextOf(levelBadge)) level->text = std::to_string(card.level + 1);
  SetActive(levelBadge, !card.locked);
  SetActive(lockedBadge, card.locked);
  SetActive(unlockProgress, card.locked);
  if (auto* portrait = On<engine::UIImage>(imgCharacterPortrait))
    portrait->color = card.locked ? LOCKED_PORTRAIT : engine::Color::White();
  if (const CharacterManager* characters = MasterManager::CharacterManager())
    TintTargets(&gameObject(), card.locked ? TINT_GREY : characters->CharactersTintIndex(targetCharacter));
  // The remaining widgets describe the way to unlock, whose group was hidden above for an owned
  // character, so there is nothing left to update.
  if (!card.locked) return;
  // The two icons follow separate flags. The token icon gives way whenever the character is a
  // challenge reward, but the challenge icon appears only if its own flag says so, so a card can
  // show neither.
  SetActive(iconCurreny, !card.route.challengeReward);
  SetActive(iconGrumbletrio, card.showChallengeIcon);
  if (auto* bar = On<UIBar>(sliderUnlockProgress)) bar->SetValue(card.route.progress, true);
  if (engine::UIText* label = TextOf(labelUnlockProgress)) label->text = card.route.label;
}

// The tutorial hears of a press on the card it points at through that card's
// own UI_FTUEButton (the offered character's card, whichever it is).
void UICharacterCard::CardPressed() {
  // There is no check on the lock: a locked card opens the edit screen too, which is where the
  // unlock button is.
  OpenCharacterEdit(targetCharacter);
}

// Builds the list once: it adds components and appends to characterCards, so a second call would
// double the cards. Scrolling is set up only when both the view and the container exist.
void UICharacters::Bind(const BuiltPanel& built) {
  characterContainer = built.Ref("characterContainer");
  closeButton = built.Ref("closeButton");
  if (engine::GameObject* view = built.Ref("characterScrollRect"); view && characterContainer) {
    characterScrollRect = view->AddComponent<engine::ScrollView>();
    characterScrollRect->content = characterContainer->GetComponent<engine::RectTransform>();
    // A clear plate under the cards takes the drags that start between them.
    auto* plate = characterContainer->AddComponent<engine::UIImage>(engine::Color::Clear());
    // The plate is invisible but has to be a raycast target, or a touch in the gaps would have
    // nothing to land on.
    plate->raycastTarget = true;
  }
  for (const auto& entry : EnumNames<Characters>::Entries()) {
    // NONE and NUM_CHARACTERS are entries of the enum but not characters. A character whose card
    // is missing from the layout is skipped as well, so characterCards can be shorter than the
    // enum.
    if (entry.value == Characters::NONE || entry.value == Characters::NUM_CHARACTERS) continue;
    engine::GameObject* object = built.Ref("card." + std::string(entry.name));
    if (!object) continue;
    auto* card = object->AddComponent<UICharacterCard>();
    card->Bind(built, entry.value);
    characterCards.push_back(card);
  }
  OnClick(closeButton, [this] { Close(); });
  if (closeButton) closeButton->AddComponent<AndroidBackButtonSubscriber>();
}

// Sets the flag that keeps OnEnable from running this again; later showings only refresh. Each
// card is passed the character it was bound to.
void UICharacters::Init() {
  initialised_ = true;
  for (UICharacterCard* card : characterCards) card->Init(card->targetCharacter);
}

void UICharacters::OnEnable() {
  // The table is read after the screens are built: the cards take their characters on first showing.
  if (!initialised_) Init();
  // Runs on every showing, because tokens, levels and unlocks can change while the list is closed.
  RefreshCards();
}

void UICharacters::RefreshCards() {
  for (UICharacterCard* card : characterCards) card->Refresh();
  RefreshScrolling();
}

// Holds the list still while the tutorial screen is shown, so the card it points at stays where it
// is. When the panel lookup has no answer, the tutorial counts as not shown and scrolling stays
// on.
void UICharacters::RefreshScrolling() {
  if (!characterScrollRect) return;
  const bool tutorialShown = MasterManager::IsScreenShown(PanelID::FTUE).value_or(false);
  characterScrollRect->vertical = !tutorialShown;
  // Turning off vertical scrolling blocks new drags; movement left from an earlier swipe has to be
  // stopped as well.
  if (tutorialShown) characterScrollRect->StopMovement();
}

// Checked every frame because the tutorial can open or close while the list is already showing,
// when OnEnable does not run.
void UICharacters::Update() { RefreshScrolling(); }

void UICharacters::Close() { CloseCharacterScreens(); }

}  // namespace popfall
