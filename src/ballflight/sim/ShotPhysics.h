#pragma once

#include "engine/math/Vector3.h"
#include "src/ballflight/sim/AtmosphereParameters.h"
#include "src/ballflight/sim/GolfBallModel.h"
#include "src/ballflight/sim/LaunchParameters.h"
#include "src/ballflight/sim/ProjectileState.h"
#include "src/ballflight/sim/RungaKutta.h"

namespace Talvik::Features::ShotSim {

// The full swing in the air: gravity, drag and Magnus lift with coefficients from the spin
// ratio, wind growing with height, and spin decaying with the distance flown. One per shot.
//
// Deterministic: the same launch and steps give bit-identical balls. Finite launches always
// give finite balls: a step the explicit integrator cannot resolve (drag so strong that it
// would overshoot, or numbers past the float range) is taken with implicit drag instead.
//
// Hidden visibility: the component is compiled position-independent, where calls between
// exported functions may not be inlined; the four accelerations per step need them inlined.
class [[gnu::visibility("hidden")]] ShotPhysics {
 public:
  static constexpr float BallCrossSectionAreaM = 0.00143f;  // m²
  static constexpr float Gravity = -9.80655f;               // m/s²
  static constexpr float DecayCoeff = -0.00011368538f;
  static constexpr float Lift1 = 0.4898054f;
  static constexpr float Lift2 = 0.13878413f;
  static constexpr float Lift3 = 0.00417195f;
  static constexpr float Drag1 = 0.06735321f;
  static constexpr float Drag2 = 0.6792922f;
  static constexpr float Drag3 = 0.45254833f;
  static constexpr float MinLiftSpinRatio = 0.00022591162f;

  // Added to the drag coefficient; the simulator copies the ball's linear damping here.
  float AdditionalBallDrag = 0.0f;

  GolfBallModel StartSimulation(const LaunchParameters& launchParams, const AtmosphereParameters& atmosphereParams);
  // One step of dt seconds plus the spin decay; the result is also the current ball.
  GolfBallModel UpdateSimulation(float deltaTime);
  // A bounced ball: the spin decay restarts from its spin.
  void UpdateGolfBallState(const GolfBallModel& nextBall);

  engine::Vector3 ComputeNetAccel(const ProjectileState& state) const;
  // The ball's velocity relative to the air at the state's height.
  engine::Vector3 ComputeAirSpeedAtHeight(const ProjectileState& state) const;
  static float CalculateSpinRatio(float spinRate, float airSpeed);
  engine::Vector3 ComputeLiftForce(const engine::Vector3& spinAxis, float spinRatio,
                                   const engine::Vector3& airSpeed) const;
  engine::Vector3 ComputeDragForce(float spinRatio, const engine::Vector3& airSpeed) const;
  static engine::Vector3 ComputeGravityForce();

  static float ComputeDragCoefficient(float spinRatio);
  // 0 for a spin ratio of 0 or less (no lift).
  static float ComputeLiftCoefficient(float spinRatio);
  // The upper branch alone.
  static float ComputeLargeLiftCoefficient(float spinRatio);
  // The ball with the spin decayed over the distance flown since the launch or last bounce.
  GolfBallModel UpdateSpin(const GolfBallModel& ball) const;

  const GolfBallModel& CurrentBall() const { return _currentBall; }
  double DistanceTraveled() const { return _distanceTraveled_m; }

 private:
  // The coefficients from the spin ratio and its logarithm (any value when the ratio is not
  // positive).
  static float DragCoefficient(float spinRatio, float logSpinRatio);
  static float LiftCoefficient(float spinRatio, float logSpinRatio);
  float WindFactorAtHeight(float height) const;
  bool IsResolvedStep(const ProjectileState& from, const RungaKutta::Result& step, float deltaTime) const;
  RungaKutta::Result ImplicitDragStep(const ProjectileState& from, float deltaTime) const;

  engine::Vector3 _windSpeed_10;
  float _windSpeed = 0.0f;     // |_windSpeed_10|
  float _windExponent = 0.0f;  // of the height profile
  float _liftDrag = 0.0f;      // rho x 0.5 x area
  double _distanceTraveled_m = 0.0;
  float _initialSpinRate_radps = 0.0f;
  GolfBallModel _currentBall;
};

}  // namespace Talvik::Features::ShotSim
