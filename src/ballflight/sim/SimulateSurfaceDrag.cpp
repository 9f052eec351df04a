/*
 * Sets the ball's damping from the surface it touches, and swaps that damping for explicit forces
 * on greens. OnCollisionStay picks a settings row by the tag of the terrain at the first contact
 * point and writes its drag values; a green row then calls SimulateGreenRollingForces, which
 * zeroes them and adds rolling, air and extra drag forces. OnCollisionExit restores the values
 * Awake stored.
 */
#include "src/ballflight/sim/SimulateSurfaceDrag.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "src/ballflight/sim/Constants.h"
#include "src/ballflight/sim/PhysicsSettings.h"
#include "src/shared/settings/EnvironmentSettings.h"
#include "src/shared/util/Layers.h"
#include "src/shared/util/TerrainUtil.h"

namespace Talvik::Features::ShotSim {
namespace {

using engine::Vector3;

// Layer 3 tests bit 1 << 3 = 8; a null object matches no mask.
bool OnLayer(std::int32_t mask, const engine::GameObject* go) { return go && (mask & (1 << go->layer())); }

}  // namespace

PhysicsSettingsSO* SimulateSurfaceDrag::Settings() const {
  return _physicsSettings ? _physicsSettings : PhysicsSettings::Current();
}

void SimulateSurfaceDrag::Awake() {
  _rigidBody = GetComponent<engine::Rigidbody>();
  if (!_rigidBody) return;
  _defaultProperties.AngularDrag = _rigidBody->angularDrag();
  _defaultProperties.Drag = _rigidBody->drag();
  _defaultProperties.SleepThreshold = _rigidBody->sleepThreshold();
}

void SimulateSurfaceDrag::OnCollisionStay(const engine::Collision& collision) {
  if (!_rigidBody || !OnLayer(Shared::Layers::Get().SurfaceLayerMask, collision.gameObject())) return;
  PhysicsSettingsSO* settings = Settings();
  if (!settings) return;
  // The default row stands when there is no contact point or no terrain is sampled there.
  const SurfaceProperties* row = &settings->DefaultSurfaceProperties;
  engine::RaycastHit hit;
  if (!collision.contacts.empty() &&
      Shared::TerrainUtil::SampleTerrain(collision.contacts.front().point, Shared::Layers::Get().TerrainTypeLayerMask,
                                         hit))
    row = &settings->GetSurfacePropertiesByTagName(hit.collider->gameObject()->tag());
  _rigidBody->SetAngularDrag(row->AngularDrag);
  _rigidBody->SetDrag(row->Drag);
  if (row->TalvikSurfaceProperties.Terrain == Shared::TerrainType::Green) SimulateGreenRollingForces();
}

void SimulateSurfaceDrag::OnCollisionExit(const engine::Collision& collision) {
  if (!_rigidBody || !OnLayer(Shared::Layers::Get().PhysicsTerrainLayerMask, collision.gameObject())) return;
  _rigidBody->SetDrag(_defaultProperties.Drag);
  _rigidBody->SetAngularDrag(_defaultProperties.AngularDrag);
}

void SimulateSurfaceDrag::SimulateGreenRollingForces() {
  // Must follow the row's damping writes in OnCollisionStay, or the engine's damping would act on
  // top of the forces below.
  _rigidBody->SetAngularDrag(0.0f);
  _rigidBody->SetDrag(0.0f);
  Vector3 normal;
  if (!Shared::TerrainUtil::GetSurfaceNormal(transform()->position(), normal)) return;
  const Vector3 v = _rigidBody->velocity();
  _rigidBody->AddForce(CalculateRollingResistance(normal));
  _rigidBody->AddForce(CalculateAirResistanceForce(v));
  _rigidBody->AddForce(CalculateExtraDragForce(v));
  // Spin for rolling without slipping: the axis is normal x velocity and the rate is speed /
  // radius. With normal (0, 1, 0) and velocity along +z the axis is +x.
  _rigidBody->SetAngularVelocity(Vector3::Normalize(Vector3::Cross(normal, v)) *
                                 (v.magnitude() / Constants::TypicalBallRadius));
}

Vector3 SimulateSurfaceDrag::CalculateRollingResistance(const Vector3& n) const {
  const Vector3 v = _rigidBody ? _rigidBody->velocity() : Vector3();
  const float g = engine::Physics::gravity().magnitude();
  const float m = _rigidBody ? _rigidBody->mass() : Constants::TypicalBallMass;
  const double heading = std::atan2(v.x, v.z);
  const double slopeZ = std::atan(-n.z / n.y);
  const double slopeX = std::atan(-n.x / n.y);
  const double muR = 0.63 / static_cast<double>(Shared::EnvironmentSettings::StimpSpeed());
  const double a = muR * std::cos(slopeX) * std::cos(slopeZ);
  // On flat ground with v along +z and a stimp of 10, a = 0.063 and the force along z is -g * m *
  // 0.063 / 1.4. The 0.4 terms act uphill: n.z > 0 makes slopeZ negative, which raises bz and
  // makes the z force more negative.
  const double bx = std::sin(heading) * a - 0.4 * std::sin(slopeX);
  const double bz = std::cos(heading) * a - 0.4 * std::cos(slopeX) * std::sin(slopeZ);
  // The closed form of the angle-and-magnitude construction; zero where it divides by zero.
  if (bz == 0.0 || !std::isfinite(bx) || !std::isfinite(bz)) return Vector3();
  const double scale = -static_cast<double>(g) * m / 1.4;
  return Vector3(static_cast<float>(scale * bx), 0.0f, static_cast<float>(scale * bz));
}

Vector3 SimulateSurfaceDrag::CalculateAirResistanceForce(const Vector3& v) const {
  const float k = Shared::EnvironmentSettings::AirDensity() * 0.075f * 0.00143f;
  // Quadratic in speed: doubling the speed quadruples the force.
  return -k * v.magnitude() * v;
}

Vector3 SimulateSurfaceDrag::CalculateExtraDragForce(const Vector3& v) {
  const float speed = v.magnitude();
  const float stimp = Shared::EnvironmentSettings::StimpSpeed();
  // Zero up to a speed of 1; at speed 2 and stimp 10, b = 0.0068 + 0.0144 = 0.0212.
  const float b = speed > 1.0f ? 0.0017f * speed * speed + 0.072f * speed / stimp : 0.0f;
  return -b * Vector3::Normalize(v);
}

}  // namespace Talvik::Features::ShotSim
