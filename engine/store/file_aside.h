// Moving a damaged or foreign save file out of the way without deleting it.
#pragma once

#include <ctime>
#include <optional>
#include <string>

namespace engine {

// "<path>.<tag>-YYYYMMDD-HHMMSS" in local time, with "-2", "-3"... added when
// that name is taken.
std::string AsideName(const std::string& path, const std::string& tag, std::time_t when);

// Renames `path` and its -wal and -shm companions to AsideName(path, tag, now).
// Returns the new name of the main file, or nothing (with `error` set) when
// the main file could not be moved.
std::optional<std::string> MoveAside(const std::string& path, const std::string& tag,
                                     std::string* error);

}  // namespace engine
