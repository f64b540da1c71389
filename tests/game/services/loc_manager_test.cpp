// The localisation manager in a scene: start-up language, lookups and their
// failures, labels with substitutions and sizes, and a language switch.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/res/resources.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_error.h"
#include "game/services/loc_manager.h"
#include "game/services/save_handler.h"
#include "game/services/ui_loc_label.h"
#include "tests/engine/store/temp_dir.h"

namespace popfall {
namespace {

// Line k holds "<English word> k" style texts: column 0 English, 1 French, 3 German, 7 Japanese.
std::string Row(const std::string& key, const std::string& english, const std::string& french,
                const std::string& german, const std::string& japanese) {
  std::string row = key;
  for (int language = 0; language < 13; ++language) {
    // Columns other than 1, 3 and 7 repeat the English text, so a switch to Arabic still shows
    // "Play".
    const std::string& text = language == 1 ? french : language == 3 ? german : language == 7 ? japanese : english;
    row += "\t" + text;
  }
  return row + "\n";
}

const std::string TABLE = Row("Key", "English", "Français", "Deutsch", "日本語") +
                          Row("Confirm_Yes", "Yes", "Oui", "Ja", "はい") +
                          Row("Greeting", "[0] meets [1] at [2]", "[0] rencontre [1] à [2]", "[0] trifft [1] bei [2]",
                              "[0]と[1]が[2]で会う") +
                          Row("Hollow", "", "", "", "") +
                          Row("Menu_Play", "Play", "Jouer", "Spielen", "プレイ");
// Line numbers in this small table, counted from 1. LAST is also the number of entries, so LAST +
// 1 is the first line outside.
constexpr int GREETING = 3, HOLLOW = 4, LAST = 5;

// Each test gets an engine whose resources come from a temporary directory holding TABLE. The
// manager and the save handler keep static state, so both are reset before and after a test.
class LocManagerTest : public engine::testing::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    LocManager::ResetForTests();
    SaveHandler::ResetForTests();
    engine_ = std::make_unique<engine::Engine>();
    engine::Resources::Of(*engine_).SetRoot(dir_);
    std::filesystem::create_directories(dir_ / "CSVs");
    // Must be on disk before MakeManager runs, because creating a manager without a table throws.
    engine::testing::WriteBytes(PathOf("CSVs/Loc_Strings.csv"), TABLE);
  }
  void TearDown() override {
    // The engine goes first, so that its objects are destroyed before the static state is reset
    // and the directory is removed.
    engine_.reset();
    LocManager::ResetForTests();
    SaveHandler::ResetForTests();
    TempDirTest::TearDown();
  }

  // The manager's object, made inactive so its settings are in place before Awake.
  LocManager* MakeManager(std::optional<Languages> languageOverride = std::nullopt) {
    root_ = engine_->world().CreateObject("LocManager");
    root_->SetActive(false);
    auto* manager = root_->AddComponent<LocManager>();
    // Paired by index with the percentages: German 0.5, Japanese 0.9, then German again with 0.8.
    manager->languagesToUseDifferentSizes = {Languages::German, Languages::Japanese, Languages::German};
    manager->languageSizePercentages = {0.5f, 0.9f, 0.8f};  // the last German pair wins
    manager->languageOverride = languageOverride;
    // The settings above have to be complete by this point. Creation can fail with an exception,
    // which then leaves MakeManager.
    root_->SetActive(true);
    return manager;
  }
  engine::UIText* Label(const std::string& name, int line, engine::GameObject* parent) {
    engine::GameObject* object = engine_->world().CreateObject(name, parent);
    auto* text = object->AddComponent<engine::UIText>("layout text");
    // The base for the sizes expected later: 32 is 40 × 0.8 and 36 is 40 × 0.9. It is set before a
    // frame runs, since the first recorded size is the one that gets scaled.
    text->fontSize = 40;
    object->AddComponent<UILocLabelText>()->csvLineNo = line;
    return text;
  }
  // One tick, which lets new components start and comes after each Destroy before another manager
  // is made.
  void Frame() { engine_->Tick(1.0f / 60.0f); }

  std::unique_ptr<engine::Engine> engine_;
  // Not owned: the world holds the object. It points to the newest manager's object and is stale
  // after Destroy until MakeManager sets it again.
  engine::GameObject* root_ = nullptr;
};

TEST_F(LocManagerTest, StartsInTheStoredLanguageUnlessTheRunOverridesIt) {
  struct Case {
    const char* name;
    std::optional<std::int32_t> stored;
    std::optional<Languages> languageOverride;
    Languages expected;
  };
  const Case cases[] = {
      {"nothing stored", std::nullopt, std::nullopt, Languages::English},
      {"stored French", 1, std::nullopt, Languages::French},
      {"stored value that is no language", 99, std::nullopt, Languages::English},
      {"--lang over a stored choice", 1, Languages::Japanese, Languages::Japanese},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case begins without a stored choice, so the one before cannot decide its language.
    SaveHandler::ResetForTests();
    if (c.stored) SaveHandler::Store().SetInt(LocManager::LANGUAGE_KEY, *c.stored);
    LocManager* manager = MakeManager(c.languageOverride);
    Frame();
    EXPECT_EQ(manager->currentLanguage(), c.expected);
    // An absent key reads as -1 on both sides. The invalid 99 must still be 99 afterwards: the
    // manager falls back to English but does not correct the store.
    EXPECT_EQ(SaveHandler::Store().GetInt(LocManager::LANGUAGE_KEY, -1), c.stored.value_or(-1))
        << "start stores nothing";
    // The manager has to be gone before the next case makes one, as a second manager throws.
    engine_->world().Destroy(root_);
    Frame();
  }
}

TEST_F(LocManagerTest, SavingTheSelectionStoresItAndTheNextStartUsesIt) {
  LocManager* manager = MakeManager();
  Frame();
  manager->SetLanguage(Languages::German);
  EXPECT_FALSE(SaveHandler::Store().HasKey(LocManager::LANGUAGE_KEY)) << "switching alone stores nothing";
  manager->SaveLanguageSelection();
  EXPECT_EQ(SaveHandler::Store().GetInt(LocManager::LANGUAGE_KEY, -1), static_cast<int>(Languages::German));
  // Ends the first manager, so the new one can know about German only from the store.
  engine_->world().Destroy(root_);
  Frame();
  LocManager* next = MakeManager();
  Frame();
  EXPECT_EQ(next->currentLanguage(), Languages::German);
}

TEST_F(LocManagerTest, LookupsInsideAndOutsideTheTable) {
  LocManager* manager = MakeManager(Languages::German);
  Frame();
  EXPECT_EQ(manager->EntryCount(), 5u);
  EXPECT_EQ(manager->Get(1), "Deutsch");  // the header line is entry 1
  EXPECT_EQ(manager->Get(LocIDs::Confirm_Yes), "Ja");
  LocLookup found = manager->Lookup(LAST);
  EXPECT_TRUE(found.found);
  EXPECT_FALSE(found.useExtraSupportFont);
  // The later German pair wins over the 0.5. Comparing floats exactly works because the stored
  // value is handed back without arithmetic.
  EXPECT_EQ(found.overrideFontSizePercentage, 0.8f);
  // Zero, a negative number, the first line past the end, and a real id that this short table does
  // not reach. Each must come back as not found with empty text, and none may throw.
  for (int outside : {0, -1, LAST + 1, static_cast<int>(LocIDs::Popup_Purchase_Confirmation)}) {
    LocLookup missing = manager->Lookup(outside);
    EXPECT_FALSE(missing.found) << outside;
    EXPECT_EQ(missing.output, "");
    EXPECT_FALSE(missing.overrideFontSizePercentage.has_value());
    EXPECT_EQ(manager->Get(outside), "");
  }
}

TEST_F(LocManagerTest, LabelShowsItsLineWithSubstitutionsAndUpperCase) {
  MakeManager(Languages::French);
  engine::UIText* text = Label("Greeting", GREETING, root_);
  auto* label = text->gameObject().GetComponent<UILocLabelText>();
  // Set before the first frame with false, so the text is checked after the tick. Later calls pass
  // true and the label changes at once, with no frame in between.
  label->SetSubstituteStrings({"Tavik", "Nyxa"}, false);
  Frame();
  // Two substitutes fill [0] and [1]; a placeholder without one stays as written.
  EXPECT_EQ(text->DisplayText(), "Tavik rencontre Nyxa à [2]");
  label->forceUpperCase = true;
  label->SetSubstituteStrings({"Tavik", "Nyxa", "l'école"}, true);
  // Upper case covers the substitutes as well as the table's text, accented letters included.
  EXPECT_EQ(text->DisplayText(), "TAVIK RENCONTRE NYXA À L'ÉCOLE");
  label->forceUpperCase = false;
  label->SetCSVLineNo(HOLLOW);
  // The line exists but its text is empty, so the label shows a marker instead of going blank.
  EXPECT_EQ(text->DisplayText(), "[MISSING!]");
}

TEST_F(LocManagerTest, BadLineNumberLogsAndKeepsTheLabelText) {
  MakeManager();
  Frame();
  // The nearest lines outside the table on each side, 0 and 6.
  for (int bad : {0, LAST + 1}) {
    engine::LogCapture log;
    engine::UIText* text = Label("Title", bad, root_);
    Frame();  // the label's own start refreshes it
    EXPECT_EQ(text->DisplayText(), "layout text");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Invalid loc text on 'Title CSV Line No '" + std::to_string(bad) + "')"));
  }
}

TEST_F(LocManagerTest, LanguageSwitchRefreshesLabelsAndSizesFromTheFirstRecordedSize) {
  LocManager* manager = MakeManager();
  engine::UIText* title = Label("Title", LAST, root_);
  engine::GameObject* hiddenPanel = engine_->world().CreateObject("HiddenPanel", root_);
  engine::UIText* hidden = Label("Hidden", static_cast<int>(LocIDs::Confirm_Yes), hiddenPanel);
  // Hidden before the first frame, so this label has not been through a tick while active; a
  // language switch must reach it all the same.
  hiddenPanel->SetActive(false);
  // A canvas label anywhere in the scene, addressed by a key instead of a component.
  auto* keyed = engine_->world().CreateObject("Elsewhere")->AddComponent<engine::UIText>();
  keyed->locKey = "Menu_Play";
  Frame();
  EXPECT_EQ(title->DisplayText(), "Play");
  EXPECT_EQ(keyed->DisplayText(), "Play");

  // Changed after the manager has started, so the switch to Japanese shows that the list is read
  // when the language changes.
  manager->fontChangeLanguages = {Languages::Japanese};
  struct Step {
    Languages language;
    const char* title;
    const char* hidden;
    float size;
    engine::TextFont font;
    const char* code;  // what the text engine is told, for direction and CJK forms
  };
  // The order matters. German after Japanese must give 40 × 0.8 = 32 again, where scaling the
  // current 36 would give less. Arabic comes last to show that size and font return to the
  // defaults, and that the language code changes even though the words are the English ones.
  const Step steps[] = {
      {Languages::German, "Spielen", "Ja", 32, engine::TextFont::Regular, "de"},  // 40 × 0.8
      {Languages::English, "Play", "Yes", 40, engine::TextFont::Regular, "en"},
      // from 40 again, not from 32; the extra font for a language that asks for it
      {Languages::Japanese, "プレイ", "はい", 36, engine::TextFont::ExtraSupport, "ja"},
      {Languages::German, "Spielen", "Ja", 32, engine::TextFont::Regular, "de"},
      {Languages::Arabic, "Play", "Yes", 40, engine::TextFont::Regular, "ar"},
  };
  // No frame runs in this loop: SetLanguage itself has to update the labels before it returns.
  for (const Step& step : steps) {
    manager->SetLanguage(step.language);
    EXPECT_EQ(title->DisplayText(), step.title);
    EXPECT_EQ(hidden->DisplayText(), step.hidden) << "inactive labels follow too";
    EXPECT_EQ(keyed->DisplayText(), step.title);
    EXPECT_EQ(title->fontSize, step.size);
    EXPECT_EQ(title->font, step.font);
    EXPECT_EQ(title->language.view(), step.code);
    EXPECT_EQ(engine::UISystem::Of(*engine_).textLanguage().view(), step.code) << "keyed labels follow it";
  }
}

TEST_F(LocManagerTest, CanvasKeysResolveByIdNameEditorKeyOrNumber) {
  LocManager* manager = MakeManager(Languages::Japanese);
  Frame();
  EXPECT_EQ(manager->Localize("Confirm_Yes"), "はい");
  // Names match whatever their case.
  EXPECT_EQ(manager->Localize("confirm_yes"), "はい");
  EXPECT_EQ(manager->Localize("Menu_Play"), "プレイ");
  EXPECT_EQ(manager->Localize("1"), "日本語");
  EXPECT_EQ(manager->Localize("Hollow"), "[MISSING!]");
  engine::LogCapture log;
  // Without a line to show, the key itself comes back, so the canvas still has some text.
  EXPECT_EQ(manager->Localize("Nav_Back"), "Nav_Back");  // an id whose line this table lacks
  EXPECT_EQ(manager->Localize("No_Such_Key"), "No_Such_Key");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Invalid loc key 'No_Such_Key'"));
}

TEST_F(LocManagerTest, CreationFailsWithoutATableAndForASecondManager) {
  MakeManager();
  // The first manager is still alive, so this one is refused.
  EXPECT_THROW(MakeManager(), std::logic_error);
  // Clears the objects of both attempts, and the reset then drops the static state. Otherwise the
  // next attempt could fail for being a second manager and not for the missing table.
  engine_->world().Clear();
  LocManager::ResetForTests();
  std::filesystem::remove(PathOf("CSVs/Loc_Strings.csv"));
  engine::LogCapture log;
  try {
    MakeManager();
    // Without this, a creation that wrongly succeeds would pass unnoticed, as the checks are all
    // in the catch block.
    ADD_FAILURE() << "no error";
  } catch (const DataError& error) {
    EXPECT_EQ(error.Message(), "Could not open CSV file Resources/CSVs/Loc_Strings");
    EXPECT_EQ(error.Resource(), PathOf("CSVs/Loc_Strings.csv")) << "the file that was looked for";
  }
  // A manager that failed to start must not stay registered as the instance.
  EXPECT_EQ(LocManager::Instance(), nullptr);
}

}  // namespace
}  // namespace popfall
