// The tutorial's chaining, completion, bookmarks and save gate, over a small
// fixture tutorial on a save that outlives the "process".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/store/memory_store.h"
#include "game/core/data_error.h"
#include "game/services/save_handler.h"
#include "game/services/save_keys.h"
#include "game/ui/ftue_data.h"
#include "game/ui/ftue_manager.h"
#include "engine/core/read_file.h"
#include "game/core/static_strings.h"
#include "game/progression/character_manager.h"
#include "game/progression/inventory_manager.h"

namespace popfall {
namespace {

namespace Keys = StaticStrings::SaveKeys;

// Chapter A plays in a round (A1 -> A2 -> A3), B in the menus (B1 -> Buy ->
// B2, the last screen), S stands alone. A2 completes by itself after two
// seconds; Buy has nothing to teach once Fennick, on offer, is unlocked.
constexpr const char* FIXTURE = R"({
 "offer": {"character": "Fennick", "price": 100},
 "chapters": [
  {"name": "A", "trigger": "AutomaticallyPlay", "plays": "Round", "screens": [
   {"key": "A1", "start": true, "next": "A2", "completeOn": "Throw", "text": "t"},
   {"key": "A2", "next": "A3", "completeOn": "Timer", "seconds": 2, "text": "t"},
   {"key": "A3", "end": true, "completeOn": "Swap", "text": "t"}]},
  {"name": "B", "trigger": "AutomaticallyPlay", "plays": "Menus", "screens": [
   {"key": "B1", "start": true, "next": "Buy", "completeOn": "Tap", "text": "t"},
   {"key": "Buy", "next": "B2", "completeOn": "Tap", "skipWhen": "OfferClaimed", "text": "t"},
   {"key": "B2", "end": true, "last": true, "completeOn": "Tap", "text": "t"}]},
  {"name": "S", "trigger": "Standalone", "screens": [
   {"key": "S1", "start": true, "end": true, "completeOn": "Tap", "text": "t"}]}
 ]})";

// One run of the game over a given store. SaveHandler's state is static and shared by all runs, so
// two of these must not be alive together: the end of one would reset the other's save. The store
// is shared with the test and outlives the run, which is how a restart is played.
class TutorialRun {
 public:
  // The order matters. The save is reset and given its store before InitWith, because starting the
  // tutorial already reads the save and may mark it complete. The trace listener also goes in
  // first, so events raised during the start are recorded.
  explicit TutorialRun(std::shared_ptr<engine::KeyValueStore> store) {
    SaveHandler::ResetForTests();
    SaveHandler::UseStore(std::move(store));
    SaveHandler::SetTutorialProbe([] { return TutorialPresence::Present; });
    // Reads the pointer when called, not when installed, so it can be set before the manager
    // exists. No key may be asked about until the pointer is assigned below.
    SaveHandler::SetTutorialHold([this](std::string_view key) { return tutorial->HoldsBack(key); });
    engine_.trace().SetListener([this](const nlohmann::json& line) { events.push_back(line); });
    engine::GameObject* screens = engine_.world().CreateObject("Screens");
    tutorial = engine_.world().CreateObject("FTUEManager")->AddComponent<FTUEManager>();
    tutorial->InitWith(ParseTutorial(FIXTURE, "fixture"), screens);
  }
  // Drops the save's state without writing pending values, which is what makes the end of a run
  // behave like a killed process. The body runs before the members are destroyed, so the engine
  // and tutorial still exist at that moment.
  ~TutorialRun() { SaveHandler::ResetForTests(); }
  // Advances in whole ticks of a sixtieth of a second and drops any remainder, so 1.1 seconds is
  // 66 ticks.
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60); ++i) engine_.Tick(1.0f / 60);
  }
  // Goes by the screen first, so a key left over from a hidden screen is not reported.
  std::string Showing() const { return tutorial->currentScreen ? tutorial->currentScreenKey : ""; }

  engine::Engine engine_;
  // Created in the engine's world and not owned here; it is valid only as long as engine_ is.
  FTUEManager* tutorial = nullptr;
  std::vector<nlohmann::json> events;
};

TEST(FTUEManager, ScreensChainAndCompleteOnlyOnWhatTheyAsk) {
  auto store = std::make_shared<engine::MemoryStore>();
  TutorialRun run(store);
  // The answer says that the tutorial still has a chapter to play, not that a screen appeared.
  // That is why it is true here with nothing showing, and false once everything is skipped.
  EXPECT_TRUE(run.tutorial->ShowAppropriateChapter()) << "outside a round a round's chapter waits for the round";
  EXPECT_EQ(run.Showing(), "");
  run.tutorial->OnRoundStarted();
  EXPECT_EQ(run.Showing(), "A1");
  struct Step {
    FTUEAction action;
    std::string showingAfter;
  };
  const Step steps[] = {
      {FTUEAction::Swap, "A1"},   // not what A1 asks
      {FTUEAction::Throw, "A2"},  // A1 done, A2 follows
      {FTUEAction::Throw, "A2"},  // A2 waits for its timer
  };
  for (const Step& step : steps) {
    run.tutorial->Notify(step.action);
    EXPECT_EQ(run.Showing(), step.showingAfter) << ToString(step.action);
  }
  // After 60 ticks A2 is only halfway. The 66 that follow bring it to 2.1 seconds, just past its
  // 2.
  run.Seconds(1.0f);
  EXPECT_EQ(run.Showing(), "A2");
  run.Seconds(1.1f);
  EXPECT_EQ(run.Showing(), "A3") << "the timer completes A2 after its two seconds";
  EXPECT_FALSE(run.tutorial->ShowScreenIfNecessary("A1")) << "a completed screen is not shown again";
  EXPECT_FALSE(run.tutorial->ShowScreenIfNecessary("NoSuchScreen")) << "an unknown key answers false, no error raised";
  EXPECT_EQ(run.Showing(), "A3");
  run.tutorial->Notify(FTUEAction::Swap);
  EXPECT_EQ(run.Showing(), "") << "an end screen with no next hides the panel";
  EXPECT_TRUE(run.tutorial->IsChapterPassed("A"));
  EXPECT_FALSE(run.tutorial->IsChapterPassed("B")) << "the chapter that ended is bookmarked, not the next";
  run.tutorial->OnRoundEnded();
  EXPECT_TRUE(run.tutorial->ShowAppropriateChapter());
  EXPECT_EQ(run.Showing(), "") << "the menus' chapter waits for the menus";
  run.tutorial->OnMenusShown();
  EXPECT_EQ(run.Showing(), "B1") << "the menus' chapter starts in the menus";
  run.tutorial->OnRoundStarted();
  EXPECT_EQ(run.Showing(), "") << "a round begun from the menus drops their chapter";
  run.tutorial->OnRoundEnded();
  run.tutorial->OnMenusShown();
  EXPECT_EQ(run.Showing(), "B1") << "and it starts again from its start";
  // One tap each for B1, Buy and B2. Buy is not passed over here, because nobody has unlocked the
  // offered character.
  for (int i = 0; i < 3; ++i) run.tutorial->Notify(FTUEAction::Tap);
  EXPECT_TRUE(run.tutorial->IsFTUECompleted());
  EXPECT_EQ(store->GetInt(Keys::FTUEFinishedAll, 0), 1) << "the end of the tutorial is on disk";
  int done = 0;
  // Each comparison adds 1 or 0, so the sum counts the events and would show a completion
  // announced twice.
  for (const auto& e : run.events) done += e["ev"] == "tutorial_done";
  EXPECT_EQ(done, 1);
}

// A chapter's own progress waits in memory until the chapter ends; the
// player's results do not wait for it; a killed chapter starts again.
TEST(FTUEManager, AKilledChapterRestartsAndResultsAreNeverHeldBack) {
  auto store = std::make_shared<engine::MemoryStore>();
  {
    TutorialRun run(store);
    run.tutorial->OnRoundStarted();
    run.tutorial->Notify(FTUEAction::Throw);  // A1 done, A2 showing
    SaveHandler::SetInt(Keys::HighScore, 321);
    // This call brings the high score to the store while A1's finished mark, set before it, stays
    // behind. The next checks read the store directly for what is on disk and SaveHandler for what
    // is in memory.
    SaveHandler::OnRoundResultsStored();
    EXPECT_EQ(store->GetInt(Keys::HighScore, 0), 321);
    EXPECT_EQ(store->GetInt(SaveKeyNames::FTUEFinished("A1"), 0), 0) << "inside a chapter the step waits";
    EXPECT_EQ(SaveHandler::GetInt(SaveKeyNames::FTUEFinished("A1"), 0), 1) << "and is read from memory";
  }  // killed: what was pending is gone
  TutorialRun again(store);
  EXPECT_EQ(SaveHandler::GetInt(Keys::HighScore, 0), 321);
  // Had A1's mark reached the disk, the new run would not show A1 again, and the chapter could not
  // restart from its beginning.
  again.tutorial->OnRoundStarted();
  EXPECT_EQ(again.Showing(), "A1") << "the chapter restarts from its first screen";
}

// Bookmarks are kept under a chapter's first screen, so A1 and B1 stand for chapters A and B. The
// standalone chapter S does not count towards completion, which is why those two are enough.
TEST(FTUEManager, StartStatesThatCouldNeverCompleteAreComplete) {
  struct Case {
    const char* name;
    std::vector<std::string> bookmarked;
    bool roundsPlayed;
    bool complete;
  };
  const Case cases[] = {
      {"a fresh save", {}, false, false},
      {"every automatic chapter passed, completion lost", {"A1", "B1"}, false, true},
      {"only the first chapter passed", {"A1"}, false, false},
      {"a save from before the tutorial: rounds played, no tutorial key", {}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto store = std::make_shared<engine::MemoryStore>();
    // The store is filled before the run is built, since completion is decided while the tutorial
    // starts up.
    for (const std::string& start : c.bookmarked) store->SetInt(SaveKeyNames::FTUEBookmark(start), 1);
    if (c.roundsPlayed) store->SetInt(Keys::HighScore, 900);
    TutorialRun run(store);
    EXPECT_EQ(run.tutorial->IsFTUECompleted(), c.complete);
    EXPECT_EQ(store->GetInt(Keys::FTUEFinishedAll, 0), c.complete ? 1 : 0) << "and it is on disk";
  }
}

TEST(FTUEManager, SkipCompletesEverythingAndAStandaloneScreenSavesItself) {
  auto store = std::make_shared<engine::MemoryStore>();
  TutorialRun run(store);
  // A standalone screen can be shown outside a round, where chapter A has to wait. It belongs to
  // no running chapter, so its mark is not held back as A1's is.
  EXPECT_TRUE(run.tutorial->ShowScreenIfNecessary("S1"));
  run.tutorial->Notify(FTUEAction::Tap);
  EXPECT_EQ(store->GetInt(SaveKeyNames::FTUEFinished("S1"), 0), 1) << "a first-meeting screen is saved at once";
  run.tutorial->OnRoundStarted();
  EXPECT_EQ(run.Showing(), "A1");
  run.tutorial->SkipAll();
  EXPECT_EQ(run.Showing(), "");
  EXPECT_EQ(store->GetInt(Keys::FTUEFinishedAll, 0), 1);
  // With everything skipped there is no chapter left to wait for, so the answer turns false.
  EXPECT_FALSE(run.tutorial->ShowAppropriateChapter());
}

// Opening the main menu before the menus' chapter is done gives a player short
// of 100 tokens another 100; not after it, nor to a player the tutorial is behind.
TEST(FTUEManager, TheMainMenuTopsUpANewPlayerUntilTheMenusChapterIsDone) {
  struct Case {
    const char* name;
    std::int32_t tokens;
    bool chapterTwoEndShown, complete;
    std::int32_t after;
  } const cases[] = {
      {"none", 0, false, false, 100},
      {"a few", 99, false, false, 199},
      {"enough", 100, false, false, 100},
      {"the menus' chapter done", 0, true, false, 0},
      {"the tutorial behind them", 0, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto store = std::make_shared<engine::MemoryStore>();
    // The mark is stored under the game's own key for the end of that chapter, not under the
    // fixture's B2.
    if (c.chapterTwoEndShown) store->SetInt(SaveKeyNames::FTUEFinished(StaticStrings::FTUE::ChapterTwoEnd), 1);
    if (c.complete) store->SetInt(Keys::FTUEFinishedAll, 1);
    TutorialRun run(store);
    InventoryManager& inventory = InventoryManager::Of(run.engine_);
    inventory.AddItem(InventoryItems::Tokens, c.tokens, true);
    // The gift is a full 100 and not a filling up to 100: 99 becomes 199. A player with exactly
    // 100 is not short and gets nothing.
    run.tutorial->OnMenusShown();
    EXPECT_EQ(inventory.GetItemCount(InventoryItems::Tokens), c.after);
    // The first gift already lifts the balance to 100 or more, so the same test on the balance
    // refuses a second one.
    run.tutorial->OnMenusShown();
    EXPECT_EQ(inventory.GetItemCount(InventoryItems::Tokens), c.after) << "a second opening gives nothing more";
  }
}

// The offered character costs the offer's price while the tutorial runs and it
// is locked; once it is unlocked, a restarted chapter passes over its purchase.
TEST(FTUEManager, TheOfferHoldsWhileTheTutorialRunsAndItsStepIsPassedOnceClaimed) {
  auto store = std::make_shared<engine::MemoryStore>();
  TutorialRun run(store);
  CharacterManager* roster = run.engine_.world().CreateObject("Characters")->AddComponent<CharacterManager>();
  roster->InitWith(CharacterCatalogue::FromText(
      engine::ReadWholeFile(std::string(POPFALL_SOURCE_RESOURCES) + "/CSVs/Characters.csv").value_or(""),
      "CSVs/Characters"));
  // The manager learns from the roster whether the offered character is still locked, so it is
  // connected before any price is asked.
  run.tutorial->characters = roster;
  EXPECT_EQ(run.tutorial->TutorialPrice(Characters::Fennick), 100);
  EXPECT_EQ(run.tutorial->TutorialPrice(Characters::Vorra), std::nullopt) << "only the character on offer";
  roster->UnlockCharacter(Characters::Fennick);
  EXPECT_EQ(run.tutorial->TutorialPrice(Characters::Fennick), std::nullopt) << "once unlocked, no offer";
  // Written after the run has started, so the test relies on the bookmark being read when a
  // chapter is chosen. With A passed, opening the menus starts B.
  store->SetInt(SaveKeyNames::FTUEBookmark("A1"), 1);  // chapter A passed
  run.tutorial->OnMenusShown();
  // This tap completes B1. Its next screen is Buy, whose skipWhen is met by the unlock above, so
  // the chain goes straight on to B2.
  run.tutorial->Notify(FTUEAction::Tap);
  EXPECT_EQ(run.Showing(), "B2") << "the purchase step is passed over";
  run.tutorial->Notify(FTUEAction::Tap);
  EXPECT_TRUE(run.tutorial->IsFTUECompleted());
  // The roster asks this function first. It gives no price for Vorra, so the cost falls back to
  // the 2500 of the character table.
  roster->tutorialPrice = [&](Characters c) { return run.tutorial->TutorialPrice(c); };
  EXPECT_EQ(roster->GetCharactersCost(Characters::Vorra), 2500) << "the table's price after the tutorial";
}

TEST(FTUEManager, InitTwiceIsRefused) {
  auto store = std::make_shared<engine::MemoryStore>();
  TutorialRun run(store);
  // The constructor has already read the same text and initialised this manager, so the error
  // comes from the second InitWith and not from parsing.
  EXPECT_THROW(run.tutorial->InitWith(ParseTutorial(FIXTURE, "fixture"), nullptr), DataError);
}

}  // namespace
}  // namespace popfall
