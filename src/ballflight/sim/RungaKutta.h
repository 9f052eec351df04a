/*
 * Advances a projectile by one time step, either with four acceleration samples or with a single
 * Euler step. Both return new states and leave the input unchanged.
 */
#pragma once

#include "engine/math/Vector3.h"
#include "src/ballflight/sim/ProjectileState.h"

namespace Talvik::Features::ShotSim {

// Classic fourth-order Runge-Kutta for a projectile whose acceleration depends on its state.
class RungaKutta {
 public:
  struct Result {
    ProjectileState state;
    float distanceMoved_m = 0.0f;  // length of the position change
  };

  // `pdeFunction(state)` gives the acceleration at a state.
  template <class PdeFunction>
  static Result SolvePDE(const ProjectileState& initialState, float dTime_s, const PdeFunction& pdeFunction) {
    using engine::Vector3;
    const float half = dTime_s / 2.0f;
    const Vector3& p0 = initialState.Pos_m;
    const Vector3& v0 = initialState.Vel_mps;

    const Vector3 k1 = pdeFunction(initialState);
    // Trial state at mid-step, reached with the starting slopes. The next one repeats the half
    // step with the slopes found here, and the last takes a full step with those of s3.
    const ProjectileState s2{p0 + v0 * half, v0 + k1 * half};
    const Vector3 k2 = pdeFunction(s2);
    const ProjectileState s3{p0 + s2.Vel_mps * half, v0 + k2 * half};
    const Vector3 k3 = pdeFunction(s3);
    const ProjectileState s4{p0 + s3.Vel_mps * dTime_s, v0 + k3 * dTime_s};
    const Vector3 k4 = pdeFunction(s4);

    // The weights 1, 2, 2, 1 add up to 6. With velocity 5, constant acceleration -10 and a step of
    // 0.1, the velocities 5, 4.5, 4.5 and 4 give a move of 0.45.
    const float sixth = dTime_s / 6.0f;
    const Vector3 dp = (v0 + s2.Vel_mps * 2.0f + s3.Vel_mps * 2.0f + s4.Vel_mps) * sixth;
    const Vector3 dv = (k1 + k2 * 2.0f + k3 * 2.0f + k4) * sixth;
    return {{p0 + dp, v0 + dv}, dp.magnitude()};
  }

  // One explicit Euler step.
  static ProjectileState IntegrateState(float dt_s, const engine::Vector3& velocity,
                                        const engine::Vector3& acceleration, const ProjectileState& initial) {
    // The position moves with the velocity passed in, not with the one in the initial state, so
    // the caller chooses which applies.
    return {initial.Pos_m + velocity * dt_s, initial.Vel_mps + acceleration * dt_s};
  }
};

}  // namespace Talvik::Features::ShotSim
