// Engine core hot paths, each beside a baseline measured here: cached world poses against one
// top-down pass, component lookups against the cast loop, registry iteration against a plain
// vector, scene change and template copies.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace {

using namespace engine;

// Clears what an earlier benchmark left, both live objects and registered scenes, so that each one
// starts from the same empty state.
void Fresh() {
  Runtime::Shutdown();
  SceneManager::ClearRegistry();
}

// 10 roots, each with 100 chains of 9 below it: 10,010 transforms, 10 levels deep.
struct Forest {
  std::vector<Transform*> all;      // parent first
  std::vector<int> parentIndex;     // -1 for roots
  std::vector<Transform*> roots;
  Forest() {
    Fresh();
    for (int r = 0; r < 10; ++r) {
      Transform* root = GameObject::Create("root")->transform();
      root->SetLocalPosition(Vector3(static_cast<float>(r), 0, 0));
      roots.push_back(root);
      int rootIndex = Add(root, -1);
      for (int c = 0; c < 100; ++c) {
        Transform* parent = root;
        int parentAt = rootIndex;
        for (int d = 1; d < 10; ++d) {
          Transform* t = GameObject::Create("n", parent)->transform();
          // Every node gets its own offset, turn and scale, so the products are of general
          // matrices. The node at depth 3 of chain 20, for example, sits 2 m sideways of its
          // parent and is turned 9 degrees about y.
          t->SetLocalPosition(Vector3(0.1f * c, 1, 0));
          t->SetLocalRotation(Quaternion::Euler(0, 3.0f * d, 1));
          t->SetLocalScale(Vector3(1.01f, 1, 0.99f));
          // The old `parentAt` is passed in before the new index replaces it. In the first tree
          // the root is 0, the first chain takes 1 to 9 with parents 0 to 8, and the second chain
          // starts at 10 with parent 0 again.
          parentAt = Add(t, parentAt);
          parent = t;
        }
      }
    }
  }
  // Returns the index of the new entry, for its children to name as their parent. A parent must be
  // added before its children, as the top-down pass depends on that order.
  int Add(Transform* t, int parent) {
    all.push_back(t);
    parentIndex.push_back(parent);
    return static_cast<int>(all.size()) - 1;
  }
  // The benchmarks that use a forest do not shut the runtime down themselves, since this does it
  // when the forest goes out of scope.
  ~Forest() { Runtime::Shutdown(); }
};

// Asks each transform for its world matrix, parents first, so a stale parent is brought up to date
// before its children need it. The returned sum depends on every read, which keeps the compiler
// from dropping them.
float ReadAll(const Forest& f) {
  float sum = 0;
  for (Transform* t : f.all) sum += t->localToWorldMatrix().m03;
  return sum;
}

// Baseline: every world matrix from the local values in one parent-first pass.
void BM_WorldMatrix_TopDownBaseline(benchmark::State& state) {
  Forest f;
  // Sized once before the loop, so the pass itself allocates nothing.
  std::vector<Matrix4x4> world(f.all.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < f.all.size(); ++i) {
      const Transform* t = f.all[i];
      Matrix4x4 local = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
      int p = f.parentIndex[i];
      // The parent's index is lower than the child's, so its matrix from this same pass is already
      // in `world`.
      world[i] = p < 0 ? local : world[static_cast<std::size_t>(p)] * local;
    }
    benchmark::DoNotOptimize(world.data());
  }
  // Counted per transform: 10 roots and 10 x 100 x 9 nodes below them make 9,010 an iteration.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(f.all.size()));
}
BENCHMARK(BM_WorldMatrix_TopDownBaseline)->Unit(benchmark::kMicrosecond);

void BM_WorldMatrix_CachedUnchanged(benchmark::State& state) {
  Forest f;
  // This untimed read fills the caches, so the loop measures reads that have nothing to recompute.
  ReadAll(f);
  for (auto _ : state) benchmark::DoNotOptimize(ReadAll(f));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(f.all.size()));
}
BENCHMARK(BM_WorldMatrix_CachedUnchanged)->Unit(benchmark::kMicrosecond);

void BM_WorldMatrix_CachedAfterOneRootMoved(benchmark::State& state) {
  Forest f;
  ReadAll(f);
  float x = 0;
  for (auto _ : state) {
    // Moving one root makes the world matrices of 901 transforms stale, the root and its 900
    // descendants; the other 8,109 have not changed.
    f.roots[3]->SetLocalPosition(Vector3(x += 0.01f, 0, 0));
    benchmark::DoNotOptimize(ReadAll(f));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(f.all.size()));
}
BENCHMARK(BM_WorldMatrix_CachedAfterOneRootMoved)->Unit(benchmark::kMicrosecond);

// Worst case: everything moved, so every read recomputes.
void BM_WorldMatrix_CachedAfterEveryRootMoved(benchmark::State& state) {
  Forest f;
  ReadAll(f);
  float x = 0;
  for (auto _ : state) {
    x += 0.01f;
    for (Transform* root : f.roots) root->SetLocalPosition(Vector3(x, 0, 0));
    benchmark::DoNotOptimize(ReadAll(f));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(f.all.size()));
}
BENCHMARK(BM_WorldMatrix_CachedAfterEveryRootMoved)->Unit(benchmark::kMicrosecond);

// Empty types of their own, there to be passed over by a search for `Sought`, which is added after
// them.
struct Part1 : Behaviour {};
struct Part2 : Behaviour {};
struct Part3 : Behaviour {};
struct Part4 : Behaviour {};
struct Sought : Behaviour {};
// Nothing can derive from this type, so a lookup may settle it by exact type, where one for
// `Sought` has to allow for subclasses.
struct SoughtFinal final : Behaviour {};

GameObject* SixComponents() {
  GameObject* go = GameObject::Create("six");
  go->AddComponent<Part1>();
  go->AddComponent<Part2>();
  go->AddComponent<Part3>();
  go->AddComponent<Part4>();
  go->AddComponent<Sought>();  // with the transform: six components
  return go;
}

// Baseline: the first component that casts, in component order.
void BM_GetComponent_CastLoopBaseline(benchmark::State& state) {
  Fresh();
  GameObject* go = SixComponents();
  for (auto _ : state) {
    // Starts from null in each iteration, so that the whole search is repeated; the casts on the
    // four parts fail before the one on `Sought` succeeds.
    Sought* found = nullptr;
    for (const auto& c : go->Components())
      if ((found = dynamic_cast<Sought*>(c.get()))) break;
    benchmark::DoNotOptimize(found);
  }
  Runtime::Shutdown();
}
BENCHMARK(BM_GetComponent_CastLoopBaseline);

void BM_GetComponent(benchmark::State& state) {
  Fresh();
  GameObject* go = SixComponents();
  for (auto _ : state) benchmark::DoNotOptimize(go->GetComponent<Sought>());
  Runtime::Shutdown();
}
BENCHMARK(BM_GetComponent);

void BM_GetComponent_FinalType(benchmark::State& state) {
  Fresh();
  GameObject* go = SixComponents();
  // Added after the six, so this object has seven components and the sought one is the newest.
  go->AddComponent<SoughtFinal>();
  for (auto _ : state) benchmark::DoNotOptimize(go->GetComponent<SoughtFinal>());
  Runtime::Shutdown();
}
BENCHMARK(BM_GetComponent_FinalType);

void BM_GetComponent_Transform(benchmark::State& state) {
  Fresh();
  GameObject* go = SixComponents();
  for (auto _ : state) benchmark::DoNotOptimize(go->GetComponent<Transform>());
  Runtime::Shutdown();
}
BENCHMARK(BM_GetComponent_Transform);

class BenchRenderer : public Behaviour {
  TALVIK_TYPE("Bench.Renderer")
  TALVIK_REGISTERED(BenchRenderer)
 public:
  float value = 1;
};

// Baseline: the same pointers in a plain vector.
void BM_IterateRenderers_PlainVectorBaseline(benchmark::State& state) {
  Fresh();
  std::vector<BenchRenderer*> plain;
  // The vector holds pointers to the components, so the loop below still visits each object in
  // memory, as the registry loop does, and the two differ in how they reach the pointers.
  for (int i = 0; i < 10000; ++i) plain.push_back(GameObject::Create("r")->AddComponent<BenchRenderer>());
  for (auto _ : state) {
    float sum = 0;
    for (BenchRenderer* r : plain) sum += r->value;
    benchmark::DoNotOptimize(sum);
  }
  // The 10000 has to match the number of objects created above.
  state.SetItemsProcessed(state.iterations() * 10000);
  Runtime::Shutdown();
}
BENCHMARK(BM_IterateRenderers_PlainVectorBaseline)->Unit(benchmark::kMicrosecond);

void BM_IterateRenderers_Registry(benchmark::State& state) {
  Fresh();
  for (int i = 0; i < 10000; ++i) GameObject::Create("r")->AddComponent<BenchRenderer>();
  for (auto _ : state) {
    float sum = 0;
    for (BenchRenderer* r : Registry<BenchRenderer>::Enabled()) sum += r->value;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
  Runtime::Shutdown();
}
BENCHMARK(BM_IterateRenderers_Registry)->Unit(benchmark::kMicrosecond);

// With the routine on, each instance keeps one coroutine suspended in a wait that starts again
// every second, so it is still alive when the scene goes.
struct Looper : Behaviour {
  bool withRoutine = true;
  Routine Loop() {
    while (true) co_await WaitForSeconds(1);
  }
  void Start() override {
    if (withRoutine) StartCoroutine(Loop());
  }
};

// The time of the frame that changes scene, from 10,000 behaviours to an empty scene.
void SceneChange(benchmark::State& state, bool withRoutines) {
  Fresh();
  SceneManager::RegisterScene("Full", [withRoutines](Scene&) {
    // `withRoutine` is set after the component is added but before the first frame runs `Start`,
    // which is where it is read.
    for (int i = 0; i < 10000; ++i) GameObject::Create("b")->AddComponent<Looper>()->withRoutine = withRoutines;
  });
  SceneManager::RegisterScene("Empty", [](Scene&) {});
  for (auto _ : state) {
    state.PauseTiming();
    // The previous iteration ended in the empty scene, so the full one is built anew, off the
    // clock. Both scenes were registered once before the loop and stay registered through this
    // shutdown.
    Runtime::Shutdown();
    Runtime::Start("Full");
    Runtime::Frame(0.02f);  // every Start, so every routine is running
    state.ResumeTiming();
    // The load is only requested here and takes place within the next frame, so the timed part
    // needs both calls.
    SceneManager::LoadScene("Empty");
    Runtime::Frame(0.02f);
  }
  Runtime::Shutdown();
}
void BM_SceneChange_10000Behaviours_NoRoutinesBaseline(benchmark::State& state) { SceneChange(state, false); }
void BM_SceneChange_10000Behaviours_EachRunningARoutine(benchmark::State& state) { SceneChange(state, true); }
// The count is fixed because the library would otherwise pick it from the timed part alone, and
// each iteration also rebuilds 10,000 objects untimed.
BENCHMARK(BM_SceneChange_10000Behaviours_NoRoutinesBaseline)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SceneChange_10000Behaviours_EachRunningARoutine)->Unit(benchmark::kMillisecond)->Iterations(10);

// Makes the root and nine parts as three chains of three: parts 0, 3 and 6 hang from the root, and
// each other part hangs from the one before it. The template is built by this same function, so
// both ways give the same tree.
void BuildTen(GameObject& root) {
  root.AddComponent<Part1>();
  Transform* parent = root.transform();
  for (int i = 0; i < 9; ++i) {
    GameObject* go = GameObject::Create("part", i % 3 == 0 ? root.transform() : parent);
    go->AddComponent<Part2>();
    parent = go->transform();
  }
}

// Baseline: the same ten objects made and destroyed by hand, without a template.
void BM_TenObjects_ByHandBaseline(benchmark::State& state) {
  Fresh();
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      GameObject* root = GameObject::Create("P(Clone)");
      BuildTen(*root);
      // Destroying the root takes its nine parts along, so the trees do not pile up across the
      // loop.
      Object::DestroyImmediate(root);
    }
  }
  // An item is one whole tree of ten objects, not one object.
  state.SetItemsProcessed(state.iterations() * 1000);
  Runtime::Shutdown();
}
BENCHMARK(BM_TenObjects_ByHandBaseline)->Unit(benchmark::kMillisecond);

void BM_TenObjectTemplate_1000InstantiateDestroy(benchmark::State& state) {
  Fresh();
  // Made once ahead of the loop, so the time covers the copies and not the making of the template.
  auto prefab = MakePrefab("P", BuildTen);
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) Object::DestroyImmediate(Instantiate(prefab));
  }
  state.SetItemsProcessed(state.iterations() * 1000);
  Runtime::Shutdown();
}
BENCHMARK(BM_TenObjectTemplate_1000InstantiateDestroy)->Unit(benchmark::kMillisecond);

// Deferred: all 1,000 copies destroyed in one frame's batch.
void BM_TenObjectTemplate_1000InstantiateThenDestroyInOneFrame(benchmark::State& state) {
  Fresh();
  auto prefab = MakePrefab("P", BuildTen);
  for (auto _ : state) {
    // `Destroy` leaves the object in place until the frame below, so all 1,000 copies, 10,000
    // objects, exist together before the batch goes.
    for (int i = 0; i < 1000; ++i) Object::Destroy(Instantiate(prefab));
    Runtime::Frame(0.02f);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
  Runtime::Shutdown();
}
BENCHMARK(BM_TenObjectTemplate_1000InstantiateThenDestroyInOneFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
