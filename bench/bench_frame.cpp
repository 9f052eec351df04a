// The frame loop's own cost: lifecycle dispatch, routines and the host message queue.
#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/host/HostMessages.h"

namespace {

// Gives each parent object one Update per frame that ends in a transform write. BM_Frame advances
// the angle by 1/60 each time.
struct Spinner : engine::Behaviour {
  float angle = 0;
  void Update() override {
    angle += engine::Time::deltaTime();
    transform()->SetLocalRotation(engine::Quaternion::Euler(0, angle, 0));
  }
};

struct Waiter : engine::Behaviour {
  int ticks = 0;
  // Never returns; the co_await is what hands control back to the frame loop, and without it the
  // first tick would spin forever. At 1/60 s a frame, a wait of 0.05 s spans about three frames,
  // so a waiter does not tick on every one.
  engine::Routine Tick() {
    while (true) {
      ++ticks;
      co_await engine::WaitForSeconds(0.05f);
    }
  }
  void Start() override { StartCoroutine(Tick()); }
};

struct Receiver : engine::Behaviour {
  int count = 0;
  void Receive(const std::string&) { ++count; }
  const engine::MessageTable* Messages() const override {
    // Static because the caller gets a pointer to the table, which must outlive this call. The
    // name has to match the one BM_Frame enqueues.
    static const auto table = engine::MessageTable::Of<Receiver>({{"Receive", &Receiver::Receive}});
    return &table;
  }
};

// Starts a scene of the given size from nothing. The library may call a benchmark function several
// times, so the previous runtime and scene registration are cleared before "Bench" is registered
// again, and registration must precede Start.
void Populate(int objects) {
  engine::Runtime::Shutdown();
  engine::SceneManager::ClearRegistry();
  engine::SceneManager::RegisterScene("Bench", [objects](engine::Scene&) {
    for (int i = 0; i < objects; ++i) {
      engine::GameObject* parent = engine::GameObject::Create("object");
      parent->AddComponent<Spinner>();
      engine::GameObject::Create("child", parent->transform())->AddComponent<Waiter>();
    }
    engine::GameObject::Create("Target")->AddComponent<Receiver>();
  });
  engine::Runtime::Start("Bench");
}

void BM_Frame(benchmark::State& state) {
  Populate(static_cast<int>(state.range(0)));
  engine::HostMessages::InstallFrameHook();
  for (auto _ : state) {
    // One message a frame whatever the object count, so its share of the cost shrinks as the scene
    // grows.
    engine::HostMessages::Enqueue("Target", "Receive", "x");
    engine::Runtime::Frame(1.0f / 60);
  }
  // Twice the argument, because each object comes as a spinning parent and a waiting child: 100
  // gives 200 items a frame. The receiver is not counted.
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
  engine::Runtime::Shutdown();
}
BENCHMARK(BM_Frame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_InstantiateAndDestroy(benchmark::State& state) {
  // With no objects the scene holds just the receiver, so the cost measured is that of the
  // prefab's pair.
  Populate(0);
  auto prefab = engine::MakePrefab("P", [](engine::GameObject& root) {
    root.AddComponent<Spinner>();
    engine::GameObject::Create("child", root.transform())->AddComponent<Waiter>();
  });
  for (auto _ : state) {
    engine::GameObject* go = engine::Instantiate(prefab);
    // Destroyed within the iteration, so the scene does not grow as the loop runs.
    engine::Object::DestroyImmediate(go);
  }
  engine::Runtime::Shutdown();
}
BENCHMARK(BM_InstantiateAndDestroy);

}  // namespace

BENCHMARK_MAIN();
