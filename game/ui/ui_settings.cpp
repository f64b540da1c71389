// The settings screen's buttons and what they show.
#include "game/ui/ui_settings.h"

#include <string>

#include "engine/device/device.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "game/core/game_controller.h"
#include "game/core/master_manager.h"
#include "game/playfield/mesh_manager.h"
#include "game/services/loc_manager.h"
#include "game/services/player_settings.h"
#include "game/services/ui_loc_label.h"
#include "game/ui/back_button.h"
#include "game/ui/layout_builder.h"
#include "game/ui/panel_manager.h"
#include "game/ui/widget_access.h"

namespace popfall {

namespace {

// Connects the settings screen's buttons to the stored settings and shows their state. Bind looks
// the widgets up and gives each button its handler; a toggle handler reads the stored value,
// stores its opposite and calls Refresh, which redraws the rows from what is stored. OnEnable
// decides afresh which buttons this opening offers. Power saving and low memory reach beyond their
// own row, since they also lock or hide the haptics. The language list, the documents and the
// restart leave through their own handlers.
void ShowPair(engine::GameObject* on, engine::GameObject* off, bool value) {
  SetActive(on, value);
  SetActive(off, !value);
}

// The mode flag alone is not enough: the playfield must also be active, so a flag still set while
// the playfield is hidden does not count as a round.
bool ChallengeRound() {
  MeshManager* mesh = MasterManager::MeshManager();
  return mesh && mesh->isChallengeMode && mesh->gameObject().activeInHierarchy();
}

// The language's own name: one line of the string table per language, the same in every column.
std::string LanguageNameKey(Languages language) { return "LanguageName_" + ToString(language); }

}  // namespace

// Asked when the screen opens, to show or hide the document buttons, and again on the press
// itself.
bool DocumentViewerAvailable() {
  PanelManager* panels = PanelManager::Instance();
  return panels && panels->GetPanel(PanelID::DocumentViewer);
}

void UISettings::Bind(const BuiltPanel& built) {
  auto ref = [&](engine::GameObject*& field, const char* name) { field = built.Ref(name); };
  ref(soundButton, "soundButton"), ref(audioOn, "audioOn"), ref(audioOff, "audioOff");
  ref(musicButton, "musicButton"), ref(audioMusicOn, "audioMusicOn"), ref(audioMusicOff, "audioMusicOff");
  ref(hapticsButton, "hapticsButton"), ref(hapticsOn, "hapticsOn"), ref(hapticsOff, "hapticsOff");
  ref(hapticsLocked, "hapticsLocked");
  ref(powerButton, "powerButton"), ref(powerText, "powerText"), ref(powerOn, "powerOn"), ref(powerOff, "powerOff");
  ref(symbolsButton, "symbolsButton"), ref(symbolsOn, "symbolsOn"), ref(symbolsOff, "symbolsOff");
  ref(analyticsButton, "analyticsButton"), ref(analyticsOn, "analyticsOn"), ref(analyticsOff, "analyticsOff");
  ref(languageButton, "languageButton"), ref(languageValue, "languageValue");
  ref(restartButton, "restartButton"), ref(privacyButton, "privacyButton"), ref(termsButton, "termsButton");
  ref(closeButton, "closeButton"), ref(languageList, "languageList"), ref(languageBack, "languageBack");
  // The enum drives the lookup, so a layout names its buttons "language." plus the enum name, and
  // the array is indexed by the enum value. The handler copies the language, because entry is gone
  // once the loop moves on.
  for (const auto& entry : EnumNames<Languages>::Entries()) {
    engine::GameObject* button = built.Ref("language." + std::string(entry.name));
    languageButtons[static_cast<std::size_t>(entry.value)] = button;
    OnClick(button, [this, language = entry.value] { ChooseLanguage(language); });
  }
  OnClick(soundButton, [this] { ToggleAudioSFX(); });
  OnClick(musicButton, [this] { ToggleAudioMusic(); });
  OnClick(hapticsButton, [this] { ToggleHaptics(); });
  OnClick(powerButton, [this] { TogglePower(); });
  OnClick(symbolsButton, [this] { ToggleColourSymbols(); });
  OnClick(analyticsButton, [this] { ToggleAnalytics(); });
  OnClick(languageButton, [this] { ShowLanguageList(true); });
  OnClick(languageBack, [this] { ShowLanguageList(false); });
  OnClick(restartButton, [this] { RestartLevel(); });
  OnClick(privacyButton, [this] { OpenDocument(DocumentRequest::Document::Privacy); });
  OnClick(termsButton, [this] { OpenDocument(DocumentRequest::Document::Terms); });
  OnClick(closeButton, [this] { Close(); });
  // The back key closes the language list while it shows, else the screen.
  for (engine::GameObject* back : {closeButton, languageBack})
    if (back) back->AddComponent<AndroidBackButtonSubscriber>();
}

// Starting the clock here means the power button also ignores presses for the first
// POWER_TOGGLE_SECONDS after the screen wakes.
void UISettings::Awake() { lastedPowerSave = Now(); }

// Whether a challenge round runs can change between two openings, so the buttons are decided each
// time. Hiding the list also brings the close button back if the screen was left with the list
// open.
void UISettings::OnEnable() {
  SetActive(restartButton, ChallengeRound());
  const bool documents = DocumentViewerAvailable();
  SetActive(privacyButton, documents);
  SetActive(termsButton, documents);
  ShowLanguageList(false);
  Refresh();
}

// Unscaled time, so the wait between power toggles keeps running while game time is slowed or
// stopped.
double UISettings::Now() { return engine().time().unscaledTime; }

// The limit itself counts as low memory.
bool UISettings::LowMemory() { return engine().Service<engine::Device>().SystemMemoryMB() <= LOW_MEMORY_MB; }

// Reads the stored values and takes no arguments, so if changing one setting alters another, the
// next call shows both. Handlers therefore call it after their change, not before.
void UISettings::Refresh() {
  ShowPair(audioOn, audioOff, ReadSetting(Setting::SoundEffects));
  ShowPair(audioMusicOn, audioMusicOff, ReadSetting(Setting::Music));
  const bool powerSaving = ReadSetting(Setting::PowerSaving);
  // Two separate conditions act on haptics: a device without them, or one low on memory, loses the
  // whole button, while power saving keeps the button and puts the lock over it.
  SetActive(hapticsButton, HapticsAvailable(engine()) && !LowMemory());
  ShowPair(hapticsOn, hapticsOff, ReadSetting(Setting::Haptics));
  SetActive(hapticsLocked, powerSaving);
  SetActive(powerButton, !LowMemory());
  ShowPair(powerOn, powerOff, powerSaving);
  ShowPair(symbolsOn, symbolsOff, ReadSetting(Setting::ColourSymbols));
  ShowPair(analyticsOn, analyticsOff, ReadSetting(Setting::Analytics));
  // The key changes with the language, so it is set before the label is asked to refresh. Without
  // a language manager the label stays as it is.
  if (auto* label = On<UILocLabelText>(languageValue); label && LocManager::Instance()) {
    label->locKey = LanguageNameKey(LocManager::Instance()->currentLanguage());
    label->RefreshText();
  }
}

void UISettings::ToggleAudioSFX() {
  ChangeSetting(engine(), Setting::SoundEffects, !ReadSetting(Setting::SoundEffects));
  Refresh();
}

void UISettings::ToggleAudioMusic() {
  ChangeSetting(engine(), Setting::Music, !ReadSetting(Setting::Music));
  Refresh();
}

void UISettings::ToggleHaptics() {
  // The button stays visible under power saving, so the press has to be refused here as well.
  if (ReadSetting(Setting::PowerSaving)) return;
  const bool on = !ReadSetting(Setting::Haptics);
  ChangeSetting(engine(), Setting::Haptics, on);
  Refresh();
  // Plays a sample only when switching on, and after the setting is stored, so the player feels
  // the choice that was just made.
  if (on) PlayHaptic(engine(), HapticTypes::Success);
}

void UISettings::TogglePower() {
  // A press that comes too early returns without touching lastedPowerSave, so repeated tapping
  // does not lengthen the wait.
  if (Now() - lastedPowerSave < POWER_TOGGLE_SECONDS) return;
  // A machine this small stays in power saving whatever was stored.
  const bool on = LowMemory() || !ReadSetting(Setting::PowerSaving);
  ChangeSetting(engine(), Setting::PowerSaving, on);
  lastedPowerSave = Now();
  Refresh();
}

void UISettings::ToggleAnalytics() {
  ChangeSetting(engine(), Setting::Analytics, !ReadSetting(Setting::Analytics));
  Refresh();
}

void UISettings::ToggleColourSymbols() {
  ChangeSetting(engine(), Setting::ColourSymbols, !ReadSetting(Setting::ColourSymbols));
  Refresh();
}

// The close button and the list are always switched in opposite directions, so callers must come
// through here and not set either alone.
void UISettings::ShowLanguageList(bool show) {
  SetActive(languageList, show);
  // The list covers the rows; their buttons stay out of reach of the pointer and the keys meanwhile.
  SetActive(closeButton, !show);
}

// The language changes first, because Refresh takes the name it shows from the language manager's
// current language.
void UISettings::ChooseLanguage(Languages language) {
  ChangeLanguage(engine(), language);
  ShowLanguageList(false);
  Refresh();
}

// Checks the round again, since it may have ended after OnEnable showed the button. The screen
// closes before the controller resets the game.
void UISettings::RestartLevel() {
  if (!ChallengeRound()) return;
  Close();
  if (GameController* controller = MasterManager::GameController()) controller->OnResetGame();
}

void UISettings::OpenDocument(DocumentRequest::Document document) {
  if (!DocumentViewerAvailable()) return;
  // The request is written before the viewer is enabled, so the viewer can find the chosen
  // document as it opens.
  engine().Service<DocumentRequest>().document = document;
  if (PanelManager* panels = PanelManager::Instance()) panels->EnableScreen(PanelID::DocumentViewer);
}

void UISettings::Close() {
  CloseScreen(PanelID::Settings);
}

}  // namespace popfall
