/*
 * Listens for wind changes while enabled and, on each one, sets the object's heading from the
 * stored wind direction plus a scene offset.
 */
#include "src/shared/settings/WindDirectionObjectRotator.h"

#include "engine/core/Transform.h"
#include "src/shared/settings/EnvironmentSettings.h"

namespace Talvik::Shared {

void WindDirectionObjectRotator::OnEnable() {
  _windToken = EnvironmentSettings::OnWindVelocityChanged().Add(this,
      [this](const engine::Vector3& velocity) { OnWindVelocityChanged(velocity); });
}

void WindDirectionObjectRotator::OnDisable() {
  EnvironmentSettings::OnWindVelocityChanged().Remove(_windToken);
  _windToken = {};
}

// The event's vector is not used: the store's direction is the one source.
void WindDirectionObjectRotator::OnWindVelocityChanged(const engine::Vector3&) {
  WindDirectionChanged(EnvironmentSettings::WindDirection());
}

void WindDirectionObjectRotator::WindDirectionChanged(float direction) {
  engine::Vector3 euler = transform()->eulerAngles();
  // The heading is set outright, not added to the present one, so repeated events do not build up:
  // offset 90 and direction 45 give 135.
  transform()->SetEulerAngles({euler.x, rotationAngleOffset + direction, euler.z});
}

}  // namespace Talvik::Shared
