/*
 * Checks the green-reading particles and grid on a null graphics device, over a square green of
 * two triangles that is level or tilted along x. The fixture creates one component and gives it a
 * particle mesh; a test then sets the density or the green and calls Enable with the pin first and
 * the origin second. Enable spawns the particles, Frames lets them slide or stall, and Disable
 * clears them together with the grid keyword. The distance unit and the graphics device are global
 * state, so the fixture sets both before a test and resets them after it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/render/NullDevice.h"
#include "src/environment/greenreading/GreenReading.h"
#include "src/shared/render/ShaderGlobalsUtil.h"
#include "src/shared/settings/Measurement.h"
#include "src/shared/util/Layers.h"

namespace Talvik::Test {
namespace {

using Features::GreenReading::GreenReading;
using engine::Vector3;

// A green 60 m square around the origin rising `rise` per metre of x.
engine::GameObject* Green(float rise) {
  Shared::Layers::Get();
  auto mesh = std::make_shared<engine::Mesh>("green");
  const float h = 30.0f;
  // The height is x * rise: a rise of 0.03 puts the edges at x -30 and x 30 at -0.9 m and 0.9 m,
  // and z has no effect on it.
  mesh->SetVertices({{-h, -h * rise, -h}, {h, h * rise, -h}, {-h, -h * rise, h}, {h, h * rise, h}});
  // Both triangles are wound so that their normal, the cross product of the first and second edge,
  // points up.
  const int tris[] = {0, 2, 1, 1, 2, 3};
  mesh->SetTriangles(tris, 0);
  auto* go = engine::GameObject::Create("Green");
  go->SetLayer(engine::LayerMask::NameToLayer(Shared::Layers::TerrainTypeLayerName));
  go->SetTag("Green");
  go->AddComponent<engine::MeshCollider>()->SetSharedMesh(mesh);
  return go;
}

class GreenReadingTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    engine::Graphics::SetDevice(std::make_unique<engine::NullDevice>());
    Shared::Measurement::SetDistanceUnitType(Shared::DistanceUnitType::Meters);
    reading = engine::GameObject::Create("GreenReading")->AddComponent<GreenReading>();
    reading->_particleMesh = std::make_shared<engine::Mesh>("particle");
  }
  void TearDown() override {
    // The unit is static and the density test leaves it at feet, which would otherwise carry over
    // into later tests.
    Shared::Measurement::SetDistanceUnitType(Shared::DistanceUnitType::Meters);
    engine::Graphics::SetDevice(nullptr);
    ComponentTest::TearDown();
  }
  GreenReading* reading = nullptr;
};

// Metres take the value as it is, while yards and feet both divide it by 0.9144, the metres in a
// yard. For feet that gives 0.5 / 0.9144 = 0.5468, not 0.5 / 0.3048 = 1.64.
TEST_F(GreenReadingTest, DensityIsPerMetreInMetresAndPerYardOtherwiseAndMustBePositive) {
  struct Case {
    Shared::DistanceUnitType unit;
    float perUnit, density;
  } cases[] = {
      {Shared::DistanceUnitType::Meters, 1, 1},
      {Shared::DistanceUnitType::Yards, 1, 1.0936133f},
      {Shared::DistanceUnitType::Yards, 2, 2.1872266f},  // not 2 x 2.19
      {Shared::DistanceUnitType::Feet, 0.5f, 0.5468066f},
  };
  for (const Case& c : cases) {
    Shared::Measurement::SetDistanceUnitType(c.unit);
    reading->_particlesPerDistanceUnit = c.perUnit;
    EXPECT_NEAR(reading->GetParticleDensity(), c.density, 1e-4f) << c.perUnit;
  }
  Green(0.02f);
  reading->_particlesPerDistanceUnit = 0;
  engine::LogCapture log;
  // With a density of 0 Enable logs an error text and leaves the component uninitialised, even
  // though there is a green to read.
  reading->Enable({0, 0, 0}, {0, 0, -20});
  EXPECT_TRUE(log.ContainsSubstring("must be above 0"));
  EXPECT_FALSE(reading->initialized());
}

TEST_F(GreenReadingTest, TheGridTurnsInTheGroundPlaneWhateverTheRise) {
  Green(0.02f);
  struct Case {
    Vector3 pin, origin;
    float radians;
  } cases[] = {
      {{0, 10, 20}, {0, 0, 0}, 0.0f},  // a 10 m rise over 20 m leaves the grid on the line
      {{20, 0, 0}, {0, 0, 0}, -1.5707964f},
      {{0, 0, -20}, {0, 0, 0}, -3.1415927f},
  };
  for (const Case& c : cases) {
    reading->Enable(c.pin, c.origin);
    EXPECT_NEAR(std::fabs(reading->gridRotationAngle()), std::fabs(c.radians), 1e-4f) << c.pin.x;
    // Turning by pi or by -pi is the same rotation, so the sign is checked for the quarter turn
    // only.
    if (c.radians != 0 && std::fabs(c.radians) < 3) EXPECT_NEAR(reading->gridRotationAngle(), c.radians, 1e-4f);
  }
}

TEST_F(GreenReadingTest, ParticlesOnTheGreenNearTheLineTheCentreFourTimesAndAFlatGreenStalls) {
  Green(0.0f);
  reading->Enable({0, 0, 0}, {0, 0, -20});
  const auto& particles = reading->particles();
  ASSERT_FALSE(particles.empty());
  EXPECT_LE(particles.size(), 1023u);
  int atPin = 0, overlap = 0;
  for (const auto& p : particles) {
    atPin += std::fabs(p.InitialPosition.x + 0.5f) < 1e-3f && std::fabs(p.InitialPosition.z) < 1e-3f;
    overlap += p.MayOverlapHole;
    EXPECT_GE(p.DistanceAlpha, 0.1f);
  }
  EXPECT_EQ(atPin, 8);  // four times per direction (shifted half a step off the line, to x -0.5)
  EXPECT_GT(overlap, 8);
  // Without a slope to follow, one frame is enough to stall each particle, and its alpha is still
  // 0.
  Frames(1);
  for (std::size_t i = 0; i < particles.size(); ++i) {
    EXPECT_TRUE(particles[i].Stalled);
    EXPECT_EQ(reading->alphaValues()[i], 0.0f);
  }
  // The same pin and origin again: no rebuild, the stalled ones stay.
  reading->Enable({0, 0, 0}, {0, 0, -20});
  EXPECT_TRUE(reading->particles().front().Stalled);
}

TEST_F(GreenReadingTest, OnASlopeParticlesSlideAndFadeInAndAreDrawnInOneCall) {
  // The ground rises along x while the line from origin to pin runs along z, so the slope acts
  // across the line.
  Green(0.03f);
  reading->_lineParticleMaterial = std::make_shared<engine::Material>("Talvik/GreenReadingParticle");
  reading->Enable({0, 0, 0}, {0, 0, -20});
  Frames(3);
  int moving = 0, visible = 0;
  for (std::size_t i = 0; i < reading->particles().size(); ++i) {
    const auto& p = reading->particles()[i];
    moving += !p.Stalled && (p.Position - p.InitialPosition).magnitude() > 1e-3f;
    visible += reading->alphaValues()[i] > 0;
  }
  EXPECT_GT(moving, 100);
  EXPECT_GT(visible, 100);
  EXPECT_TRUE(Shared::ShaderGlobalsStore::Instance().IsKeywordEnabled(Shared::ShaderGlobalsUtil::GridEnabledKeyword));
  reading->Disable();
  EXPECT_FALSE(Shared::ShaderGlobalsStore::Instance().IsKeywordEnabled(Shared::ShaderGlobalsUtil::GridEnabledKeyword));
  EXPECT_TRUE(reading->particles().empty());
}

// Unlike a density of 0, a missing green does not stop Enable: the component counts as initialised
// and just has an empty particle list.
TEST_F(GreenReadingTest, NoGreenUnderTheFlagWarnsAndSpawnsAsUsual) {
  engine::LogCapture log;
  reading->Enable({0, 0, 0}, {0, 0, -20});
  EXPECT_TRUE(log.Contains("Can't detect Green mesh on flag position."));
  EXPECT_TRUE(reading->initialized());
  EXPECT_TRUE(reading->particles().empty());
}

}  // namespace
}  // namespace Talvik::Test
