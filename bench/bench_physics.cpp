// Ground queries on the bundled target range's terrain: 10,000 downward rays
// and 10,000 ball-radius sphere sweeps through the engine's Physics queries,
// each beside the bare Bullet call on the same triangles in the same program;
// and one script-driven step with a ball rolling on the physics terrain.
#include <benchmark/benchmark.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/SampleHole.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/io/ZipArchive.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "src/environment/terrain/DracoLoader.h"

namespace {

// Points() makes this many points and Report() counts this many items per iteration, so both must
// keep using it for the rate to be right.
constexpr int kQueries = 10000;
constexpr float kBallRadius = 0.021336f;
// Layer numbers are bit positions in the query masks: layer 8 is selected by 1 << 8 = 256 and
// layer 9 by 1 << 9 = 512.
constexpr int kPhysicsTerrainLayer = 8;
constexpr int kTerrainTypeLayer = 9;

using bench::Die;

// The name is the archive entry's full name with its extension, and comparing it with
// "PhysicsMesh.drc" is what tells the physics terrain from the surface meshes.
struct Layer {
  std::string name;
  std::shared_ptr<engine::Mesh> mesh;
};

// Every layer mesh of the hole, decoded as the component decodes it.
const std::vector<Layer>& Layers() {
  // Reading and decoding happen once, on the first call. The benchmarks reach this before their
  // timed loops, so none of it is measured.
  static const std::vector<Layer> layers = [] {
    std::vector<Layer> list;
    try {
      auto zip = bench::OpenSampleHole();
      for (const engine::ZipEntry& entry : zip->Entries()) {
        const std::string& n = entry.name;
        // Takes files at the archive's root that end in ".drc": "a.drc" passes, "dir/a.drc" does
        // not. The length test must come before the compare, because size() - 4 is unsigned and
        // would wrap on a shorter name.
        if (!entry.isFile || n.find('/') != std::string::npos || n.size() < 4 || n.compare(n.size() - 4, 4, ".drc") != 0)
          continue;
        const auto bytes = zip->ReadEntry(entry);
        auto mesh = Talvik::Features::HoleMap::DracoLoader::DecodeDracoMesh(bytes, n, true, false);
        // A mesh that failed to decode or has no triangles is dropped here, so the code that
        // builds colliders and Bullet shapes gets at least one triangle per layer.
        if (mesh && !mesh->triangles().empty()) list.push_back({n, mesh});
      }
    } catch (const std::exception& e) {
      Die(std::string("cannot read the sample hole (build talvik_sample_holes first): ") + e.what());
    }
    bool physics = false;
    for (const Layer& l : list) physics = physics || l.name == "PhysicsMesh.drc";
    // Checked once here, so the lookups by name further down can count on finding the physics
    // terrain.
    if (!physics) Die("the sample hole has no PhysicsMesh.drc");
    return list;
  }();
  return layers;
}

const engine::Mesh& PhysicsMesh() {
  for (const Layer& l : Layers())
    if (l.name == "PhysicsMesh.drc") return *l.mesh;
  Die("no physics mesh");
}

// The hole's layers as the component has them: the physics terrain on its
// layer, the surface meshes on the terrain-type layer.
void BuildScene() {
  // The benchmarks share one process and several call this. A second build would put a duplicate
  // collider on each layer and change both the hit counts and the times.
  static bool built = false;
  if (built) return;
  built = true;
  engine::Physics::SetSimulationMode(engine::SimulationMode::Script);
  for (const Layer& l : Layers()) {
    engine::GameObject* go = engine::GameObject::Create(l.name);
    go->SetLayer(l.name == "PhysicsMesh.drc" ? kPhysicsTerrainLayer : kTerrainTypeLayer);
    go->AddComponent<engine::MeshCollider>()->SetSharedMesh(l.mesh);
  }
}

// Query points spread over the physics terrain's footprint, the same every run.
const std::vector<engine::Vector3>& Points() {
  static const std::vector<engine::Vector3> points = [] {
    // The points fill the mesh's bounding rectangle, not its outline, so some may lie beside the
    // terrain and the hit count can be below kQueries.
    const engine::Bounds b = PhysicsMesh().bounds();
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> x(b.min().x, b.max().x), z(b.min().z, b.max().z);
    std::vector<engine::Vector3> list;
    // Values in a braced list are evaluated left to right, so x is drawn before z and the sequence
    // stays the same for a given seed. The height of 2000 is the common start of the downward
    // queries.
    for (int i = 0; i < kQueries; ++i) list.push_back({x(random), 2000.0f, z(random)});
    return list;
  }();
  return points;
}

// The same triangles in a bare Bullet collision world: either the physics
// terrain alone, or every layer (the physics terrain in filter group 1, the
// others in group 2) as the engine's world holds them.
struct BareWorld {
  // Bullet keeps pointers here and copies nothing: the array points into the two vectors, the
  // shape at the array, the object at the shape. Members are destroyed in reverse order, so each
  // user goes before what it points to.
  struct Part {
    std::vector<float> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    btCollisionObject object;
  };
  // The world stores the address of each part's object, so parts are held by pointer and stay put
  // when the vector grows. Declared before the world, they also outlive it, and its destructor
  // still visits the objects.
  std::vector<std::unique_ptr<Part>> parts;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};

  explicit BareWorld(bool allLayers) {
    for (const Layer& l : Layers()) {
      const bool physics = l.name == "PhysicsMesh.drc";
      if (!physics && !allLayers) continue;
      auto part = std::make_unique<Part>();
      // Packed as three floats per vertex, which the 12-byte stride below relies on. Both vectors
      // must be full before their data() is taken, since growing them later would move the
      // storage.
      for (const engine::Vector3& v : l.mesh->vertices()) part->vertices.insert(part->vertices.end(), {v.x, v.y, v.z});
      part->indices = l.mesh->triangles();
      part->array = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(part->indices.size() / 3), part->indices.data(), 3 * static_cast<int>(sizeof(int)),
          l.mesh->vertexCount(), part->vertices.data(), 3 * static_cast<int>(sizeof(float)));
      // The two flags ask for quantized bounds and for the tree to be built now, so that cost
      // falls in the constructor and not in the first query.
      part->shape = std::make_unique<btBvhTriangleMeshShape>(part->array.get(), true, true);
      part->object.setCollisionShape(part->shape.get());
      // The mask of -1 accepts queries from any group, which leaves the choice to the query: a
      // filter mask of 1 finds the physics terrain and passes over group 2.
      world.addCollisionObject(&part->object, physics ? 1 : 2, -1);
      parts.push_back(std::move(part));
    }
  }
  // The first call builds both worlds, whichever is asked for. Callers fetch theirs before the
  // timed loop to keep the building out of the measurement.
  static BareWorld& Get(bool allLayers) {
    static BareWorld alone(false);
    static BareWorld all(true);
    return allLayers ? all : alone;
  }
};

// For benchmarks that run through Points() once per iteration. Those on NearGroundPoints() count
// their own items, as that list may be shorter.
void Report(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * kQueries);
}

void BM_GroundRay_EnginePhysics(benchmark::State& state) {
  BuildScene();
  const auto& points = Points();
  int hits = 0;
  for (auto _ : state) {
    for (const engine::Vector3& p : points) {
      engine::RaycastHit hit;
      hits += engine::Physics::Raycast(p, {0.0f, -1.0f, 0.0f}, hit, engine::Mathf::Infinity, 1 << kPhysicsTerrainLayer);
      benchmark::DoNotOptimize(hit.point);
    }
  }
  // The average hits of one pass, at most kQueries. It lets the engine's result be checked against
  // bare Bullet's, since times compare fairly only if both find the same ground.
  state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  Report(state);
}
BENCHMARK(BM_GroundRay_EnginePhysics)->Unit(benchmark::kMillisecond);

void BM_GroundRay_BareBullet(benchmark::State& state) {
  BareWorld& bare = BareWorld::Get(state.range(0) != 0);
  const auto& points = Points();
  int hits = 0;
  for (auto _ : state) {
    for (const engine::Vector3& p : points) {
      // Bullet takes two end points where the engine takes a direction and a length, so the ray is
      // cut off at -100, 2100 below its start. Ground lower than that would not be found.
      const btVector3 from(p.x, p.y, p.z), to(p.x, -100.0f, p.z);
      btCollisionWorld::ClosestRayResultCallback cb(from, to);
      cb.m_collisionFilterMask = 1;
      // Triangles facing away from the ray are ignored, so the hit count depends on the winding of
      // the mesh.
      cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
      bare.world.rayTest(from, to, cb);
      hits += cb.hasHit();
      benchmark::DoNotOptimize(cb.m_hitPointWorld);
    }
  }
  state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  Report(state);
}
// Argument 0: the physics terrain alone; 1: every layer, filtered to it.
BENCHMARK(BM_GroundRay_BareBullet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BallSweep_EnginePhysics(benchmark::State& state) {
  BuildScene();
  const auto& points = Points();
  int hits = 0;
  for (auto _ : state) {
    for (const engine::Vector3& p : points) {
      engine::RaycastHit hit;
      hits += engine::Physics::SphereCast(p, kBallRadius, {0.0f, -1.0f, 0.0f}, hit, engine::Mathf::Infinity,
                                          1 << kPhysicsTerrainLayer);
      benchmark::DoNotOptimize(hit.point);
    }
  }
  state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  Report(state);
}
BENCHMARK(BM_BallSweep_EnginePhysics)->Unit(benchmark::kMillisecond);

void BM_BallSweep_BareBullet(benchmark::State& state) {
  BareWorld& bare = BareWorld::Get(state.range(0) != 0);
  const auto& points = Points();
  // One shape serves all the sweeps, so making it is not timed.
  btSphereShape ball(kBallRadius);
  int hits = 0;
  for (auto _ : state) {
    for (const engine::Vector3& p : points) {
      const btTransform from(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
      const btTransform to(btQuaternion::getIdentity(), btVector3(p.x, -100.0f, p.z));
      // The callback holds the closest fraction found so far and must be new for each query, or an
      // earlier hit would hide farther ones.
      btCollisionWorld::ClosestConvexResultCallback cb(from.getOrigin(), to.getOrigin());
      cb.m_collisionFilterMask = 1;
      bare.world.convexSweepTest(&ball, from, to, cb, 0.0f);
      hits += cb.hasHit();
      benchmark::DoNotOptimize(cb.m_hitPointWorld);
    }
  }
  state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  Report(state);
}
BENCHMARK(BM_BallSweep_BareBullet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The drive model's per-step sweep: from half a metre above the ground, one
// step of a 30 m/s descent, every hit into a 64-slot buffer.
const std::vector<engine::Vector3>& NearGroundPoints() {
  static const std::vector<engine::Vector3> points = [] {
    // The rays below need the colliders in place, whichever benchmark runs first. Points with no
    // ground under them are left out of the list.
    BuildScene();
    std::vector<engine::Vector3> list;
    for (const engine::Vector3& p : Points()) {
      engine::RaycastHit hit;
      if (engine::Physics::Raycast(p, {0.0f, -1.0f, 0.0f}, hit, engine::Mathf::Infinity, 1 << kPhysicsTerrainLayer))
        list.push_back(hit.point + engine::Vector3{0.0f, 0.5f, 0.0f});
    }
    return list;
  }();
  return points;
}
const engine::Vector3 kStepMotion{0.4f, -0.45f, 0.2f};  // 30 m/s x 0.02 s, descending

void BM_StepSweepNonAlloc_EnginePhysics(benchmark::State& state) {
  const auto& points = NearGroundPoints();
  // Sized, not just reserved, because the call writes into existing elements and the length sets
  // how many hits fit.
  std::vector<engine::RaycastHit> buffer(64);
  // The motion is about 0.634 long, so the sweep is 0.634 + 0.021 + 0.001 = 0.657. That lowers the
  // ball by about 0.466 while its underside starts about 0.479 above the ray's hit, so level
  // ground there is just missed and rising ground can be hit.
  const float length = kStepMotion.magnitude() + kBallRadius + 0.001f;
  int hits = 0;
  for (auto _ : state) {
    for (const engine::Vector3& p : points) {
      // Adds the number of hits, not a yes or no: one sweep can meet several layers, so the
      // counter may exceed the number of points.
      hits += engine::Physics::SphereCastNonAlloc(p, kBallRadius, kStepMotion.normalized(), buffer, length,
                                                  (1 << kPhysicsTerrainLayer) | (1 << kTerrainTypeLayer));
      benchmark::DoNotOptimize(buffer.data());
    }
  }
  state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}
BENCHMARK(BM_StepSweepNonAlloc_EnginePhysics)->Unit(benchmark::kMillisecond);

// The nearest hit only, in the bare world of every layer: what Bullet does
// for the sweep without the per-collider list and the start-overlap test.
void BM_StepSweepClosest_BareBullet(benchmark::State& state) {
  BareWorld& bare = BareWorld::Get(true);
  const auto& points = NearGroundPoints();
  btSphereShape ball(kBallRadius);
  // The same direction and length as the engine's sweep, as one vector, because Bullet wants an
  // end position.
  const engine::Vector3 d = kStepMotion.normalized() * (kStepMotion.magnitude() + kBallRadius + 0.001f);
  int hits = 0;
  for (auto _ : state) {
    for (const engine::Vector3& p : points) {
      const btTransform from(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
      const btTransform to(btQuaternion::getIdentity(), btVector3(p.x + d.x, p.y + d.y, p.z + d.z));
      btCollisionWorld::ClosestConvexResultCallback cb(from.getOrigin(), to.getOrigin());
      // The callback's default filter mask accepts all groups, so the surface layers count too. A
      // sweep adds at most 1 here, so this counter is not comparable with the engine's list of
      // hits.
      bare.world.convexSweepTest(&ball, from, to, cb, 0.0f);
      hits += cb.hasHit();
      benchmark::DoNotOptimize(cb.m_hitPointWorld);
    }
  }
  state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}
BENCHMARK(BM_StepSweepClosest_BareBullet)->Unit(benchmark::kMillisecond);

// One script-driven step with a ball rolling on the terrain, as the simulator
// runs thousands per shot.
void BM_SimulateRollingBall(benchmark::State& state) {
  BuildScene();
  engine::RaycastHit ground;
  const engine::Vector3 start = Points()[0];
  if (!engine::Physics::Raycast(start, {0.0f, -1.0f, 0.0f}, ground, engine::Mathf::Infinity, 1 << kPhysicsTerrainLayer))
    Die("no ground under the first point");
  engine::GameObject* go = engine::GameObject::Create("ball");
  // The centre is one radius above the hit, so on level ground the ball starts touching the
  // surface without sinking into it.
  go->transform()->SetPosition(ground.point + engine::Vector3{0.0f, kBallRadius, 0.0f});
  go->AddComponent<engine::SphereCollider>()->SetRadius(kBallRadius);
  auto* rb = go->AddComponent<engine::Rigidbody>();
  rb->SetMass(0.0459f);
  // Rolling at the start speed of about 2.24 m/s takes 2.24 / 0.0213, or about 105 rad/s, so this
  // limit leaves the spin free.
  rb->SetMaxAngularVelocity(1000.0f);
  // Zero keeps a slow ball from being put to sleep, which would make the remaining steps cheaper
  // than the rolling they stand for.
  rb->SetSleepThreshold(0.0f);
  rb->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
  int steps = 0;
  for (auto _ : state) {
    // True on the first step and then every 200 steps, or 4 s of simulated time. Place and
    // velocity are reset but the spin carries over. The reset is timed, spread over 200 steps.
    if (steps++ % 200 == 0) {  // keep it rolling
      rb->SetPosition(ground.point + engine::Vector3{0.0f, kBallRadius, 0.0f});
      rb->SetVelocity({2.0f, 0.0f, 1.0f});
    }
    engine::Physics::Simulate(0.02f);
  }
  // The library may call this function several times to settle the iteration count. A ball left
  // behind would join the next run's simulation and add to its cost.
  engine::Object::DestroyImmediate(go);
}
BENCHMARK(BM_SimulateRollingBall)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
