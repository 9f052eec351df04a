#pragma once

#include "engine/math/Vector3.h"
#include "src/ballflight/sim/ProjectileState.h"

namespace Talvik::Features::ShotSim {

// The modelled ball in the air: where it is, how it moves, and how it spins.
struct GolfBallModel {
  static constexpr float R = 0.021336f;  // m
  static constexpr float M = 0.045926f;  // kg

  ProjectileState State;
  engine::Vector3 SpinAxis;  // unit vector
  float Omega = 0.0f;        // rad/s

  const engine::Vector3& Pos_m() const { return State.Pos_m; }
  const engine::Vector3& Vel_mps() const { return State.Vel_mps; }
};

}  // namespace Talvik::Features::ShotSim
