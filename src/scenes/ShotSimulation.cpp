/*
 * Assembles what a scene needs to simulate shots: the ball prefab, the collision matrix for its
 * layer, the pin lookup and the simulator object. BuildShotSimulator runs the other steps first
 * and activates its object last. The ball, the simulator and the bounds trigger are all given the
 * same channel asset, which links them without direct references.
 */
#include "src/scenes/ShotSimulation.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/core/Transform.h"
#include "src/ballflight/sim/ActivePinLookup.h"
#include "src/ballflight/sim/Constants.h"
#include "src/ballflight/sim/PhysicsSettings.h"
#include "src/ballflight/sim/ShotSimChannelSO.h"
#include "src/ballflight/sim/ShotSimulatorProvider.h"
#include "src/ballflight/sim/SimBall.h"
#include "src/ballflight/sim/SimulateBrushCollision.h"
#include "src/ballflight/sim/SimulateSurfaceDrag.h"
#include "src/ballflight/sim/SurfaceBoundsTrigger.h"
#include "src/ballflight/sim/TerrainPhysicsMaterialSetter.h"
#include "src/environment/holemap/HoleMapProvider.h"
#include "src/environment/layout/Pins.h"
#include "src/shared/util/Layers.h"

namespace Talvik::Scenes {

using namespace Features::ShotSim;

engine::PrefabRef SimGolfBallTemplate() {
  static const engine::PrefabRef prefab = engine::MakePrefab("SimGolfBall", [](engine::GameObject& go) {
    // The project layers must be installed before NameToLayer can resolve the ball layer's name.
    Shared::Layers::InstallProjectLayers();
    go.SetLayer(engine::LayerMask::NameToLayer(Shared::Layers::GolfBallLayerName));
    go.SetTag("Ball");
    const float r = Constants::TypicalBallRadius;
    go.transform()->SetLocalScale({r, r, r});
    auto* body = go.AddComponent<engine::Rigidbody>();
    body->SetMass(Constants::TypicalBallMass);
    body->SetIsKinematic(true);
    body->SetDrag(0.0f);
    body->SetAngularDrag(0.05f);
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    // Radius 1 is in local space; the object's scale of r brings it to the ball's real radius.
    // Change one without the other and the collider no longer fits the ball.
    go.AddComponent<engine::SphereCollider>()->SetRadius(1.0f);
    auto* simBall = go.AddComponent<SimBall>();
    simBall->_shotSimChannel = ShotSimChannelSO::Asset();
    simBall->_physicsSettings = PhysicsSettingsSO::Default();
    simBall->_rigidbody = body;
    go.AddComponent<TerrainPhysicsMaterialSetter>();
    go.AddComponent<SimulateSurfaceDrag>()->_physicsSettings = PhysicsSettingsSO::Default();
    go.AddComponent<SimulateBrushCollision>();
  });
  return prefab;
}

void ConfigureBallCollisions() {
  Shared::Layers::InstallProjectLayers();
  const PhysicsSettingsSO* settings = PhysicsSettingsSO::Default();
  const int ball = engine::LayerMask::NameToLayer(Shared::Layers::GolfBallLayerName);
  // Without settings the mask is 0, so the ball ignores every layer.
  const std::int32_t touches =
      settings ? static_cast<std::int32_t>(settings->BallInteractionLayers) | settings->TalvikPhysicsTerrainLayer : 0;
  // Covers all 32 layers, so pairs left by an earlier setup are overwritten. If bit 8 is set in
  // touches, layer 8 collides; a clear bit means it is ignored, and the ball's own layer is
  // ignored even when its bit is set.
  for (int layer = 0; layer < 32; ++layer)
    engine::Physics::IgnoreLayerCollision(ball, layer, layer == ball || !(touches & (1 << layer)));
}

void InstallActivePinLookup() {
  // The pin is looked up at each call, so a hole map or active pin that changes later is picked
  // up. A missing map, pin set or active pin gives nullopt rather than a position.
  ActivePinLookup::Install([]() -> std::optional<engine::Vector3> {
    Features::HoleMap::IHoleMap* holeMap = Features::HoleMap::HoleMapProvider::Instance();
    Features::HoleMap::Pins* pins = holeMap ? holeMap->Pins() : nullptr;
    engine::Transform* pin = pins ? pins->ActivePin() : nullptr;
    if (!pin) return std::nullopt;
    return pin->position();
  });
}

// Call it while building a scene; the returned simulator is already active, with its fields set. A
// null parent puts the object at the scene's root.
ShotSimulator* BuildShotSimulator(engine::Transform* parent) {
  InstallActivePinLookup();
  engine::Resources::Register(SimGolfBallTemplatePath, SimGolfBallTemplate());
  ConfigureBallCollisions();
  engine::GameObject* go = parent ? engine::GameObject::Create("ShotSimulator", parent)
                                  : engine::GameObject::Create("ShotSimulator");
  go->SetActive(false);  // fields first, then the providers wake
  auto* settings = go->AddComponent<PhysicsSettings>();
  settings->SettingsObject = PhysicsSettingsSO::Default();
  auto* simulator = go->AddComponent<ShotSimulator>();
  simulator->_simGolfBallTemplate = SimGolfBallTemplate();
  simulator->_shotSimChannel = ShotSimChannelSO::Asset();
  go->AddComponent<ShotSimulatorProvider>();
  auto* bounds = go->AddComponent<SurfaceBoundsTrigger>();
  bounds->_shotSimChannel = ShotSimChannelSO::Asset();
  bounds->_inboundsSurface = Shared::Layers::Get().TerrainAndWaterLayerMask;
  bounds->_minInboundsVerticalPosition = -50.0f;
  go->SetActive(true);
  return simulator;
}

}  // namespace Talvik::Scenes
