#pragma once

#include "src/shared/util/AbstractProvider.h"
#include "src/views/targeting/IShotTargeter.h"

namespace Talvik::Features::Targeting {

// Publishes the shot targeter on its object.
class ShotTargeterProvider final : public Shared::AbstractProvider<IShotTargeter> {
  TALVIK_TYPE("Talvik.Features.Targeting.ShotTargeterProvider")
};

// An empty stand-in for scenes without aiming.
class MockShotTargeter final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Targeting.MockShotTargeter")
};

}  // namespace Talvik::Features::Targeting
