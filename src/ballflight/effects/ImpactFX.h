/*
 * Declares the listener that gives a played-back ball its sounds and particles. Ranges and chances
 * come from scene data, but the audio pool and particle parent must be set before playback starts,
 * or impacts play nothing after a single warning. The effect set and the list of entered brush are
 * renewed at each start and shared by the event handlers.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "src/ballflight/effects/ImpactFXMappingsSO.h"
#include "src/ballflight/playback/ISimPlaybackEventsHandler.h"
#include "src/ballflight/sim/PhysicsEvent.h"
#include "src/ballflight/sim/SimulationResult.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine
namespace Talvik::Shared {
class PrefabPool;
}

namespace Talvik::Features::Effects {

// Sounds and particle bursts of a played-back ball: the club strike, bounces by surface,
// water splashes, trees and brush.
class ImpactFX final : public engine::Behaviour, public ShotSim::ISimPlaybackEventsHandler {
  TALVIK_TYPE("Talvik.Features.Effects.ImpactFX")
 public:
  // Scene data.
  std::shared_ptr<ImpactFXMappingsSO> _impactFxMappings;
  // x is the speed where particles begin and y where they reach full intensity: 13.33 gives 0,
  // 16.665 gives 0.5, and 20 or more gives 1.
  engine::Vector2 _pfxTriggerSpeedRange{13.33f, 20.0f};
  engine::Vector2 _pfxCollisionSpeedRange{13.33f, 20.0f};
  float _specialTriggerChance = 0.3f;
  // The volume at the lower end of the sound range; slower hits are silent.
  float _sfxMinVolume = 0.025f;
  // Starts lower than the particle range, so with these defaults an event at speed 10 is heard but
  // throws no particles.
  engine::Vector2 _sfxTriggerSpeedRange{3.8f, 20.0f};
  engine::Vector2 _sfxCollisionSpeedRange{3.8f, 20.0f};
  bool _showLogs = false;

  // Set by the ball manager right after it makes the ball.
  engine::Ref<Shared::PrefabPool> BallImpactAudioSourcePool;
  engine::Ref<engine::Transform> PfxParent;

  void OnSimPlaybackStart(const ShotSim::SimulationResult& sim) override;
  void OnSimPlaybackPhysicsEvent(const ShotSim::SimulationResult& sim, ShotSim::PhysicsEvent physicsEvent) override;
  void OnSimPlaybackEnd(const ShotSim::SimulationResult&) override {}

  // Particle intensity (0..1) and sound volume for an event's speed along its normal.
  void ComputeIntensityAndVolume(const ShotSim::PhysicsEvent& physicsEvent, float& pfxIntensity,
                                 float& sfxVolume) const;
  const ImpactFXSO* CurrentImpactFx() const { return _impactFx.get(); }
  std::size_t CurrentBrushTriggerCount() const { return _currentBrushTriggers.size(); }

 private:
  void PlayFX(const engine::Vector3& position, const engine::PrefabRef& pfx,
              const std::shared_ptr<const engine::AudioClip>& sfx, engine::AudioMixerGroup* mixerGroup,
              float pfxIntensity, float sfxVolume);
  void PlayClubHit(const ShotSim::SimulationSnapshot& snapshot);
  void BallCollision(const ShotSim::PhysicsEvent& e);
  void TriggerEnter(const ShotSim::PhysicsEvent& e);
  void TriggerExit(const ShotSim::PhysicsEvent& e);
  void ProcessEvent(const ShotSim::PhysicsEvent& e);
  // Not const, because it records that the warning has been given.
  bool CanPlay();
  void Diagnostic(const std::string& text) const;

  // Null before the first playback start, and after a start without mappings.
  std::shared_ptr<ImpactFXSO> _impactFx;
  // Triggers entered and not yet left, one element per entry.
  std::vector<engine::Ref<engine::Collider>> _currentBrushTriggers;
  bool _warnedUnwired = false;
};

}  // namespace Talvik::Features::Effects
