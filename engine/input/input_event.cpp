// Key names as they appear in input scripts.
#include "engine/input/input_event.h"

#include <array>

namespace engine {

namespace {
// Maps keys to their script names and back through one table indexed by Key value, so the entries
// must keep the enum's order.
constexpr std::array<std::string_view, size_t(Key::COUNT)> KEY_NAMES = {"left", "right", "up", "down",
                                                                         "space", "enter", "f3", "f5", "secondary", "q",
                                                                         "1",    "2",     "3",  "4",  "pageup", "pagedown"};
}

// COUNT and anything above it give "?", a name ParseKey does not accept.
std::string_view KeyName(Key key) { return key < Key::COUNT ? KEY_NAMES[size_t(key)] : "?"; }

std::optional<Key> ParseKey(std::string_view name) {
  for (size_t i = 0; i < KEY_NAMES.size(); ++i)
    if (KEY_NAMES[i] == name) return static_cast<Key>(i);
  return std::nullopt;
}

}  // namespace engine
