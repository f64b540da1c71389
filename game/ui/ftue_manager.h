// The first-time tutorial: its screens, chained and grouped in chapters, shown
// on the FTUE panel, completed by what the player does, remembered in the save.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/core/character_types.h"
#include "game/core/ui_types.h"
#include "game/ui/ftue_data.h"
#include "game/ui/ftue_types.h"

namespace popfall {

class UI_FTUEScreen;
class UI_FTUEButton;
class CharacterManager;

// The tutorial's own log channel: silent unless switched to the console.
struct FTUELogger {
  bool toConsole = false;
  void Log(std::string_view message) const;
};

class FTUEManager : public engine::Component {
 public:
  using HighlightType = FTUEHighlightType;
  using BookmarkTriggerType = FTUEBookmarkTriggerType;
  using ArrowTypes = FTUEArrowTypes;

  // Layout: mark the tutorial complete when the scene starts.
  bool skipFTUE = false;
  // The character manager asked about the offered character; null: the registry's.
  CharacterManager* characters = nullptr;
  std::map<std::string, UI_FTUEScreen*, std::less<>> screens;
  std::map<FTUEButtons, UI_FTUEButton*> ftueButtonMap;
  std::vector<std::string> screenKeys;     // layout order
  std::vector<UI_FTUEScreen*> allScreens;  // layout order
  std::vector<UI_FTUEScreen*> bookmarkScreens;
  UI_FTUEScreen* currentScreen = nullptr;
  std::string currentScreenKey;
  UI_FTUEScreen* lastScreenShown = nullptr;
  FTUELogger logger;

  // From the registry: reads the shipped tutorial and builds its screens under
  // the FTUE panel. A tutorial that cannot be read or built logs where and why
  // and leaves the game without one for this run (nothing is gated, no tutorial round).
  void Init();
  // The same from data, with the screens as objects under `screenParent`
  // (one child per chapter). Raises "Init is being called multiple times on
  // UIFTUEManager" on a second call.
  void InitWith(const TutorialData& data, engine::GameObject* screenParent);
  void Start() override;
  // The panels were built again (F5): the screens and mapped controls are
  // built again under the new tutorial panel, and the screen showing shows again.
  void OnLayoutsReloaded();

  // The tutorial was built, is not complete and not set aside for this run.
  bool IsRunning() const;
  // Sets the tutorial aside for this run without saving anything (a
  // screenshot of another panel over a sample round): no screen shows.
  void SetAsideForThisRun();
  bool IsFTUECompleted() const;
  bool HasScreenAlreadyBeenShown(std::string_view screenKey) const;
  // Shows the screen unless it was completed; true if shown. An unknown key is
  // logged once and answers false: gameplay asks by fixed keys, and a missing
  // screen must not stop a round.
  bool ShowScreenIfNecessary(std::string_view screenKey);
  // Completes the screen showing, whatever it waits for (layout controls, Skip).
  void CompleteFTUEScreenIfNecessary();
  // What the screen showing waits for; none when no screen shows.
  std::optional<FTUEAction> Waiting() const;
  // The screen showing asks for a shot (thrown, or one that pops).
  bool AsksForShot() const;
  // The screen showing points at a wall: it asks for a shot that bounces.
  bool AsksForBankShot() const;
  // The game reports what the player did: the screen showing completes when it
  // waits for that (for Press, that control). True if it completed.
  bool Notify(FTUEAction action, FTUEButtons pressed = FTUEButtons::None);
  // Starts the first automatic chapter not yet passed; true if one started.
  // A chapter that plays in a round starts when the round does: outside a
  // round this answers true without showing it, so the caller goes into one.
  bool ShowAppropriateChapter();
  // The next chapter to play is a round's (the first round of a new player):
  // the round that starts plays it, with a full charge of energy.
  bool TutorialRoundPending() const;
  // A round began (after its start, before the first shot) or ended. A
  // menus' chapter showing when a round begins is dropped: it starts again
  // from its start in the menus.
  void OnRoundStarted();
  // The main menu opened: until the menus' chapter is done, a player with
  // fewer than TUTORIAL_TOP_UP tokens is given that many (at each opening),
  // then a menus' chapter not yet passed starts.
  void OnMenusShown();
  // The offered character's price while the tutorial runs and it is locked; none otherwise.
  std::optional<std::int32_t> TutorialPrice(Characters character) const;
  void SetScreenAsShown(std::string_view screenKey, bool save);
  void SetScreenAsNotShown(std::string_view screenKey, bool save);
  bool IsChapterComplete(std::string_view chapterName) const;
  bool IsChapterPassed(std::string_view chapterName) const;
  bool IsScreenBeingShown() const { return currentScreen != nullptr; }
  UI_FTUEScreen* LastScreenShown() const { return lastScreenShown; }
  // Raises "No UI_FTUEScreen found with name " + name.
  UI_FTUEScreen* GetScreen(std::string_view name) const;
  // The chapter a screen belongs to; empty for an unknown key.
  std::string ChapterOf(std::string_view screenKey) const;

  void SetAllComplete();
  void CompleteMainFTUE();
  void CompleteAllChapters();
  void CompleteAllScreensTo(std::string_view screenToStopBefore);
  void Save();
  void ResetAll();
  // The Skip control: the screen showing ends and the whole tutorial is marked complete.
  void SkipAll();

  // The round ended (or was left) with a screen showing that waits for play:
  // it cannot be completed any more, so it goes. A chapter's screen is
  // dropped (the chapter starts again from its start next time); a standalone
  // screen counts as seen.
  void OnRoundEnded();

  // A first-use screen of a power-up before its purchase: shows the screen if
  // it was never shown and runs `then` once it is completed or skipped, so the
  // press that showed it still reaches the purchase. False (and `then` not
  // kept) when no screen was shown: it was shown before, or another screen
  // shows (a chapter's step is never pushed aside).
  bool ShowThen(std::string_view screenKey, std::function<void()> then);

  // The save gate: while the tutorial runs, the progress flags of a chapter
  // not yet passed stay in memory until the chapter ends.
  bool HoldsBack(std::string_view saveKey) const;

  // Where a mapped control is on the canvas now (its highlight locator's rectangle).
  std::optional<engine::Rect> FocusRect(FTUEButtons button) const;
  const TutorialData& Data() const { return data_; }

 private:
  void SaveChapterBookmark(const UI_FTUEScreen& endScreen);
  void SaveStandalone(const UI_FTUEScreen& screen);
  void CompleteIfNothingLeft();
  void ResetChapterFrom(const UI_FTUEScreen& start);
  bool HasBookmark(const UI_FTUEScreen& start) const;
  const UI_FTUEScreen* ChapterStart(const UI_FTUEScreen& screen) const;
  void Emit(std::string_view key, std::string_view action);
  void BuildScreens(engine::GameObject* screenParent);
  void MapButtons(engine::GameObject* screenParent);
  void RunPending(bool completed);

  const UI_FTUEScreen* NextChapter() const;
  void DoShowAction(FTUEShowAction action);

  bool SkipConditionHolds(FTUESkipCondition condition) const;
  const CharacterManager* Roster() const;
  void DropCurrentScreen();

  bool inRound_ = false;
  bool inMenus_ = false;
  bool setAside_ = false;
  bool initialised_ = false;
  bool built_ = false;
  TutorialData data_;
  std::set<std::string, std::less<>> heldKeys_;  // every flag key a chapter holds back
  std::set<std::string, std::less<>> unknownAsked_;
  std::function<void()> then_;
  std::string thenKey_;
};

}  // namespace popfall
