// xoshiro256** seeded through splitmix64: fast, portable, reproducible.
#include "engine/time/random.h"

namespace engine {
namespace {

// Range and Value draw from NextU64, which rewrites the four words of state_, so a result depends
// on the seed and on every draw since. Seed refills all four words and restarts the sequence.
// Value takes one draw, while the integer Range may take none or several.
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::Seed(uint64_t seed) {
  seed_ = seed;
  uint64_t x = seed;
  for (auto& s : state_) s = SplitMix(x);
}

uint64_t Random::NextU64() {
  uint64_t* s = state_;
  uint64_t result = Rotl(s[1] * 5, 7) * 9;
  uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened before subtracting, because a span such as -2000000000 to 2000000000 overflows int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  // Rejection sampling keeps the distribution even for any span.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  // The limit is a multiple of span; for span 10 the top six values are redrawn, which would
  // otherwise favour remainders 0 to 5.
  do r = NextU64(); while (r >= limit);
  return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float Random::Value() {
  // 24 random bits mapped onto [0, 1] inclusive.
  return static_cast<float>(NextU64() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float maxInclusive) { return min + (maxInclusive - min) * Value(); }

}  // namespace engine
