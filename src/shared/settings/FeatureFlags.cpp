/*
 * Keeps two process-wide display switches, both off at start. Setters only store the value and
 * notify nobody, so callers must read a flag again to see a change.
 */
#include "src/shared/settings/FeatureFlags.h"

namespace Talvik::Shared {
namespace {

bool distanceRangeMapTrails = false;
bool distanceRangeMapEllipse = false;

}  // namespace

bool FeatureFlags::DistanceRangeMapTrails() { return distanceRangeMapTrails; }
void FeatureFlags::SetDistanceRangeMapTrails(bool value) { distanceRangeMapTrails = value; }
bool FeatureFlags::DistanceRangeMapEllipse() { return distanceRangeMapEllipse; }
void FeatureFlags::SetDistanceRangeMapEllipse(bool value) { distanceRangeMapEllipse = value; }

}  // namespace Talvik::Shared
