// Which of the 32 physics layers collide with which; symmetric, all pairs collide by default.
#pragma once

#include <array>
#include <cstdint>

#include "engine/physics/physics_types.h"

namespace engine {

class LayerMatrix {
 public:
  LayerMatrix() { rows_.fill(ALL_LAYERS); }

  // Out-of-range layers are ignored: they collide with nothing.
  void Set(int a, int b, bool collide) {
    if (!LayerBit(a) || !LayerBit(b)) return;
    if (collide) {
      rows_[a] |= LayerBit(b);
      rows_[b] |= LayerBit(a);
    } else {
      rows_[a] &= ~LayerBit(b);
      rows_[b] &= ~LayerBit(a);
    }
  }
  bool Collides(int a, int b) const { return (Mask(a) & LayerBit(b)) != 0; }
  // The layers that layer collides with, as a query mask.
  uint32_t Mask(int layer) const { return LayerBit(layer) ? rows_[layer] : 0u; }

 private:
  std::array<uint32_t, PHYSICS_LAYER_COUNT> rows_;
};

}  // namespace engine
