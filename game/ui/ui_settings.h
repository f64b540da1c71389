// The settings screen: sound effects, music, haptics, power saving, colour
// symbols, the language list, restart in a challenge round, and the privacy and
// terms buttons once the game has a document viewer.
#pragma once

#include <array>

#include "engine/scene/component.h"
#include "game/core/ui_types.h"
#include "game/services/loc_languages.h"

namespace engine {
class GameObject;
}

namespace popfall {

struct BuiltPanel;

// The one rule for the privacy and terms buttons: shown once a document viewer panel exists.
bool DocumentViewerAvailable();

// Which document the settings asked the viewer for; the viewer reads it when it shows.
struct DocumentRequest {
  enum class Document { Privacy, Terms };
  Document document = Document::Privacy;
};

class UISettings : public engine::Component {
 public:
  // Power saving cannot be flipped again within this many seconds (real time).
  static constexpr double POWER_TOGGLE_SECONDS = 1.0;
  static constexpr int LOW_MEMORY_MB = 1024;

  engine::GameObject *soundButton = nullptr, *audioOn = nullptr, *audioOff = nullptr;
  engine::GameObject *musicButton = nullptr, *audioMusicOn = nullptr, *audioMusicOff = nullptr;
  engine::GameObject *hapticsButton = nullptr, *hapticsOn = nullptr, *hapticsOff = nullptr, *hapticsLocked = nullptr;
  engine::GameObject *powerButton = nullptr, *powerText = nullptr, *powerOn = nullptr, *powerOff = nullptr;
  engine::GameObject *symbolsButton = nullptr, *symbolsOn = nullptr, *symbolsOff = nullptr;
  engine::GameObject *analyticsButton = nullptr, *analyticsOn = nullptr, *analyticsOff = nullptr;
  engine::GameObject *languageButton = nullptr, *languageValue = nullptr;
  engine::GameObject *restartButton = nullptr, *privacyButton = nullptr, *termsButton = nullptr;
  engine::GameObject *closeButton = nullptr;
  engine::GameObject *languageList = nullptr, *languageBack = nullptr;
  std::array<engine::GameObject*, LANGUAGE_COUNT> languageButtons{};
  // Real time of the last power-saving change (or of the screen's creation).
  double lastedPowerSave = 0;

  void Bind(const BuiltPanel& built);

  void ToggleAudioSFX();
  void ToggleAudioMusic();
  void ToggleHaptics();
  void TogglePower();
  void ToggleColourSymbols();
  void ToggleAnalytics();
  void ShowLanguageList(bool show);
  void ChooseLanguage(Languages language);
  void RestartLevel();
  void OpenDocument(DocumentRequest::Document document);
  void Close();

  void Awake() override;
  void OnEnable() override;

 private:
  void Refresh();
  bool LowMemory();
  double Now();
};

}  // namespace popfall
