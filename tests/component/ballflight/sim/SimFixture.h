#pragma once

#include <memory>
#include <string>

#include "component/ComponentFixture.h"
#include "component/environment/terrain/SampleHole.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/io/PackagedFiles.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "src/ballflight/sim/Constants.h"
#include "src/ballflight/sim/DriveShotConditions.h"
#include "src/ballflight/sim/PuttShotConditions.h"
#include "src/ballflight/sim/ShotSimulator.h"
#include "src/ballflight/sim/SimTrigger.h"
#include "src/environment/terrain/TerrainMeshes.h"
#include "src/scenes/ShotSimulation.h"
#include "src/scenes/TerrainLayers.h"
#include "src/shared/settings/EnvironmentSettings.h"
#include "src/shared/util/Layers.h"
#include "src/shared/util/TerrainUtil.h"

namespace Talvik::Test {

using namespace Features::ShotSim;
using engine::Vector3;

// A clean engine with the scene's simulator object; grounds made of a physics layer and a
// tagged surface layer as the hole loader builds them.
class SimTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    engine::Physics::ResetSettings();
    Shared::EnvironmentSettings::SetStimpSpeed(10.0f);
    Shared::EnvironmentSettings::SetAirDensity(1.225f);
    Shared::EnvironmentSettings::SetWindVelocity(Vector3());
    simulator = Scenes::BuildShotSimulator();
  }

  // A grid of `cells` x `cells` squares of `cell` metres centred on the origin, rising by
  // slopeZ per metre of z.
  static std::shared_ptr<engine::Mesh> Grid(int cells, float cell, float y = 0.0f, float slopeZ = 0.0f,
                                            float slopeX = 0.0f) {
    auto mesh = std::make_shared<engine::Mesh>("grid");
    std::vector<Vector3> vertices;
    const float size = cells * cell;
    for (int j = 0; j <= cells; ++j)
      for (int i = 0; i <= cells; ++i) {
        const float x = i * cell - size * 0.5f, z = j * cell - size * 0.5f;
        vertices.push_back({x, y + slopeZ * z + slopeX * x, z});
      }
    std::vector<int> triangles;
    for (int j = 0; j < cells; ++j)
      for (int i = 0; i < cells; ++i) {
        const int a = j * (cells + 1) + i, b = a + 1, c = a + cells + 1, d = c + 1;
        triangles.insert(triangles.end(), {a, c, b, b, c, d});
      }
    mesh->SetIndexFormat(engine::IndexFormat::UInt32);
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles, 0);
    return mesh;
  }

  static engine::GameObject* Layer(const std::shared_ptr<engine::Mesh>& mesh, const char* name, const char* tag,
                                   const char* layer) {
    Shared::Layers::InstallProjectLayers();
    auto* go = engine::GameObject::Create(name);
    if (tag) go->SetTag(tag);
    go->SetLayer(engine::LayerMask::NameToLayer(layer));
    go->AddComponent<engine::MeshCollider>()->SetSharedMesh(mesh);
    return go;
  }

  // One surface everywhere: the physics terrain and a terrain-type layer with the tag.
  static void FlatGround(const char* surfaceTag, float slopeZ = 0.0f, float slopeX = 0.0f, int cells = 40,
                         float cell = 10.0f) {
    auto mesh = Grid(cells, cell, 0.0f, slopeZ, slopeX);
    Layer(mesh, "Terrain_Physics", "Physics", Shared::Layers::PhysicsTerrainLayerName);
    Layer(mesh, surfaceTag, surfaceTag, Shared::Layers::TerrainTypeLayerName);
  }

  // Packaged files and the sample hole's password set up, for a scene that loads the hole itself.
  void UseSampleHole() {
    engine::PackagedFiles::Shutdown();
    engine::PackagedFiles::Initialise(TALVIK_PACKAGED_DIR);
    SampleHole::Open(_zip);  // installs the sample password
    _zip.reset();
  }

  // The bundled target range's terrain layers, as the hole loader builds them.
  void SampleRange() {
    SampleHole::Open(_zip);
    Features::HoleMap::TerrainMeshes* terrain = Scenes::BuildTerrainLayers();
    ASSERT_TRUE(terrain->LoadTerrain(*_zip, {}));
  }

  static float Ground(float x, float z) { return Shared::TerrainUtil::SampleTerrainHeight(Vector3(x, 0, z), 0.0f); }

  // Launch conditions from a ball resting on the ground at (x, z) toward +z.
  static std::shared_ptr<DriveShotConditions> Drive(float speed, float angle, float spin, float axis = 0.0f,
                                                    float direction = 0.0f, Vector3 at = Vector3(),
                                                    float targetHeading = 0.0f) {
    auto shot = std::make_shared<DriveShotConditions>();
    shot->BallData = BallInfo::TypicalBall();
    shot->AtmosphereData = std::make_shared<AtmosphereParameters>();
    auto launch = std::make_shared<LaunchParameters>();
    launch->Position_m = at;
    launch->BallSpeed_mps = speed;
    launch->ElevationAngle_deg = angle;
    launch->SpinRate_rpm = spin;
    launch->SpinAxis_deg = axis;
    launch->RelativeHeading_deg = direction;
    launch->TargetHeading_deg = targetHeading;
    launch->TargetHeading_distance = 150.0f;
    shot->LaunchData = launch;
    return shot;
  }

  static std::shared_ptr<PuttShotConditions> Putt(float speed, float direction = 0.0f, Vector3 at = Vector3(),
                                                  float targetHeading = 0.0f) {
    auto shot = std::make_shared<PuttShotConditions>();
    shot->BallData = BallInfo::TypicalBall();
    auto putt = std::make_shared<PuttParameters>();
    putt->Position_m = at;
    putt->BallSpeed_mps = speed;
    putt->ElevationAngle_deg = 0.0f;
    putt->RelativeHeading_deg = direction;
    putt->TargetHeading_deg = targetHeading;
    shot->PuttData = putt;
    return shot;
  }

  // A ball resting on the ground below (x, z).
  static Vector3 OnGround(float x, float z) {
    return Vector3(x, Ground(x, z) + Constants::TypicalBallRadius + BaseShotTypeSimulatorEpsilon, z);
  }
  static constexpr float BaseShotTypeSimulatorEpsilon = 0.001f;

  std::shared_ptr<SimulationResult> Run(const std::shared_ptr<ShotConditionsBase>& shot, int steps = 4000) {
    return simulator->RunSingleSimulation(shot, steps, std::nullopt, false);
  }

  ShotSimulator* simulator = nullptr;
  std::unique_ptr<engine::ZipArchive> _zip;
};

}  // namespace Talvik::Test
