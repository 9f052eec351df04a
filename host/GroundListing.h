#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "host/KeyFile.h"

namespace golfhost {

struct GroundPoint {
  float x = 0.0f;
  float z = 0.0f;
};

// `golfhost inspect --ground X,Z`: builds the archive's terrain layers with the component's
// own loader and answers the ground queries at each point: height, surface, normal, slope,
// water, out of bounds and tree-area hazard.
void InspectGround(const std::string& holeUrl, const std::filesystem::path& packagedDir, const KeyFile& keys,
                   const std::vector<GroundPoint>& points, std::ostream& out);

}  // namespace golfhost
