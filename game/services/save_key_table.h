// The table of every persistent key: its text, value type, default and path
// (through the save cache or straight to the store), expanded for every
// character, skill set, statistic and item.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace popfall {

enum class SavePath {
  Cached,  // SaveHandler: reaches the store at the next flush
  Direct,  // straight to the store
};

struct SaveKeySpec {
  std::string key;
  // The value type and the default a reader gets when the key is absent.
  std::variant<std::int32_t, std::string> defaultValue;
  SavePath path = SavePath::Cached;
};

// Keys completed by a challenge id or a tutorial screen or chapter are listed
// with the ids the game knows: the challenge "C01L05" and the tutorial's
// fixed screen keys and chapters.
std::vector<SaveKeySpec> SaveKeyTable();

}  // namespace popfall
