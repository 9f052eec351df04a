/*
 * Builds a grid of probe objects over a circle centred on the origin and stores in each the
 * squared distance to the nearest vertex of each listed mesh. Execute passes the map size and the
 * active line to GenerateProbeGrid, which fixes the grid geometry, measures the distance to the
 * line, thins the points by it and bakes the survivors. The resulting probe list serves
 * GetNearestProbe, which SampleHoleMapProbes queries with its own position.
 */
#include "src/environment/features/HoleMapProbes.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "src/environment/holemap/HoleMap.h"
#include "src/environment/holemap/HolemapInfo.h"
#include "src/environment/layout/DoglegLine.h"
#include "src/environment/layout/DoglegLines.h"

namespace Talvik::Features::HoleMap {

using engine::Vector3;

void HoleMapProbes::Awake() { _probeParent = engine::GameObject::Create("HoleMapProbes", transform())->transform(); }

void HoleMapProbes::Execute(HoleMap* holeMap, std::shared_ptr<TaskCompletionSource> taskCompletionSource) {
  if (isActiveAndEnabled() && holeMap && holeMap->HolemapInfo()) {
    const DoglegLines* lines = holeMap->DoglegLines();
    GenerateProbeGrid(holeMap->HolemapInfo()->MapSize, lines ? lines->ActiveDoglegLine() : nullptr);
  }
  // Completed even when the grid was skipped, so a caller waiting on the task is not held up by a
  // disabled component or missing map info.
  if (taskCompletionSource) taskCompletionSource->TrySetResult(true);
}

void HoleMapProbes::Initialize(Vector3 mapSize) {
  _mapSize = mapSize;
  _mapRadius = std::min(mapSize.x, mapSize.z) * 0.5f;
  _xzMin = {-mapSize.x / 2.0f, -mapSize.z / 2.0f};
}

// Gives the spacing between kept grid points: 1 near the line, then a truncated ramp starting at
// 2. With the defaults (100, 600, ratio 5), d = 350 gives t = 0.5 and 2 + 0.5 * 3 = 3.5, so 3; the
// value 5 is reached only at 600 and beyond.
int HoleMapProbes::GetDensityRatioConsequentAtDistance(float d) const {
  if (d <= _distAtMaxRes) return 1;
  if (d >= _distAtMinRes) return _minResRatioConsequent;
  const float span = _distAtMinRes - _distAtMaxRes;
  const float t = span == 0.0f ? 0.0f : std::clamp((d - _distAtMaxRes) / span, 0.0f, 1.0f);
  return static_cast<int>(2.0f + t * static_cast<float>(_minResRatioConsequent - 2));
}

void HoleMapProbes::GenerateProbeGrid(Vector3 mapSize, const DoglegLine* line) {
  const auto started = std::chrono::steady_clock::now();
  Initialize(mapSize);
  _hasExecuted = true;
  if (!line) return;
  // One more division than there are points keeps the grid off the map edges. With 60 points and a
  // side of 610 the step is 10, and the points run from -295 to 295.
  const float resolution = static_cast<float>(_maxResolution + 1);
  _xzStep = {_mapSize.x / resolution, _mapSize.z / resolution};
  // Every cell's distance first: the line answers from its cached boxes while nothing moves,
  // and the probes made below move things.
  const int cells = std::max(0, _maxResolution);
  // Indexed as i * cells + j. Points outside the circle keep 0 here, which is harmless because the
  // second loop skips them with the same test.
  std::vector<float> distances(static_cast<std::size_t>(cells) * static_cast<std::size_t>(cells));
  auto cellPoint = [&](int i, int j) {
    return Vector3(_xzMin.x + _xzStep.x * static_cast<float>(i + 1), 0.0f,
                   _xzMin.y + _xzStep.y * static_cast<float>(j + 1));
  };
  // The radius is half the shorter side, so the corners and the far ends of a long map get no
  // probes.
  auto inside = [&](const Vector3& p) { return p.x * p.x + p.z * p.z <= _mapRadius * _mapRadius; };
  for (int i = 0; i < cells; ++i)
    for (int j = 0; j < cells; ++j)
      if (const Vector3 p = cellPoint(i, j); inside(p))
        distances[static_cast<std::size_t>(i) * cells + j] = line->DistanceToDoglegLine(p);
  for (int i = 0; i < cells; ++i) {
    for (int j = 0; j < cells; ++j) {
      const Vector3 p = cellPoint(i, j);
      if (!inside(p)) continue;
      const float x = p.x, z = p.z;
      // The floor of 1 guards the modulo below against a zero divisor if _minResRatioConsequent is
      // set to 0.
      const int n =
          std::max(1, GetDensityRatioConsequentAtDistance(distances[static_cast<std::size_t>(i) * cells + j]));
      // Both indices must be multiples of this point's own spacing: with n = 3, (3, 6) stays and
      // (3, 7) is dropped.
      if (i % n != 0 || j % n != 0) continue;
      char name[64];
      std::snprintf(name, sizeof name, "HoleMap Probe (%d, %d)", i, j);
      engine::GameObject* object = engine::GameObject::Create(name, _probeParent.get());
      object->transform()->SetPosition({x, 20.0f, z});
      auto* probe = object->AddComponent<HoleMapProbe>();
      // Read back from the transform, so the baked distances start from the raised height of 20,
      // whereas the distance to the line was measured at height 0.
      probe->Position = object->transform()->position();
      Bake(*probe);
      _audioProbes.push_back(probe);
    }
  }
  if (_logProbeBakeTime) {
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    engine::Log::Info("Probe grid: " + std::to_string(_audioProbes.size()) + " probes in " + std::to_string(ms) + " ms");
  }
}

// Moves the probe point into each mesh's local space once instead of transforming every vertex, so
// the stored squared distances are in that mesh's local units. A filter with no mesh or no
// vertices is still recorded, with the largest float as its distance.
void HoleMapProbes::Bake(HoleMapProbe& probe) const {
  for (const auto& ref : _meshesToProbe) {
    engine::MeshFilter* filter = ref.get();
    if (!filter) continue;
    float best = std::numeric_limits<float>::max();
    if (const auto& mesh = filter->sharedMesh()) {
      const Vector3 local = filter->transform()->InverseTransformPoint(probe.Position);
      for (const Vector3& v : mesh->vertices()) best = std::min(best, (v - local).sqrMagnitude());
    }
    probe.Add(filter, best);
  }
}

void HoleMapProbes::ClearProbeGrid() {
  for (HoleMapProbe* probe : _audioProbes) engine::Object::Destroy(probe);
  _audioProbes.clear();
}

// Linear scan over squared distances, which order the same as real ones. The first probe is taken
// unconditionally, a tie keeps the earlier probe, and an empty grid yields null.
HoleMapProbe* HoleMapProbes::GetNearestProbe(Vector3 worldPos) const {
  HoleMapProbe* nearest = nullptr;
  float best = 0.0f;
  for (HoleMapProbe* probe : _audioProbes) {
    const float d = (probe->Position - worldPos).sqrMagnitude();
    if (!nearest || d < best) {
      nearest = probe;
      best = d;
    }
  }
  return nearest;
}

void SampleHoleMapProbes::Start() {
  if (!_holeMapProbes) _holeMapProbes = engine::FindObjectOfType<HoleMapProbes>();
}

void SampleHoleMapProbes::Sample() {
  _nearestProbe = _holeMapProbes ? _holeMapProbes->GetNearestProbe(transform()->position()) : nullptr;
}

}  // namespace Talvik::Features::HoleMap
