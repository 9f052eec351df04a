#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Talvik::Features::ShotSim {

// Fixed values shared by the simulators, playback and the ball.
struct Constants {
  static constexpr float TypicalBallRadius = 0.021336f;  // m
  static constexpr float TypicalBallMass = 0.045926f;    // kg
  static constexpr float TypicalBallSpin = 2400.0f;      // rpm
  static constexpr float AirDensityAtSeaLevel = 1.225f;  // kg/m³
  static constexpr float TypicalAirDensityKC = 1.122f;   // kg/m³
  static constexpr std::int32_t DefaultMaxInstantSimulationSteps = 4000;
  // The step of a simulation given none. Fixed, not the engine's step: the developer speed
  // control changes that one, and a shot's result must not change with the game speed.
  static constexpr float DefaultTimeStep = 0.02f;  // s
  static constexpr float BallSinkFactor = 0.0854f;
  static constexpr float RenderedBallRadius = 0.236f;
  static constexpr float LandscapeRenderedBallRadius = 0.024f;
};

// Step budgets of a simulation.
enum class SimulationLength : std::int32_t { Fast = 300, Thorough = 4000 };
TALVIK_ENUM_NAMES(SimulationLength, Fast, Thorough)

}  // namespace Talvik::Features::ShotSim
