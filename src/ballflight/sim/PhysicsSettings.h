#pragma once

#include "src/ballflight/sim/PhysicsSettingsSO.h"
#include "src/shared/util/AbstractProvider.h"

namespace Talvik::Features::ShotSim {

// Publishes the physics settings asset of the scene.
class PhysicsSettings : public Shared::SettingsProvider<PhysicsSettingsSO> {
  TALVIK_TYPE("Talvik.Features.ShotSim.PhysicsSettings")
 public:
  // The published asset, else the packaged one.
  static PhysicsSettingsSO* Current() {
    PhysicsSettingsSO* published = Instance();
    return published ? published : PhysicsSettingsSO::Default();
  }
};

}  // namespace Talvik::Features::ShotSim
