/*
 * Steps the physics engine by hand, mostly at 0.02 s a step, and checks what comes out: contact
 * callbacks, motion, sleep, materials, layer filters and mesh contacts. Callbacks are observed
 * through a journal component that writes to static lists, so entries from several objects fall
 * into one sequence and their order can be compared. Those lists outlive a test, so a test that
 * reads them clears them first, and draining the lines after a step leaves the next check with the
 * lines of later steps alone. Tests of motion read the body or its transform directly and compare
 * them with values worked out from the step length.
 */
#include <cmath>

#include "PhysicsFixture.h"

namespace engine::test {
namespace {

class PhysicsSimulationTest : public PhysicsTest {};

// Writes every callback it gets into a shared journal: "<object>.<Event>(<other>)".
class ContactJournal : public Behaviour, public ICollisionReceiver, public ITriggerReceiver {
 public:
  // One list shared by every journal, so that the order of callbacks across different objects can
  // be checked, not just the order on one object.
  static std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
  }
  // Take() does not empty this list, so a test that indexes into it has to clear it at its start.
  static std::vector<Collision>& Collisions() {
    static std::vector<Collision> list;
    return list;
  }
  void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
  void OnTriggerStay(Collider& other) override { Note("TriggerStay", other); }
  void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
  void OnCollisionEnter(const Collision& c) override { NoteCollision("CollisionEnter", c); }
  void OnCollisionStay(const Collision& c) override { NoteCollision("CollisionStay", c); }
  void OnCollisionExit(const Collision& c) override { NoteCollision("CollisionExit", c); }

 private:
  // The object carrying the journal comes first and the one it met second, so a contact between
  // two objects that both carry journals gives two lines.
  void Note(const char* what, Collider& other) {
    Lines().push_back(gameObject()->name() + "." + what + "(" + other.gameObject()->name() + ")");
  }
  // Stores a copy of the collision next to the line, so the contact data can be examined after the
  // callback has returned. Both lists grow together here, so with only collision lines since both
  // were cleared, entry i of one belongs to entry i of the other.
  void NoteCollision(const char* what, const Collision& c) {
    Lines().push_back(gameObject()->name() + "." + what + "(" + c.gameObject()->name() + ")");
    Collisions().push_back(c);
  }
};

using Lines = std::vector<std::string>;

// Returns the lines gathered since the last call and leaves the journal empty. The clear is needed
// because a moved-from vector is valid but its contents are unspecified.
Lines Take() {
  Lines lines = std::move(ContactJournal::Lines());
  ContactJournal::Lines().clear();
  return lines;
}

// The zones are 1 m wide, so a covers x from -0.5 to 0.5 and b from 0.1 to 1.1. The ball is placed
// at -0.2, 0.3 and 0.9 to be in a, in both, then in b. The expected lines also fix the order
// within a step: enters and exits come before stays, and the trigger hears of a pair before the
// ball does.
TEST_F(PhysicsSimulationTest, TriggerEnterStayExitAcrossScriptSteps) {
  ContactJournal::Lines().clear();
  BoxCollider* zoneA = Box({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, "a", true);
  BoxCollider* zoneB = Box({0.6f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, "b", true);
  zoneA->gameObject()->AddComponent<ContactJournal>();
  zoneB->gameObject()->AddComponent<ContactJournal>();
  Rigidbody* ball = Ball({-2.0f, 0.0f, 0.0f});
  // Kinematic, so gravity does not move the ball and each position set below is exactly the one
  // the step sees.
  ball->SetIsKinematic(true);
  ball->gameObject()->AddComponent<ContactJournal>();

  Physics::Simulate(0.02f);
  EXPECT_TRUE(Take().empty());
  ball->transform()->SetPosition({-0.2f, 0.0f, 0.0f});  // inside a only
  Physics::Simulate(0.02f);
  EXPECT_EQ(Take(), (Lines{"a.TriggerEnter(ball)", "ball.TriggerEnter(a)"}));
  ball->transform()->SetPosition({0.3f, 0.0f, 0.0f});  // inside both
  Physics::Simulate(0.02f);
  // The new pair with b is reported before the stay in a, although a was entered a step earlier.
  EXPECT_EQ(Take(), (Lines{"b.TriggerEnter(ball)", "ball.TriggerEnter(b)", "a.TriggerStay(ball)",
                           "ball.TriggerStay(a)"}));
  ball->transform()->SetPosition({0.9f, 0.0f, 0.0f});  // inside b only
  Physics::Simulate(0.02f);
  EXPECT_EQ(Take(), (Lines{"a.TriggerExit(ball)", "ball.TriggerExit(a)", "b.TriggerStay(ball)",
                           "ball.TriggerStay(b)"}));
  // A static collider in a trigger reports nothing; a trigger destroyed is left without an exit.
  Box({0.6f, 0.0f, 0.0f}, {0.1f, 0.1f, 0.1f}, "static");
  Object::DestroyImmediate(zoneB->gameObject());
  Physics::Simulate(0.02f);
  EXPECT_TRUE(Take().empty());
}

// Follows one contact through enter, stay and exit, and checks that the two sides get mirrored
// views of it.
TEST_F(PhysicsSimulationTest, ABallDroppedOnTheGroundGetsCollisionCallbacksWithContacts) {
  ContactJournal::Lines().clear();
  ContactJournal::Collisions().clear();
  MeshCollider* ground = Ground(GridMesh(4, 1.0f, 0.0f));
  ground->gameObject()->AddComponent<ContactJournal>();
  Rigidbody* ball = Ball({0.1f, 0.3f, 0.1f});
  ball->gameObject()->AddComponent<ContactJournal>();
  // The loop ends after the step that brings the first line, so the journal then holds that step
  // alone. The limit of 100 steps turns a missed contact into a failed assertion instead of an
  // endless loop.
  int steps = 0;
  while (ContactJournal::Lines().empty() && steps++ < 100) Physics::Simulate(0.02f);
  ASSERT_EQ(Take(), (Lines{"ground.CollisionEnter(ball)", "ball.CollisionEnter(ground)"}));
  ASSERT_EQ(ContactJournal::Collisions().size(), 2u);
  // The ground's callback came first, as the lines above confirm, so entry 0 is its view and entry
  // 1 the ball's.
  const Collision& onGround = ContactJournal::Collisions()[0];
  const Collision& onBall = ContactJournal::Collisions()[1];
  ASSERT_GE(onBall.contactCount(), 1);
  EXPECT_NEAR(onBall.GetContact(0).normal.y, 1.0f, 1e-3f);   // from the ground towards the ball
  EXPECT_NEAR(onGround.GetContact(0).normal.y, -1.0f, 1e-3f);
  EXPECT_NEAR(onBall.GetContact(0).point.y, 0.0f, 0.01f);
  // Each view names the other party: the ball met a ground without a rigidbody, the ground met the
  // ball's.
  EXPECT_EQ(onBall.rigidbody.get(), nullptr);
  EXPECT_EQ(onGround.rigidbody.get(), ball);
  // The other's velocity minus this one's: the falling ball sees the ground rise.
  EXPECT_GT(onBall.relativeVelocity.y, 2.0f);
  EXPECT_NEAR(onGround.relativeVelocity.y, -onBall.relativeVelocity.y, 1e-5f);
  EXPECT_GT(onBall.impulse.y, 0.0f);

  Physics::Simulate(0.02f);
  EXPECT_EQ(Take(), (Lines{"ground.CollisionStay(ball)", "ball.CollisionStay(ground)"}));
  // Lifted well clear and moving upwards, the ball cannot touch the ground in the next step, so
  // the pair has to end.
  ball->transform()->SetPosition({0.1f, 1.0f, 0.1f});
  ball->SetVelocity(Vector3::up());
  Physics::Simulate(0.02f);
  EXPECT_EQ(Take(), (Lines{"ground.CollisionExit(ball)", "ball.CollisionExit(ground)"}));
}

// Only the ball carries a journal here, so a step gives at most one line for the pair. The contact
// is kept while the ball sleeps: there is no exit on falling asleep and no second enter on waking,
// just the stays resuming.
TEST_F(PhysicsSimulationTest, ASleepingBallSendsNoStayAndResumesWithoutANewEnter) {
  ContactJournal::Lines().clear();
  Ground(GridMesh(4, 1.0f, 0.0f));
  // Placed with its centre one radius above the ground at height 0, the ball touches from the
  // first step on.
  Rigidbody* ball = Ball({0.2f, kBallRadius, 0.2f});
  ball->gameObject()->AddComponent<ContactJournal>();
  Physics::Simulate(0.02f);
  EXPECT_EQ(Take(), (Lines{"ball.CollisionEnter(ground)"}));
  ball->Sleep();
  for (int i = 0; i < 3; ++i) Physics::Simulate(0.02f);
  EXPECT_TRUE(Take().empty());
  ball->WakeUp();
  Physics::Simulate(0.02f);
  EXPECT_EQ(Take(), (Lines{"ball.CollisionStay(ground)"}));
}

// Callbacks that alter the scene while the step is still delivering events: first one that
// destroys the other object, then one that changes its layer.
TEST_F(PhysicsSimulationTest, CallbacksMayDestroyAndChangeLayersSafely) {
  ContactJournal::Lines().clear();
  struct Destroyer : Behaviour, ITriggerReceiver {
    void OnTriggerEnter(Collider& other) override { Object::DestroyImmediate(other.gameObject()); }
  };
  BoxCollider* zone = Box({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, "zone", true);
  zone->gameObject()->AddComponent<Destroyer>();
  Rigidbody* ball = Ball({0.0f, 0.0f, 0.0f});
  ball->SetIsKinematic(true);
  ball->gameObject()->AddComponent<ContactJournal>();
  // The Ref tests false once the body is destroyed, which the raw pointer cannot tell; ball must
  // not be used after the step below.
  Ref<Rigidbody> ref(ball);
  Physics::Simulate(0.02f);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(Take().empty());  // the ball was gone before its own callback
  // A further step must run without the destroyed body, which must also be gone from the list of
  // active ones.
  Physics::Simulate(0.02f);
  EXPECT_TRUE(Physics::ActiveBodies().empty());

  // A layer changed inside a callback parts the pair: its exit comes at the next step.
  struct Mover : Behaviour, ITriggerReceiver {
    void OnTriggerEnter(Collider& other) override { other.gameObject()->SetLayer(9); }
  };
  // The old zone has to go first, or its Destroyer would destroy the next ball, which is placed at
  // the same spot.
  Object::DestroyImmediate(zone->gameObject());
  BoxCollider* gate = Box({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, "gate", true);
  gate->gameObject()->SetLayer(8);
  gate->gameObject()->AddComponent<Mover>();
  // The journal on the gate still gets the enter, although Mover changes the other's layer during
  // that same event.
  gate->gameObject()->AddComponent<ContactJournal>();
  // Layers 8 and 9 ignore each other from here on. The new ball does not start on 9, so it meets
  // the gate once and is filtered out only after Mover has moved it there.
  Physics::IgnoreLayerCollision(8, 9);
  Rigidbody* other = Ball({0.0f, 0.0f, 0.0f}, "other");
  other->SetIsKinematic(true);
  Physics::Simulate(0.02f);
  EXPECT_EQ(Take(), (Lines{"gate.TriggerEnter(other)"}));
  EXPECT_EQ(other->gameObject()->layer(), 9);
  Physics::Simulate(0.02f);
  EXPECT_EQ(Take(), (Lines{"gate.TriggerExit(other)"}));
  // The exit is sent once; after it the filtered pair stays silent even though the shapes still
  // overlap.
  Physics::Simulate(0.02f);
  EXPECT_TRUE(Take().empty());
}

// A kinematic body keeps the velocity it was given but is not moved by it, and goes on from that
// velocity when it becomes dynamic again.
TEST_F(PhysicsSimulationTest, KinematicSwitchingKeepsVelocitiesAndFilters) {
  ContactJournal::Lines().clear();
  Ground(GridMesh(4, 1.0f, 0.0f));
  BoxCollider* zone = Box({0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, "zone", true);
  zone->gameObject()->AddComponent<ContactJournal>();
  Rigidbody* ball = Ball({0.0f, 1.0f, 0.0f});
  ball->SetVelocity({1.0f, 0.0f, 0.0f});
  ball->SetIsKinematic(true);
  for (int i = 0; i < 10; ++i) Physics::Simulate(0.02f);
  EXPECT_EQ(ball->transform()->position(), (Vector3{0.0f, 1.0f, 0.0f}));  // not integrated
  EXPECT_EQ(ball->velocity(), (Vector3{1.0f, 0.0f, 0.0f}));
  // A kinematic body still meets triggers.
  EXPECT_EQ(Take().front(), "zone.TriggerEnter(ball)");

  ball->SetIsKinematic(false);
  Physics::Simulate(0.02f);
  // The stored 1 m/s acts again from the first dynamic step: 1 * 0.02 = 0.02 m. The fall speed is
  // that of a single step, -0.196 m/s, so no gravity built up while the body was kinematic.
  EXPECT_NEAR(ball->transform()->position().x, 0.02f, 1e-5f);
  EXPECT_NEAR(ball->velocity().y, -9.81f * 0.02f, 1e-5f);
  // Dynamic again, it lands on the ground instead of falling through.
  for (int i = 0; i < 150; ++i) Physics::Simulate(0.02f);
  EXPECT_NEAR(ball->transform()->position().y, kBallRadius, 2e-3f);

  // Every active body, in enable order, as a suspension of the scene needs.
  Rigidbody* other = Ball({5.0f, 1.0f, 0.0f}, "other");
  EXPECT_EQ(Physics::ActiveBodies(), (std::vector<Rigidbody*>{ball, other}));
  // Deactivating the object takes its body out of the list without destroying it.
  other->gameObject()->SetActive(false);
  EXPECT_EQ(Physics::ActiveBodies(), (std::vector<Rigidbody*>{ball}));
}

// Pins the integration formulas with numbers worked out by hand. Gravity is off, so whatever
// changes comes from drag, the spin limit or an applied force.
TEST_F(PhysicsSimulationTest, DampingGravityAndSpinFollowTheOriginalForm) {
  Rigidbody* ball = Ball({0.0f, 10.0f, 0.0f});
  ball->SetUseGravity(false);
  ball->SetDrag(0.8f);
  ball->SetAngularDrag(0.5f);
  ball->SetVelocity({10.0f, 0.0f, 0.0f});
  ball->SetAngularVelocity({0.0f, 5.0f, 0.0f});
  Physics::Simulate(0.02f);
  // Drag scales the velocity by 1 - drag * dt: 10 * (1 - 0.016) = 9.84 m/s. Spin goes the same
  // way, 5 * 0.99 = 4.95 rad/s.
  EXPECT_NEAR(ball->velocity().x, 10.0f * (1.0f - 0.8f * 0.02f), 1e-5f);
  EXPECT_NEAR(ball->angularVelocity().y, 5.0f * (1.0f - 0.5f * 0.02f), 1e-5f);
  // The position moves by the velocity already damped, 9.84 * 0.02 = 0.1968 m, and not by 0.2 m.
  // Damping therefore comes before the move.
  EXPECT_NEAR(ball->transform()->position().x, 10.0f * (1.0f - 0.016f) * 0.02f, 1e-5f);
  // Drag beyond 1 / dt stops the body rather than reversing it.
  ball->SetDrag(100.0f);
  Physics::Simulate(0.02f);
  EXPECT_EQ(ball->velocity().x, 0.0f);

  // Angular speed is clamped to the maximum, 7 unless set.
  ball->SetAngularVelocity({0.0f, 50.0f, 0.0f});
  Physics::Simulate(0.02f);
  // Drag alone leaves 49.5 rad/s, which is then cut to 7. Clamping first and damping afterwards
  // would give 6.93 and fail here.
  EXPECT_NEAR(ball->angularVelocity().magnitude(), 7.0f, 1e-4f);
  ball->SetMaxAngularVelocity(1000.0f);
  ball->SetAngularVelocity({0.0f, 50.0f, 0.0f});
  Physics::Simulate(0.02f);
  EXPECT_NEAR(ball->angularVelocity().y, 50.0f * (1.0f - 0.01f), 1e-3f);

  // Force for the next step; impulse at once.
  ball->SetDrag(0.0f);
  ball->SetVelocity(Vector3::zero());
  // The ball's mass is 0.0459 kg, so this impulse adds 1 m/s, and it shows before any step is run.
  ball->AddForce({0.0459f, 0.0f, 0.0f}, ForceMode::Impulse);
  EXPECT_NEAR(ball->velocity().x, 1.0f, 1e-5f);
  // As a plain force the same number means 1 m/s², which adds 0.02 m/s over one step and nothing
  // until that step runs.
  ball->AddForce({0.0459f, 0.0f, 0.0f});
  EXPECT_NEAR(ball->velocity().x, 1.0f, 1e-5f);
  Physics::Simulate(0.02f);
  EXPECT_NEAR(ball->velocity().x, 1.02f, 1e-5f);
  Physics::Simulate(0.02f);
  EXPECT_NEAR(ball->velocity().x, 1.02f, 1e-5f);  // the force was used up
}

// Sleep clears the velocity and halts gravity for the body until it is woken.
TEST_F(PhysicsSimulationTest, SleepingStopsTheBodyUntilSomethingWakesIt) {
  Rigidbody* ball = Ball({0.0f, 10.0f, 0.0f});
  ball->SetVelocity({0.0f, -1.0f, 0.0f});
  ball->Sleep();
  EXPECT_TRUE(ball->IsSleeping());
  EXPECT_EQ(ball->velocity(), Vector3::zero());
  for (int i = 0; i < 5; ++i) Physics::Simulate(0.02f);
  EXPECT_EQ(ball->transform()->position().y, 10.0f);
  // The call itself wakes the body, even though a zero force changes nothing in its motion.
  ball->AddForce(Vector3::zero(), ForceMode::Force);
  EXPECT_FALSE(ball->IsSleeping());
  Physics::Simulate(0.02f);
  EXPECT_LT(ball->transform()->position().y, 10.0f);

  // Resting on the ground it falls asleep by itself, unless its threshold is 0.
  Ground(GridMesh(4, 1.0f, 0.0f));
  Rigidbody* never = Ball({1.0f, kBallRadius, 0.0f}, "never");
  // A threshold of 0 keeps this ball awake however still it lies, as a counterpart to the first
  // ball resting on the same ground.
  never->SetSleepThreshold(0.0f);
  ball->transform()->SetPosition({0.0f, kBallRadius, 0.0f});
  ball->SetVelocity(Vector3::zero());
  for (int i = 0; i < 60; ++i) Physics::Simulate(0.02f);
  EXPECT_TRUE(ball->IsSleeping());
  EXPECT_FALSE(never->IsSleeping());
}

TEST_F(PhysicsSimulationTest, MaterialsCombineByTheStrongerMode) {
  using M = PhysicMaterialCombine;
  // Each row gives a value and mode for both materials. When the modes differ, one decides for
  // both: Maximum wins over Multiply and Minimum, and either of those wins over Average. So 0.2
  // Average with 0.6 Multiply gives 0.2 * 0.6 = 0.12, not the mean of 0.4.
  struct Case {
    float a;
    M ma;
    float b;
    M mb;
    float expected;
  };
  for (const Case& c : {Case{0.2f, M::Average, 0.6f, M::Average, 0.4f}, Case{0.2f, M::Minimum, 0.6f, M::Average, 0.2f},
                        Case{0.2f, M::Average, 0.6f, M::Multiply, 0.12f}, Case{0.2f, M::Multiply, 0.6f, M::Maximum, 0.6f},
                        Case{0.2f, M::Maximum, 0.6f, M::Minimum, 0.6f}})
    EXPECT_NEAR(PhysicsMaterial::Combine(c.a, c.ma, c.b, c.mb), c.expected, 1e-6f);

  // Bounce: a fully bouncy ball on a dead ground bounces with Maximum, not with Average.
  MeshCollider* ground = Ground(GridMesh(4, 1.0f, 0.0f));
  auto dead = std::make_shared<PhysicsMaterial>();
  dead->bounciness = 0.0f;
  ground->SetSharedMaterial(dead);
  auto bouncy = std::make_shared<PhysicsMaterial>();
  bouncy->bounciness = 1.0f;
  // Maximum on the ball alone is enough: it overrules the ground's mode, and max(0, 1) = 1 gives a
  // full bounce.
  bouncy->bounceCombine = M::Maximum;
  Rigidbody* ball = Ball({0.0f, 1.0f, 0.0f});
  ball->GetComponent<Collider>()->SetSharedMaterial(bouncy);
  // afterBounce is the greatest height reached after the ball has once been below 0.1 m. It is
  // compared with the lowest height of earlier steps, so the start at 1 m does not count as a
  // bounce.
  float lowest = 1.0f, afterBounce = 0.0f;
  // 150 steps of 0.01 s are 1.5 s. Falling 1 m takes about 0.45 s and rising again as long, so the
  // whole first bounce fits in.
  for (int i = 0; i < 150; ++i) {
    Physics::Simulate(0.01f);
    const float y = ball->transform()->position().y;
    if (lowest < 0.1f) afterBounce = std::max(afterBounce, y);
    lowest = std::min(lowest, y);
  }
  EXPECT_GT(afterBounce, 0.8f);
  // Changed in place: the next contact takes the new value.
  bouncy->bounceCombine = M::Average;
  bouncy->bounciness = 0.0f;
  ball->transform()->SetPosition({0.0f, 1.0f, 0.0f});
  ball->SetVelocity(Vector3::zero());
  lowest = 1.0f, afterBounce = 0.0f;
  for (int i = 0; i < 150; ++i) {
    Physics::Simulate(0.01f);
    const float y = ball->transform()->position().y;
    if (lowest < 0.1f) afterBounce = std::max(afterBounce, y);
    lowest = std::min(lowest, y);
  }
  EXPECT_LT(afterBounce, 0.1f);
}

// The ground is on layer 8 and the ball on 9. The setting is symmetric, so it can be read back
// with the layers swapped.
TEST_F(PhysicsSimulationTest, IgnoredLayerPairsPassThroughEachOther) {
  Ground(GridMesh(4, 1.0f, 0.0f), "ground", 8);
  Rigidbody* ball = Ball({0.0f, 0.5f, 0.0f});
  ball->gameObject()->SetLayer(9);
  Physics::IgnoreLayerCollision(8, 9);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  // 0.6 s of free fall is about 1.8 m, which takes the ball from 0.5 m to well below the ground.
  for (int i = 0; i < 30; ++i) Physics::Simulate(0.02f);
  EXPECT_LT(ball->transform()->position().y, -0.5f);
  // Passing false lifts the filter, and the same drop now ends on the ground.
  Physics::IgnoreLayerCollision(8, 9, false);
  ball->transform()->SetPosition({0.0f, 0.5f, 0.0f});
  ball->SetVelocity(Vector3::zero());
  for (int i = 0; i < 60; ++i) Physics::Simulate(0.02f);
  EXPECT_NEAR(ball->transform()->position().y, kBallRadius, 2e-3f);
}

// One step of 1.6 m is longer than the drop of 1 m, so a check at the end positions alone would
// miss the ground. The height is asserted after every step, since a ball that got through would
// just keep falling.
TEST_F(PhysicsSimulationTest, AFastBallDoesNotTunnelThroughTheGround) {
  Ground(GridMesh(4, 1.0f, 0.0f));
  Rigidbody* ball = Ball({0.0f, 1.0f, 0.0f});
  ball->SetVelocity({0.0f, -80.0f, 0.0f});  // 1.6 m per step
  for (int i = 0; i < 20; ++i) {
    Physics::Simulate(0.02f);
    ASSERT_GT(ball->transform()->position().y, 0.0f) << "step " << i;
  }
}

TEST_F(PhysicsSimulationTest, ABallRollsAcrossManyTrianglesWithoutHopping) {
  // 0.25 m cells on a gentle slope: the ball crosses dozens of triangle edges.
  const float slope = 0.02f;
  Ground(GridMesh(80, 0.25f, 0.0f, "fairway", slope));
  Rigidbody* ball = Ball({-8.0f, 0.0f, -8.0f});
  // The height of the centre above the slope, measured straight up. The ball touches at one radius
  // at right angles to the surface, which is radius / cos of the slope angle, and 1 / cos equals
  // sqrt(1 + slope²).
  const float lift = kBallRadius * std::sqrt(1.0f + slope * slope);
  ball->transform()->SetPosition({-8.0f, slope * -8.0f + lift, -8.0f});
  // The ground rises by slope for each metre of z, so 3 m/s along z needs slope * 3 upwards to
  // start parallel to the surface.
  ball->SetVelocity({3.0f, slope * 3.0f, 3.0f});
  ball->SetAngularDrag(0.0f);
  ball->SetMaxAngularVelocity(1000.0f);  // rolling at 4 m/s spins at 200 rad/s
  float worst = 0.0f;
  for (int i = 0; i < 150; ++i) {
    Physics::Simulate(0.02f);
    const Vector3 p = ball->transform()->position();
    // The greatest distance, up or down, from the height of an ideal ball on the plane. A bump at
    // a triangle edge would show here.
    worst = std::max(worst, std::fabs(p.y - (slope * p.z + lift)));
  }
  EXPECT_GT(ball->transform()->position().x, -2.0f);  // it did roll
  EXPECT_LT(worst, 0.001f);
}

// A flat ring of triangles around a 10 cm square hole: a ball whose centre is over the hole
// tips over the rim and falls through, however near the rim; one whose centre is over the
// ring rests on it.
TEST_F(PhysicsSimulationTest, ABallRestsOnAMeshOnlyWhereItsCentreIsOverTheMesh) {
  auto mesh = std::make_shared<Mesh>("ring");
  std::vector<Vector3> vertices;
  // The four coordinates along each axis make 16 vertices and 3 by 3 cells. The middle cell, from
  // -0.05 to 0.05, is left out as the hole.
  const float at[4] = {-0.3f, -0.05f, 0.05f, 0.3f};
  for (float z : at)
    for (float x : at) vertices.push_back({x, 0.0f, z});
  std::vector<int> triangles;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1) continue;  // the hole
      // a and b are neighbours along x, c and d the same two one row further along z. For the
      // first cell that is 0, 1, 4, 5 and the triangles 0 4 1 and 1 4 5, both facing up.
      const int a = j * 4 + i, b = a + 1, c = a + 4, d = c + 1;
      triangles.insert(triangles.end(), {a, c, b, b, c, d});
    }
  mesh->SetVertices(vertices);
  mesh->SetTriangles(triangles, 0);
  Ground(mesh);
  struct Case {
    const char* name;
    float x, z;
    bool falls;
  } cases[] = {{"over the middle of the hole", 0.0f, 0.0f, true},
               {"3 mm inside a side of the hole", 0.047f, 0.0f, true},
               {"on the ring, 3 mm past the hole", 0.053f, 0.0f, false},
               {"on the ring, away from the hole", 0.2f, 0.2f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Started half a millimetre into the surface, the ball is in contact at once and does not gain
    // speed from a drop.
    Rigidbody* ball = Ball({c.x, kBallRadius - 0.0005f, c.z});
    ball->SetSleepThreshold(0.0f);  // a ball tipping over a rim starts slowly
    for (int i = 0; i < 50; ++i) Physics::Simulate(0.02f);
    const float y = ball->transform()->position().y;
    // Fallen means that the whole ball is below the plane, not merely tilted into the hole.
    if (c.falls) EXPECT_LT(y, -kBallRadius);
    else EXPECT_GT(y, kBallRadius - 0.002f);
    // Removed before the next case, so that the balls cannot touch one another.
    Object::DestroyImmediate(ball->gameObject());
  }
}

// Script mode is in force at the start: running frames alone leaves the ball exactly where it was.
TEST_F(PhysicsSimulationTest, AutomaticModeStepsWithTheFrameLoopScriptModeDoesNot) {
  Rigidbody* ball = Ball({0.0f, 10.0f, 0.0f});
  Frames(5);
  EXPECT_EQ(ball->transform()->position().y, 10.0f);
  Physics::SetSimulationMode(SimulationMode::FixedUpdate);
  Frames(5, 0.02f);
  EXPECT_LT(ball->transform()->position().y, 10.0f);
  // Five frames of 0.02 s make 0.1 s of simulated time, so gravity has added 0.981 m/s.
  EXPECT_NEAR(ball->velocity().y, -9.81f * 0.1f, 1e-3f);
}

}  // namespace
}  // namespace engine::test
