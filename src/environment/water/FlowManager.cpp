/*
 * Gives water emitters the flow at their position and the rocks near them. Starting the manager
 * registers the followers found in the scene, passes on its settings and caches the renderers on
 * the rock layers. SampleAllOnce repeats that setup, sends all consumer positions through one
 * compute dispatch and returns; the read-back callback later calls OnFlowSample and then GetRocks
 * on each consumer, and a follower's GetRocks comes back through GetNearby. The ocean flow
 * texture, scale and offset must be in the shader globals before sampling. Update only redraws
 * random emitter settings at intervals.
 */
#include "src/environment/water/FlowManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/AsyncGPUReadback.h"
#include "engine/render/Shader.h"
#include "src/environment/water/FlowVFXFollower.h"
#include "src/environment/water/OceanMaskKernels.h"
#include "src/environment/water/RocksWithWater.h"
#include "src/shared/render/ShaderGlobalsUtil.h"
#include "src/shared/util/TLog.h"

namespace Talvik::Features::Water {

using engine::Ref;
using engine::Renderer;

namespace {

constexpr int DefaultThreadGroupSize = 64;
// Lower bound, in seconds, for the step of Update's catch-up loop; a step of zero would never get
// past the current time.
constexpr float MinRefreshInterval = 0.05f;

float RandomIn(engine::Vector2 range) {
  return engine::Random::Range(std::min(range.x, range.y), std::max(range.x, range.y));
}

}  // namespace

void FlowManager::OnEnable() {
  RegisterOceanKernels();
  // The kernel index is looked up here alone. If cs is still empty the index keeps its value, and
  // at the initial -1 SampleAllOnce just logs its state and returns.
  if (cs) _kernelIdx = cs->FindKernel("SampleWorldXZ");
}

void FlowManager::OnDisable() { ReleaseBuffers(); }

void FlowManager::OnDestroy() {
  ReleaseBuffers();
  Singleton<FlowManager>::OnDestroy();
}

void FlowManager::ReleaseBuffers() {
  if (_xzBuf) _xzBuf->Release();
  if (_outBuf) _outBuf->Release();
  _xzBuf.reset();
  _outBuf.reset();
}

void FlowManager::Start() { ManagerStart(); }

void FlowManager::ManagerStart() {
  for (FlowVFXFollower* f : engine::FindObjectsOfType<FlowVFXFollower>(true)) {
    Register(f);
    f->Configure(particleDelaySeconds, startDelay, minDelay, maxDelay, defaultSplashRadius, defaultStrength,
                 dripDistance, maxFlowForScale);
  }
  if (refreshParamsPeriodically) _nextParamRefreshTime = engine::Time::time() + std::max(0.0f, paramStartDelaySeconds);
  BuildRockCache();
}

void FlowManager::BuildRockCache() {
  // Rebuilt at every start: a cache kept from an earlier hole would miss this hole's rocks.
  _cachedMask = rockLayer;
  _allRocks.clear();
  _allRocks.reserve(256);
  for (Renderer* r : engine::FindObjectsOfType<Renderer>(false)) {
    engine::GameObject* go = r->gameObject();
    // rockLayer is a bit mask: layer 9 matches when the bit worth 512 is set. With the default of
    // 0 nothing matches and the cache stays empty.
    if (!go->activeInHierarchy() || !(rockLayer & (1 << go->layer()))) continue;
    _allRocks.emplace_back(r);
  }
}

void FlowManager::Register(IFlowConsumer* consumer) {
  if (!consumer) return;
  // A repeated registration is ignored while the first owner lives. An entry whose owner is gone
  // doesn't count, since its address may have been reused.
  for (const Entry& e : _consumers)
    if (e.consumer == consumer && e.owner) return;
  // The entry needs the component behind the interface, because the Ref is what later tells that
  // the raw consumer pointer is dead. Consumers that aren't components are refused.
  auto* owner = dynamic_cast<engine::Component*>(consumer);
  if (!owner) return;
  _consumers.push_back({owner, consumer});
  ApplyManagerParamsToFollower(consumer, false);
}

void FlowManager::Unregister(IFlowConsumer* consumer) {
  if (!consumer) return;
  std::erase_if(_consumers, [&](const Entry& e) { return e.consumer == consumer || !e.owner; });
}

void FlowManager::ApplyManagerParamsToFollower(IFlowConsumer* consumer, bool perTick) {
  auto* component = dynamic_cast<engine::Component*>(consumer);
  if (!component || !component->IsAlive()) return;
  auto* follower = component->GetComponent<FlowVFXFollower>();
  if (!follower) return;
  // The assign flags gate only the values given on registration; a periodic refresh redraws all
  // three.
  if (perTick || assignAlignOnRegister) {
    float a = std::clamp(alignMinPercent, 0.0f, 100.0f), b = std::clamp(alignMaxPercent, 0.0f, 100.0f);
    follower->alignPercent = engine::Random::Range(std::min(a, b), std::max(a, b));
    follower->ReapplyOrientation();
  }
  if (perTick || assignStartSizeOnRegister) {
    float base = RandomIn(startSizeMinRange);
    float increment = RandomIn(startSizeIncrementRange);
    // The upper end builds on the lower one: base 0.5 plus increment 0.3 gives the range 0.5 to
    // 0.8. False leaves live particles running.
    follower->ApplyStartSizeFromManager(base, std::max(0.0f, base + increment), false);
  }
  if (perTick || assignLifetimeOnRegister) {
    float base = RandomIn(lifetimeMinRange);
    float increment = RandomIn(lifetimeIncrementRange);
    follower->ApplyLifetimeFromManager(base, std::max(0.0f, base + increment), false);
  }
}

void FlowManager::Update() {
  if (!refreshParamsPeriodically) return;
  float now = engine::Time::time();
  if (now < _nextParamRefreshTime) return;
  // The loop below skips missed ticks: due at 0 with a 10 second interval, a frame at 25 moves the
  // due time to 30 and refreshes once.
  float interval = std::max(MinRefreshInterval, paramRefreshIntervalSeconds);
  while (_nextParamRefreshTime <= now) _nextParamRefreshTime += interval;
  for (const Entry& e : std::vector<Entry>(_consumers))
    if (IFlowConsumer* c = e.get()) ApplyManagerParamsToFollower(c, true);
}

int FlowManager::GetNearby(engine::Vector3 centerWS, float radius, int cap, std::vector<Ref<Renderer>>& outList) {
  outList.clear();
  if (_allRocks.empty() || !(radius > 0.0f)) return 0;
  for (const Ref<Renderer>& r : _allRocks) {
    if (static_cast<int>(outList.size()) >= cap) break;
    if (!r || !r->gameObject()->activeInHierarchy()) continue;
    engine::Vector3 p = r->transform()->position();
    float d = engine::Vector3::Distance(p, centerWS);
    if (d > radius) continue;
    auto* wet = r->GetComponent<RocksWithWater>();
    if (!wet) wet = r->gameObject()->AddComponent<RocksWithWater>();
    // Normalised to 0 at the centre and 1 at the rim: 3 units away with radius 6 gives 0.5. The
    // values sit on the rock, so the next query that reaches it overwrites them and callers must
    // read them straight away.
    wet->SetDistance(d / radius);
    wet->SetRockCenter(p);
    outList.push_back(r);
  }
  return static_cast<int>(outList.size());
}

void FlowManager::SampleAllOnce() {
  ManagerStart();
  // Must precede the count, because the loop that fills _xzCPU calls the consumers without a
  // further check.
  std::erase_if(_consumers, [](const Entry& e) { return !e.owner; });
  int n = static_cast<int>(_consumers.size());
  if (!cs || n == 0 || _kernelIdx < 0) {
    engine::Log::Info("[FlowManager] Kernel index: " + std::to_string(_kernelIdx));
    engine::Log::Info(std::string("[FlowManager] Compute shader: ") + (cs ? cs->name() : "none"));
    engine::Log::Info("[FlowManager] Consumers: " + std::to_string(n));
    return;
  }
  // The shared globals reach the engine's only before rendering; read them where they are set.
  auto& globals = Shared::ShaderGlobalsStore::Instance();
  auto texture = globals.GetTexture(globals.PropertyToID(globalTextureName));
  if (!texture) return;
  if (static_cast<int>(_xzCPU.size()) < n) _xzCPU.assign(static_cast<std::size_t>(n), {});
  if (static_cast<int>(_outCPU.size()) < n) _outCPU.assign(static_cast<std::size_t>(n), {});
  if (!_xzBuf || !_xzBuf->IsValid() || _xzBuf->count() < n) {
    if (_xzBuf) _xzBuf->Release();
    _xzBuf = std::make_shared<engine::GraphicsBuffer>(engine::GraphicsBuffer::Target::Structured, n, 8);
  }
  if (!_outBuf || !_outBuf->IsValid() || _outBuf->count() < n) {
    if (_outBuf) _outBuf->Release();
    _outBuf = std::make_shared<engine::GraphicsBuffer>(engine::GraphicsBuffer::Target::Structured, n, 16);
  }
  std::vector<Entry> sampled(_consumers.begin(), _consumers.end());
  for (int i = 0; i < n; ++i) _xzCPU[static_cast<std::size_t>(i)] = sampled[static_cast<std::size_t>(i)].consumer->GetSampleXZ();
  _xzBuf->SetData(std::span<const engine::Vector2>(_xzCPU.data(), static_cast<std::size_t>(n)));
  float scale = globals.GetFloat(Shared::ShaderGlobalsUtil::OceanScale);
  engine::Vector4 offset = globals.GetVector(Shared::ShaderGlobalsUtil::OceanOffset);
  cs->SetInt("SampleCount", n);
  cs->SetFloat("LOD", 0.0f);
  cs->SetInt("DecodeRG", 1);
  // Scale and offset have to come from the same mask run as the texture, since they map world x
  // and z onto it.
  cs->SetFloat("_oceanScale", scale);
  const float xy[2] = {offset.x, offset.y};
  cs->SetFloats("_oceanOffset", xy);
  cs->SetBuffer(_kernelIdx, "WorldXZ", _xzBuf);
  cs->SetBuffer(_kernelIdx, "OutColors", _outBuf);
  cs->SetTexture(_kernelIdx, "FlowTex", texture);
  int groupSize = threadGroupSize;
  if (groupSize < 1) {
    engine::Log::Warning("[FlowManager] threadGroupSize " + std::to_string(groupSize) + " is below 1; using 64");
    groupSize = DefaultThreadGroupSize;
  }
  // Rounds up: 64 consumers need one group of 64, 65 need two. This covers everyone only while
  // threadGroupSize matches the kernel's own group size.
  _lastGroups = std::max(1, (n + groupSize - 1) / groupSize);
  cs->Dispatch(_kernelIdx, _lastGroups, 1, 1);
  cs->SetTexture(_kernelIdx, "FlowTex", nullptr);
  // Results go to the consumers sampled now, in that order; any gone by then are skipped.
  Ref<FlowManager> self(this);
  // Captures a Ref to the manager because the answer may arrive after it was destroyed. On an
  // error the whole batch is dropped.
  engine::AsyncGPUReadback::Request(_outBuf, [self, sampled](const engine::AsyncGPUReadbackRequest& request) {
    if (!self || request.hasError()) return;
    auto values = request.GetData<engine::Vector4>();
    // The buffer can be longer than this batch, having been sized for more consumers earlier.
    std::size_t count = std::min(sampled.size(), values.size());
    for (std::size_t i = 0; i < count; ++i) {
      IFlowConsumer* c = sampled[i].get();
      if (!c) continue;
      // x and y carry the flow, z its magnitude. This goes first because a follower's GetRocks
      // searches around a drip point derived from the sample.
      c->OnFlowSample({values[i].x, values[i].y}, values[i].z);
      if (!sampled[i].owner) continue;  // the consumer may remove itself on the way
      c->GetRocks(self->RockWaterMaterial);
    }
  });
}

}  // namespace Talvik::Features::Water
