#pragma once

namespace Talvik::Shared {

// Switches of the distance range's map view: shot trails and per-club dispersion ellipses.
// Both start off and nothing in the component turns them on.
class FeatureFlags {
 public:
  static bool DistanceRangeMapTrails();
  static void SetDistanceRangeMapTrails(bool value);
  static bool DistanceRangeMapEllipse();
  static void SetDistanceRangeMapEllipse(bool value);
};

}  // namespace Talvik::Shared
