// Building the network-time request and checking its answer.
#include "game/services/sntp.h"

#include <chrono>

namespace popfall::Sntp {
namespace {

constexpr std::uint64_t SECONDS_1900_TO_1970 = 2208988800ULL;

std::uint64_t ReadBigEndian(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t count) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < count; ++i) value = (value << 8) | bytes[at + i];
  return value;
}

ParseResult Refuse(std::string why) { return {std::nullopt, std::move(why)}; }

}  // namespace

std::vector<std::uint8_t> MakeRequest(std::uint64_t transmitTimestamp) {
  std::vector<std::uint8_t> packet(PACKET_SIZE, 0);
  packet[0] = 0x1B;
  // Most significant byte first: i = 0 shifts by 56 into byte 40, i = 7 by 0 into byte 47.
  for (int i = 0; i < 8; ++i) packet[40 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(transmitTimestamp >> (56 - 8 * i));
  return packet;
}

ParseResult ParseAnswer(std::span<const std::uint8_t> datagram, std::optional<std::uint64_t> expectedOriginate) {
  // Must come first: the fixed offsets below reach byte 47 and ReadBigEndian does no bounds check.
  if (datagram.size() < PACKET_SIZE)
    return Refuse("answer of " + std::to_string(datagram.size()) + " bytes, expected at least 48");
  // The first byte packs 2, 3 and 3 bits: 0x24 gives leap 0, version 4, mode 4.
  const int leap = datagram[0] >> 6;
  const int version = (datagram[0] >> 3) & 7;
  const int mode = datagram[0] & 7;
  const int stratum = datagram[1];
  if (mode != 4) return Refuse("answer in mode " + std::to_string(mode) + ", expected 4 (server)");
  if (version < 1 || version > 4) return Refuse("answer of version " + std::to_string(version));
  if (leap == 3) return Refuse("the server's clock is not synchronised");
  if (stratum == 0) return Refuse("the server refused the request (stratum 0)");
  if (stratum > 15) return Refuse("answer with stratum " + std::to_string(stratum) + ", expected 1 to 15");
  const std::uint64_t originate = ReadBigEndian(datagram, 24, 8);
  if (expectedOriginate && originate != *expectedOriginate) return Refuse("answer to another request");
  const std::uint64_t seconds = ReadBigEndian(datagram, 40, 4);
  const std::uint64_t fraction = ReadBigEndian(datagram, 44, 4);
  if (seconds == 0 && fraction == 0) return Refuse("answer without a transmit time");

  Answer answer;
  answer.transmitTimestamp = (seconds << 32) | fraction;
  // A fraction of 2^31 gives 500 ms; the product stays below 2^42, so it cannot overflow.
  answer.millisSince1900 = static_cast<double>(seconds * 1000 + (fraction * 1000) / (1ULL << 32));
  answer.stratum = stratum;
  return {answer, {}};
}

std::uint64_t NowAsTimestamp() {
  using namespace std::chrono;
  const auto sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
  const auto ns = static_cast<std::uint64_t>(sinceEpoch);
  const std::uint64_t seconds = ns / 1000000000ULL + SECONDS_1900_TO_1970;
  // The remainder is below 2^30, so the shift by 32 still fits in 64 bits.
  const std::uint64_t fraction = ((ns % 1000000000ULL) << 32) / 1000000000ULL;
  return (seconds << 32) | fraction;
}

}  // namespace popfall::Sntp
