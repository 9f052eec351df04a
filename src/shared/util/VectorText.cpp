#include "src/shared/util/VectorText.h"

#include <cmath>
#include <cstdio>

namespace Talvik::Shared {
namespace {

// Rounded half away from zero, as the invariant "F2" format does; a negative value that
// rounds to zero keeps no sign.
std::string F2(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  const double rounded = std::round(static_cast<double>(value) * 100.0) / 100.0;
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", rounded == 0 ? 0.0 : rounded);
  return text;
}

}  // namespace

std::string VectorText::Of(const engine::Vector3& v) { return "(" + F2(v.x) + ", " + F2(v.y) + ", " + F2(v.z) + ")"; }

std::string VectorText::Of(const engine::Vector2& v) { return "(" + F2(v.x) + ", " + F2(v.y) + ")"; }

}  // namespace Talvik::Shared
