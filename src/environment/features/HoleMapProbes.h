#pragma once

#include <memory>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshFilter.h"
#include "src/environment/features/HoleMapProbe.h"
#include "src/environment/holemap/HoleMapExtension.h"

namespace Talvik::Features::HoleMap {

class DoglegLine;

// A grid of probes over the hole, dense near the active dogleg and thinner away from it;
// each probe stores its squared distance to each probed feature mesh.
class HoleMapProbes : public HoleMapExtension {
  TALVIK_TYPE("Talvik.Features.HoleMap.HoleMapProbes")
 public:
  void Execute(HoleMap* holeMap, std::shared_ptr<TaskCompletionSource> taskCompletionSource) override;
  // The grid for a map of that size around a line (none: no probes).
  void GenerateProbeGrid(engine::Vector3 mapSize, const DoglegLine* line);
  void ClearProbeGrid();
  HoleMapProbe* GetNearestProbe(engine::Vector3 worldPos) const;
  int GetDensityRatioConsequentAtDistance(float d) const;

  const std::vector<engine::Ref<engine::MeshFilter>>& MeshesToProbe() const { return _meshesToProbe; }
  const std::vector<HoleMapProbe*>& Probes() const { return _audioProbes; }
  bool HasExecuted() const { return _hasExecuted; }
  float MapRadius() const { return _mapRadius; }
  engine::Vector2 XzMin() const { return _xzMin; }
  engine::Vector2 XzStep() const { return _xzStep; }

  int _maxResolution = 60;
  int _minResRatioConsequent = 5;
  float _distAtMinRes = 600.0f;
  float _distAtMaxRes = 100.0f;
  std::vector<engine::Ref<engine::MeshFilter>> _meshesToProbe;  // scene data
  bool _logProbeBakeTime = false;
  bool _showProbeIcons = false;

 protected:
  void Awake() override;

 private:
  void Initialize(engine::Vector3 mapSize);
  void Bake(HoleMapProbe& probe) const;

  std::vector<HoleMapProbe*> _audioProbes;
  engine::Ref<engine::Transform> _probeParent;
  bool _hasExecuted = false;
  engine::Vector3 _mapSize;
  float _mapRadius = 0.0f;
  engine::Vector2 _xzMin;
  engine::Vector2 _xzStep;
};

// Finds the probe nearest its own object each frame.
class SampleHoleMapProbes : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.HoleMap.SampleHoleMapProbes")
 public:
  HoleMapProbe* NearestProbe() const { return _nearestProbe.get(); }
  void Sample();

  engine::Ref<HoleMapProbes> _holeMapProbes;

 protected:
  void Start() override;
  void Update() override { Sample(); }

 private:
  engine::Ref<HoleMapProbe> _nearestProbe;
};

}  // namespace Talvik::Features::HoleMap
