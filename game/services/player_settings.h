// The player's settings: sound effects, music, haptics, power saving, colour
// symbols on bubbles and the language. Each is stored straight to the save
// store when changed, applied at once, traced, and applied again at launch.
#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/core/ui_types.h"

namespace engine {
class Engine;
}

namespace popfall {

// The on/off settings; the language has its own calls.
enum class Setting { SoundEffects, Music, Haptics, PowerSaving, ColourSymbols, Analytics };

// The name in traces and the state dump ("soundEffects", "powerSaving", ...).
std::string_view SettingName(Setting setting);
// The store key and the value a fresh save starts with.
std::string_view SettingKey(Setting setting);
bool SettingDefault(Setting setting);

// The stored value. A stored number other than 0 or 1 is not trusted: one
// warning names the key and the value, and the default is used.
bool ReadSetting(Setting setting);

// What a change did: applied (in memory at least) and whether it reached the disk.
struct SettingChange {
  bool applied = false;  // false: the rule refused it (haptics while power saving is on)
  bool saved = false;    // false with applied: kept in the store for its next save, not on disk
};

// Stores, applies and traces {"ev":"setting","name":NAME,"value":V}. Power
// saving switched on turns haptics off first, and haptics stay off while it is on.
SettingChange ChangeSetting(engine::Engine& engine, Setting setting, bool on);
// The language for the rest of this run, stored as the player's choice, traced with its code.
SettingChange ChangeLanguage(engine::Engine& engine, Languages language);

// Whether this machine has a haptic device the game can drive.
bool HapticsAvailable(engine::Engine& engine);
// Plays a haptic effect when the device has one and the player's setting allows it.
void PlayHaptic(engine::Engine& engine, HapticTypes type);

// At launch, once the scene's sounds exist: the stored audio mutes and colour
// symbols take effect (language and power saving are read by their owners).
void ApplyStoredSettings(engine::Engine& engine);

// Every setting as the state dump shows it under "settings", with "applied":
// the bus volumes and bubble symbols in force.
nlohmann::json SettingsJson(engine::Engine& engine);
void RegisterSettingsDump(engine::Engine& engine);

}  // namespace popfall
