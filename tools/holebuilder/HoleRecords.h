#pragma once
// The two JSON records of the archive. The description speaks world
// coordinates; the records keep hole-map coordinates, from which the loader
// subtracts the map offset's x and z again.

#include <string>

#include "tools/holebuilder/HoleDescription.h"

namespace Talvik::Tools {

std::string HolemapRecordJson(const HoleDescription& description, const Vec3d& mapSize);
std::string HoleRecordJson(const HoleDescription& description);

}  // namespace Talvik::Tools
