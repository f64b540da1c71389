// Checking the tutorial file's links, texts and mapped controls.
#include "game/ui/ftue_check.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <map>
#include <set>
#include <sstream>

#include "game/core/data_error.h"
#include "game/core/loc_ids.h"
#include "game/core/static_strings.h"
#include "game/progression/character_catalogue.h"
#include "game/ui/layout_check.h"

namespace popfall {

// Checker::Run looks each of these up among the tutorial's screens. A key that the game's code
// starts to ask for has to be added here, or its absence from the tutorial goes unreported.
std::vector<std::string_view> TutorialKeysTheGameAsksFor() {
  namespace F = StaticStrings::FTUE;
  return {F::ChapterOneEnd,       F::ChapterOneSwapBall,   F::ChapterOneActivatePowerup,
          F::ChapterTwoEnd,        F::BlackHoleBubbleStart, F::VirusBubbleStart,
          F::NullBubbleStart,      F::PowerupRainbowStart,  F::PowerupGatlingGunStart};
}

namespace {

// Collects every fault it finds instead of stopping at the first, so one run reports them
// together. Each callback of the context is optional, and the check that needs it is skipped when
// it is empty. `byKey` points into `data`, which must outlive the checker, and it has to be filled
// by Run before Screen or Chain reads it. Its transparent comparison allows lookups by
// string_view.
struct Checker {
  const TutorialData& data;
  const TutorialCheckContext& context;
  std::vector<LayoutFault> faults;
  std::map<std::string, const FTUEScreenSpec*, std::less<>> byKey;

  void Fault(int line, std::string message) { faults.push_back({data.file, line, std::move(message)}); }

  void Buttons() {
    std::set<FTUEButtons> mapped;
    for (const FTUEButtonSpec& b : data.buttons) {
      if (!mapped.insert(b.button).second) Fault(b.line, "button " + ToString(b.button) + " is mapped twice");
      // A playfield point names no widget, so there is nothing to look for in a panel.
      if (!b.widget.empty() && context.hasWidget && !context.hasWidget(b.panel, b.widget))
        Fault(b.line, "button " + ToString(b.button) + ": panel " + ToString(b.panel) + " has no widget '" + b.widget + "'");
    }
  }

  // An empty id means the screen has no such text, which is allowed here.
  void Text(const FTUEScreenSpec& s, std::string_view field, const std::string& id) {
    if (!id.empty() && context.hasString && !context.hasString(id))
      Fault(s.line, "screen '" + s.key + "': " + std::string(field) + " '" + id + "' is not in the string table");
  }

  // The checks are independent of one another, so a screen with several mistakes gets a fault for
  // each.
  void Screen(const FTUEChapterSpec& chapter, const FTUEScreenSpec& s) {
    const std::string where = "screen '" + s.key + "'";
    Text(s, "title", s.title);
    Text(s, "text", s.text);
    Text(s, "popupTitle", s.popupTitle);
    Text(s, "popupMessage", s.popupMessage);
    if (!s.image.empty() && context.hasImage && !context.hasImage(s.image))
      Fault(s.line, where + ": image '" + s.image + "' is neither generated nor a PNG under resources");
    if (s.focus != FTUEButtons::None && !data.Button(s.focus))
      Fault(s.line, where + ": focus " + ToString(s.focus) + " is not mapped to any control");
    if (s.completeOn == FTUEAction::Press && s.focus == FTUEButtons::None)
      Fault(s.line, where + ": completeOn Press needs a focus control to press");
    if (s.skipWhen == FTUESkipCondition::OfferClaimed && !data.offer)
      Fault(s.line, where + ": skipWhen OfferClaimed, but the tutorial makes no offer");
    if (s.arrow != FTUEArrowTypes::None && s.focus == FTUEButtons::None)
      Fault(s.line, where + ": an arrow needs a focus control to point at");
    // Popup texts are held to two rules: Text above wants them in the string table, and here they
    // must also parse as LocIDs names.
    for (const std::string* id : {&s.popupTitle, &s.popupMessage})
      if (!id->empty() && !EnumNames<LocIDs>::Parse(*id))
        Fault(s.line, where + ": popup text '" + *id + "' is not a LocIDs name the popup can show");
    if (s.popup == PopupIDs::None && (!s.popupTitle.empty() || !s.popupMessage.empty()))
      Fault(s.line, where + ": popup texts without a popup");
    if (s.popup != PopupIDs::None && context.hasPopup && !context.hasPopup(s.popup))
      Fault(s.line, where + ": popup " + ToString(s.popup) + " has no container in the popup layout");
    // An empty link is not a fault here; Chain finds out whether the chapter can do without it.
    // The target is compared by address, since `byKey` holds pointers to the very screens the
    // chapters own. If a key is defined twice, the link leads to the first.
    if (!s.next.empty()) {
      auto it = byKey.find(s.next);
      if (it == byKey.end()) Fault(s.line, where + ": next screen '" + s.next + "' does not exist");
      else if (std::none_of(chapter.screens.begin(), chapter.screens.end(),
                            [&](const FTUEScreenSpec& o) { return &o == it->second; }))
        Fault(s.line, where + ": next screen '" + s.next + "' belongs to another chapter");
    }
  }

  // One start (the first screen), one end, and the end reached from the start
  // by the next-screen links, passing every screen of the chapter once.
  void Chain(const FTUEChapterSpec& chapter) {
    // Each flag adds 0 or 1 to its count.
    int starts = 0, ends = 0;
    for (const FTUEScreenSpec& s : chapter.screens) {
      starts += s.bookmarkStart;
      ends += s.bookmarkEnd;
    }
    const std::string where = "chapter '" + chapter.name + "'";
    // The walk below makes sense only with one start and one end. This return also covers a
    // chapter with no screens, whose counts are both 0, so front() is not called on an empty list.
    if (starts != 1 || ends != 1) {
      Fault(chapter.line, where + ": has " + std::to_string(starts) + " start and " + std::to_string(ends) +
                              " end screens; it needs one of each");
      return;
    }
    // Reported without returning: the walk sets out from the first screen whether or not it is the
    // marked start.
    if (!chapter.screens.front().bookmarkStart)
      Fault(chapter.screens.front().line, where + ": its first screen must be its start");
    std::set<const FTUEScreenSpec*> seen;
    const FTUEScreenSpec* at = &chapter.screens.front();
    // The walk stops when a screen turns up for the second time. With A leading to B and B back to
    // A, the insert of A fails, `at` rests on A, which is no end screen, and the fault below is
    // reported.
    while (at && seen.insert(at).second) {
      if (at->bookmarkEnd) break;
      auto it = byKey.find(at->next);
      // An unknown or empty link ends the walk with null, which also counts as not reaching the
      // end.
      at = it == byKey.end() ? nullptr : it->second;
    }
    if (!at || !at->bookmarkEnd) {
      Fault(chapter.line, where + ": following next from its start never reaches its end screen");
      return;
    }
    if (!at->next.empty()) Fault(at->line, where + ": its end screen names a next screen");
    // The end screen is in `seen` too, as the insert comes before the break. In a chapter of five
    // screens where the walk passes three, the fault speaks of 2.
    if (seen.size() != chapter.screens.size())
      Fault(chapter.line, where + ": " + std::to_string(chapter.screens.size() - seen.size()) +
                              " of its screens are never reached from its start");
    if (chapter.trigger == FTUEBookmarkTriggerType::Standalone && chapter.screens.size() != 1)
      Fault(chapter.line, where + ": a standalone chapter is one screen");
  }

  // The offer must be a character sold for tokens, and a new player must be
  // able to pay for it with the top-up alone.
  void Offer() {
    if (!data.offer) return;
    const FTUEOffer& offer = *data.offer;
    // Only whether the character has a token price matters here; the amount is not compared with
    // the offer's own price.
    if (context.tokenPrice && !context.tokenPrice(offer.character))
      Fault(offer.line, "offer: '" + offer.character + "' is not a character sold for tokens");
    // The chapter's card step points at the card of the character on offer.
    if (const FTUEButtonSpec* card = data.Button(FTUEButtons::MirethCard);
        card && !card->widget.empty() && card->widget != offer.character + "Card")
      Fault(card->line, "button MirethCard: points at '" + card->widget + "', not at the offered character's card '" +
                            offer.character + "Card'");
    // A price equal to the top-up passes, as it leaves the player with just enough.
    if (offer.price > TUTORIAL_TOP_UP)
      Fault(offer.line, "offer: a price of " + std::to_string(offer.price) + " is more than the " +
                            std::to_string(TUTORIAL_TOP_UP) + " tokens of the top-up");
  }

  // The order matters: `byKey` takes in the screens of all chapters before any chapter is checked,
  // so that a link to a later screen is found and one into another chapter is told apart from one
  // to nowhere. Buttons and Offer do not use the map and can come first.
  void Run() {
    Buttons();
    Offer();
    std::set<std::string, std::less<>> chapterNames;
    // Counted over all the chapters together, since the tutorial as a whole has one last screen.
    int last = 0;
    for (const auto& [chapter, screen] : data.Screens())
      if (!byKey.emplace(screen->key, screen).second) Fault(screen->line, "screen '" + screen->key + "' is defined twice");
    for (const FTUEChapterSpec& chapter : data.chapters) {
      if (!chapterNames.insert(chapter.name).second) Fault(chapter.line, "chapter '" + chapter.name + "' is defined twice");
      for (const FTUEScreenSpec& s : chapter.screens) {
        Screen(chapter, s);
        if (s.isLastFTUEScreen) {
          ++last;
          if (chapter.trigger != FTUEBookmarkTriggerType::AutomaticallyPlay)
            Fault(s.line, "screen '" + s.key + "': the last screen of the tutorial belongs to an automatic chapter");
        }
      }
      Chain(chapter);
    }
    if (last != 1) Fault(1, "the tutorial needs exactly one last screen; it has " + std::to_string(last));
    for (std::string_view key : TutorialKeysTheGameAsksFor())
      if (!byKey.contains(key)) Fault(1, "the game asks for screen '" + std::string(key) + "', which the tutorial lacks");
  }
};

}  // namespace

std::vector<LayoutFault> CheckTutorial(const TutorialData& data, const TutorialCheckContext& context) {
  Checker checker{data, context, {}, {}};
  checker.Run();
  // A member is not moved by a plain return, so without std::move the vector would be copied.
  return std::move(checker.faults);
}

std::vector<LayoutFault> CheckTutorialFile(const std::filesystem::path& resources) {
  const std::filesystem::path file = resources / (std::string(TUTORIAL_RESOURCE) + ".json");
  std::ifstream in(file, std::ios::binary);
  if (!in) return {{file.string(), 0, "cannot be read"}};
  std::ostringstream text;
  text << in.rdbuf();
  TutorialData data;
  try {
    data = ParseTutorial(text.str(), file.string());
  } catch (const DataError& error) {
    // Text that does not parse leaves no data to check, so the parse error is returned alone, on
    // its own line.
    return {{file.string(), error.Line(), error.Message()}};
  }
  const LayoutCheckContext shipped = ShippedLayoutContext(resources);
  // The layouts are read once and shared by the two callbacks below. The shared pointer keeps them
  // alive in every copy of those callbacks, since std::function copies what it holds.
  auto layouts = std::make_shared<PanelLayoutSet>(ReadPanelLayouts(resources));
  TutorialCheckContext context;
  context.hasString = shipped.hasString;
  context.hasImage = shipped.hasImage;
  context.hasWidget = [layouts](PanelID panel, std::string_view widget) {
    // The first layout with the panel's id decides; a panel without a layout has no widgets.
    for (const PanelLayout& layout : layouts->layouts)
      if (layout.id == panel) return FindWidget(layout.root, widget) != nullptr;
    return false;
  };
  context.hasPopup = [layouts](PopupIDs popup) {
    // A popup's container is recognised by the enum name of the popup, sought among the references
    // of the Popups layout.
    for (const PanelLayout& layout : layouts->layouts)
      if (layout.id == PanelID::Popups) return layout.References().contains(ToString(popup));
    return false;
  };
  // Opens and reads the table at each call, which is cheap enough as Offer asks once per check. An
  // unknown name or an unreadable table gives no price, and Offer then reports the character as
  // not sold for tokens.
  context.tokenPrice = [resources](std::string_view name) -> std::optional<std::int32_t> {
    const std::optional<Characters> character = EnumNames<Characters>::Parse(name);
    std::ifstream table(resources / "CSVs/Characters.csv", std::ios::binary);
    if (!character || !table) return std::nullopt;
    std::ostringstream csv;
    csv << table.rdbuf();
    const CharacterCatalogue::ReadResult read = CharacterCatalogue::Read(csv.str(), "CSVs/Characters");
    const CharacterData* row = read.catalogue.Find(*character);
    if (!row || row->cost <= 0) return std::nullopt;  // a reward, or a starting character
    return row->cost;
  };
  return CheckTutorial(data, context);
}

}  // namespace popfall
