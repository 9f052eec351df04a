#pragma once
// Feature instances packed into point positions the way the feature decoder
// unpacks them: per instance a position, an Euler point and a point of
// scale, id and packed tier/shadow code; blended rocks add three points of
// colour gradients and surface normal. The points are world values; the
// Draco writer mirrors them like any other geometry.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "tools/holebuilder/Geometry.h"
#include "tools/holebuilder/HoleDescription.h"

namespace Talvik::Tools {

using GroundHeightFn = std::function<std::optional<float>(Vec2d)>;

// The packed code: the tier alone when the shadow weight is 1, else the tier
// in the high four bits and the weight in fifteenths in the low four.
std::uint8_t PackTierAndShadow(std::int32_t tier, double shadow);

// `path` names the list in errors ("features.Tree").
std::vector<Vec3f> PackFeatures(const std::vector<FeatureSpec>& features, bool withGradients,
                                const GroundHeightFn& groundHeight, const std::string& path);

}  // namespace Talvik::Tools
