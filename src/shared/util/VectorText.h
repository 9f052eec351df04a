#pragma once

#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Talvik::Shared {

// Vectors in log lines: "(x, y, z)" with two decimals each, invariant culture.
struct VectorText {
  static std::string Of(const engine::Vector3& v);
  static std::string Of(const engine::Vector2& v);
};

}  // namespace Talvik::Shared
