#pragma once

#include <memory>

#include "src/ballflight/effects/ImpactFXSO.h"
#include "src/shared/settings/BiomeMapId.h"
#include "src/shared/settings/CourseMapId.h"
#include "src/shared/util/MapConfiguration.h"

namespace Talvik::Features::Effects {

// Effect sets by course, then biome, then a default (which may be none).
class ImpactFXMappingsSO : public Shared::MapConfiguration<std::shared_ptr<ImpactFXSO>> {};

}  // namespace Talvik::Features::Effects
