#pragma once

#include "engine/math/Vector3.h"
#include "src/ballflight/sim/PhysicsSettingsSO.h"
#include "src/shared/settings/TerrainType.h"

namespace Talvik::Features::ShotSim {

// A golf ball bouncing on turf: the incoming velocity is turned by a speed- and
// angle-dependent critical angle, then restitution and friction act in that frame.
class PennerPhysics {
 public:
  static constexpr float R = 0.021335f;  // m

  struct CollisionResult {
    engine::Vector3 V;     // outgoing velocity
    float W = 0.0f;        // outgoing spin, rad/s, positive = backspin
    float AngleC = 0.0f;   // critical angle, degrees
    float AngleIn = 0.0f;  // incidence angle, degrees (0 straight down, 90 grazing)
    bool DidFlipDir = false;
  };

  // World velocity out; the position is not used.
  static CollisionResult CalculateImpact3D(const engine::Vector3& position, const engine::Vector3& velocity, float spin,
                                           const engine::Vector3& hitNormal,
                                           const TalvikPhysicsSurfaceProperties& surfaceProperties);
  // In the (y, z) plane; the result stays in the frame that turns the normal onto up.
  static CollisionResult CalculateImpact2D(const engine::Vector3& velocity, float spin, const engine::Vector3& hitNormal,
                                           const TalvikPhysicsSurfaceProperties& surfaceProperties);
  static float AdjustThetaC(Shared::TerrainType terrain, float thetaC, float thetaIn, float vi);
  static float AdjustCoefficientOfRestitution(float e, float thetaIn, Shared::TerrainType terrain);
  static float AdjustGreenVelocityX(float velocityX, float thetaIn, Shared::TerrainType terrain);
};

}  // namespace Talvik::Features::ShotSim
