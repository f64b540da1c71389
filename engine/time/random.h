// The one seeded generator for all game randomness; same seed, same sequence on every machine.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t seed() const { return seed_; }

  // Integer in [min, maxExclusive); returns min when the range is empty.
  int Range(int min, int maxExclusive);
  // Float in [min, maxInclusive].
  float Range(float min, float maxInclusive);
  // Float in [0, 1].
  float Value();
  uint64_t NextU64();

  template <class T>
  void Shuffle(std::vector<T>& items) {
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
      int j = Range(0, i + 1);
      std::swap(items[i], items[j]);
    }
  }

 private:
  uint64_t seed_ = 1;
  uint64_t state_[4] = {};
};

}  // namespace engine
