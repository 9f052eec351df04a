#include <array>
#include <cmath>

#include "PhysicsFixture.h"

namespace engine::test {
namespace {

// A drive as the simulator runs it: the scene's bodies frozen, the ball flown
// kinematically with a sweep per step, handed to the engine at the first
// ground contact, rolled until it is put to sleep, then the scene restored.
class PhysicsBallTest : public PhysicsTest {};

constexpr int kTerrain = 8;
constexpr int kHazard = 10;

struct Counter : Behaviour, ICollisionReceiver {
  int enters = 0;
  Vector3 firstNormal;
  void OnCollisionEnter(const Collision& c) override {
    if (enters++ == 0 && c.contactCount() > 0) firstNormal = c.GetContact(0).normal;
  }
};

TEST_F(PhysicsBallTest, DriveFlightSweepsHandOffRollsAndSleeps) {
  Physics::SetSimulationMode(SimulationMode::FixedUpdate);
  Ground(GridMesh(100, 2.0f, 0.0f, "PhysicsMesh"), "PhysicsMesh", kTerrain);
  BoxCollider* hazard = Box({10.0f, 5.0f, 0.0f}, {2.0f, 10.0f, 2.0f}, "trees", true);
  hazard->gameObject()->SetLayer(kHazard);
  // Something else in the scene that must not move during the run.
  Rigidbody* flag = Ball({-5.0f, 3.0f, -5.0f}, "flag");
  Rigidbody* ball = Ball({0.0f, kBallRadius + 0.001f, 0.0f});
  ball->gameObject()->AddComponent<Counter>();

  // Suspend the scene.
  const SimulationMode mode = Physics::simulationMode();
  std::vector<std::pair<Rigidbody*, bool>> remembered;
  for (Rigidbody* body : Physics::ActiveBodies()) {
    remembered.emplace_back(body, body->isKinematic());
    body->SetIsKinematic(true);
  }
  ASSERT_EQ(remembered.size(), 2u);
  Physics::SetSimulationMode(SimulationMode::Script);
  ball->SetMaxAngularVelocity(1000.0f);
  ball->SetSleepThreshold(0.0f);

  // Own flight: 20 m/s at 20 degrees, no drag, swept each 0.02 s step.
  const float dt = 0.02f;
  Vector3 p = ball->transform()->position() + Vector3{0.0f, 0.05f, 0.0f};
  Vector3 v{20.0f * std::cos(0.349f), 20.0f * std::sin(0.349f), 0.0f};
  std::array<RaycastHit, 64> hits;
  bool sawHazard = false, landed = false;
  for (int step = 0; step < 400 && !landed; ++step) {
    const Vector3 next = p + v * dt;
    const Vector3 d = next - p;
    const int n = Physics::SphereCastNonAlloc(p, kBallRadius, d.normalized(), hits, d.magnitude() + kBallRadius + 0.001f,
                                              (1 << kTerrain) | (1 << kHazard), QueryTriggerInteraction::Collide);
    const RaycastHit* solid = nullptr;
    for (int i = 0; i < n; ++i) {
      if (hits[i].collider->isTrigger()) {
        sawHazard = sawHazard || hits[i].collider.get() == hazard;
        continue;
      }
      if (!solid || hits[i].distance < solid->distance) solid = &hits[i];
    }
    if (solid && step > 0) {
      EXPECT_GT(solid->distance, 0.0f);
      EXPECT_NEAR(solid->normal.y, 1.0f, 1e-4f);
      // Hand-off at the contact point with the incoming velocity.
      p = p + d.normalized() * std::max(0.0f, solid->distance - kBallRadius);
      ball->transform()->SetPosition(p);
      ball->SetIsKinematic(false);
      ball->SetVelocity(v);
      ball->SetDrag(1.0f);  // the fairway's row
      landed = true;
      break;
    }
    p = next;
    v.y -= 9.81f * dt;
    ball->transform()->SetPosition(p);
  }
  ASSERT_TRUE(landed);
  EXPECT_TRUE(sawHazard);
  EXPECT_GT(p.x, 20.0f);

  // Engine roll: put to sleep once slow, as the simulator does.
  const Vector3 flagStart = flag->transform()->position();
  int steps = 0;
  while (!ball->IsSleeping() && steps++ < 4000) {
    Physics::Simulate(dt);
    const Vector3 q = ball->transform()->position();
    ASSERT_GT(q.y, kBallRadius - 0.002f) << "step " << steps;  // never under the ground
    if (ball->velocity().magnitude() < 0.05f) ball->Sleep();
  }
  EXPECT_TRUE(ball->IsSleeping());
  EXPECT_LT(steps, 4000);
  EXPECT_GE(ball->GetComponent<Counter>()->enters, 1);
  EXPECT_NEAR(ball->GetComponent<Counter>()->firstNormal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(ball->transform()->position().y, kBallRadius, 1e-3f);
  EXPECT_EQ(flag->transform()->position(), flagStart);

  // Restore: mode first, then each body's own flag.
  Physics::SetSimulationMode(mode);
  for (auto& [body, kinematic] : remembered) body->SetIsKinematic(kinematic);
  EXPECT_FALSE(flag->isKinematic());
  EXPECT_EQ(Physics::simulationMode(), SimulationMode::FixedUpdate);
  Frames(3);
  EXPECT_LT(flag->transform()->position().y, flagStart.y);  // the scene moves again
}

}  // namespace
}  // namespace engine::test
