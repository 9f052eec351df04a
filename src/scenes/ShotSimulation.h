#pragma once

#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "src/ballflight/sim/ShotSimulator.h"

namespace Talvik::Scenes {

inline constexpr const char* SimGolfBallTemplatePath = "ShotSim/SimGolfBall";

// The simulation ball: a kinematic rigid body with a sphere collider of the ball's radius (the
// object's scale is the radius, which the engine-contact re-cast relies on), the simulation
// ball behaviour, the terrain material setter and the surface and brush drag, on the "Ball"
// layer and tag.
engine::PrefabRef SimGolfBallTemplate();

// The ball layer touches only what the physics settings let the ball interact with; balls
// never touch each other.
void ConfigureBallCollisions();

// Shot metrics measure proximity to the active pin of the published hole map.
void InstallActivePinLookup();

// The scene's simulator object: ShotSimulator with its provider, the physics settings
// provider and the surface bounds trigger, all on the shared channel asset.
Features::ShotSim::ShotSimulator* BuildShotSimulator(engine::Transform* parent = nullptr);

}  // namespace Talvik::Scenes
