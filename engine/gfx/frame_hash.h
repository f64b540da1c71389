// A fast 64-bit hash for frame signatures: words mixed in order, floats by their bits.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace engine {

class FrameHash {
 public:
  FrameHash& Add(uint64_t v) {
    state_ = Mix(state_ ^ (v + 0x9E3779B97F4A7C15ull + (state_ << 6) + (state_ >> 2)));
    return *this;
  }
  // -0 and +0 paint the same; every other bit pattern counts.
  FrameHash& Add(float v) { return Add(uint64_t(v == 0.0f ? 0u : std::bit_cast<uint32_t>(v))); }
  FrameHash& AddBytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    Add(uint64_t(size));
    for (; size >= 8; p += 8, size -= 8) {
      uint64_t word;
      std::memcpy(&word, p, 8);
      Add(word);
    }
    uint64_t tail = 0;
    std::memcpy(&tail, p, size);
    return Add(tail);
  }
  FrameHash& Add(std::string_view text) { return AddBytes(text.data(), text.size()); }
  uint64_t value() const { return Mix(state_); }

 private:
  static uint64_t Mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  uint64_t state_ = 0x243F6A8885A308D3ull;
};

}  // namespace engine
