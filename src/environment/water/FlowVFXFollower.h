/*
 * Declares the emitter side of the flow system. Apart from the particle system and
 * minFlowToAffect, the public values are overwritten by FlowManager, so edits to them last only
 * until its next start or refresh. The private state holds the last sample, the rocks found with
 * it and the rotation from which the tilt starts.
 */
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "src/environment/water/IFlowConsumer.h"

namespace Talvik::Features::Water {

// A water emitter that leans with the local flow, wets the rocks around its drip point and
// replays itself at random pauses, timing a splash on those rocks after each restart.
class FlowVFXFollower : public engine::Behaviour, public IFlowConsumer {
  TALVIK_TYPE("Talvik.Features.Water.FlowVFXFollower")
 public:
  engine::Ref<engine::ParticleSystem> particleSystemRef;
  // Share of a 90 degree tilt; ReapplyOrientation clamps it to between 0 and 100.
  float alignPercent = 100.0f;
  // Flows below this magnitude leave the rotation as it is, yet still affect the drip point.
  float minFlowToAffect = 0.01f;
  engine::Vector2 lifetimeRange;
  engine::Vector2 startSizeRange;
  float minDelay = 3.0f;
  float maxDelay = 6.0f;
  float particleDelaySeconds = 0.5f;
  float dripDistance = 3.0f;
  bool scaleByMagnitude = true;
  // Magnitude at which the drip point reaches the full dripDistance.
  float maxFlowForScale = 1.0f;
  float startDelay = 0.0f;
  float defaultSplashRadius = 3.0f;
  float defaultStrength = 1.0f;

  void Configure(float particleDelaySeconds, float startDelay, float minDelay, float maxDelay,
                 float defaultSplashRadius, float defaultStrength, float dripDistance, float maxFlowForScale);
  void ApplyStartSizeFromManager(float min, float max, bool restartExistingParticles);
  void ApplyLifetimeFromManager(float min, float max, bool restartExistingParticles);
  void Apply();
  void TriggerSplash(std::optional<engine::Vector3> overrideCenter = std::nullopt);
  void ReapplyOrientation();
  engine::Vector3 DripPoint() const;

  void GetRocks(const std::shared_ptr<engine::Material>& rockWaterMat) override;
  engine::Vector2 GetSampleXZ() override;
  void OnFlowSample(engine::Vector2 flowXY, float mag) override;
  engine::Vector3 WorldPosition() const override { return DripPoint(); }

  bool hasSample() const { return _hasSample; }
  const std::vector<engine::Ref<engine::Renderer>>& rocks() const { return _rocks; }
  bool replaying() const { return _replay.State() != nullptr; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Routine ReplayLoop();
  engine::Routine SplashAfterDelay();
  engine::Vector3 UpInParentSpace() const;

  // Unit vector in the parent's space, to be used only while _hasSample is true.
  engine::Vector3 _lastFlowLocalDir;
  float _lastMag = 0.0f;
  bool _hasSample = false;
  std::vector<engine::Ref<engine::Renderer>> _rocks;
  engine::MaterialPropertyBlock _mpb;
  engine::Quaternion _baselineLocal = engine::Quaternion::identity();
  // Playback time at the last Update, compared to spot a restart.
  float prevTime = 0.0f;
  // Handle of the replay loop, needed to stop it before the next GetRocks starts another.
  engine::Coroutine _replay;
};

}  // namespace Talvik::Features::Water
