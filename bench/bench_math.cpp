// Transform maths run per object per frame and per simulation step.
#include <benchmark/benchmark.h>

#include "engine/math/Math.h"

namespace {

using namespace engine;

// Each result is the next input, so an iteration depends on the one before and can't be hoisted
// out of the loop.
void BM_EulerRoundTrip(benchmark::State& state) {
  Vector3 e(12.5f, 230.0f, 41.0f);
  for (auto _ : state) {
    e = Quaternion::Euler(e).eulerAngles();
    benchmark::DoNotOptimize(e);
  }
}
BENCHMARK(BM_EulerRoundTrip);

void BM_LookRotation(benchmark::State& state) {
  Vector3 forward(0.3f, -0.2f, 0.9f);
  for (auto _ : state) {
    Quaternion q = Quaternion::LookRotation(forward, Vector3::up());
    benchmark::DoNotOptimize(q);
    // The small step gives the next iteration a different input, so one result can't be reused for
    // the whole loop.
    forward.x += 1e-6f;
  }
}
BENCHMARK(BM_LookRotation);

void BM_TrsInverseMultiply(benchmark::State& state) {
  Matrix4x4 m = Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::Euler(10, 20, 30), Vector3(1, 2, 1));
  Vector3 p(1, 1, 1);
  for (auto _ : state) {
    Matrix4x4 world = m * Matrix4x4::TRS(p, Quaternion::Euler(0, 45, 0), Vector3::one());
    // p is both the next matrix's translation and the point taken back through the inverse, which
    // chains the iterations.
    p = world.inverse().MultiplyPoint3x4(p);
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_TrsInverseMultiply);

void BM_CurveEvaluate(benchmark::State& state) {
  AnimationCurve curve({Keyframe(0, 0, 0, 1), Keyframe(0.3f, 0.6f), Keyframe(0.7f, 0.8f), Keyframe(1, 1, 0, 0)});
  float t = 0.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(curve.Evaluate(t));
    t += 0.001f;
    // Steps of 0.001 sweep the curve in about 1000 calls, passing through the segments between its
    // four keys before starting over.
    if (t > 1.0f) t = 0.0f;
  }
}
BENCHMARK(BM_CurveEvaluate);

}  // namespace

BENCHMARK_MAIN();
