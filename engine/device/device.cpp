// Device: screen values from the backend, memory from /proc, hooks for the rest.
#include "engine/device/device.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/read_file.h"

namespace engine {

// Answers questions about the machine from three sources: screen values pushed in by SetScreen,
// memory and network state looked up on first need and cached, and browser and haptics passed to
// hooks that may be unset. For memory and network a forced override is checked first, then the
// cache, then the system. Free functions do the actual lookup, so the memory parser works on plain
// text without a file.
const char* HapticKindName(HapticKind kind) {
  switch (kind) {
    case HapticKind::Selection: return "selection";
    case HapticKind::Light: return "light";
    case HapticKind::Medium: return "medium";
    case HapticKind::Heavy: return "heavy";
    case HapticKind::Success: return "success";
    case HapticKind::Warning: return "warning";
    case HapticKind::Failure: return "failure";
  }
  return "unknown";
}

// A size with either side at zero or below is dropped whole, dpi included, so the earlier values
// stay together.
void Device::SetScreen(int widthPixels, int heightPixels, float dpi) {
  if (widthPixels <= 0 || heightPixels <= 0) {
    Log::Warning("Ignoring screen size " + std::to_string(widthPixels) + "x" +
                 std::to_string(heightPixels) + " from the backend");
    return;
  }
  screenWidth_ = widthPixels;
  screenHeight_ = heightPixels;
  // Some drivers report no density; keep the last sensible one.
  if (dpi > 0) dpi_ = dpi;
}

// A failed read caches the fallback too, so the file is tried once per Device and its warning is
// logged once.
int Device::SystemMemoryMB() const {
  if (memoryOverride_) return *memoryOverride_;
  if (!memoryRead_) memoryRead_ = ReadSystemMemoryMB(MEMINFO_PATH);
  return *memoryRead_;
}

bool Device::IsNetworkReachable() const {
  if (reachableOverride_) return *reachableOverride_;
  if (!reachableDetected_) reachableDetected_ = HasRunningNetworkInterface();
  return *reachableDetected_;
}

// The new scan is stored even while an override is set; the override still decides the result, and
// the scan shows once it is lifted.
bool Device::RefreshReachability() {
  reachableDetected_ = HasRunningNetworkInterface();
  return IsNetworkReachable();
}

bool Device::OpenURL(const std::string& url) {
  if (url.empty()) {
    Log::Warning("OpenURL called with an empty address");
    return false;
  }
  if (!openUrlHook) {
    Log::Info("No browser hook on this backend; not opening " + url);
    return false;
  }
  Log::Info("Opening " + url + " in the browser");
  bool opened = openUrlHook(url);
  if (!opened) Log::Warning("The browser could not be started for " + url);
  return opened;
}

void Device::Haptic(HapticKind kind) {
  if (!hapticHook) {
    Log::Debug(std::string("Haptic '") + HapticKindName(kind) + "' skipped: no haptic device");
    return;
  }
  hapticHook(kind);
}

// Walks the text line by line and decides on the first line that starts with the key. For example
// "MemTotal: 16314532 kB" gives 16314532 / 1024 = 15932.
std::optional<int> ParseMemInfoTotalMB(std::string_view text) {
  constexpr std::string_view KEY = "MemTotal:";
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    std::string_view line = text.substr(at, end == std::string_view::npos ? end : end - at);
    at = end == std::string_view::npos ? text.size() : end + 1;
    if (!line.starts_with(KEY)) continue;

    line.remove_prefix(KEY.size());
    size_t digits = line.find_first_not_of(" \t");
    if (digits == std::string_view::npos) return std::nullopt;
    line.remove_prefix(digits);
    int64_t kilobytes = 0;
    auto [rest, ec] = std::from_chars(line.data(), line.data() + line.size(), kilobytes);
    // A number too large for int64_t sets ec, so overflow ends here along with a missing number
    // and zero.
    if (ec != std::errc() || kilobytes <= 0) return std::nullopt;
    std::string_view unit(rest, static_cast<size_t>(line.data() + line.size() - rest));
    size_t unitStart = unit.find_first_not_of(" \t");
    if (unitStart == std::string_view::npos) return std::nullopt;
    unit.remove_prefix(unitStart);
    while (!unit.empty() && (unit.back() == ' ' || unit.back() == '\r')) unit.remove_suffix(1);
    if (unit != "kB") return std::nullopt;
    // Clamped while still 64-bit, before the cast to int could lose high bits.
    return static_cast<int>(std::min<int64_t>(kilobytes / 1024, INT_MAX));
  }
  return std::nullopt;
}

int ReadSystemMemoryMB(const std::string& path, int fallbackMB) {
  const std::optional<std::string> text = ReadWholeFile(path);
  if (!text) {
    Log::Warning("Cannot read system memory from '" + path + "'; assuming " +
                 std::to_string(fallbackMB) + " MB");
    return fallbackMB;
  }
  if (auto mb = ParseMemInfoTotalMB(*text)) return *mb;
  Log::Warning("No readable MemTotal line in '" + path + "'; assuming " +
               std::to_string(fallbackMB) + " MB");
  return fallbackMB;
}

bool HasRunningNetworkInterface() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (ifaddrs* i = list; i != nullptr && !found; i = i->ifa_next) {
    // An entry without an address has a null ifa_addr, which must be skipped before sa_family is
    // read.
    if (i->ifa_addr == nullptr) continue;
    int family = i->ifa_addr->sa_family;
    unsigned flags = i->ifa_flags;
    found = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) &&
            (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  // The loop ends through found instead of returning, so the list is freed whether or not an
  // interface matched.
  freeifaddrs(list);
  return found;
}

}  // namespace engine
