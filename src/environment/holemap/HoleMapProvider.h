#pragma once

#include "src/environment/holemap/IHoleMap.h"
#include "src/shared/util/AbstractProvider.h"

namespace Talvik::Features::HoleMap {

// Publishes the IHoleMap on its own object.
class HoleMapProvider : public Shared::AbstractProvider<IHoleMap> {
  TALVIK_TYPE("Talvik.Features.HoleMap.HoleMapProvider")
};

}  // namespace Talvik::Features::HoleMap
