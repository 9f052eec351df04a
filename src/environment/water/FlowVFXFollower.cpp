/*
 * Tilts a particle emitter along the sampled water flow and makes the rocks near its drip point
 * show splashes. FlowManager drives it: OnFlowSample stores the direction in parent space and
 * tilts the emitter, then GetRocks fetches the rocks, gives them the wet material and starts the
 * replay loop. Update notices a restart of the particle system and, after a delay, writes splash
 * centre and time to the rocks' property blocks. DripPoint links the two halves, as it depends on
 * the last sample.
 */
#include "src/environment/water/FlowVFXFollower.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "src/environment/water/FlowManager.h"
#include "src/environment/water/RocksWithWater.h"

namespace Talvik::Features::Water {

using engine::Quaternion;
using engine::Vector3;

namespace {
const int SplashStartTimeId = engine::Shader::PropertyToID("_SplashStartTime");
const int SplashCenterId = engine::Shader::PropertyToID("_SplashCenterWS");
}  // namespace

void FlowVFXFollower::Awake() {
  if (!particleSystemRef) particleSystemRef = GetComponent<engine::ParticleSystem>();
}

void FlowVFXFollower::OnEnable() {
  // Each tilt starts from this rotation and not from the current one, so repeated samples don't
  // add up.
  _baselineLocal = transform()->localRotation();
  if (!particleSystemRef) particleSystemRef = GetComponent<engine::ParticleSystem>();
}

void FlowVFXFollower::OnDisable() {
  _replay = {};
  if (FlowManager* manager = FlowManager::Instance()) manager->Unregister(this);
}

void FlowVFXFollower::Configure(float particleDelay, float start, float minD, float maxD, float splashRadius,
                                float strength, float drip, float maxFlow) {
  particleDelaySeconds = particleDelay;
  startDelay = start;
  minDelay = minD;
  maxDelay = maxD;
  defaultSplashRadius = splashRadius;
  defaultStrength = strength;
  dripDistance = drip;
  maxFlowForScale = maxFlow;
  scaleByMagnitude = true;
}

void FlowVFXFollower::ApplyStartSizeFromManager(float min, float max, bool restartExistingParticles) {
  startSizeRange = {min, max};
  if (!particleSystemRef) return;
  // One value is drawn for the whole system, not one per particle. The range itself is kept even
  // when there is no system.
  particleSystemRef->main.startSize = engine::MinMaxCurve(engine::Random::Range(min, max));
  if (restartExistingParticles) particleSystemRef->Clear(), particleSystemRef->Play();
}

void FlowVFXFollower::ApplyLifetimeFromManager(float min, float max, bool restartExistingParticles) {
  lifetimeRange = {min, max};
  if (!particleSystemRef) return;
  particleSystemRef->main.startLifetime = engine::MinMaxCurve(engine::Random::Range(min, max));
  if (restartExistingParticles) particleSystemRef->Clear(), particleSystemRef->Play();
}

Vector3 FlowVFXFollower::UpInParentSpace() const {
  engine::Transform* parent = transform()->parent();
  return parent ? parent->InverseTransformDirection(Vector3::up()) : Vector3::up();
}

engine::Vector2 FlowVFXFollower::GetSampleXZ() {
  Vector3 p = transform()->position();
  return {p.x, p.z};
}

void FlowVFXFollower::OnFlowSample(engine::Vector2 flowXY, float mag) {
  _lastMag = mag;
  // Cleared first, so a flow too small to give a direction leaves no old one in use; DripPoint
  // then falls back to forward.
  _hasSample = false;
  Vector3 up = Vector3::up(), flow(flowXY.x, 0, flowXY.y);
  if (engine::Transform* parent = transform()->parent()) {
    up = parent->InverseTransformDirection(up);
    flow = parent->InverseTransformDirection(flow);
  }
  // Removes the part along up, leaving a direction in the water plane. The test below is on the
  // squared length, so 1e-8 means a length of 0.0001.
  Vector3 projected = flow - up * Vector3::Dot(flow, up);
  if (projected.sqrMagnitude() < 1e-8f) return;
  _lastFlowLocalDir = projected.normalized();
  _hasSample = true;
  ReapplyOrientation();
}

void FlowVFXFollower::ReapplyOrientation() {
  if (!_hasSample || _lastMag < minFlowToAffect) return;
  // Turning about the cross product of up and flow tips up towards the flow: with no parent, flow
  // along +x gives the axis -z.
  Vector3 axis = Vector3::Cross(UpInParentSpace(), _lastFlowLocalDir);
  axis = axis.sqrMagnitude() < 1e-10f ? Vector3(1, 0, 0) : axis.normalized();
  // 50 percent tilts by 45 degrees, 100 percent by the full 90.
  float angle = std::clamp(alignPercent / 100.0f, 0.0f, 1.0f) * 90.0f;
  transform()->SetLocalRotation(Quaternion::AngleAxis(angle, axis) * _baselineLocal);
}

Vector3 FlowVFXFollower::DripPoint() const {
  Vector3 direction;
  bool usable = false;
  if (_hasSample) {
    Vector3 world = _lastFlowLocalDir;
    if (engine::Transform* parent = transform()->parent()) world = parent->TransformDirection(world);
    world.y = 0;
    if (world.magnitude() > 0.00001f) direction = world.normalized(), usable = true;
  }
  if (!usable) direction = transform()->forward();
  float distance = dripDistance;
  // With dripDistance 3 and maxFlowForScale 1, a magnitude of 0.5 puts the point 1.5 units out;
  // from 1 upwards it stays at 3.
  if (scaleByMagnitude) distance *= std::clamp(std::fabs(_lastMag) / std::max(0.0001f, maxFlowForScale), 0.0f, 1.0f);
  return transform()->position() + direction * distance;
}

void FlowVFXFollower::GetRocks(const std::shared_ptr<engine::Material>& rockWaterMat) {
  FlowManager* manager = FlowManager::Instance();
  // Also stores distance and centre on each rock for this follower; the loop below copies them
  // into the property block before another follower's search replaces them.
  if (manager) manager->GetNearby(DripPoint(), manager->searchRadius, manager->maxRocksPerSplash, _rocks);
  else _rocks.clear();
  engine::Random::InitState(gameObject()->GetInstanceID());
  // One replay loop per follower: a later sample restarts it rather than adding another.
  if (_replay.State()) StopCoroutine(_replay);
  if (isActiveAndEnabled()) _replay = StartCoroutine(ReplayLoop());
  for (const auto& rock : _rocks) {
    if (!rock) continue;
    if (!rockWaterMat) {
      engine::Log::Warning("MaterialTicker: No targetMat assigned.");
      return;
    }
    auto* wet = rock->GetComponent<RocksWithWater>();
    rock->SetSharedMaterial(rockWaterMat);
    // The block is reused for each rock in the loop, so the previous rock's values must go.
    _mpb.Clear();
    Vector3 c = wet ? wet->GetRockCenter() : rock->transform()->position();
    _mpb.SetVector("_RockCenter", {c.x, c.y, c.z, 0});
    _mpb.SetFloat("_Distance", wet ? wet->GetDistance() : 0.0f);
    rock->SetPropertyBlock(_mpb);
    rock->SetEnabled(true);
  }
}

engine::Routine FlowVFXFollower::ReplayLoop() {
  while (true) {
    co_await engine::WaitForSeconds(engine::Random::Range(minDelay, maxDelay));
    if (particleSystemRef) particleSystemRef->Play();
  }
}

void FlowVFXFollower::Update() {
  if (!particleSystemRef) return;
  float t = particleSystemRef->time();
  // A fall in playback time is taken as a restart, for instance from 4.9 to 0.02 after ReplayLoop
  // has called Play.
  if (t < prevTime) StartCoroutine(SplashAfterDelay());
  prevTime = t;
}

engine::Routine FlowVFXFollower::SplashAfterDelay() {
  if (particleDelaySeconds > 0.0f) co_await engine::WaitForSeconds(particleDelaySeconds);
  // Worked out after the wait, so a sample that arrived meanwhile counts. Nothing suspends from
  // here on, so GetRocks can't swap _rocks during the loop.
  Vector3 drip = DripPoint();
  for (const auto& rock : _rocks) {
    if (!rock) continue;
    engine::MaterialPropertyBlock block;
    // Reads the block back first, which keeps the _RockCenter and _Distance set in GetRocks.
    rock->GetPropertyBlock(block);
    block.SetVector(SplashCenterId, {drip.x, drip.y, drip.z, 0});
    block.SetFloat(SplashStartTimeId, engine::Time::time());
    rock->SetPropertyBlock(block);
  }
}

void FlowVFXFollower::Apply() {
  for (const auto& rock : _rocks) {
    if (!rock) continue;
    engine::MaterialPropertyBlock block;
    rock->GetPropertyBlock(block);
    block.SetFloat(SplashStartTimeId, engine::Time::time());
    rock->SetPropertyBlock(block);
  }
}

void FlowVFXFollower::TriggerSplash(std::optional<Vector3> overrideCenter) {
  Vector3 centre = overrideCenter ? *overrideCenter : DripPoint();
  for (const auto& rock : _rocks) {
    if (!rock) continue;
    engine::MaterialPropertyBlock block;
    block.SetVector(SplashCenterId, {centre.x, centre.y, centre.z, 0});
    rock->SetPropertyBlock(block);
  }
}

}  // namespace Talvik::Features::Water
