#pragma once

#include <string>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

// Surface response of a collider; shared by pointer, so a change is seen by
// every collider that holds it from the next contact on.
struct PhysicsMaterial {
  std::string name;
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  float bounciness = 0.0f;
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

  // The value two materials give together, by the stronger of their modes.
  static float Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB);
};

}  // namespace engine
