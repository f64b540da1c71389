// The menus of a plain launch up to the main menu, with the helpers the
// character screens' tests share: press a control as a finger would, find a
// widget by name, read a label's text or (with no string table here) its key.
#pragma once

#include <string>

#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_text.h"
#include "game/progression/character_manager.h"
#include "game/progression/inventory_manager.h"
#include "game/services/ui_loc_label.h"
#include "game/ui/screen_scroller.h"
#include "game/ui/ui_characters.h"
#include "game/ui/ui_main_nav.h"
#include "game/ui/ui_splash_screen.h"
#include "game/ui/widget_access.h"
#include "tests/game/core/game_scene_fixture.h"

namespace popfall::testing {

class CharacterScreensTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    Build(QuickTuning(), /*throughScreens=*/true);
    ASSERT_TRUE(RunUntil([&] { return Settled(PanelID::SplashCharacters); }, 900));
    Press(panels().GetPanel(PanelID::SplashCharacters)->gameObject().GetComponent<UISplashScreen>()->tapArea);
    ASSERT_TRUE(RunUntil([&] { return Settled(PanelID::Navigation); }, 300));
    UIManager::MainNav()->SetCurrentPanel(PanelID::MainMenu);
    ASSERT_TRUE(RunUntil([&] { return Settled(PanelID::MainMenu) && !UIManager::Scroller()->scrolling; }, 300));
  }
  PanelManager& panels() { return *PanelManager::Instance(); }
  bool Settled(PanelID id) { return panels().IsScreenEnabled(id) && !panels().IsLeaving(id); }
  void Press(engine::GameObject* button) {
    ASSERT_TRUE(RunUntil([&] { return Pressable(button); }, 600)) << button->name() << " never became pressable";
    Seconds(0.35f);
    Tap(button);
  }
  void OpenList() {
    Press(Named(PanelID::MainMenu, "CharacterButton"));
    ASSERT_TRUE(RunUntil([&] { return Settled(PanelID::Characters); }, 60));
    Seconds(0.3f);
  }
  static engine::GameObject* Card(const std::string& name, const std::string& part = "") {
    return Named(PanelID::Characters, name + (part.empty() ? "Card" : part));
  }
  static bool Shown(engine::GameObject* o) { return o && o->activeInHierarchy(); }
  static std::string Text(engine::GameObject* o) { return TextOf(o) ? TextOf(o)->text : "<none>"; }
  // The scene here has no string table: a localised label is checked by its key.
  static std::string Key(engine::GameObject* o) {
    auto* label = On<UILocLabelText>(o);
    return label ? label->locKey : "<none>";
  }
  // Scrolls the list until the card is in view, as a finger would drag it.
  void ScrollTo(engine::GameObject* card) {
    const engine::Rect view = List().gameObject().GetComponent<engine::RectTransform>()->CanvasRect();
    const engine::Rect at = card->GetComponent<engine::RectTransform>()->CanvasRect();
    List().MoveContent({0, (view.y + view.h / 2) - (at.y + at.h / 2)});
    Frames(2);
  }
  void OpenEdit(const std::string& name) {
    OpenList();
    ScrollTo(Card(name));
    Press(Card(name));
    ASSERT_TRUE(RunUntil([&] { return Settled(PanelID::CharacterEdit); }, 60));
    Seconds(0.3f);
  }
  static engine::GameObject* Edit(const std::string& name) { return Named(PanelID::CharacterEdit, name); }
  std::int32_t Tokens() { return InventoryManager::Of(*engine_).GetItemCount(InventoryItems::Tokens); }
  void SetTokens(std::int32_t tokens) { InventoryManager::Of(*engine_).AddItem(InventoryItems::Tokens, tokens - Tokens(), true); }
  CharacterManager& characters() { return *MasterManager::CharacterManager(); }
  int Purchases() const { return static_cast<int>(Events("purchase").size()); }
  engine::ScrollView& List() {
    return *panels().GetPanel(PanelID::Characters)->gameObject().GetComponent<UICharacters>()->characterScrollRect;
  }
};

}  // namespace popfall::testing
