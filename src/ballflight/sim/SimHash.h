#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "engine/math/Vector3.h"

namespace Talvik::Features::ShotSim {

// Order-sensitive hash of the parameter records. Equal floats give equal hashes (-0 and +0
// alike); NaN equals nothing, so its bits need no care.
class SimHash {
 public:
  SimHash& Add(float value) {
    const std::uint32_t bits = value == 0.0f ? 0u : std::bit_cast<std::uint32_t>(value);
    _hash = (_hash ^ bits) * 0x100000001b3ull;
    return *this;
  }
  SimHash& Add(const engine::Vector3& value) { return Add(value.x).Add(value.y).Add(value.z); }
  std::size_t Value() const { return static_cast<std::size_t>(_hash); }

 private:
  std::uint64_t _hash = 0xcbf29ce484222325ull;
};

}  // namespace Talvik::Features::ShotSim
