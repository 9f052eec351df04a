/*
 * Lets the ball and trigger code reach the scene's ShotSimulator through the static Instance call
 * of the provider base.
 */
#pragma once

#include "src/ballflight/sim/ShotSimulator.h"
#include "src/shared/util/AbstractProvider.h"

namespace Talvik::Features::ShotSim {

// Publishes the scene's ShotSimulator.
class ShotSimulatorProvider : public Shared::AbstractProvider<ShotSimulator> {
  TALVIK_TYPE("Talvik.Features.ShotSim.ShotSimulatorProvider")
};

}  // namespace Talvik::Features::ShotSim
