/*
 * Checks that the wind manager turns the wind condition in the environment settings into a random
 * velocity, and publishes that velocity to the global shader values. Control runs through static
 * settings: a test sets a condition or a velocity, the manager reacts, and the results are read
 * back from the settings and the shader store. Since both outlive a single test, the fixture
 * resets them around it and seeds the random generator.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "src/ballflight/wind/WindManager.h"
#include "src/shared/render/ShaderGlobalsUtil.h"
#include "src/shared/settings/EnvironmentSettings.h"
#include "tests/component/ComponentFixture.h"

namespace Talvik::Test {
namespace {

using engine::Vector3;
using Features::Wind::WindManager;
using Shared::EnvironmentSettings;
using Shared::WindConditions;

// Metres per second in one mile per hour; the bands are written in mph while the settings hold
// m/s.
constexpr float Mph = 0.44704f;
using G = Shared::ShaderGlobalsUtil;
Shared::ShaderGlobalsStore& Globals() { return Shared::ShaderGlobalsStore::Instance(); }

class WindManagerTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    Calm();
    Shared::ShaderGlobalsUtil::ResetToStartup();
    engine::Random::InitState(7);
  }
  // The settings are static, so wind left over from one test would reach the next.
  void TearDown() override {
    ComponentTest::TearDown();
    Calm();
  }
  // Velocity is cleared last, so the wind ends at zero whatever a change of condition did to it.
  static void Calm() {
    EnvironmentSettings::SetWindConditions(WindConditions::None);
    EnvironmentSettings::SetWindVelocity(Vector3::zero());
  }
  static WindManager* Create() { return engine::GameObject::Create("Wind")->AddComponent<WindManager>(); }
  static float Speed() { return EnvironmentSettings::WindSpeed(); }
};

TEST_F(WindManagerTest, CalmPublishesTheDefaultDirectionAndNoStrength) {
  Create();
  EXPECT_EQ(Speed(), 0.0f);
  // A zero velocity has no direction, so the shader gets the x axis as a valid unit vector.
  EXPECT_EQ(Globals().GetVector(G::WindVector), engine::Vector4(1, 0, 0, 0));
  EXPECT_EQ(Globals().GetFloat(G::WindSpeed), 0.0f);
  EXPECT_FLOAT_EQ(Globals().GetFloat(G::ShadowWindStrength), 0.3f);
  EXPECT_EQ(Globals().GetFloat(G::ShadowWindSpeed), 0.0f);
  EXPECT_FLOAT_EQ(Globals().GetFloat(G::WindMovementSpeed), 1.5f);
  EXPECT_FLOAT_EQ(Globals().GetFloat(G::WindMovementScale), 0.43f);
  EXPECT_FLOAT_EQ(Globals().GetFloat(G::WindMovementAmplitude), 1.5f);
  EXPECT_FLOAT_EQ(Globals().GetFloat(G::WindDirectionalAmplitude), 2.7f);
}

TEST_F(WindManagerTest, EachConditionDrawsASpeedInItsBand) {
  struct Case {
    WindConditions conditions;
    float minMph, maxMph;
  };
  for (const Case& c : {Case{WindConditions::Low, 1, 10}, Case{WindConditions::Medium, 10, 20},
                        Case{WindConditions::High, 20, 30}}) {
    for (int seed = 0; seed < 20; ++seed) {
      SCOPED_TRACE(static_cast<int>(c.conditions));
      Reset();
      Calm();
      engine::Random::InitState(seed);
      // The condition is set before the manager exists, so this covers the draw made on creation;
      // the next test covers a change while it runs. Low, for example, must give 0.447 to 4.470
      // m/s.
      EnvironmentSettings::SetWindConditions(c.conditions);
      Create();
      EXPECT_GE(Speed(), c.minMph * Mph - 1e-4f);
      EXPECT_LE(Speed(), c.maxMph * Mph + 1e-4f);
      float direction = EnvironmentSettings::WindDirection();
      if (direction < 0) direction += 360.0f;
      // Negative angles are first brought into 0 to 360, such as -90 to 270. The tolerance absorbs
      // the trip from degrees to a velocity vector and back.
      EXPECT_NEAR(direction, std::round(direction), 1e-3f);  // a whole degree
    }
  }
}

TEST_F(WindManagerTest, ChangingConditionsKeepsTheDirectionAndDrawsANewSpeed) {
  EnvironmentSettings::SetWindConditions(WindConditions::Low);
  Create();
  const float direction = EnvironmentSettings::WindDirection();
  EnvironmentSettings::SetWindConditions(WindConditions::Medium);
  EXPECT_NEAR(EnvironmentSettings::WindDirection(), direction, 1e-3f);
  EXPECT_GE(Speed(), 10 * Mph - 1e-4f);
  EXPECT_LE(Speed(), 20 * Mph + 1e-4f);
  // Calm and back: the direction is drawn again.
  EnvironmentSettings::SetWindConditions(WindConditions::None);
  EXPECT_EQ(Speed(), 0.0f);
  EXPECT_EQ(Globals().GetVector(G::WindVector), engine::Vector4(1, 0, 0, 0));
}

TEST_F(WindManagerTest, AnyVelocityChangeRepublishesTheShaderWind) {
  Create();
  EnvironmentSettings::SetWindVelocity(Vector3(6, 0, 8));  // 10 m/s
  // The shader vector is the normalised ground direction: (6, 0, 8) has length 10 and gives 0.6
  // and 0.8, with world z stored in y.
  const engine::Vector4 v = Globals().GetVector(G::WindVector);
  EXPECT_NEAR(v.x, 0.6f, 1e-6f);
  EXPECT_NEAR(v.y, 0.8f, 1e-6f);
  EXPECT_FLOAT_EQ(Globals().GetFloat(G::WindSpeed), 10.0f);
  EXPECT_FLOAT_EQ(Globals().GetFloat(G::ShadowWindStrength), 0.5f);
  EXPECT_FLOAT_EQ(Globals().GetFloat(G::ShadowWindSpeed), 1.0f);
  EnvironmentSettings::SetWindVelocity(Vector3(0, 0, 3.5f));
  // Strength does not follow speed in a straight line: it is 0.3 when calm and 0.5 at 10 m/s,
  // which would make 0.37 at 3.5.
  EXPECT_FLOAT_EQ(Globals().GetFloat(G::ShadowWindStrength), 0.4f);
  EXPECT_FLOAT_EQ(Globals().GetFloat(G::ShadowWindSpeed), 0.5f);
}

TEST_F(WindManagerTest, DestroyedManagerNoLongerFollowsTheSettings) {
  WindManager* wind = Create();
  engine::Object::DestroyImmediate(wind->gameObject());
  EXPECT_FALSE(WindManager::InstanceExists());
  // The settings just store the condition; drawing a speed is the manager's work, so without one
  // the speed stays at zero.
  EnvironmentSettings::SetWindConditions(WindConditions::High);
  EXPECT_EQ(Speed(), 0.0f);
}

}  // namespace
}  // namespace Talvik::Test
