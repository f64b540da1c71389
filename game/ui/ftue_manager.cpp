// The tutorial's screens, chapters, bookmarks and completion.
#include "game/ui/ftue_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/engine.h"
#include "engine/res/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "game/core/data_error.h"
#include "game/core/master_manager.h"
#include "game/progression/character_manager.h"
#include "game/progression/inventory_manager.h"
#include "game/services/save_handler.h"
#include "game/services/save_keys.h"
#include "game/shooting/mainscript.h"
#include "game/core/static_strings.h"
#include "game/ui/ftue_buttons.h"
#include "game/ui/game_flow.h"
#include "game/ui/panel_manager.h"
#include "game/ui/ui_ftue.h"
#include "game/ui/ui_ftue_screen.h"

namespace popfall {

namespace Keys = StaticStrings::SaveKeys;

// Runs the tutorial: it builds screens from data, shows one at a time, and records progress in the
// save. Init or InitWith must come first; round and menu events then pick the first automatic
// chapter without a bookmark, and Notify completes the current screen when the awaited action
// happens. Completion marks the screen, bookmarks the chapter at its end, and moves to the linked
// next screen or hides the panel. A chapter counts as passed only through its bookmark, so one
// that was interrupted has its screen marks reset and starts over. If the data cannot be read or
// built, the game goes on without a tutorial.
void FTUELogger::Log(std::string_view message) const {
  if (toConsole) engine::Log::Info("FTUE: " + std::string(message));
}

namespace {

PanelManager* Panels() { return PanelManager::Instance(); }

// Does nothing without a panel manager or when the panel is already up, so moving from screen to
// screen does not enable it again.
void ShowFTUEPanel() {
  if (PanelManager* panels = Panels(); panels && !panels->IsScreenEnabled(PanelID::FTUE))
    panels->EnableScreen(PanelID::FTUE);
}

void HideFTUEPanel() {
  if (PanelManager* panels = Panels(); panels && panels->IsScreenEnabled(PanelID::FTUE))
    panels->DisableScreen(PanelID::FTUE);
}

// A save made before this game had a tutorial holds rounds played and no
// tutorial key: that player has learnt the game, so the tutorial counts as done.
bool IsSaveFromBeforeTheTutorial() {
  bool roundsPlayed = false;
  for (const std::string& key : SaveHandler::Keys()) {
    // One tutorial key settles the matter whatever order the keys come in, so rounds found earlier
    // in the loop don't count against it.
    if (key.starts_with("FTUE_")) return false;
    if ((key.starts_with(Keys::MostUsedCharacter) || key == Keys::HighScore) && SaveHandler::GetInt(key, 0) > 0)
      roundsPlayed = true;
  }
  // An empty save has no rounds, so a new player is not mistaken for an old one.
  return roundsPlayed;
}

}  // namespace

// Loads and builds the tutorial. Reading, parsing and building failures are logged and not passed
// on; built_ then stays false, so IsRunning answers false. Calling it again after a build throws.
void FTUEManager::Init() {
  if (initialised_) throw DataError("Init is being called multiple times on UIFTUEManager");
  // Registered before loading, so the dump can report the tutorial's state even when no data could
  // be read. It captures this object and reads its fields at the time of the dump.
  engine().stateDump().Set("tutorial", [this] {
    nlohmann::json passed = nlohmann::json::array();
    for (const UI_FTUEScreen* start : bookmarkScreens)
      if (HasBookmark(*start)) passed.push_back(start->chapterName);
    return nlohmann::json{{"screen", currentScreen ? nlohmann::json(currentScreenKey) : nlohmann::json()},
                          {"chaptersPassed", passed},
                          {"complete", IsFTUECompleted()},
                          {"running", IsRunning()}};
  });
  engine::Resources& resources = engine().Service<engine::Resources>();
  const std::optional<std::string> text = resources.LoadText(TUTORIAL_RESOURCE);
  UIFTUE* panel = world().FindComponent<UIFTUE>(true);
  // Used only to name the file in messages; the resource name stands in when no path is found.
  const std::string file =
      resources.FindTextFile(TUTORIAL_RESOURCE).value_or(std::string(TUTORIAL_RESOURCE)).string();
  if (!text) {
    engine::Log::Error("Tutorial: " + file + " cannot be read; the game runs without its tutorial");
    initialised_ = true;
    return;
  }
  try {
    // Without a tutorial panel the screens are built under this manager's own object.
    InitWith(ParseTutorial(*text, file), panel ? panel->ScreensParent() : &gameObject());
  } catch (const DataError& error) {
    engine::Log::Error("Tutorial: " + std::string(error.what()) + "; the game runs without its tutorial");
    // Building can fail halfway. The objects made so far are destroyed first, because clearing
    // allScreens would lose the pointers to them.
    for (UI_FTUEScreen* screen : allScreens) world().Destroy(&screen->gameObject());
    screens.clear();
    allScreens.clear();
    bookmarkScreens.clear();
    screenKeys.clear();
    heldKeys_.clear();
    built_ = false;
  }
}

// Settles what kind of save this is, then builds. built_ is set only after BuildScreens returns,
// so an exception from it leaves the tutorial off, and CompleteIfNothingLeft, which does nothing
// until built_ is true, has to come last.
void FTUEManager::InitWith(const TutorialData& data, engine::GameObject* screenParent) {
  if (initialised_) throw DataError("Init is being called multiple times on UIFTUEManager");
  initialised_ = true;
  // Must be asked before anything is written here, since it judges the save by which keys it
  // holds.
  if (IsSaveFromBeforeTheTutorial()) {
    engine::Log::Info("This save was made before the tutorial: it counts as finished");
    SaveHandler::SetInt(Keys::FTUEFinishedAll, 1);
    SaveHandler::Flush(true);
  } else if (!SaveHandler::HasKey(Keys::FTUEFinishedAll)) {
    // A save that starts with the tutorial says so at once: killed in its first
    // round, before any screen's key reaches the disk, it would otherwise read as
    // a save from before the tutorial (rounds played, no tutorial key) and skip it.
    SaveHandler::SetInt(Keys::FTUEFinishedAll, 0);
    SaveHandler::Flush(true);
  }
  data_ = data;
  BuildScreens(screenParent);
  built_ = true;
  CompleteIfNothingLeft();
}

// The screens as objects under `screenParent`, one group per chapter, and the
// mapped controls; the keys and chains come from the data.
void FTUEManager::BuildScreens(engine::GameObject* screenParent) {
  MapButtons(screenParent);
  // Counts across all chapters, so a screen's index is also its place in allScreens;
  // ResetChapterFrom relies on that.
  int index = 0;
  for (const FTUEChapterSpec& chapter : data_.chapters) {
    engine::GameObject* group = world().CreateObject(chapter.name, screenParent);
    group->AddComponent<engine::RectTransform>()->Fill();
    // Collects the chapter flags and, below, the screen flags that HoldsBack may have to answer
    // for.
    heldKeys_.insert(SaveKeyNames::FTUEChapterFinished(chapter.name));
    for (const FTUEScreenSpec& entry : chapter.screens) {
      // Keys must be unique over the whole tutorial, not just within a chapter, because the save
      // keys and the next links use them alone.
      if (screens.contains(entry.key)) throw DataError("Duplicate FTUE Screen found with name " + entry.key);
      engine::GameObject* object = world().CreateObject(entry.key, group);
      // Each screen starts inactive; ShowScreenIfNecessary is what switches one on.
      object->SetActive(false);
      object->AddComponent<engine::RectTransform>()->Fill();
      auto* screen = object->AddComponent<UI_FTUEScreen>();
      screen->manager = this;
      screen->index = index++;
      screen->screenKey = entry.key;
      screen->chapterName = chapter.name;
      screen->plays = chapter.plays;
      screen->onShow = entry.onShow;
      screen->skipWhen = entry.skipWhen;
      screen->highlightBubbles = entry.highlightBubbles;
      // In an ordinary chapter only the starting screen carries the trigger.
      screen->bookmarkTriggerType = entry.bookmarkStart ? chapter.trigger : FTUEBookmarkTriggerType::None;
      // In a standalone chapter every screen carries it, because each one saves its own bookmark
      // when completed.
      if (chapter.trigger == FTUEBookmarkTriggerType::Standalone) screen->bookmarkTriggerType = chapter.trigger;
      screen->bookmarkStart = entry.bookmarkStart;
      screen->bookmarkEnd = entry.bookmarkEnd;
      screen->isLastFTUEScreen = entry.isLastFTUEScreen;
      screen->completeOn = entry.completeOn;
      // Derived from the completion action: only a screen that waits for the timer moves on by
      // itself.
      screen->autoProgress = entry.completeOn == FTUEAction::Timer;
      screen->secondsBeforeAutoProgressing = entry.seconds;
      screen->disableMapControls = entry.disableMapControls;
      screen->btnToFocusOn = entry.focus;
      screen->highlightType = entry.highlight;
      screen->arrowDirection = entry.arrow;
      screen->popupID = entry.popup;
      screen->popupTitle = entry.popupTitle;
      screen->popupMessage = entry.popupMessage;
      screen->title = entry.title;
      screen->text = entry.text;
      screen->image = entry.image;
      screen->card = entry.card;
      screens.emplace(entry.key, screen);
      screenKeys.push_back(entry.key);
      allScreens.push_back(screen);
      // Kept in data order, which is the order NextChapter offers the chapters in.
      if (screen->bookmarkStart) bookmarkScreens.push_back(screen);
      heldKeys_.insert(SaveKeyNames::FTUEFinished(entry.key));
    }
  }
  // Links need a second pass, as a screen may name one that is built after it, even in a later
  // chapter.
  for (const FTUEChapterSpec& chapter : data_.chapters)
    for (const FTUEScreenSpec& entry : chapter.screens)
      if (!entry.next.empty()) {
        auto it = screens.find(entry.next);
        if (it == screens.end()) throw DataError("Screen " + entry.key + " names a next screen '" + entry.next + "' that does not exist");
        screens[entry.key]->screenToShowOnComplete = it->second;
      }
  // A tutorial without screens is refused, and Init turns that into running without one.
  if (allScreens.empty())
    throw DataError("Could not find any child screens under '" + gameObject().name() +
                    "' with UIFTUEScreen component attached");
}

// Rebuilds screens and controls after the panels were replaced, then brings back the one that was
// showing. Saved progress is untouched, and heldKeys_ is kept because the same data yields the
// same keys.
void FTUEManager::OnLayoutsReloaded() {
  UIFTUE* panel = world().FindComponent<UIFTUE>(true);
  if (!built_ || !panel) return;
  // The old screens and controls went with the old panels.
  const std::string showing = currentScreenKey;
  // Everything that points at the old objects is cleared before building; leftover keys would also
  // be taken for duplicates.
  screens.clear();
  ftueButtonMap.clear();
  screenKeys.clear();
  allScreens.clear();
  bookmarkScreens.clear();
  currentScreen = nullptr;
  currentScreenKey.clear();
  lastScreenShown = nullptr;
  try {
    BuildScreens(panel->ScreensParent());
  } catch (const DataError& error) {
    // The data built once already: it cannot fail now, but a half-built tutorial must not run.
    engine::Log::Error("Tutorial: " + std::string(error.what()) + "; the game runs without its tutorial");
    built_ = false;
    return;
  }
  if (!showing.empty()) {
    // A screen is marked as shown only on completion, so the interrupted one is still allowed to
    // show. Its show action runs again.
    ShowScreenIfNecessary(showing);
    Emit(showing, "rebuilt");
  }
}

void FTUEManager::MapButtons(engine::GameObject* screenParent) {
  UIFTUE* panel = world().FindComponent<UIFTUE>(true);
  for (const FTUEButtonSpec& entry : data_.buttons) {
    // The first entry for a control wins. Later ones are logged and passed over before any object
    // is made for them.
    if (ftueButtonMap.contains(entry.button)) {
      engine::Log::Error("Duplicate UIFTUEMapButtons are tagged as " + ToString(entry.button) + "; the first is kept");
      continue;
    }
    UI_FTUEButton* button = MakeFTUEButton(world(), entry, panel ? panel->LocatorsParent() : screenParent);
    // A control that could not be made is left out of the map, and FocusRect then has no rectangle
    // for it.
    if (button) ftueButtonMap.emplace(entry.button, button);
  }
}

// --skip-tutorial skips as the Skip control does: the first meetings too.
void FTUEManager::Start() {
  const bool skip = skipFTUE || engine().Service<LaunchSettings>().skipTutorial;
  // Reads the keys gathered while building, so Init has to come before. With no screens it is
  // true, and only the completion flag decides.
  const bool allSeen = std::all_of(screenKeys.begin(), screenKeys.end(),
                                   [&](const std::string& key) { return HasScreenAlreadyBeenShown(key); });
  // Writes only if something is still open, so starting with the skip option again does not repeat
  // the work.
  if (skip && (!IsFTUECompleted() || !allSeen)) SetAllComplete();
}

bool FTUEManager::IsRunning() const { return built_ && !setAside_ && !IsFTUECompleted(); }

void FTUEManager::SetAsideForThisRun() {
  // Held in memory and not in the save. While it is set, known screens are refused and NextChapter
  // finds nothing.
  setAside_ = true;
  if (!currentScreen) return;
  currentScreen->gameObject().SetActive(false);
  currentScreen = nullptr;
  currentScreenKey.clear();
  HideFTUEPanel();
}

// Only 1 means finished. The 0 that InitWith writes into a new save marks the tutorial as begun
// but still open.
bool FTUEManager::IsFTUECompleted() const { return SaveHandler::GetInt(Keys::FTUEFinishedAll, 0) == 1; }

bool FTUEManager::HasScreenAlreadyBeenShown(std::string_view screenKey) const {
  return SaveHandler::GetInt(SaveKeyNames::FTUEFinished(screenKey), 0) == 1;
}

// Makes the named screen the current one. It returns false for an unknown key, a finished screen,
// or a tutorial set aside. True means the screen was shown or is showing already, though its skip
// condition may have completed it before the return.
bool FTUEManager::ShowScreenIfNecessary(std::string_view screenKey) {
  auto it = screens.find(screenKey);
  if (it == screens.end()) {
    // The set remembers unknown names, so asking for the same one repeatedly logs it once.
    if (unknownAsked_.emplace(screenKey).second)
      engine::Log::Error("No screen found with name " + std::string(screenKey) + "; the game goes on without it");
    return false;
  }
  if (setAside_ || HasScreenAlreadyBeenShown(screenKey)) return false;
  UI_FTUEScreen* screen = it->second;
  // Asking for the screen already showing is harmless: it is neither emitted nor is its show
  // action repeated.
  if (currentScreen == screen) return true;
  // Another screen showing is dropped without being completed.
  if (currentScreen) {
    // Its finished key is not written, so the dropped screen can be shown again later.
    Emit(currentScreenKey, "drop");
    currentScreen = nullptr;
  }
  for (UI_FTUEScreen* other : allScreens)
    if (other != screen) other->gameObject().SetActive(false);
  currentScreen = screen;
  currentScreenKey = screen->screenKey;
  ShowFTUEPanel();
  screen->gameObject().SetActive(true);
  Emit(currentScreenKey, "show");
  DoShowAction(screen->onShow);
  // Nothing left to teach here (a chapter restarted after its purchase): on to the next.
  if (SkipConditionHolds(screen->skipWhen)) CompleteFTUEScreenIfNecessary();
  return true;
}

std::optional<FTUEAction> FTUEManager::Waiting() const {
  if (!currentScreen) return std::nullopt;
  return currentScreen->completeOn;
}

bool FTUEManager::AsksForShot() const {
  return currentScreen && (currentScreen->completeOn == FTUEAction::Throw || currentScreen->completeOn == FTUEAction::Pop);
}

// A bank shot is a shot whose focus control is anchored in the world to the left or right wall. A
// focus without a world anchor, or a screen that awaits no shot, gives false.
bool FTUEManager::AsksForBankShot() const {
  if (!AsksForShot()) return false;
  const FTUEButtonSpec* focus = data_.Button(currentScreen->btnToFocusOn);
  return focus && focus->world &&
         (*focus->world == FTUEWorldAnchor::LeftWall || *focus->world == FTUEWorldAnchor::RightWall);
}

// Completes the current screen if this is what it waits for, and says whether it did. A press must
// also be on the focused control; for other actions the pressed button is ignored.
bool FTUEManager::Notify(FTUEAction action, FTUEButtons pressed) {
  if (!currentScreen || currentScreen->completeOn != action) return false;
  if (action == FTUEAction::Press && pressed != currentScreen->btnToFocusOn) return false;
  CompleteFTUEScreenIfNecessary();
  return true;
}

// Closes the current screen, saves it, then moves on. The order matters: progress is saved first,
// the current screen cleared next, the following screen shown after that, and a waiting callback
// run last.
void FTUEManager::CompleteFTUEScreenIfNecessary() {
  if (!currentScreen) return;
  if (!screens.contains(currentScreenKey))
    throw DataError("Invalid FTUE screen '" + currentScreenKey + "' - check name in StaticStrings?");
  UI_FTUEScreen* screen = currentScreen;
  // Copied because currentScreenKey is cleared below and may be overwritten by the next screen.
  const std::string key = currentScreenKey;
  screen->gameObject().SetActive(false);
  // The last screen's bookmark and the tutorial's completion go to disk in one flush.
  SetScreenAsShown(key, !screen->isLastFTUEScreen);
  Emit(key, "complete");
  // A standalone screen saves its own bookmark instead of its chapter's. The last screen needs no
  // chapter bookmark here, since CompleteMainFTUE writes all that are missing.
  if (screen->bookmarkTriggerType == FTUEBookmarkTriggerType::Standalone)
    SaveStandalone(*screen);
  else if (screen->bookmarkEnd && !screen->isLastFTUEScreen)
    SaveChapterBookmark(*screen);
  if (screen->isLastFTUEScreen) {
    HideFTUEPanel();
    CompleteMainFTUE();
  }
  lastScreenShown = screen;
  // Cleared before the next screen is shown; otherwise ShowScreenIfNecessary would report this
  // finished screen as dropped.
  currentScreen = nullptr;
  currentScreenKey.clear();
  if (screen->screenToShowOnComplete)
    ShowScreenIfNecessary(screen->screenToShowOnComplete->screenKey);
  else
    HideFTUEPanel();
  // Only the screen that ShowThen was called for releases the callback, and by now the next screen
  // is up or the panel hidden.
  if (key == thenKey_) RunPending(true);
}

void FTUEManager::RunPending(bool) {
  // Taken out and cleared before the call, so the callback may itself use ShowThen without its new
  // entry being wiped afterwards.
  std::function<void()> then = std::move(then_);
  then_ = nullptr;
  thenKey_.clear();
  if (then) then();
}

// Shows a screen and keeps an action to run once it is completed or skipped. On false the action
// was not kept, so the caller has to carry on itself.
bool FTUEManager::ShowThen(std::string_view screenKey, std::function<void()> then) {
  // Never over another screen: dropping a chapter's step would leave its chapter unfinishable.
  if (currentScreen && currentScreenKey != screenKey) return false;
  if (!ShowScreenIfNecessary(screenKey)) return false;
  then_ = std::move(then);
  thenKey_ = std::string(screenKey);
  return true;
}

// The first automatic chapter in data order without a bookmark. Chapters with another trigger are
// left out, and there is none once the tutorial is finished or set aside.
const UI_FTUEScreen* FTUEManager::NextChapter() const {
  if (!IsRunning()) return nullptr;
  for (const UI_FTUEScreen* start : bookmarkScreens)
    if (start->bookmarkTriggerType == FTUEBookmarkTriggerType::AutomaticallyPlay && !HasBookmark(*start)) return start;
  return nullptr;
}

// Starts the next open chapter from its beginning. True can also mean that a chapter is waiting
// for its place: a round chapter asked for in the menus returns true and shows nothing yet.
bool FTUEManager::ShowAppropriateChapter() {
  const UI_FTUEScreen* start = NextChapter();
  if (!start) {
    CompleteIfNothingLeft();
    return false;
  }
  if (start->plays == FTUEPlace::Round && !inRound_) return true;
  if (start->plays == FTUEPlace::Menus && !inMenus_) return true;
  // Needed for a chapter left halfway: its first screen is already marked as shown and would be
  // refused. With the marks back at 0, the chapter replays from its start.
  ResetChapterFrom(*start);
  return ShowScreenIfNecessary(start->screenKey);
}

bool FTUEManager::TutorialRoundPending() const {
  const UI_FTUEScreen* start = NextChapter();
  return start && start->plays == FTUEPlace::Round;
}

void FTUEManager::OnRoundStarted() {
  // Set before ShowAppropriateChapter is called, which checks these flags to see whether the
  // chapter can play here.
  inRound_ = true;
  inMenus_ = false;
  // A menu step makes no sense during a round. Dropping it leaves its chapter without a bookmark,
  // so it returns with the menus.
  if (currentScreen && currentScreen->plays == FTUEPlace::Menus) DropCurrentScreen();
  if (TutorialRoundPending() && !currentScreen) ShowAppropriateChapter();
}

void FTUEManager::OnMenusShown() {
  inMenus_ = true;
  inRound_ = false;
  // The top-up ends once the closing screen of chapter two has been shown.
  if (IsRunning() && !HasScreenAlreadyBeenShown(StaticStrings::FTUE::ChapterTwoEnd)) {
    InventoryManager& inventory = InventoryManager::Of(engine());
    const std::int32_t tokens = inventory.GetItemCount(InventoryItems::Tokens);
    if (tokens < TUTORIAL_TOP_UP) {
      // Adds the full amount, not just the difference: a balance of T below the limit becomes T +
      // TUTORIAL_TOP_UP. It comes before the chapter is shown, so its screens open with the tokens
      // in hand.
      inventory.AddItem(InventoryItems::Tokens, TUTORIAL_TOP_UP, true);
      engine().trace().Emit("tutorial_top_up", {{"tokens", tokens + TUTORIAL_TOP_UP}});
    }
  }
  const UI_FTUEScreen* start = NextChapter();
  if (start && start->plays == FTUEPlace::Menus && !currentScreen) ShowAppropriateChapter();
}

// The special price exists only while the tutorial runs, for the one character named in the offer,
// and until that character is unlocked. Without a roster the character counts as still locked.
std::optional<std::int32_t> FTUEManager::TutorialPrice(Characters character) const {
  if (!IsRunning() || !data_.offer || ToString(character) != data_.offer->character) return std::nullopt;
  const CharacterManager* roster = Roster();
  if (roster && roster->IsCharacterUnlocked(character)) return std::nullopt;
  return data_.offer->price;
}

const CharacterManager* FTUEManager::Roster() const {
  // A roster set on this manager takes precedence over the global one.
  return characters ? characters : MasterManager::CharacterManager();
}

bool FTUEManager::SkipConditionHolds(FTUESkipCondition condition) const {
  switch (condition) {
    case FTUESkipCondition::None: return false;
    case FTUESkipCondition::OfferClaimed: {
      const CharacterManager* roster = Roster();
      const std::optional<Characters> offered =
          data_.offer ? EnumNames<Characters>::Parse(data_.offer->character) : std::nullopt;
      // A missing roster, a missing offer or a name that matches no character all give false, so
      // the screen is shown as usual.
      return roster && offered && roster->IsCharacterUnlocked(*offered);
    }
  }
  return false;
}

// Takes the current screen down without marking it finished, so its chapter stays open.
void FTUEManager::DropCurrentScreen() {
  if (!currentScreen) return;
  const std::string key = currentScreenKey;
  currentScreen->gameObject().SetActive(false);
  currentScreen = nullptr;
  currentScreenKey.clear();
  HideFTUEPanel();
  Emit(key, "drop");
  // The action waiting on this screen is thrown away and not run, as the step was never completed;
  // SkipAll, by contrast, runs it.
  if (key == thenKey_) {
    then_ = nullptr;
    thenKey_.clear();
  }
}

// From the start, in layout order, up to and including the chapter's end.
void FTUEManager::ResetChapterFrom(const UI_FTUEScreen& start) {
  // Works because index is the position in allScreens. The end screen is reset too, before the
  // loop stops.
  for (std::size_t i = static_cast<std::size_t>(start.index); i < allScreens.size(); ++i) {
    SetScreenAsNotShown(allScreens[i]->screenKey, true);
    if (allScreens[i]->bookmarkEnd) break;
  }
}

// Every automatic chapter passed and the tutorial still open (a kill between
// the last bookmark and the completion, or a reset that kept the bookmarks):
// nothing could ever complete it, so it is complete.
void FTUEManager::CompleteIfNothingLeft() {
  // Until built_ is set the chapter list may be incomplete, and an incomplete list could wrongly
  // look finished.
  if (!built_ || IsFTUECompleted()) return;
  // Chapters with other triggers don't hold completion back. With no automatic chapter at all,
  // nothing is open and the tutorial completes.
  const bool open = std::any_of(bookmarkScreens.begin(), bookmarkScreens.end(), [&](const UI_FTUEScreen* start) {
    return start->bookmarkTriggerType == FTUEBookmarkTriggerType::AutomaticallyPlay && !HasBookmark(*start);
  });
  if (open) return;
  engine::Log::Info("Tutorial: every chapter is passed; the tutorial is complete");
  CompleteMainFTUE();
}

bool FTUEManager::HasBookmark(const UI_FTUEScreen& start) const {
  // The key's presence is what counts, not its value, so undoing a bookmark means deleting the
  // key.
  return SaveHandler::HasKey(SaveKeyNames::FTUEBookmark(start.screenKey));
}

// Finds the start by chapter name; null when no screen of that chapter is flagged as a bookmark
// start.
const UI_FTUEScreen* FTUEManager::ChapterStart(const UI_FTUEScreen& screen) const {
  for (const UI_FTUEScreen* start : bookmarkScreens)
    if (start->chapterName == screen.chapterName) return start;
  return nullptr;
}

// The chapter that ended is the one bookmarked: marking the first unmarked
// automatic chapter instead could pass over a chapter never played.
void FTUEManager::SaveChapterBookmark(const UI_FTUEScreen& endScreen) {
  const UI_FTUEScreen* start = ChapterStart(endScreen);
  if (!start) return;
  SaveHandler::SetInt(SaveKeyNames::FTUEBookmark(start->screenKey), 1);
  SaveHandler::Flush(true);
  // This may have been the last open chapter, and the tutorial is then completed right away.
  CompleteIfNothingLeft();
}

void FTUEManager::SaveStandalone(const UI_FTUEScreen& screen) {
  // The object's name is the screen key, because BuildScreens creates each screen's object under
  // that key.
  SaveHandler::SetInt(SaveKeyNames::FTUEBookmark(screen.gameObject().name()), 1);
  SaveHandler::SetInt(SaveKeyNames::FTUEFinished(screen.gameObject().name()), 1);
  SaveHandler::Flush(true);
}

void FTUEManager::SetScreenAsShown(std::string_view screenKey, bool save) {
  engine::Log::Info("Shown: " + std::string(screenKey));
  auto it = screens.find(screenKey);
  if (it == screens.end()) {
    // An unknown key is still recorded as shown, but nothing is flushed and no chapter flag is
    // set.
    SaveHandler::SetInt(SaveKeyNames::FTUEFinished(screenKey), 1);
    logger.Log("Failed to find screen key " + std::string(screenKey));
    return;
  }
  const UI_FTUEScreen& screen = *it->second;
  if (screen.bookmarkStart) SaveHandler::Flush(true);
  SaveHandler::SetInt(SaveKeyNames::FTUEFinished(screenKey), 1);
  logger.Log("Screen with key " + std::string(screenKey) + " has been set as shown");
  if (save) SaveHandler::Flush(false);
  // Set after the flush above, so it reaches the disk with a later one, such as the flush in
  // SaveChapterBookmark.
  if (screen.bookmarkEnd) SaveHandler::SetBool(SaveKeyNames::FTUEChapterFinished(screen.chapterName), true);
}

void FTUEManager::SetScreenAsNotShown(std::string_view screenKey, bool save) {
  // Writes 0 and keeps the key; HasScreenAlreadyBeenShown accepts only 1.
  SaveHandler::SetInt(SaveKeyNames::FTUEFinished(screenKey), 0);
  if (save) SaveHandler::Flush(false);
}

// Reads the flag set when the chapter's end screen is marked as shown. IsChapterPassed reads the
// bookmark instead, and that is what decides which chapter plays next.
bool FTUEManager::IsChapterComplete(std::string_view chapterName) const {
  return SaveHandler::GetBool(SaveKeyNames::FTUEChapterFinished(chapterName), false);
}

bool FTUEManager::IsChapterPassed(std::string_view chapterName) const {
  for (const UI_FTUEScreen* start : bookmarkScreens)
    if (start->chapterName == chapterName) return HasBookmark(*start);
  return false;
}

UI_FTUEScreen* FTUEManager::GetScreen(std::string_view name) const {
  auto it = screens.find(name);
  // An unknown name is an error here, unlike in ShowScreenIfNecessary, which logs it and goes on.
  if (it == screens.end()) throw DataError("No UI_FTUEScreen found with name " + std::string(name));
  return it->second;
}

std::string FTUEManager::ChapterOf(std::string_view screenKey) const {
  auto it = screens.find(screenKey);
  return it == screens.end() ? std::string() : it->second->chapterName;
}

void FTUEManager::SetAllComplete() {
  logger.Log("All complete!");
  // Every screen first, so the completion's flush writes them with it.
  for (const std::string& key : screenKeys) SetScreenAsShown(key, false);
  CompleteMainFTUE();
}

void FTUEManager::CompleteMainFTUE() {
  // Read before the flag is written, so finishing an already finished tutorial does not emit
  // tutorial_done again.
  const bool wasComplete = IsFTUECompleted();
  SaveHandler::SetInt(Keys::FTUEFinishedAll, 1);
  CompleteAllChapters();
  if (!wasComplete) engine().trace().Emit("tutorial_done", nlohmann::json::object());
}

void FTUEManager::CompleteAllChapters() {
  // Covers every chapter start, standalone ones included, and then flushes once for all the
  // changes.
  for (const UI_FTUEScreen* start : bookmarkScreens)
    if (!HasBookmark(*start)) SaveHandler::SetInt(SaveKeyNames::FTUEBookmark(start->screenKey), 1);
  SaveHandler::Flush(true);
}

void FTUEManager::CompleteAllScreensTo(std::string_view screenToStopBefore) {
  // Checked before anything is marked, so a wrong name leaves the save unchanged.
  if (!screens.contains(screenToStopBefore))
    throw DataError("Could not find screen '" + std::string(screenToStopBefore) + "' to complete up to");
  for (const std::string& key : screenKeys) {
    // Goes through the screens in build order. The named screen itself stays unshown, so play can
    // resume there.
    if (key == screenToStopBefore) break;
    SetScreenAsShown(key, false);
  }
  Save();
}

// Every chapter whose end screen is shown gets its bookmark.
void FTUEManager::Save() {
  // Brings the bookmarks in line with screens marked outside normal play: only a chapter whose end
  // was reached gets one, so a half-marked chapter stays open.
  for (const UI_FTUEScreen* screen : allScreens)
    if (screen->bookmarkEnd && HasScreenAlreadyBeenShown(screen->screenKey))
      if (const UI_FTUEScreen* start = ChapterStart(*screen); start && !HasBookmark(*start))
        SaveHandler::SetInt(SaveKeyNames::FTUEBookmark(start->screenKey), 1);
  SaveHandler::Flush(true);
}

// A reset runs the tutorial again from its first chapter: the bookmarks and
// chapter flags go too, or every chapter would count as passed.
void FTUEManager::ResetAll() {
  SaveHandler::DeleteKey(Keys::FTUEFinishedAll);
  for (const UI_FTUEScreen* screen : allScreens) {
    SaveHandler::DeleteKey(SaveKeyNames::FTUEFinished(screen->screenKey));
    SaveHandler::DeleteKey(SaveKeyNames::FTUEBookmark(screen->screenKey));
    SaveHandler::DeleteKey(SaveKeyNames::FTUEChapterFinished(screen->chapterName));
  }
  SaveHandler::Flush(true);
}

// Ends the whole tutorial at the player's wish. The current screen is closed first, then every
// screen and chapter is marked in the save.
void FTUEManager::SkipAll() {
  HideFTUEPanel();
  if (currentScreen) {
    const std::string key = currentScreenKey;
    currentScreen->gameObject().SetActive(false);
    currentScreen = nullptr;
    currentScreenKey.clear();
    Emit(key, "skip");
    // The waiting action still runs, so whatever was held up by this screen goes on.
    if (key == thenKey_) RunPending(false);
  }
  SetAllComplete();
}

void FTUEManager::OnRoundEnded() {
  inRound_ = false;
  if (!currentScreen) return;
  const FTUEAction waits = currentScreen->completeOn;
  // Only screens waiting for a shot, a swap or an ability are affected, since the round that could
  // satisfy them is over. Others stay up.
  if (!AsksForShot() && waits != FTUEAction::Swap && waits != FTUEAction::Ability) return;
  // A standalone screen counts as done, while a chapter's screen is dropped so that its chapter
  // can be played again.
  if (currentScreen->bookmarkTriggerType == FTUEBookmarkTriggerType::Standalone) {
    CompleteFTUEScreenIfNecessary();
    return;
  }
  DropCurrentScreen();
}

// True for a screen or chapter flag whose chapter has no bookmark yet. For example, a finished key
// in an open chapter is held back until that chapter's bookmark is written.
bool FTUEManager::HoldsBack(std::string_view saveKey) const {
  if (!built_ || IsFTUECompleted() || !heldKeys_.contains(saveKey)) return false;
  // Only the flags of chapters not yet passed wait.
  for (const UI_FTUEScreen* screen : allScreens) {
    if (saveKey != SaveKeyNames::FTUEFinished(screen->screenKey) &&
        saveKey != SaveKeyNames::FTUEChapterFinished(screen->chapterName))
      continue;
    const UI_FTUEScreen* start = ChapterStart(*screen);
    // The first screen matching the key decides, as its whole chapter shares one bookmark. A
    // chapter without a start can have no bookmark, so its flags stay held back.
    return !start || !HasBookmark(*start);
  }
  return false;
}

// Empty when the control was never mapped, so callers must handle having no rectangle.
std::optional<engine::Rect> FTUEManager::FocusRect(FTUEButtons button) const {
  auto it = ftueButtonMap.find(button);
  if (it == ftueButtonMap.end() || !it->second) return std::nullopt;
  return it->second->HighlightRect();
}

void FTUEManager::DoShowAction(FTUEShowAction action) {
  switch (action) {
    case FTUEShowAction::None: break;
    case FTUEShowAction::FillAbilityMeter:
      // The tutorial hands over a full meter, so the ability can be tried whatever was popped.
      if (Mainscript* shooter = MasterManager::MainScript()) shooter->FillAbilityMeter();
      break;
  }
}

void FTUEManager::Emit(std::string_view key, std::string_view action) {
  // The chapter is looked up from the key at this moment; a key without a screen is reported with
  // an empty chapter.
  engine().trace().Emit("tutorial", {{"screen", std::string(key)}, {"action", std::string(action)},
                                     {"chapter", ChapterOf(key)}});
}

}  // namespace popfall
