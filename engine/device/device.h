// What the game may ask about the machine: screen, memory, network, browser, haptics.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class HapticKind { Selection, Light, Medium, Heavy, Success, Warning, Failure };
const char* HapticKindName(HapticKind kind);

// Owned by the engine. The backend fills in the screen and the hooks; until
// it does, the answers are those of a plain desktop window.
class Device {
 public:
  static constexpr int DEFAULT_SCREEN_WIDTH = 540;
  static constexpr int DEFAULT_SCREEN_HEIGHT = 960;
  static constexpr float DEFAULT_DPI = 96.0f;  // the desktop convention when nothing better is known
  static constexpr int FALLBACK_MEMORY_MB = 4096;  // above every low-end cut-off: a desktop
  static constexpr const char* MEMINFO_PATH = "/proc/meminfo";

  // Pixel size of the game's screen (the window) and its density in dots per inch.
  void SetScreen(int widthPixels, int heightPixels, float dpi);
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }
  float Dpi() const { return dpi_; }

  // Total system memory; read from /proc/meminfo the first time, unless set.
  int SystemMemoryMB() const;
  void SetSystemMemoryMB(std::optional<int> megabytes) { memoryOverride_ = megabytes; }

  // Reachability is a guess that no request is sent for: true when some
  // non-loopback interface is up and running with an address. A setting
  // (offline mode, tests) can force it either way; nothing means "detect".
  bool IsNetworkReachable() const;
  void SetNetworkReachable(std::optional<bool> forced) { reachableOverride_ = forced; }
  // Looks at the interfaces again (the answer is cached between refreshes).
  bool RefreshReachability();

  // Forwarded to the hooks; with no hook they log and do nothing.
  // OpenURL is true when the hook says the address was handed to a browser.
  bool OpenURL(const std::string& url);
  void Haptic(HapticKind kind);

  std::function<bool(const std::string& url)> openUrlHook;
  std::function<void(HapticKind kind)> hapticHook;

 private:
  int screenWidth_ = DEFAULT_SCREEN_WIDTH;
  int screenHeight_ = DEFAULT_SCREEN_HEIGHT;
  float dpi_ = DEFAULT_DPI;
  std::optional<int> memoryOverride_;
  mutable std::optional<int> memoryRead_;
  std::optional<bool> reachableOverride_;
  mutable std::optional<bool> reachableDetected_;
};

// MemTotal of /proc/meminfo text, in whole megabytes; nothing if absent or malformed.
std::optional<int> ParseMemInfoTotalMB(std::string_view text);
// Reads and parses the file; on failure logs a warning naming it and returns the fallback.
int ReadSystemMemoryMB(const std::string& path, int fallbackMB = Device::FALLBACK_MEMORY_MB);
// True when a non-loopback interface is up, running and has an IP address.
bool HasRunningNetworkInterface();

}  // namespace engine
