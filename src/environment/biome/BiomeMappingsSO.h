#pragma once

#include <memory>

#include "src/environment/biome/BiomeArchetypeSO.h"
#include "src/environment/biome/BiomeOverridesSO.h"
#include "src/shared/settings/BiomeMapId.h"
#include "src/shared/settings/CourseMapId.h"
#include "src/shared/util/CourseConfiguration.h"
#include "src/shared/util/MapConfiguration.h"

namespace Talvik::Features::HoleMap {

// Biome looks by course id, then biome name, then the default.
class BiomeMappingsSO : public Shared::MapConfiguration<std::shared_ptr<BiomeArchetypeSO>> {};

// Per-course material overrides, else the default (which may be none).
class BiomeOverrideMappingsSO : public Shared::CourseConfiguration<std::shared_ptr<BiomeOverridesSO>> {};

}  // namespace Talvik::Features::HoleMap
