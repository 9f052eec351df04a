#pragma once

#include <string>

namespace Talvik::Features::HoleMap {

// The packaged feature templates (trees by tier, plants, rocks, generic features, tee
// markers), registered under their resource paths. Meshes and materials are built once.
class FeatureTemplates {
 public:
  FeatureTemplates() = delete;
  static void RegisterAll();
  // Layer of the flat shadow casters: only the shadow bake camera draws it.
  static int ShadowCasterLayer();
  static constexpr const char* TeeMarkerPath = "Features/TeeMarkers/Marker";
};

}  // namespace Talvik::Features::HoleMap
