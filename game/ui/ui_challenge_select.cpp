// The challenge map's chapters, nodes, page dots, reward row and character row.
#include "game/ui/ui_challenge_select.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/res/resources.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/master_manager.h"
#include "game/playfield/kit_manager.h"
#include "game/playfield/mesh_manager.h"
#include "game/presentation/background_manager.h"
#include "game/presentation/tint_palette.h"
#include "game/presentation/ui_style.h"
#include "game/progression/character_manager.h"
#include "game/services/ui_loc_label.h"
#include "game/shooting/touch_gestures.h"
#include "game/ui/layout_builder.h"
#include "game/ui/panel_manager.h"
#include "game/ui/popup_window_ui.h"
#include "game/ui/rank_label.h"
#include "game/ui/ui_challenge_popup.h"
#include "game/ui/ui_manager.h"
#include "game/ui/widget_access.h"

namespace popfall {

namespace {

// Builds the challenge map from its layout and keeps it in step with the player's progress. Bind
// attaches components to the chapters, nodes and reward buttons the layout has; OnEnable then
// works out how many chapters can be shown, restores the selection and draws. The map holds the
// selected chapter and level and passes changes on to the kit manager, which keeps them between
// rounds. Pressing a node selects its level and opens the popup, whose start button comes back to
// the map to set the round up.
std::optional<engine::GameObject*> Optional(const BuiltPanel& built, const std::string& ref) {
  if (auto it = built.refs.find(ref); it != built.refs.end()) return it->second;
  return std::nullopt;
}

engine::UIImage* IconImage(engine::GameObject* iconButton) {
  engine::GameObject* icon = iconButton ? iconButton->FindChild("Icon") : nullptr;
  return icon ? icon->GetComponent<engine::UIImage>() : nullptr;
}

// The trail into a level: gold where the way is open, grey where it is not.
void TintTrail(engine::GameObject* trail, engine::Color color) {
  if (!trail) return;
  // Only direct children are coloured, so a trail's dots must lie right under its node.
  for (engine::GameObject* dot : trail->transform().Children())
    if (auto* image = dot->GetComponent<engine::UIImage>()) image->color = color;
}

// The string-table key of the character's name, or an empty string if the catalogue or the
// character's row is absent; ShowCharacter tests for that and keeps the old name.
std::string CharacterNameKey(Characters character) {
  const CharacterManager* characters = MasterManager::CharacterManager();
  const CharacterCatalogue* catalogue = characters ? characters->Catalogue() : nullptr;
  const CharacterData* data = catalogue ? catalogue->Find(character) : nullptr;
  return data ? ToString(data->name) : std::string();
}

// A level's reward as a picture: the token, or the character's portrait where one is drawn.
std::string RewardIcon(engine::Engine& engine, const KitManager& kits, int chapter, int level) {
  // Every reward type other than a character gets the token's picture.
  if (kits.GetCurrentChallengeRewardType(chapter, level) != RewardType::Character) return "UI/Icons/Token";
  const std::string portrait = CharacterCatalogue::PortraitSpritePath(kits.GetCurrentChallengeRewardCharacter(chapter, level));
  return engine.Service<engine::Resources>().HasSprite(portrait) ? portrait : "UI/Icons/Star";
}

}  // namespace

// A level opens when the one before it in the same chapter is won: with levels 0 and 1 complete, 2
// is available and 3 locked. Level 0 has none before it, so each chapter's first level is open
// whatever happened in other chapters.
NodeStates ChallengeNodeState(const KitManager& kits, int chapter, int level) {
  if (kits.IsChallengeComplete(chapter, level)) return NodeStates::Complete;
  if (level == 0 || kits.IsChallengeComplete(chapter, level - 1)) return NodeStates::Available;
  return NodeStates::Locked;
}

// The first flag says the way into the level is open, the second that the level isn't won yet, and
// both can hold at once. With only level 0 won, level 0 gives true and false, level 1 true and
// true, level 2 false and true.
NodeMarkers ChallengeNodeMarkers(const KitManager& kits, int chapter, int level) {
  const bool complete = kits.IsChallengeComplete(chapter, level);
  return {complete || (level >= 1 && kits.IsChallengeComplete(chapter, level - 1)), !complete};
}

// ---- Nodes.

void UIChallengeNode::SetState(NodeStates state, int rank) {
  nodeState = state;
  // A locked node's button is disabled, and ButtonPressed tests the state again for itself.
  if (auto* button = On<engine::Button>(nodeButton)) button->interactable = state != NodeStates::Locked;
  if (engine::GameObject* face = nodeButton ? nodeButton->FindChild("Face") : nullptr)
    if (auto* image = face->GetComponent<engine::UIImage>())
      image->color = state == NodeStates::Complete ? ui_style::GO
                     : state == NodeStates::Available ? AccentColor(engine())
                                                      : ui_style::TEXT_MUTED;
  SetActive(stateIcon, state == NodeStates::Locked);
  SetActive(rankBadge, state == NodeStates::Complete);
  // The letter is written whatever the state; the badge that carries it is visible only on a
  // completed level.
  if (engine::UIText* letter = TextOf(rankBadge)) letter->text = RankLabelText(rank);
}

void UIChallengeNode::ButtonPressed() {
  if (nodeState == NodeStates::Locked || !challengeSelect) return;
  PlayUISound("UI_BigPress", true);
  // The level must be selected before the popup can start it, because the start reads the map's
  // selection and not the node.
  challengeSelect->SetChallengeIndex(levelIndex);
  UIChallengePopup* popup = UIManager::ChallengePopup();
  PanelManager* panels = PanelManager::Instance();
  if (!popup || !panels) {
    engine::Log::Error("No Challenge popup to open level " + KitManager::GetChallengeID(chapterIndex, levelIndex) + " on");
    return;
  }
  // Init comes before the screen is enabled, so the popup opens with this level's content and not
  // that of the last one.
  popup->Init(chapterIndex, levelIndex);
  panels->EnableScreen(PanelID::Challenge);
}

void UIChallengeGroup::RefreshNodes() {
  const KitManager* kits = MasterManager::KitManager();
  if (!kits) return;
  for (int l = 0; l < NODES; ++l) {
    // The group has a fixed number of slots; those past the chapter's last level are hidden and
    // get default markers instead of a query for a level that doesn't exist.
    const bool exists = l < kits->GetChapterChallengeCount(chapterIndex);
    if (UIChallengeNode* node = challengeNodes[l]) {
      SetActive(&node->gameObject(), exists);
      if (exists) node->SetState(ChallengeNodeState(*kits, chapterIndex, l), kits->GetChallengeRank(chapterIndex, l));
    }
    const NodeMarkers markers = exists ? ChallengeNodeMarkers(*kits, chapterIndex, l) : NodeMarkers{};
    SetActive(activeWaypoints[l], markers.active);
    SetActive(inactiveWaypoints[l], markers.inactive);
  }
}

// ---- Reward row.

void UIChallengeRewardNode::ToggleSelect(bool selected) { SetActive(arrowGO, selected); }

void UIChallengeRewardNode::RewardNodePressed() {
  // Only the preview moves: the selected level stays as it was, so looking at a reward doesn't
  // change what will be started.
  if (challengeSelect) challengeSelect->PreviewReward(challengeIndex);
}

// ---- The map.

void UIChallengeSelect::Bind(const BuiltPanel& built) {
  for (int c = 0;; ++c) {
    const std::string prefix = "chapter" + std::to_string(c);
    std::optional<engine::GameObject*> group = Optional(built, "chapterGroup" + std::to_string(c));
    // The first missing number ends the search, so chapter groups must be numbered from 0 without
    // gaps: groups 0, 1 and 3 give two chapters.
    if (!group) break;
    auto* g = (*group)->AddComponent<UIChallengeGroup>();
    g->chapterIndex = c;
    for (int l = 0; l < UIChallengeGroup::NODES; ++l) {
      const std::string node = prefix + ".node" + std::to_string(l);
      // A chapter may have fewer nodes than slots. The slots left over stay null, which is why the
      // loops over nodes test each pointer.
      if (auto object = Optional(built, node)) {
        auto* n = (*object)->AddComponent<UIChallengeNode>();
        n->nodeButton = *object;
        n->stateIcon = built.Ref(node + ".icon");
        n->rankBadge = built.Ref(node + ".rank");
        n->chapterIndex = c;
        n->levelIndex = l;
        n->challengeSelect = this;
        // The handler keeps a plain pointer to the component just added to the same object.
        OnClick(*object, [n] { n->ButtonPressed(); });
        g->challengeNodes[l] = n;
      }
      g->activeWaypoints[l] = Optional(built, prefix + ".activeWaypoint" + std::to_string(l)).value_or(nullptr);
      g->inactiveWaypoints[l] = Optional(built, prefix + ".inactiveWaypoint" + std::to_string(l)).value_or(nullptr);
      // The colours are set once, here; from then on RefreshNodes only shows or hides the trails.
      TintTrail(g->activeWaypoints[l], ui_style::GOLD);
      TintTrail(g->inactiveWaypoints[l], engine::Color{1, 1, 1, 0.45f});
    }
    challengeGroups.push_back(g);
    // A dot's place in this list is later read as its chapter number, so the dots must be as free
    // of gaps as the groups.
    if (auto dot = Optional(built, "pageDot" + std::to_string(c))) paginationDots.push_back(On<engine::UIImage>(*dot));
  }
  for (int i = 0; i < UIChallengeGroup::NODES; ++i) {
    const std::string ref = "rewardNode" + std::to_string(i);
    auto object = Optional(built, ref);
    if (!object) continue;
    auto* r = (*object)->AddComponent<UIChallengeRewardNode>();
    r->arrowGO = built.Ref(ref + ".arrow");
    r->imgIcon = IconImage(*object);
    // The slot number doubles as the level whose reward the button shows, in whichever chapter is
    // selected.
    r->challengeIndex = i;
    r->challengeSelect = this;
    OnClick(*object, [r] { r->RewardNodePressed(); });
    rewardNodes[i] = r;
  }
  paginationParent = built.Ref("paginationContainer");
  chapterTitle = On<UILocLabelText>(built.Ref("chapterTitle"));
  previewRewardLabel = On<UILocLabelText>(built.Ref("previewRewardLabel"));
  characterName = On<UILocLabelText>(built.Ref("characterName"));
  nextChapterButton = built.Ref("nextChallengeButton");
  previousChapterButton = built.Ref("previousChallengeButton");
  OnClick(nextChapterButton, [this] { NextChallengeButtonPressed(); });
  OnClick(previousChapterButton, [this] { PreviousChallengeButtonPressed(); });
  OnClick(built.Ref("nextCharacterButton"), [this] { NextCharacter(); });
  OnClick(built.Ref("prevCharacterButton"), [this] { PrevCharacter(); });
  touchGestures = gameObject().AddComponent<TouchGestures>();
}

void UIChallengeSelect::OnEnable() {
  if (BackgroundManager* backgrounds = MasterManager::BackgroundManager()) {
    backgrounds->SetBackground(BackgroundIDs::MainMenu);
    if (Background* current = backgrounds->GetCurrentBackground()) current->Trigger("NoPortal");
  }
  // The chapters the map can show: a group in the layout for each chapter of the catalogue.
  const KitManager* kits = MasterManager::KitManager();
  const int chapters = kits ? kits->GetChapterCount() : 0;
  // Both limits apply: five groups in the layout and three chapters in the catalogue give 3.
  // Paging wraps within this count, so it never reaches a group without a chapter.
  chapterCount = std::min(static_cast<int>(challengeGroups.size()), chapters);
  if (chapters > chapterCount)
    engine::Log::Warning("The challenge map has " + std::to_string(challengeGroups.size()) + " chapters; the catalogue " +
                         std::to_string(chapters) + ": the others are not shown");
  // With a single chapter there is nothing to page through, so the dots' container is hidden.
  SetActive(paginationParent, chapterCount > 1);
  for (size_t i = 0; i < paginationDots.size(); ++i)
    if (paginationDots[i]) SetActive(&paginationDots[i]->gameObject(), static_cast<int>(i) < chapterCount);
  // The progression keeps the selection from round to round: the map opens where the player left it.
  if (kits && kits->challengeChapter >= 0 && kits->challengeChapter < chapterCount) selectedChapter = kits->challengeChapter;
  // A stored level outside the slots is ignored and the map keeps the selection it had; the
  // chapter is treated the same way just above.
  if (kits && kits->challengeLevel >= 0 && kits->challengeLevel < UIChallengeGroup::NODES) selectedIndex = kits->challengeLevel;
  if (touchGestures) touchGestures->ResetGestures();
  // Must follow the lines that set the chapter count and the selection, since it draws from both.
  ShowChapter();
  ShowCharacter();
}

bool UIChallengeSelect::TakesInput() const {
  PanelManager* panels = PanelManager::Instance();
  // A map that is closing takes no input, though its Update may still be running.
  if (!panels || !panels->IsScreenEnabled(PanelID::ChallengeSelect) || panels->IsLeaving(PanelID::ChallengeSelect))
    return false;
  // The level popup stands over the map, and a swipe or an arrow key meant for it must not turn
  // the page beneath.
  if (panels->IsScreenEnabled(PanelID::Challenge)) return false;
  if (PopupWindowUI* popups = PopupWindowUI::Instance(); popups && popups->IsShowing()) return false;
  return true;
}

void UIChallengeSelect::Update() {
  // The available levels breathe slowly, so the next one to play is easy to find.
  const float breath = 1 + 0.06f * std::sin(static_cast<float>(time().unscaledTime) * 3.9f);
  // Available nodes swing between 0.94 and 1.06 of their size about every 1.6 seconds. The others
  // are set back to 1 each frame, so a node that stops being available doesn't keep the size it
  // had in mid-swing.
  if (selectedChapter < static_cast<int>(challengeGroups.size()))
    for (UIChallengeNode* node : challengeGroups[selectedChapter]->challengeNodes)
      if (node)
        if (auto* rect = node->gameObject().GetComponent<engine::RectTransform>())
          rect->localScale = node->nodeState == NodeStates::Available ? engine::Vec2{breath, breath} : engine::Vec2{1, 1};
  // Placed after the pulse, so the nodes go on breathing under an open popup while paging stops.
  if (!TakesInput()) return;
  if (chapterCount < 2) return;
  const TouchGestures::GestureTypes gesture = touchGestures ? touchGestures->UpdateGestures() : TouchGestures::GestureTypes::None;
  const engine::Input& input = engine::Input::Of(engine());
  // The branches are exclusive, so a swipe and a key in the same frame turn one page at most; if
  // they disagree, the way to the next chapter wins.
  if (gesture == TouchGestures::GestureTypes::SwipeRight || input.GetKeyDown(engine::Key::Right)) NextChallengeButtonPressed();
  else if (gesture == TouchGestures::GestureTypes::SwipeLeft || input.GetKeyDown(engine::Key::Left))
    PreviousChallengeButtonPressed();
}

void UIChallengeSelect::NextChallengeButtonPressed() {
  if (chapterCount < 2) return;
  PlayUISound("UI_Whoosh_1", true);
  SwitchChapter(+1);
}

void UIChallengeSelect::PreviousChallengeButtonPressed() {
  if (chapterCount < 2) return;
  PlayUISound("UI_Whoosh_1", true);
  SwitchChapter(-1);
}

void UIChallengeSelect::SwitchChapter(int direction) {
  if (chapterCount < 2) return;
  // Wraps at both ends. The inner `+ chapterCount` is needed because `%` keeps the sign of a
  // negative number: with 3 chapters, going back from 0 gives -1, then 2, and going on from 2
  // gives 0. The guard above also keeps the divisor from being 0.
  selectedChapter = ((selectedChapter + direction) % chapterCount + chapterCount) % chapterCount;
  if (KitManager* kits = MasterManager::KitManager()) kits->SetChallangeChapter(selectedChapter);
  // Back to the first level, since the old index may not exist in the new chapter. The chapter is
  // already changed by now, so the trace event carries the new one, and ShowChapter below previews
  // the new level.
  SetChallengeIndex(0);
  ShowChapter();
}

void UIChallengeSelect::SetChallengeIndex(int index) {
  selectedIndex = index;
  if (KitManager* kits = MasterManager::KitManager()) kits->SetChallangeIndex(index);
  // Nothing is redrawn here: the reward preview changes only when ShowChapter or PreviewReward
  // runs.
  engine().trace().Emit("challenge_select", {{"chapter", selectedChapter}, {"level", selectedIndex}});
}

void UIChallengeSelect::ShowChapter() {
  for (UIChallengeGroup* group : challengeGroups)
    SetActive(&group->gameObject(), group->chapterIndex == selectedChapter && group->chapterIndex < chapterCount);
  for (size_t i = 0; i < paginationDots.size(); ++i)
    if (paginationDots[i])
      paginationDots[i]->color = static_cast<int>(i) == selectedChapter ? ui_style::GOLD : ui_style::Darker(ui_style::TEXT_ON_GLASS, 0.5f);
  if (chapterTitle) chapterTitle->SetSubstituteStrings({LocalNumber(selectedChapter + 1)}, true);
  const KitManager* kits = MasterManager::KitManager();
  for (UIChallengeRewardNode* node : rewardNodes) {
    if (!node) continue;
    // Reward buttons are shared by all the chapters, so each is shown or hidden by the length of
    // the selected one and gets a new icon. Without a kit manager they are all hidden.
    const bool exists = kits && node->challengeIndex < kits->GetChapterChallengeCount(selectedChapter);
    SetActive(&node->gameObject(), exists);
    if (exists && node->imgIcon) node->imgIcon->SetSprite(RewardIcon(engine(), *kits, selectedChapter, node->challengeIndex));
  }
  // Puts the arrow back on the selected level, undoing a preview of another reward.
  PreviewReward(selectedIndex);
  RefreshNodes();
}

void UIChallengeSelect::RefreshNodes() {
  // A layout without groups leaves the selected chapter at or past the end of the empty list, and
  // this test skips it.
  if (selectedChapter < static_cast<int>(challengeGroups.size())) challengeGroups[selectedChapter]->RefreshNodes();
}

void UIChallengeSelect::PreviewReward(int index) {
  for (UIChallengeRewardNode* node : rewardNodes)
    if (node) node->ToggleSelect(node->challengeIndex == index);
  const KitManager* kits = MasterManager::KitManager();
  // The arrows have moved by now; only the text needs the label and the kit manager.
  if (!previewRewardLabel || !kits) return;
  // The level's own reward: a character by name, tokens by their count.
  if (kits->GetCurrentChallengeRewardType(selectedChapter, index) == RewardType::Character) {
    previewRewardLabel->locKey = CharacterNameKey(kits->GetCurrentChallengeRewardCharacter(selectedChapter, index));
    // The empty list replaces the token count an earlier preview may have left among the label's
    // substitutes.
    previewRewardLabel->SetSubstituteStrings({}, true);
  } else {
    previewRewardLabel->locKey = "General_Value";
    previewRewardLabel->SetSubstituteStrings({"x" + LocalNumber(kits->GetCurrentChallengeRewardTokens(selectedChapter, index))}, true);
  }
}

void UIChallengeSelect::NextCharacter() {
  if (CharacterManager* characters = MasterManager::CharacterManager()) characters->RotateUnlockedCharacter(+1, 1);
  // The name is read back from the character manager after the turn, so it shows the character now
  // current there.
  ShowCharacter();
}

void UIChallengeSelect::PrevCharacter() {
  if (CharacterManager* characters = MasterManager::CharacterManager()) characters->RotateUnlockedCharacter(-1, 1);
  ShowCharacter();
}

void UIChallengeSelect::ShowCharacter() {
  const CharacterManager* characters = MasterManager::CharacterManager();
  if (!characterName || !characters) return;
  const std::string key = CharacterNameKey(characters->CurrentCharacter());
  if (key.empty()) return;
  characterName->locKey = key;
  characterName->RefreshText();
}

bool UIChallengeSelect::StartChallengeGame() {
  KitManager* kits = MasterManager::KitManager();
  MeshManager* mesh = MasterManager::MeshManager();
  // Tested before anything is written, so a refused start leaves the stored selection and the mode
  // alone. The false return makes the popup stay open.
  if (selectedIndex < 0 || !kits || !mesh) {
    engine::Log::Error("No Challenge Level set for GameControllerNotifier on " + gameObject().name());
    return false;
  }
  kits->SetChallangeChapter(selectedChapter);
  kits->SetChallangeIndex(selectedIndex);
  // Chapter and level are stored first, so the selection is in place when challenge mode is
  // switched on.
  mesh->EnableChallengeMode();
  return true;
}

nlohmann::json UIChallengeSelect::DumpState() const {
  nlohmann::json nodes = nlohmann::json::array();
  // Inactive nodes are left out, so a chapter with four levels lists four states, in level order.
  if (selectedChapter < static_cast<int>(challengeGroups.size()))
    for (const UIChallengeNode* node : challengeGroups[selectedChapter]->challengeNodes)
      if (node && node->gameObject().activeSelf()) nodes.push_back(ToString(node->nodeState));
  return {{"chapter", selectedChapter}, {"level", selectedIndex}, {"chapters", chapterCount}, {"nodes", nodes}};
}

}  // namespace popfall
