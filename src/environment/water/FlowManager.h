/*
 * Declares the manager that stands between the ocean flow map and the emitters that react to it.
 * Settings here are copied to followers on registration, at start and on the periodic refresh,
 * while sampling runs on request. Consumers are held by raw pointer next to a Ref to their
 * component, and the rock list is static, so every instance shares it.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/GraphicsBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "src/environment/water/IFlowConsumer.h"
#include "src/shared/util/Singleton.h"

namespace Talvik::Features::Water {

// Samples the ocean flow map at every flow consumer in one dispatch and one asynchronous
// read-back, and hands each its flow; keeps the rocks the consumers may wet.
class FlowManager : public Shared::Singleton<FlowManager> {
  TALVIK_TYPE("Talvik.Features.Water.FlowManager")
 public:
  std::shared_ptr<engine::ComputeShader> cs;
  std::string globalTextureName = "_oceanFlow";
  // Must equal the group size of the SampleWorldXZ kernel; the dispatch count is the consumer
  // count divided by it, rounded up.
  int threadGroupSize = 64;
  bool refreshParamsPeriodically = true;
  float paramRefreshIntervalSeconds = 10.0f;
  float paramStartDelaySeconds = 0.0f;
  float alignMinPercent = 50.0f;
  float alignMaxPercent = 100.0f;
  bool assignAlignOnRegister = true;
  engine::Vector2 startSizeMinRange{0.2f, 0.8f};
  // Added to the drawn minimum to give the upper end, so it is not itself a size.
  engine::Vector2 startSizeIncrementRange{0.1f, 0.5f};
  bool assignStartSizeOnRegister = true;
  engine::Vector2 lifetimeMinRange{1.0f, 3.0f};
  engine::Vector2 lifetimeIncrementRange{0.5f, 2.0f};
  bool assignLifetimeOnRegister = true;
  // Bit mask of layers, not a layer number; 0 caches no rocks.
  int rockLayer = 0;
  int maxRocksPerSplash = 55;
  float searchRadius = 6.0f;
  std::shared_ptr<engine::Material> RockWaterMaterial;
  float minDelay = 3.0f;
  float maxDelay = 6.0f;
  float particleDelaySeconds = 0.5f;
  float dripDistance = 3.0f;
  float maxFlowForScale = 1.0f;
  bool scaleByMagnitude = true;
  float startDelay = 0.0f;
  float defaultSplashRadius = 3.0f;
  float defaultStrength = 1.0f;

  void SampleAllOnce();
  void RequestSample() { SampleAllOnce(); }
  void Register(IFlowConsumer* consumer);
  void Unregister(IFlowConsumer* consumer);
  // Replaces the contents of outList, and adds a RocksWithWater to rocks in range that lack one.
  int GetNearby(engine::Vector3 centerWS, float radius, int cap, std::vector<engine::Ref<engine::Renderer>>& outList);
  int SeedNearbyRocks(engine::Vector3 centerWS, std::vector<engine::Ref<engine::Renderer>>& outList) {
    return GetNearby(centerWS, searchRadius, maxRocksPerSplash, outList);
  }
  void ApplyManagerParamsToFollower(IFlowConsumer* consumer, bool perTick);

  int consumerCount() const { return static_cast<int>(_consumers.size()); }
  // Thread groups of the last dispatch (tests).
  int lastGroupCount() const { return _lastGroups; }
  static int cachedRockCount() { return static_cast<int>(_allRocks.size()); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Entry {
    engine::Ref<engine::Component> owner;
    // Not owned; get() hands it out only while owner is alive.
    IFlowConsumer* consumer = nullptr;
    IFlowConsumer* get() const { return owner ? consumer : nullptr; }
  };
  void ManagerStart();
  void BuildRockCache();
  void ReleaseBuffers();

  std::vector<Entry> _consumers;
  // Engine time of the next refresh; ManagerStart sets it, so each sampling request reschedules it
  // too.
  float _nextParamRefreshTime = -1.0f;
  // Stays -1 until OnEnable finds the kernel, and a negative index blocks sampling.
  int _kernelIdx = -1;
  std::shared_ptr<engine::GraphicsBuffer> _xzBuf, _outBuf;
  std::vector<engine::Vector2> _xzCPU;
  std::vector<engine::Vector4> _outCPU;
  int _lastGroups = 0;
  static inline std::vector<engine::Ref<engine::Renderer>> _allRocks;
  static inline int _cachedMask = 0;
};

}  // namespace Talvik::Features::Water
