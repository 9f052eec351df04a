/*
 * Flattens a list of features into a run of points with a fixed stride, three per instance or six
 * with gradients, so instance n starts at point 3n or 6n. Heights not given in the description
 * come from the ground callback, and one feature without ground fails the whole list.
 */
#include "tools/holebuilder/FeaturePacking.h"

#include <cmath>

#include "tools/holebuilder/HoleBuildError.h"

namespace Talvik::Tools {

namespace {

Vec3f Point(double x, double y, double z) {
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

// The decoder reads these points as (z, y, x) / 100.
Vec3f ReversedTimes100(const Vec3d& v) { return Point(v.z * 100.0, v.y * 100.0, v.x * 100.0); }

}  // namespace

// Tier 2 with shadow 0.5 gives lround(7.5) = 8, hence 2 * 16 + 8 = 40. Weights that round to 15
// fifteenths count as full and leave the plain tier, 2. For other weights the tier must fit in
// four bits.
std::uint8_t PackTierAndShadow(std::int32_t tier, double shadow) {
  const auto fifteenths = static_cast<std::int32_t>(std::lround(shadow * 15.0));
  if (fifteenths >= 15) return static_cast<std::uint8_t>(tier);
  return static_cast<std::uint8_t>((tier << 4) | fifteenths);
}

std::vector<Vec3f> PackFeatures(const std::vector<FeatureSpec>& features, bool withGradients,
                                const GroundHeightFn& groundHeight, const std::string& path) {
  std::vector<Vec3f> points;
  points.reserve(features.size() * (withGradients ? 6 : 3));
  for (size_t f = 0; f < features.size(); ++f) {
    const FeatureSpec& feature = features[f];
    std::optional<float> y =
        feature.y ? std::optional<float>(static_cast<float>(*feature.y)) : groundHeight(feature.at);
    if (!y) throw HoleBuildError(path + "[" + std::to_string(f) + "]: no ground under the feature");
    points.push_back(Point(feature.at.x, *y, feature.at.z));
    // The decoder turns by the negated angles.
    points.push_back(Point(-feature.rotation.x, -feature.rotation.y, -feature.rotation.z));
    // Scale is stored negated and in hundredths: 1.5 becomes -150.
    points.push_back(Point(feature.scale * -100.0, feature.id, PackTierAndShadow(feature.tier, feature.shadow)));
    if (withGradients) {
      points.push_back(ReversedTimes100(feature.gradientR));
      points.push_back(ReversedTimes100(feature.gradientG));
      points.push_back(ReversedTimes100(feature.surfaceNormal));
    }
  }
  return points;
}

}  // namespace Talvik::Tools
