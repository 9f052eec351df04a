#pragma once

#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "src/ballflight/scoring/ScoringAreas.h"
#include "src/environment/holemap/HoleMap.h"

namespace Talvik::Scenes {

// Turns the pins into flag-and-hole assemblies after every hole load: Initialize(true),
// then the first one active.
class HoleScoring final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Scenes.HoleScoring")
 public:
  // Scene data.
  std::shared_ptr<Features::HoleMap::HoleMapChannelSO> _holeMapChannel;
  Features::Scoring::ScoringAreas* _scoringAreas = nullptr;
  std::shared_ptr<engine::AudioMixer> _mixer;  // the scoring sounds' groups live in it

  void OnHoleLoaded();

  // A ball on the default layer passes through the hole's ground meshes (physics terrain,
  // terrain types, areas) and lands on the cup's collider, which only the default layer
  // touches; the ball layer rolls over the green as before.
  static void ConfigureCupCollisions();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::EventToken _loadedToken;
};

// The "ScoringAreas" object at the world origin with ScoringAreasProvider, ScoringEffectsHelper,
// ScoringSFX (a source on the mixer's "Scoring" group) and the per-load set-up; the assembly
// template plays through the mixer of the scene's audio manager (its own mixer when there is
// none). Also sets the cup's layer collisions. `setUpOnLoad` false leaves the per-load set-up
// to the scene's content loader.
Features::Scoring::ScoringAreas* BuildHoleScoring(Features::HoleMap::HoleMap* holeMap, bool setUpOnLoad = true);

}  // namespace Talvik::Scenes
