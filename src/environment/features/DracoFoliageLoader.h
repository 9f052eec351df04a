#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/io/ZipArchive.h"
#include "src/environment/features/FeatureParams.h"

namespace Talvik::Features::HoleMap {

// Turns one feature point-cloud entry of a hole archive into its records: three points per
// instance, six for rocks that carry colour gradients.
class DracoFoliageLoader {
 public:
  // Empty for an absent entry. Raises InvalidResourceException for an entry that does not
  // decode or whose point count is not a multiple of the layout's size.
  std::vector<FeatureParams> LoadFeatureParams(const engine::ZipArchive& zipFile, const std::string& meshFileName,
                                               bool loadGradients) const;
  // The records of decoded points; raises InvalidResourceException "Invalid Draco file."
  // for a point count that is not a multiple of the layout's size.
  static std::vector<FeatureParams> Decode(std::span<const engine::Vector3> points, bool loadGradients);
  static FeatureParams DecodeOne(std::span<const engine::Vector3> instancePoints, bool loadGradients);

  static engine::Vector3 InvertX(engine::Vector3 v) { return {-v.x, v.y, v.z}; }
  static engine::Vector3 ReverseComponents(engine::Vector3 v) { return {v.z, v.y, v.x}; }
};

}  // namespace Talvik::Features::HoleMap
