// Reads a PNG's size from its header, so tests check screenshots without a decoder.
#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

namespace engine::testing_png {

// Looks at only the first 24 bytes and returns width and height when the signature and the IHDR
// tag match; a missing or shorter file gives nullopt, and damage further on goes unnoticed.
inline std::optional<std::pair<uint32_t, uint32_t>> PngSize(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char h[24] = {};
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (int i = 0; i < 8; ++i)
    if (h[i] != signature[i]) return std::nullopt;
  if (std::string(reinterpret_cast<char*>(h + 12), 4) != "IHDR") return std::nullopt;
  // PNG stores its sizes big-endian: bytes 00 00 04 38 give 0x438 = 1080.
  auto be = [&](int o) { return uint32_t(h[o]) << 24 | uint32_t(h[o + 1]) << 16 | uint32_t(h[o + 2]) << 8 | h[o + 3]; };
  return std::make_pair(be(16), be(20));
}

}  // namespace engine::testing_png
