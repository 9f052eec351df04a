#include "src/ballflight/sim/ShotPhysics.h"

#include <cmath>

#include "engine/math/Quaternion.h"
#include "src/shared/util/FloatExtensions.h"
#include "src/shared/util/NarrowToFloat.h"

namespace Talvik::Features::ShotSim {

namespace {

using engine::Vector3;
using Shared::FloatExtensions;

constexpr float RpmToRadPerSecond = 0.10471976f;
constexpr float SpinDecayPerMetre = ShotPhysics::DecayCoeff / GolfBallModel::M;
constexpr float SmallLiftNumerator = -0.39776996f;
constexpr float SmallLiftLogOffset = -8.395367f;
constexpr float GravityForceY = -0.45037562f;  // M x g, newtons
constexpr float CalmWindSpeed = 0.1f;          // at or below: full wind at every height

bool IsFinite(const Vector3& v) {
  return FloatExtensions::IsFinite(v.x) && FloatExtensions::IsFinite(v.y) && FloatExtensions::IsFinite(v.z);
}

struct Vector3d {
  double x, y, z;
  double Length() const { return std::sqrt(x * x + y * y + z * z); }
};

Vector3d Widen(const Vector3& v) { return {v.x, v.y, v.z}; }

Vector3 Narrow(const Vector3d& v) {
  return {Shared::NarrowToFloat(v.x), Shared::NarrowToFloat(v.y), Shared::NarrowToFloat(v.z)};
}

}  // namespace

GolfBallModel ShotPhysics::StartSimulation(const LaunchParameters& launchParams,
                                           const AtmosphereParameters& atmosphereParams) {
  _windSpeed_10 = atmosphereParams.WindVelocity_mps;
  _windSpeed = _windSpeed_10.magnitude();
  _windExponent = _windSpeed > CalmWindSpeed ? 0.37f - 0.0881f * std::log(_windSpeed) : 0.0f;
  _distanceTraveled_m = 0.0;
  _initialSpinRate_radps = launchParams.SpinRate_rpm * RpmToRadPerSecond;
  _liftDrag = atmosphereParams.AirDensity_kgpm3 * 0.5f * BallCrossSectionAreaM;

  const engine::Quaternion heading = engine::Quaternion::AngleAxis(launchParams.TargetHeading_deg, Vector3::up());
  const engine::Quaternion launchDirection = engine::Quaternion::AngleAxis(
      launchParams.TargetHeading_deg + launchParams.RelativeHeading_deg, Vector3::up());
  _currentBall.State.Pos_m = launchParams.Position_m;
  _currentBall.State.Vel_mps = heading * launchParams.BallVelocity_mps();
  _currentBall.SpinAxis = launchDirection * launchParams.SpinUnitVector();
  // Unmeasured values fly as none rather than poisoning every later step.
  if (!IsFinite(_currentBall.State.Vel_mps)) _currentBall.State.Vel_mps = Vector3::zero();
  if (!IsFinite(_currentBall.SpinAxis)) _currentBall.SpinAxis = Vector3::zero();
  if (!FloatExtensions::IsFinite(_initialSpinRate_radps)) _initialSpinRate_radps = 0.0f;
  _currentBall.Omega = _initialSpinRate_radps;
  return _currentBall;
}

GolfBallModel ShotPhysics::UpdateSimulation(float deltaTime) {
  const ProjectileState from = _currentBall.State;
  RungaKutta::Result step =
      RungaKutta::SolvePDE(from, deltaTime, [this](const ProjectileState& state) { return ComputeNetAccel(state); });
  if (!IsResolvedStep(from, step, deltaTime)) step = ImplicitDragStep(from, deltaTime);
  _distanceTraveled_m += step.distanceMoved_m;
  _currentBall.State = step.state;
  _currentBall.Omega = UpdateSpin(_currentBall).Omega;
  return _currentBall;
}

void ShotPhysics::UpdateGolfBallState(const GolfBallModel& nextBall) {
  _currentBall = nextBall;
  _distanceTraveled_m = 0.0;
  _initialSpinRate_radps = nextBall.Omega;
}

GolfBallModel ShotPhysics::UpdateSpin(const GolfBallModel& ball) const {
  GolfBallModel decayed = ball;
  decayed.Omega = static_cast<float>(_initialSpinRate_radps *
                                     std::exp(static_cast<double>(SpinDecayPerMetre) * _distanceTraveled_m));
  return decayed;
}

// The same arithmetic as the separate force functions, with the air speed and the logarithm
// of the spin ratio taken once: four of these run per step.
Vector3 ShotPhysics::ComputeNetAccel(const ProjectileState& state) const {
  const Vector3 airSpeed = ComputeAirSpeedAtHeight(state);
  const float speedSquared = airSpeed.sqrMagnitude();
  const float speed = std::sqrt(speedSquared);
  const float spinRatio = CalculateSpinRatio(_currentBall.Omega, speed);
  const float logSpinRatio = spinRatio > 0.0f ? std::log(spinRatio) : 0.0f;

  Vector3 lift;
  const float cl = LiftCoefficient(spinRatio, logSpinRatio);
  if (cl != 0.0f && FloatExtensions::IsFinite(cl)) {
    lift = Vector3::Normalize(Vector3::Cross(_currentBall.SpinAxis, airSpeed)) * (_liftDrag * cl * speedSquared);
  }
  const Vector3 drag =
      airSpeed * (-_liftDrag * (DragCoefficient(spinRatio, logSpinRatio) + AdditionalBallDrag) * speed);
  return (lift + drag + ComputeGravityForce()) / GolfBallModel::M;
}

// No wind at or below the ground, also for winds past about 66 m/s, whose negative exponent
// would make the power infinite there.
float ShotPhysics::WindFactorAtHeight(float height) const {
  if (!(height > 0.0f)) return 0.0f;
  return std::pow(height / 10.0f, _windExponent);
}

Vector3 ShotPhysics::ComputeAirSpeedAtHeight(const ProjectileState& state) const {
  if (_windSpeed > CalmWindSpeed) return state.Vel_mps - _windSpeed_10 * WindFactorAtHeight(state.Pos_m.y);
  return state.Vel_mps - _windSpeed_10;
}

float ShotPhysics::CalculateSpinRatio(float spinRate, float airSpeed) {
  if (airSpeed == 0.0f) return 0.0f;
  return spinRate * GolfBallModel::R / airSpeed;
}

float ShotPhysics::DragCoefficient(float spinRatio, float logSpinRatio) {
  float cd = Drag1;
  if (spinRatio > 0.0f) cd = Drag1 + spinRatio * (Drag3 * spinRatio - Drag2 * logSpinRatio);
  if (cd < Drag1 || !FloatExtensions::IsFinite(cd)) cd = Drag1;
  return cd;
}

float ShotPhysics::LiftCoefficient(float spinRatio, float logSpinRatio) {
  if (spinRatio > MinLiftSpinRatio) return Lift3 / std::sqrt(spinRatio) + Lift2 * logSpinRatio + Lift1;
  if (spinRatio > 0.0f) return SmallLiftNumerator / (std::fabs(SmallLiftLogOffset - logSpinRatio) + 1.0f);
  return 0.0f;
}

float ShotPhysics::ComputeDragCoefficient(float spinRatio) {
  return DragCoefficient(spinRatio, spinRatio > 0.0f ? std::log(spinRatio) : 0.0f);
}

float ShotPhysics::ComputeLargeLiftCoefficient(float spinRatio) {
  return Lift3 / std::sqrt(spinRatio) + Lift2 * std::log(spinRatio) + Lift1;
}

float ShotPhysics::ComputeLiftCoefficient(float spinRatio) {
  return LiftCoefficient(spinRatio, spinRatio > 0.0f ? std::log(spinRatio) : 0.0f);
}

Vector3 ShotPhysics::ComputeLiftForce(const Vector3& spinAxis, float spinRatio, const Vector3& airSpeed) const {
  const float cl = ComputeLiftCoefficient(spinRatio);
  // An unbounded coefficient only arises from a vanishing air speed, where the lift tends to 0.
  if (cl == 0.0f || !FloatExtensions::IsFinite(cl)) return Vector3::zero();
  const Vector3 direction = Vector3::Normalize(Vector3::Cross(spinAxis, airSpeed));
  return direction * (_liftDrag * cl * airSpeed.sqrMagnitude());
}

Vector3 ShotPhysics::ComputeDragForce(float spinRatio, const Vector3& airSpeed) const {
  const float cd = ComputeDragCoefficient(spinRatio);
  return airSpeed * (-_liftDrag * (cd + AdditionalBallDrag) * airSpeed.magnitude());
}

Vector3 ShotPhysics::ComputeGravityForce() { return {0.0f, GravityForceY, 0.0f}; }

// Air forces never speed the ball up relative to the air: drag slows it and lift turns it.
// A step that comes out faster than gravity and the wind's change with height allow, or not
// finite, was beyond what the explicit step can follow.
bool ShotPhysics::IsResolvedStep(const ProjectileState& from, const RungaKutta::Result& step, float deltaTime) const {
  if (!IsFinite(step.state.Pos_m) || !IsFinite(step.state.Vel_mps) ||
      !FloatExtensions::IsFinite(step.distanceMoved_m)) {
    return false;
  }
  const bool windy = _windSpeed > CalmWindSpeed;
  const double f0 = windy ? WindFactorAtHeight(from.Pos_m.y) : 1.0;
  const double f1 = windy ? WindFactorAtHeight(step.state.Pos_m.y) : 1.0;
  const Vector3d w = Widen(_windSpeed_10);
  const Vector3d v0 = Widen(from.Vel_mps);
  const Vector3d v1 = Widen(step.state.Vel_mps);
  const double before = Vector3d{v0.x - f0 * w.x, v0.y - f0 * w.y, v0.z - f0 * w.z}.Length();
  const double after = Vector3d{v1.x - f1 * w.x, v1.y - f1 * w.y, v1.z - f1 * w.z}.Length();
  const double allowed = before * 1.001 + std::fabs(static_cast<double>(Gravity) * deltaTime) +
                         std::fabs(f1 - f0) * static_cast<double>(_windSpeed) + 1e-3;
  return after <= allowed;
}

// Drag taken implicitly over the whole step (lift, unresolvable there, left out): stable for
// any speed, spin or density, and it can only slow the ball relative to the air.
RungaKutta::Result ShotPhysics::ImplicitDragStep(const ProjectileState& from, float deltaTime) const {
  const double f = _windSpeed > CalmWindSpeed ? WindFactorAtHeight(from.Pos_m.y) : 1.0;
  const Vector3d w = Widen(_windSpeed_10);
  const Vector3d v = Widen(from.Vel_mps);
  const Vector3d air{v.x - f * w.x, v.y - f * w.y, v.z - f * w.z};
  const double speed = air.Length();
  const float spinRatio = speed > 0.0 ? Shared::NarrowToFloat(_currentBall.Omega * GolfBallModel::R / speed) : 0.0f;
  const double dragPerSpeed =
      std::fmax(0.0, static_cast<double>(_liftDrag) * (ComputeDragCoefficient(spinRatio) + AdditionalBallDrag)) /
      GolfBallModel::M;
  const double dt = deltaTime;
  const double damping = 1.0 + dt * dragPerSpeed * speed;
  const Vector3d airAfter{air.x / damping, (air.y + Gravity * dt) / damping, air.z / damping};
  const Vector3d velocity{airAfter.x + f * w.x, airAfter.y + f * w.y, airAfter.z + f * w.z};
  const Vector3d delta{velocity.x * dt, velocity.y * dt, velocity.z * dt};
  const Vector3d p = Widen(from.Pos_m);

  RungaKutta::Result result{{Narrow({p.x + delta.x, p.y + delta.y, p.z + delta.z}), Narrow(velocity)},
                            Shared::NarrowToFloat(delta.Length())};
  if (!IsFinite(result.state.Pos_m) || !IsFinite(result.state.Vel_mps) ||
      !FloatExtensions::IsFinite(result.distanceMoved_m)) {
    // Nothing finite to move to (an absurd wind or density): the ball holds still.
    result = {{from.Pos_m, Vector3::zero()}, 0.0f};
  }
  return result;
}

}  // namespace Talvik::Features::ShotSim
