// The text that names a challenge level ("C01L03"), written and read back. Kept apart
// from the catalogue so the command line can check an identifier on its own.
#include <optional>
#include <string>
#include <string_view>

#include "game/playfield/kit_manager.h"

namespace popfall {

namespace {

// One or more decimal digits, read as a whole number from 1.
std::optional<int> NumberFrom1(std::string_view digits) {
  if (digits.empty() || digits.size() > 4) return std::nullopt;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value >= 1 ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

std::string KitManager::GetChallengeID(int chapter, int level) {
  std::string id = "C";
  if (chapter <= 9) id += "0";
  id += std::to_string(chapter + 1) + "L";
  if (level <= 9) id += "0";
  id += std::to_string(level + 1);
  return id;
}

std::optional<std::pair<int, int>> KitManager::ParseChallengeID(std::string_view id) {
  const std::size_t l = id.find('L');
  if (id.size() < 4 || id.front() != 'C' || l == std::string_view::npos) return std::nullopt;
  const std::optional<int> chapter = NumberFrom1(id.substr(1, l - 1));
  const std::optional<int> level = NumberFrom1(id.substr(l + 1));
  if (!chapter || !level) return std::nullopt;
  // Only the text GetChallengeID writes for that level: "C1L1" or "C001L01" name nothing.
  if (GetChallengeID(*chapter - 1, *level - 1) != id) return std::nullopt;
  return std::pair{*chapter - 1, *level - 1};
}

}  // namespace popfall
