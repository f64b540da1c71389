// The settings table, their reading, changing and applying.
#include "game/services/player_settings.h"

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/engine.h"
#include "game/core/master_manager.h"
#include "game/presentation/bubble_art.h"
#include "game/services/loc_languages.h"
#include "game/services/loc_manager.h"
#include "game/services/save_handler.h"
#include "game/services/save_keys.h"

namespace popfall {

namespace {

namespace Keys = StaticStrings::SaveKeys;

// Holds one table of on/off settings with their names, store keys and defaults, and drives
// reading, changing and applying from it. ReadSetting goes to the store each time, so no second
// copy can go stale. A change is written to the store, saved, applied to audio, bubbles or power
// handling, then traced with the save's outcome. At launch ApplyStoredSettings pushes stored
// values into the mixer and the bubble symbols, and the state dump sets stored values beside those
// in force.
struct SettingRow {
  Setting setting;
  std::string_view name;
  std::string_view key;
  bool defaultOn;
};

constexpr SettingRow ROWS[] = {
    {Setting::SoundEffects, "soundEffects", Keys::SoundEffects, true},
    {Setting::Music, "music", Keys::Music, true},
    {Setting::Haptics, "haptics", Keys::Haptics, true},
    {Setting::PowerSaving, "powerSaving", Keys::PowerSaving, false},
    {Setting::ColourSymbols, "colourSymbols", Keys::ColourSymbols, true},
    {Setting::Analytics, "analytics", Keys::Analytics, true},
};

// Finds the row by value, not by position, so ROWS need not follow the enum's order. A value with
// no row yields the first one, sound effects.
const SettingRow& Row(Setting setting) {
  for (const SettingRow& row : ROWS)
    if (row.setting == setting) return row;
  return ROWS[0];
}

// Music has its own switch; every other bus (effects, interface, voices) follows the effects switch.
void ApplyAudio(engine::Engine& engine, bool effects, bool music) {
  engine::AudioMixer& mixer = engine::AudioSystem::Of(engine).mixer();
  for (int i = 0; i < engine::AudioMixer::MAX_CATEGORIES; ++i) {
    const std::string name = mixer.CategoryName(i);
    if (name.empty()) break;
    // A bus is either full or silent: with effects off and music on, the bus named "Music" gets
    // 1.0 and the others 0.0.
    mixer.SetCategoryVolume(i, (name == "Music" ? music : effects) ? 1.0f : 0.0f);
  }
}

void Apply(engine::Engine& engine, Setting setting, bool on) {
  switch (setting) {
    // ApplyAudio sets both groups of buses at once, so the switch that did not change is read back
    // from the store.
    case Setting::SoundEffects: ApplyAudio(engine, on, ReadSetting(Setting::Music)); break;
    case Setting::Music: ApplyAudio(engine, ReadSetting(Setting::SoundEffects), on); break;
    case Setting::Haptics: break;
    case Setting::PowerSaving: MasterManager::HandleLowResDevices(engine); break;
    case Setting::ColourSymbols: SetBubbleSymbols(engine, on); break;
    case Setting::Analytics: break;  // read at each event
  }
}

Languages CurrentLanguage() {
  if (LocManager* loc = LocManager::Instance()) return loc->currentLanguage();
  // Without a manager the store decides: a missing key reads as 0, and a number that matches no
  // language becomes English.
  const auto stored = EnumNames<Languages>::FromValue(SaveHandler::Store().GetInt(Keys::CurrentLanguage, 0));
  return stored.value_or(Languages::English);
}

engine::HapticKind KindOf(HapticTypes type) {
  switch (type) {
    case HapticTypes::Selection: return engine::HapticKind::Selection;
    case HapticTypes::Success: return engine::HapticKind::Success;
    case HapticTypes::Warning: return engine::HapticKind::Warning;
    case HapticTypes::Failure: return engine::HapticKind::Failure;
    case HapticTypes::LightImpact: return engine::HapticKind::Light;
    case HapticTypes::MediumImpact: return engine::HapticKind::Medium;
    case HapticTypes::HeavyImpact: return engine::HapticKind::Heavy;
  }
  return engine::HapticKind::Selection;
}

}  // namespace

std::string_view SettingName(Setting setting) { return Row(setting).name; }
std::string_view SettingKey(Setting setting) { return Row(setting).key; }
bool SettingDefault(Setting setting) { return Row(setting).defaultOn; }

bool ReadSetting(Setting setting) {
  const SettingRow& row = Row(setting);
  // Read from the store itself, past SaveHandler's pending maps, to match the direct writes in
  // ChangeSetting. A stored 2 warns and then reads as on for Music, but as off for PowerSaving.
  const std::int32_t value = SaveHandler::Store().GetInt(row.key, row.defaultOn ? 1 : 0);
  if (value == 0 || value == 1) return value == 1;
  engine::Log::Warning("Setting '" + std::string(row.key) + "' holds " + std::to_string(value) +
                       ", neither 0 nor 1; using " + (row.defaultOn ? "on" : "off"));
  return row.defaultOn;
}

SettingChange ChangeSetting(engine::Engine& engine, Setting setting, bool on) {
  if (setting == Setting::Haptics && on && ReadSetting(Setting::PowerSaving)) return {};
  // The nested call passes false, which neither rule stops, so it goes one level deep; it stores,
  // saves and traces haptics as a change of its own before power saving's.
  if (setting == Setting::PowerSaving && on && ReadSetting(Setting::Haptics)) ChangeSetting(engine, Setting::Haptics, false);
  const SettingRow& row = Row(setting);
  SaveHandler::SetDirectInt(row.key, on ? 1 : 0);
  const bool saved = SaveHandler::SaveDirect();
  // Comes after the write because the power-saving call is handed no value. It also runs when the
  // save failed, so the change still takes effect in this run.
  Apply(engine, setting, on);
  engine.trace().Emit("setting", {{"name", row.name}, {"value", on}, {"saved", saved}});
  return {true, saved};
}

SettingChange ChangeLanguage(engine::Engine& engine, Languages language) {
  // With no manager the choice is only stored, which is where CurrentLanguage then looks.
  if (LocManager* loc = LocManager::Instance()) loc->SetLanguage(language);
  SaveHandler::SetDirectInt(Keys::CurrentLanguage, static_cast<std::int32_t>(language));
  const bool saved = SaveHandler::SaveDirect();
  engine.trace().Emit("setting", {{"name", "language"}, {"value", LanguageCode(language)}, {"saved", saved}});
  return {true, saved};
}

bool HapticsAvailable(engine::Engine& engine) { return static_cast<bool>(engine.Service<engine::Device>().hapticHook); }

void PlayHaptic(engine::Engine& engine, HapticTypes type) {
  if (!HapticsAvailable(engine) || !ReadSetting(Setting::Haptics)) return;
  engine.Service<engine::Device>().Haptic(KindOf(type));
}

void ApplyStoredSettings(engine::Engine& engine) {
  ApplyAudio(engine, ReadSetting(Setting::SoundEffects), ReadSetting(Setting::Music));
  SetBubbleSymbols(engine, ReadSetting(Setting::ColourSymbols));
}

nlohmann::json SettingsJson(engine::Engine& engine) {
  nlohmann::json out = nlohmann::json::object();
  for (const SettingRow& row : ROWS) out[std::string(row.name)] = ReadSetting(row.setting);
  out["language"] = LanguageCode(CurrentLanguage());
  // What is in force, beside what is stored: the buses' volumes and the bubbles' symbols.
  nlohmann::json volumes = nlohmann::json::object();
  engine::AudioMixer& mixer = engine::AudioSystem::Of(engine).mixer();
  for (int i = 0; !mixer.CategoryName(i).empty(); ++i) volumes[mixer.CategoryName(i)] = mixer.CategoryVolume(i);
  out["applied"] = {{"volumes", volumes}, {"colourSymbols", engine.Service<BubbleSymbols>().on}};
  return out;
}

void RegisterSettingsDump(engine::Engine& engine) {
  // The engine is held by reference and the JSON is built anew on each call, so a dump shows the
  // values of that moment.
  engine.stateDump().Set("settings", [&engine] { return SettingsJson(engine); });
}

}  // namespace popfall
