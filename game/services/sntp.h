// The network-time packet: the client request and the checks an answer must
// pass before its time is believed.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace popfall::Sntp {

inline constexpr std::size_t PACKET_SIZE = 48;
inline constexpr std::uint16_t DEFAULT_PORT = 123;

// 48 bytes: first byte 0x1B (no leap warning, version 3, mode 3 "client"),
// and `transmitTimestamp` (64-bit NTP time) in bytes 40-47, which the server
// copies into the answer so the answer can be matched to this request.
std::vector<std::uint8_t> MakeRequest(std::uint64_t transmitTimestamp);

struct Answer {
  std::uint64_t transmitTimestamp = 0;  // raw 32.32 fixed point seconds since 1900
  double millisSince1900 = 0;           // seconds × 1000 + fraction × 1000 ÷ 2^32 (integer division)
  int stratum = 0;
};

struct ParseResult {
  std::optional<Answer> answer;
  std::string error;  // why the datagram was not believed
};

// Accepts only a well-formed server answer: at least 48 bytes, mode 4
// ("server"), version 1-4, a synchronised clock (leap indicator not 3),
// stratum 1-15 (0 is a refusal), a non-zero transmit time, and when
// `expectedOriginate` is given, the request's own transmit time echoed back.
ParseResult ParseAnswer(std::span<const std::uint8_t> datagram,
                        std::optional<std::uint64_t> expectedOriginate = std::nullopt);

// The local clock as a 64-bit NTP timestamp.
std::uint64_t NowAsTimestamp();

}  // namespace popfall::Sntp
