#pragma once

#include "engine/core/Resources.h"

namespace Talvik::Features::Water {

// The water's templates: the mask generator and flow manager copied by the ocean features, and
// the shore-spray generic feature (an emitter that follows the flow). Registered once.
class WaterTemplates {
 public:
  static constexpr const char* OceanMaskGeneratorPath = "Water/OceanMaskGenerator";
  static constexpr const char* FlowManagerPath = "Water/FlowManager";
  static constexpr const char* ShoreSprayPath = "Features/Generic/ShoreSpray";
  static void RegisterAll();
};

}  // namespace Talvik::Features::Water
