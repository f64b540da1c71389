// Fuzz target: any datagram given to the network-time answer check is either
// refused with a reason or believed with a time that matches its bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "game/services/sntp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> datagram(data, size);
  const popfall::Sntp::ParseResult free = popfall::Sntp::ParseAnswer(datagram);
  // Asking for an echo of the datagram's own originate time must not change the verdict.
  std::uint64_t originate = 0;
  if (size >= 32)
    for (std::size_t i = 24; i < 32; ++i) originate = (originate << 8) | data[i];
  const popfall::Sntp::ParseResult echoed = popfall::Sntp::ParseAnswer(datagram, originate);
  if (free.answer.has_value() != echoed.answer.has_value()) std::abort();
  if (free.answer.has_value() != free.error.empty()) std::abort();  // a reason exactly when refused
  if (free.answer) {
    if (size < popfall::Sntp::PACKET_SIZE || free.answer->transmitTimestamp == 0) std::abort();
    if (free.answer->stratum < 1 || free.answer->stratum > 15) std::abort();
    const double seconds = static_cast<double>(free.answer->transmitTimestamp >> 32);
    if (free.answer->millisSince1900 < seconds * 1000 || free.answer->millisSince1900 >= seconds * 1000 + 1000)
      std::abort();
  }
  return 0;
}
