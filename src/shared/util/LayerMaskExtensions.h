#pragma once

#include <cstdint>

#include "engine/core/LayerMask.h"

// Single-layer bit edits of layer masks. The layer number is taken modulo 32,
// as a 32-bit shift count would be.
class LayerMaskExtensions {
 public:
  static bool Contains(engine::LayerMask mask, int layer) {
    return (static_cast<std::uint32_t>(mask.value) & Bit(layer)) != 0u;
  }
  static engine::LayerMask Add(engine::LayerMask mask, int layer) {
    return engine::LayerMask(static_cast<std::int32_t>(static_cast<std::uint32_t>(mask.value) | Bit(layer)));
  }
  static engine::LayerMask Remove(engine::LayerMask mask, int layer) {
    return engine::LayerMask(static_cast<std::int32_t>(static_cast<std::uint32_t>(mask.value) & ~Bit(layer)));
  }

 private:
  static std::uint32_t Bit(int layer) { return 1u << (static_cast<std::uint32_t>(layer) & 31u); }
};
