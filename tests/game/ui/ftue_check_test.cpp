// The validator's reading and checking of tutorial files: one broken file a row.
#include <gtest/gtest.h>

#include <string>

#include "game/core/data_error.h"
#include "game/ui/ftue_check.h"
#include "game/ui/ftue_data.h"

namespace popfall {
namespace {

// Every key the game asks for, as one standalone screen each, so a fixture
// breaks only what its row names.
std::string AskedFor() {
  // Each screen is start and end at once, which makes its chapter complete on its own. None is
  // marked "last", because exactly one last screen is allowed in the file and the chapter under
  // test has to supply it. Every entry begins with a comma, so the result can only follow another
  // chapter.
  std::string out;
  for (std::string_view key : TutorialKeysTheGameAsksFor())
    out += R"(,{"name": "x)" + std::string(key) + R"(", "trigger": "Standalone", "screens": [{"key": ")" +
           std::string(key) + R"(", "start": true, "end": true, "completeOn": "Tap", "text": "t"}]})";
  return out;
}

// Pastes the pieces together as raw JSON, without escaping or checking them. An empty offer leaves
// the member out altogether, so the file makes no offer at all. chapterOne must be one whole
// chapter with no trailing comma, since the appended chapters bring their own.
std::string File(const std::string& chapterOne, const std::string& buttons = "[]", const std::string& offer = "") {
  return R"({"buttons": )" + buttons + (offer.empty() ? "" : R"(, "offer": )" + offer) + R"(, "chapters": [)" +
         chapterOne + AskedFor() + "]}";
}

// The smallest chapter that passes: its start screen leads to its end screen, and the end screen
// is also the file's one last screen. Rows that break something outside the chapters reuse it, so
// that no chapter fault gets in the way.
const std::string GOOD_CHAPTER = R"({"name": "One", "plays": "Round", "screens": [
  {"key": "Go", "start": true, "next": "Chapter_Two_Probe", "completeOn": "Throw", "text": "t"},
  {"key": "Chapter_Two_Probe", "end": true, "last": true, "completeOn": "Tap", "text": "t"}]})";

// Stands in for the game's tables with answers just wide enough for the good file. Text "t" is the
// only string, AbilityMeter on the HUD the only widget, and no popup has a container, so a row
// triggers a fault simply by naming something else.
TutorialCheckContext Context() {
  TutorialCheckContext c;
  c.hasString = [](std::string_view id) { return id == "t"; };
  c.hasImage = [](std::string_view) { return true; };
  c.hasWidget = [](PanelID panel, std::string_view widget) { return panel == PanelID::HUD && widget == "AbilityMeter"; };
  c.hasPopup = [](PopupIDs) { return false; };
  // No value means the character is not sold for tokens. Only Fennick has a price here, which is
  // why the row offering Mireth fails even at price 0.
  c.tokenPrice = [](std::string_view character) -> std::optional<std::int32_t> {
    if (character == "Fennick") return 3000;
    return std::nullopt;
  };
  return c;
}

TEST(TutorialFile, TheShippedShapeChecksClean) {
  const TutorialData data = ParseTutorial(File(GOOD_CHAPTER), "t.json");
  EXPECT_TRUE(CheckTutorial(data, Context()).empty());
  // An offer at exactly 100 tokens is still accepted; the table below shows 101 refused. The
  // button MirethCard has to point at the offered character's card, here FennickCard, whatever its
  // own name says.
  const TutorialData offering = ParseTutorial(
      File(GOOD_CHAPTER, R"([{"button": "MirethCard", "panel": "Characters", "widget": "FennickCard"}])",
           R"({"character": "Fennick", "price": 100})"),
      "t.json");
  auto context = Context();
  // The standard context knows no widget on the Characters panel, so the offer's card would be
  // reported as lacking without this wider answer.
  context.hasWidget = [](PanelID, std::string_view) { return true; };
  EXPECT_TRUE(CheckTutorial(offering, context).empty());
}

// A row passes when its text appears anywhere in what was reported, so other faults may be
// reported beside it. The fault may come from reading the text or from checking the parsed data.
TEST(TutorialFile, BrokenFilesNameTheirFault) {
  struct Case {
    const char* name;
    std::string text;
    const char* fault;  // in the parse error or one of the checker's faults
  };
  // Has a start and a last screen but no end, which shows that "last" does not count as "end".
  const std::string startOnly = R"({"name": "One", "plays": "Round", "screens": [
    {"key": "Go", "start": true, "last": true, "completeOn": "Tap", "text": "t"}]})";
  // Most rows go through File, so the screens the game asks for are present. The row about a
  // missing one writes its JSON by hand to leave them out. In the row whose end is never reached,
  // both screens exist but Go names no next, so the chain stops there.
  const Case cases[] = {
      {"not JSON", "{", "t.json"},
      {"an unknown member", File(R"({"name": "One", "plays": "Round", "colour": 1, "screens": []})"), "unknown member 'colour'"},
      {"an automatic chapter that does not say where", File(R"({"name": "One", "screens": [
        {"key": "Go", "start": true, "end": true, "last": true, "completeOn": "Tap", "text": "t"}]})"),
       "says where it plays"},
      {"a timer without seconds", File(R"({"name": "One", "plays": "Round", "screens": [
        {"key": "Go", "start": true, "end": true, "last": true, "completeOn": "Timer", "text": "t"}]})"),
       "'seconds' goes with completeOn Timer"},
      {"an unknown completion", File(R"({"name": "One", "plays": "Round", "screens": [
        {"key": "Go", "start": true, "end": true, "last": true, "completeOn": "Wave", "text": "t"}]})"),
       "unknown value 'Wave'"},
      {"a next screen that does not exist", File(R"({"name": "One", "plays": "Round", "screens": [
        {"key": "Go", "start": true, "next": "Gone", "completeOn": "Tap", "text": "t"},
        {"key": "End", "end": true, "last": true, "completeOn": "Tap", "text": "t"}]})"),
       "next screen 'Gone' does not exist"},
      {"no end screen", File(startOnly), "0 end screens"},
      {"an end never reached", File(R"({"name": "One", "plays": "Round", "screens": [
        {"key": "Go", "start": true, "completeOn": "Tap", "text": "t"},
        {"key": "End", "end": true, "last": true, "completeOn": "Tap", "text": "t"}]})"),
       "never reaches its end screen"},
      {"a focus nobody mapped", File(R"({"name": "One", "plays": "Round", "screens": [
        {"key": "Go", "start": true, "end": true, "last": true, "completeOn": "Press", "focus": "LevelUp", "text": "t"}]})"),
       "focus LevelUp is not mapped"},
      {"a widget the panel lacks", File(GOOD_CHAPTER, R"([{"button": "ActivatePowerUp", "panel": "HUD", "widget": "Nope"}])"),
       "has no widget 'Nope'"},
      {"a button mapped twice", File(GOOD_CHAPTER, R"([{"button": "SwapBall", "world": "NextBox"},
        {"button": "SwapBall", "world": "Launcher"}])"),
       "mapped twice"},
      {"a text not in the string table", File(R"({"name": "One", "plays": "Round", "screens": [
        {"key": "Go", "start": true, "end": true, "last": true, "completeOn": "Tap", "text": "Missing_Text"}]})"),
       "'Missing_Text' is not in the string table"},
      {"a popup with no container", File(R"({"name": "One", "plays": "Round", "screens": [
        {"key": "Go", "start": true, "end": true, "last": true, "completeOn": "Tap", "text": "t", "popup": "FTUE_Bubble_Null"}]})"),
       "has no container"},
      {"no last screen", File(R"({"name": "One", "plays": "Round", "screens": [
        {"key": "Go", "start": true, "end": true, "completeOn": "Tap", "text": "t"}]})"),
       "exactly one last screen"},
      {"a screen the game asks for is missing", R"({"chapters": [)" + GOOD_CHAPTER + "]}", "the game asks for screen"},
      {"an offer dearer than the top-up", File(GOOD_CHAPTER, "[]", R"({"character": "Fennick", "price": 101})"),
       "more than the 100 tokens of the top-up"},
      {"an offer of a character not sold for tokens", File(GOOD_CHAPTER, "[]", R"({"character": "Mireth", "price": 0})"),
       "'Mireth' is not a character sold for tokens"},
      {"an offer with a price in parts", File(GOOD_CHAPTER, "[]", R"({"character": "Fennick", "price": 99.5})"),
       "a whole number of tokens"},
      {"the card step on another character's card",
       File(GOOD_CHAPTER, R"([{"button": "MirethCard", "panel": "HUD", "widget": "AbilityMeter"}])",
            R"({"character": "Fennick", "price": 100})"),
       "not at the offered character's card 'FennickCard'"},
      {"cut-outs on no bubble of the grid", File(R"({"name": "One", "plays": "Round", "screens": [
        {"key": "Go", "start": true, "end": true, "last": true, "completeOn": "Tap", "highlightBubbles": "Random", "text": "t"}]})"),
       "highlightBubbles: Random is no bubble on the grid"},
      {"a step passed once the offer is claimed, with no offer", File(R"({"name": "One", "plays": "Round", "screens": [
        {"key": "Go", "start": true, "end": true, "last": true, "completeOn": "Tap", "skipWhen": "OfferClaimed", "text": "t"}]})"),
       "the tutorial makes no offer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts empty for each row, so a message from an earlier row cannot satisfy a later one.
    std::string all;
    try {
      // Reading and checking share one try block. Text that cannot be read throws before the
      // checker runs, while a readable file gets all its faults joined. The line break after each
      // message keeps a match from running across two of them.
      for (const LayoutFault& f : CheckTutorial(ParseTutorial(c.text, "t.json"), Context())) all += f.message + "\n";
    } catch (const DataError& error) {
      all = error.what();
    }
    // A file accepted without any fault leaves the text empty, and that fails here too, because
    // every row expects some words.
    EXPECT_NE(all.find(c.fault), std::string::npos) << all;
  }
}

}  // namespace
}  // namespace popfall
