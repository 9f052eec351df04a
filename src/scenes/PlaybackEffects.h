#pragma once

#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Transform.h"
#include "src/ballflight/ball/TypicalGolfBallManager.h"
#include "src/ballflight/effects/ImpactFXMappingsSO.h"
#include "src/ballflight/effects/PlayParticles.h"
#include "src/ballflight/wind/WindBySpeed.h"
#include "src/shared/util/PrefabPool.h"

namespace Talvik::Scenes {

// What the playback scene's shots sound and look like where they land: balls whose impact
// effects have the audio pool and the particle parent, the decal rings and the clump pool with
// the divot effects that fill them, and the ball-speed wind riding on the current ball.
struct PlaybackEffects {
  static constexpr const char* ParticleParentName = "Impact effects";
  static constexpr const char* AudioPoolName = "Impact audio pool";
  static constexpr const char* DivotEffectsName = "DivotFX";
  static constexpr const char* BallWindName = "BallWind";
  static constexpr const char* BallWindSound = "sounds/ball_wind.wav";

  Features::Ball::TypicalGolfBallManager* balls = nullptr;
  engine::Transform* particleParent = nullptr;
  Shared::PrefabPool* audioPool = nullptr;
  std::shared_ptr<Features::Effects::ImpactFXMappingsSO> mappings;  // none when the file is unreadable
  Features::Effects::PlayParticles* divots = nullptr;
  Features::Wind::WindBySpeed* wind = nullptr;
};

// Builds the pieces under `root`; sounds go to the mixer's impact groups (the wind to its
// first group). Call after the playback provider exists: the wind listens to it. With
// `ballShadow` each ball casts a soft shadow on the ground below it.
PlaybackEffects BuildPlaybackEffects(engine::Transform* root, engine::AudioMixer& mixer, bool ballShadow = false);

}  // namespace Talvik::Scenes
