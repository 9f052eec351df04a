/*
 * A projectile's position and velocity, with a sum that adds each part separately so changes can
 * be accumulated.
 */
#pragma once

#include "engine/math/Vector3.h"

namespace Talvik::Features::ShotSim {

struct ProjectileState {
  engine::Vector3 Pos_m;
  engine::Vector3 Vel_mps;
};

constexpr ProjectileState operator+(const ProjectileState& a, const ProjectileState& b) {
  return {a.Pos_m + b.Pos_m, a.Vel_mps + b.Vel_mps};
}

}  // namespace Talvik::Features::ShotSim
