// The settings screen in the real scene: its switches, their rules, and what each one changes.
#include <unistd.h>

#include <filesystem>

#include "engine/audio/audio_system.h"
#include "engine/res/resources.h"
#include "engine/ui/ui_text.h"
#include "game/presentation/art_paths.h"
#include "game/presentation/shooter_art.h"
#include "game/services/analytics_manager.h"
#include "game/services/loc_boot.h"
#include "game/services/loc_manager.h"
#include "game/services/player_settings.h"
#include "game/ui/ui_settings.h"
#include "game/ui/widget_access.h"
#include "tests/game/core/game_scene_fixture.h"
#include "tests/game/services/analytics_lines.h"

namespace popfall::testing {
namespace {

// Taps the switches of the settings screen in the built game scene and reads the result where it
// takes effect: audio bus volumes, stored values, recorded events, and the screen's own on and off
// marks. A test opens the screen with Open and presses through Press, which waits out the click
// lock-out. A haptic hook has to be set before Open, so that the screen finds the device's
// abilities when it decides which switches to show. The last test needs no scene and checks how
// stored numbers are read back as settings.
class SettingsScreen : public GameSceneTest {
 protected:
  void Open(int memoryMB = 4096) {
    // Set before Build, so that whatever asks for the memory size while the scene is made already
    // gets this value.
    engine_->Service<engine::Device>().SetSystemMemoryMB(memoryMB);
    Build();
    AddLocManager(engine_->world(), std::nullopt);
    Frames(2);
    PanelManager::Instance()->EnableScreen(PanelID::Settings);
    Seconds(0.5f);
    settings = PanelManager::Instance()->GetPanel(PanelID::Settings)->gameObject().GetComponent<UISettings>();
    ASSERT_NE(settings, nullptr);
  }
  // Past the shared click lock-out, then the button's press as the pointer makes it.
  void Press(engine::GameObject* button) {
    // Long enough for the lock-out, yet well under the one second that the power switch holds off
    // a repeat; the power saving test relies on both.
    Seconds(0.35f);
    Tap(button);
  }
  float Volume(const char* category) { return engine::AudioSystem::Of(*engine_).CategoryVolume(category); }
  // The recorded "setting" events for one setting, oldest first. Their number tells how many
  // presses really changed it, which the final value alone cannot show.
  std::vector<nlohmann::json> Changes(const std::string& name) {
    std::vector<nlohmann::json> out;
    for (const auto& e : Events("setting"))
      if (e["name"] == name) out.push_back(e);
    return out;
  }

  UISettings* settings = nullptr;
  std::vector<engine::HapticKind> haptics;
};

TEST_F(SettingsScreen, SoundEffectsMuteEveryBusButMusicAndComeBackWhole) {
  Open();
  std::vector<std::string> effects;
  engine::AudioMixer& mixer = engine::AudioSystem::Of(*engine_).mixer();
  // Walks the mixer's own list, where an empty name marks the end, so a bus added later is covered
  // without touching this test.
  for (int i = 0; !mixer.CategoryName(i).empty(); ++i)
    if (mixer.CategoryName(i) != "Music") effects.push_back(mixer.CategoryName(i));
  // Guards the loops below, which would pass without checking anything if the list were empty.
  ASSERT_GE(effects.size(), 3u);

  Press(settings->soundButton);
  for (const std::string& category : effects) EXPECT_EQ(Volume(category.c_str()), 0.0f) << category;
  EXPECT_EQ(Volume("Music"), 1.0f);
  EXPECT_TRUE(settings->audioOff->activeSelf());
  EXPECT_FALSE(settings->audioOn->activeSelf());

  // The music goes off while the effects are already muted, so bringing the effects back has to
  // restore their buses and leave this one at 0.
  Press(settings->musicButton);
  EXPECT_EQ(Volume("Music"), 0.0f);
  Press(settings->soundButton);
  for (const std::string& category : effects) EXPECT_EQ(Volume(category.c_str()), 1.0f) << category;
  EXPECT_EQ(Volume("Music"), 0.0f) << "the effects switch left the music alone";

  ASSERT_EQ(Changes("soundEffects").size(), 2u);
  EXPECT_EQ(Changes("soundEffects")[0]["value"], false);
  EXPECT_EQ(Changes("soundEffects")[1]["value"], true);
  // The default of -1 tells a key that was never written from a stored 0.
  EXPECT_EQ(SaveHandler::Store().GetInt("SoundEffects", -1), 1);
  EXPECT_EQ(SaveHandler::Store().GetInt("Music", -1), 0);
}

TEST_F(SettingsScreen, PowerSavingTakesOnePressASecondAndLocksHaptics) {
  // Having a hook is what makes this a device with haptics. It also records each pulse, for the
  // check at the end.
  engine_->Service<engine::Device>().hapticHook = [this](engine::HapticKind kind) { haptics.push_back(kind); };
  Open();
  ASSERT_TRUE(settings->hapticsButton->activeSelf()) << "a device with haptics shows the switch";
  ASSERT_TRUE(ReadSetting(Setting::Haptics));

  Press(settings->powerButton);
  Press(settings->powerButton);  // 0.35 s later: ignored
  // Two presses 0.35 s apart give one change. Had the second counted, power saving would be off
  // again and two events recorded.
  EXPECT_EQ(Changes("powerSaving").size(), 1u);
  EXPECT_TRUE(ReadSetting(Setting::PowerSaving));
  EXPECT_FALSE(ReadSetting(Setting::Haptics)) << "power saving switches haptics off first";
  EXPECT_TRUE(settings->hapticsLocked->activeSelf());

  Press(settings->hapticsButton);
  EXPECT_FALSE(ReadSetting(Setting::Haptics)) << "haptics stay off while power saving is on";

  // With the 0.35 s inside Press this is clear of the one-second limit, even if it were counted
  // from the press that was ignored.
  Seconds(1.0f);
  Press(settings->powerButton);
  EXPECT_FALSE(ReadSetting(Setting::PowerSaving));
  EXPECT_FALSE(settings->hapticsLocked->activeSelf());
  Press(settings->hapticsButton);
  EXPECT_TRUE(ReadSetting(Setting::Haptics));
  // The list is compared whole, so it also shows that the switch going off and the press made
  // while locked caused no pulse.
  EXPECT_EQ(haptics, std::vector<engine::HapticKind>{engine::HapticKind::Success}) << "turning haptics on is felt";
}

// The haptics switch needs both a haptic device and enough memory, the power switch memory alone.
// At 1024 MB both are hidden, although the device has haptics.
TEST_F(SettingsScreen, SmallMachinesAndMachinesWithoutHapticsHideTheirSwitches) {
  struct Case {
    const char* name;
    int memoryMB;
    bool hapticDevice;
    bool hapticsShown, powerShown;
  } const cases[] = {
      {"a large machine with haptics", 4096, true, true, true},
      {"no haptic device", 4096, false, false, true},
      {"1024 MB", 1024, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already run SetUp, so each case first takes that scene down and builds a
    // new one. The last case's scene is left for the framework's own TearDown.
    TearDown();
    SetUp();
    // The hook may do nothing: that it is set is enough for the device to count as haptic.
    if (c.hapticDevice) engine_->Service<engine::Device>().hapticHook = [](engine::HapticKind) {};
    Open(c.memoryMB);
    EXPECT_EQ(settings->hapticsButton->activeSelf(), c.hapticsShown);
    EXPECT_EQ(settings->powerButton->activeSelf(), c.powerShown);
  }
}

TEST_F(SettingsScreen, ALanguageChosenAppliesAtOnceAndIsStored) {
  Open();
  // Held across the change on purpose: the same label object has to show the new text, without the
  // screen being opened again.
  engine::UIText* back = TextOf(settings->closeButton);
  const std::string english = back->text;
  Press(settings->languageButton);
  ASSERT_TRUE(settings->languageList->activeSelf());
  // The buttons are indexed by the enum's value, so their order has to follow Languages.
  Press(settings->languageButtons[static_cast<std::size_t>(Languages::French)]);
  EXPECT_FALSE(settings->languageList->activeSelf());
  EXPECT_EQ(LocManager::Instance()->currentLanguage(), Languages::French);
  EXPECT_NE(back->text, english) << "labels already on screen change";
  EXPECT_EQ(TextOf(settings->languageValue)->text, "Français");
  // The save holds the enum's number while the event holds the code "fr". Reordering Languages
  // would therefore change what existing saves mean.
  EXPECT_EQ(SaveHandler::Store().GetInt("CurrentLanguage", -1), static_cast<int>(Languages::French));
  ASSERT_EQ(Changes("language").size(), 1u);
  EXPECT_EQ(Changes("language")[0]["value"], "fr");
}

TEST_F(SettingsScreen, ColourSymbolsRepaintTheBubblesAlreadyMade) {
  Open();
  // The art has to be registered before the first GetSprite below, which is what asks for the
  // bubble's picture.
  RegisterPlayfieldArt(*engine_);
  engine::Resources& resources = engine::Resources::Of(*engine_);
  const std::string path = art_paths::BubblePath(BallColors::Blue);
  const engine::TextureId id = resources.GetSprite(path);
  // A copy of the pixels, not a reference: the repaint changes the image under the same id, and a
  // reference would compare it with itself.
  const std::vector<uint8_t> withSymbol = resources.GetImage(id)->rgba;
  Press(settings->symbolsButton);
  EXPECT_FALSE(ReadSetting(Setting::ColourSymbols));
  EXPECT_EQ(resources.GetSprite(path), id) << "the same texture, so bubbles on screen change too";
  EXPECT_NE(resources.GetImage(id)->rgba, withSymbol);
  // A bubble drawn for the first time after the change has no symbol either.
  const std::string red = art_paths::BubblePath(BallColors::Red);
  // Drops the red bubble, so the next GetSprite has to make it anew, now with the symbols switched
  // off.
  resources.Release(red);
  const std::vector<uint8_t> freshRed = resources.GetImage(resources.GetSprite(red))->rgba;
  Press(settings->symbolsButton);
  // The symbols are back on, so the red bubble made while they were off has to be repainted too.
  // Its id is looked up again, since the release may have given it a new one.
  EXPECT_NE(resources.GetImage(resources.GetSprite(red))->rgba, freshRed);
}

// "Record my play" is the analytics setting: off, no event reaches the file; on again, they do.
TEST_F(SettingsScreen, RecordMyPlayTurnsTheEventsFileOffAndOn) {
  Open();
  // The process id keeps test runs going on at the same time out of each other's directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("popfall_settings_analytics_" + std::to_string(::getpid()));
  // Clears what an earlier run with the same process id may have left, since old lines would spoil
  // the exact list at the end.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // With the agreement accepted before the first Post, the setting alone decides whether an event
  // below reaches the file.
  SaveHandler::Store().SetInt(StaticStrings::SaveKeys::AgreementAccepted, 1);
  AnalyticsManager& analytics = AnalyticsManager::Of(*engine_);
  analytics.UseDataDir(dir);
  analytics.Post("Before");
  EXPECT_TRUE(settings->analyticsOn->activeSelf());
  Press(settings->analyticsButton);
  EXPECT_FALSE(ReadSetting(Setting::Analytics));
  EXPECT_TRUE(settings->analyticsOff->activeSelf());
  EXPECT_EQ(SaveHandler::Store().GetInt(StaticStrings::SaveKeys::Analytics, -1), 0);
  analytics.Post("While off");
  Press(settings->analyticsButton);
  EXPECT_TRUE(ReadSetting(Setting::Analytics));
  analytics.Post("After");
  // The event posted while off is dropped and not held back: it is missing even though recording
  // was on again before the file is read.
  EXPECT_EQ(AnalyticsNames(dir / ANALYTICS_FILE), (std::vector<std::string>{"Before", "After"}));
  std::filesystem::remove_all(dir);
}

// What the store holds is read as far as it can be trusted.
TEST(StoredSettings, ValuesOtherThanZeroOrOneFallBackToTheDefault) {
  // The store is shared by the tests of a process, so it is emptied here and again at the end to
  // let no value leak in or out.
  SaveHandler::ResetForTests();
  struct Case {
    Setting setting;
    int stored;
    bool expected;
  } const cases[] = {
      {Setting::SoundEffects, 0, false},  {Setting::SoundEffects, 7, true}, {Setting::PowerSaving, -1, false},
      {Setting::PowerSaving, 1, true},    {Setting::ColourSymbols, 2, true}, {Setting::Analytics, 0, false},
      {Setting::Analytics, 5, true},
  };
  // Just 0 and 1 are taken as stored. The others show each default: 7, 2 and 5 read as true for
  // effects, symbols and analytics, while -1 reads as false for power saving.
  for (const Case& c : cases) {
    SaveHandler::Store().SetInt(SettingKey(c.setting), c.stored);
    EXPECT_EQ(ReadSetting(c.setting), c.expected) << SettingName(c.setting) << " stored as " << c.stored;
  }
  SaveHandler::ResetForTests();
}

}  // namespace
}  // namespace popfall::testing
