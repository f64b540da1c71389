// Reading a whole file into memory: the one way the engine, the game and the tools load a file's bytes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The file's bytes, unchanged (binary). Nothing when it cannot be opened, is a
// directory, or a read fails part-way, so a caller never works on a torn file.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace engine
