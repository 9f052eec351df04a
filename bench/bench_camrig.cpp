// The camera rig's frame step: the brain picking the live camera and stepping six virtual
// cameras (composer and follow stages) while it blends, beside the baseline of placing the
// output camera by hand (one look rotation per camera).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchMain.h"
#include "engine/camrig/CameraBrain.h"
#include "engine/camrig/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace {

using namespace engine;

// Six virtual cameras stand in a row at x = 0 to 5, all aimed at one ball. The runtime owns the
// objects, so each benchmark shuts it down when its loop is over.
struct Rig {
  Camera* output = nullptr;
  CameraBrain* brain = nullptr;
  std::vector<VirtualCamera*> cameras;
  Transform* ball = nullptr;
  Rig() {
    Runtime::Shutdown();
    SceneManager::ClearRegistry();
    GameObject* out = GameObject::Create("Output");
    output = out->AddComponent<Camera>();
    brain = out->AddComponent<CameraBrain>();
    brain->defaultBlend = {BlendDefinition::Style::EaseInOut, 1000.0f};  // blending throughout
    ball = GameObject::Create("Ball")->transform();
    for (int i = 0; i < 6; ++i) {
      GameObject* go = GameObject::Create("Vcam");
      go->transform()->SetPosition(Vector3(static_cast<float>(i), 2, -10));
      auto* v = go->AddComponent<VirtualCamera>();
      v->SetAim<RotationComposer>().screenPosition = {0, -0.14f};
      // Cameras 1, 3 and 5 also follow the ball, while 0, 2 and 4 stay where they were placed and
      // only turn.
      if (i % 2) v->SetBody<FollowBody>().followOffset = {0, 2, -5};
      v->follow = ball;
      v->lookAt = ball;
      cameras.push_back(v);
    }
  }
};

void BM_BrainStepSixCamerasBlending(benchmark::State& state) {
  Rig rig;
  // The first update gives the brain a live camera; raising another one after it makes the next
  // update begin a blend.
  rig.brain->ManualUpdate(0.016f);
  rig.cameras[2]->Prioritize();
  float z = 0;
  for (auto _ : state) {
    rig.ball->SetPosition(Vector3(0, 5, z += 0.1f));
    rig.brain->ManualUpdate(0.016f);
    benchmark::DoNotOptimize(rig.output->transform()->position());
  }
  Runtime::Shutdown();
}
BENCHMARK(BM_BrainStepSixCamerasBlending);

void BM_BaselineLookAtSixCameras(benchmark::State& state) {
  Rig rig;
  float z = 0;
  for (auto _ : state) {
    rig.ball->SetPosition(Vector3(0, 5, z += 0.1f));
    for (VirtualCamera* v : rig.cameras) {
      Transform* t = v->transform();
      // The direction runs from the camera to the ball: camera 0 at (0, 2, -10) and the ball first
      // at (0, 5, 0.1) give (0, 3, 10.1).
      t->SetRotation(Quaternion::LookRotation(rig.ball->position() - t->position()));
    }
    // Copying camera 2's pose stands in for the brain's choice and its write to the output camera.
    rig.output->transform()->SetPositionAndRotation(rig.cameras[2]->transform()->position(),
                                                    rig.cameras[2]->transform()->rotation());
    benchmark::DoNotOptimize(rig.output->transform()->position());
  }
  Runtime::Shutdown();
}
BENCHMARK(BM_BaselineLookAtSixCameras);

}  // namespace

TALVIK_BENCHMARK_MAIN();
