#pragma once

#include "engine/core/Component.h"
#include "src/ballflight/effects/PlayParticles.h"
#include "src/ballflight/playback/ISimPlaybackEventsHandler.h"

namespace Talvik::Scenes {

// On the playback scene's ball: each landing hard enough to be heard leaves a pitch mark
// where the ball came down, placed through the scene's divot effects.
class LandingPitchMarks final : public engine::Behaviour, public Features::ShotSim::ISimPlaybackEventsHandler {
  TALVIK_TYPE("Talvik.Scenes.LandingPitchMarks")
 public:
  // The lowest audible landing (speed along the normal) of the impact effects.
  static constexpr float DefaultMinNormalSpeed = 3.8f;

  // Scene data.
  engine::Ref<Features::Effects::PlayParticles> marks;
  float minNormalSpeed = DefaultMinNormalSpeed;

  void OnSimPlaybackStart(const Features::ShotSim::SimulationResult&) override {}
  void OnSimPlaybackEnd(const Features::ShotSim::SimulationResult&) override {}
  void OnSimPlaybackPhysicsEvent(const Features::ShotSim::SimulationResult& sim,
                                 Features::ShotSim::PhysicsEvent physicsEvent) override;
};

}  // namespace Talvik::Scenes
