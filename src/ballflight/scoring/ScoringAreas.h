/*
 * Declares the scoring results and the components that present them. ScoringAreas is the entry
 * point: it owns the assemblies and forwards each result to ScoringEffectsHelper for the look and
 * to ScoringSFX for the sound. ScoringAreasProvider builds on the shared provider template for
 * ScoringAreas.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "src/ballflight/scoring/FlagAndHole.h"
#include "src/shared/util/AbstractProvider.h"
#include "src/shared/settings/BiomeMapId.h"
#include "src/shared/settings/CourseMapId.h"
#include "src/shared/util/MapConfiguration.h"

namespace Talvik::Features::Scoring {

// Selects the case in the effects helper's SetAlpha and is the key of the sound map, so a new
// result needs an entry in both to be seen and heard.
enum class ScoringType : std::int32_t { None = 0, Holed = 1, SmallRing = 2, LargeRing = 3, ChipRing = 4, Green = 5, Gimme = 6 };

// Which flag-and-hole assembly a course or biome uses.
struct ScoringAreasConfigSO {
  // May be empty; Initialize then creates no assemblies.
  engine::PrefabRef FlagAndHoleTemplate;
};
using ScoringAreasConfigMappings = Shared::MapConfiguration<ScoringAreasConfigSO>;

// Fades in the highlight of one scoring result through the shader globals.
class ScoringEffectsHelper final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Scoring.ScoringEffectsHelper")
 public:
  // Seconds from invisible to full; zero or less shows the highlight at once.
  float _fadeInTime = 0.15f;

  void SetScoringTypeVisualEffect(ScoringType scoringType);
  void SetActiveGreen(int index);
  float Alpha() const { return _alpha; }

 protected:
  // Enabling and disabling both publish the current alpha again; neither resets it.
  void OnEnable() override { SetAlpha(); }
  void OnDisable() override { SetAlpha(); }

 private:
  engine::Routine Fade();
  void SetAlpha();

  // Runs from 0 to 1 and is shared by all parts of the current highlight.
  float _alpha = 0.0f;
  ScoringType _scoringType = ScoringType::None;
  // Material of the active hole's green, or null when it has none; only the Green result gives it
  // a glow above zero.
  std::shared_ptr<engine::Material> _activeGreenMaterial;
  engine::Coroutine _fade;
};

// The sound of each scoring result that has one.
class ScoringSFX final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Scoring.ScoringSFX")
 public:
  engine::Ref<engine::AudioSource> _audioSource;
  // A result without an entry, or with a null clip, plays nothing.
  std::map<ScoringType, std::shared_ptr<const engine::AudioClip>> _scoringMappings;

  void PlayScoreSFX(ScoringType scoringType);
};

// The pins of the loaded hole as flag-and-hole assemblies, one active, and the scoring look.
class ScoringAreas final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Scoring.ScoringAreas")
 public:
  // In metres; sent to the shaders on each Initialize.
  static constexpr float DefaultGimmeDistance = 0.6096f;

  // Scene data.
  ScoringAreasConfigMappings _mapProperties;

  void Initialize(bool enableHoleScoringFX);
  void SetActiveHole(int index);
  // None while no assembly exists.
  FlagAndHole* GetActiveHole() const;
  void SetFlagIconsEnabled(bool enabled);
  void PuttModeUpdated(bool puttMode);
  void GimmeModeUpdated(bool gimmeMode);
  // Passed straight to the shaders and not stored, so it must be sent again after Initialize.
  void GimmeDistanceUpdated(float gimmeRadiusMeters);
  void ChipModeUpdated(bool chipMode);
  void SetFlagClearanceActive(bool isFlagClearanceActive);
  void SetSelectingGreen(bool selectingGreen);
  void Score(ScoringType scoringType);
  void Reset();
  bool IsHoled(const engine::Vector3& ballPosition) const;

  const std::vector<FlagAndHole*>& Holes() const { return _holes; }
  int ActiveHoleIndex() const { return _activeHoleIndex; }

 protected:
  void Awake() override;

 private:
  // Both are looked up on this object in Awake and stay null if absent, so each use checks them.
  ScoringEffectsHelper* _scoringEffectsHelper = nullptr;
  ScoringSFX* _scoringSFX = nullptr;
  bool _puttMode = false, _gimmeMode = false, _chipMode = false;
  bool _supportsHoleScoringFX = true;
  // Starts at 0, so the first assembly counts as active for GetActiveHole even before
  // SetActiveHole is called.
  int _activeHoleIndex = 0;
  // In pin order. The assemblies are created and destroyed by Initialize; pointers taken from here
  // end with the next call.
  std::vector<FlagAndHole*> _holes;
};

class ScoringAreasProvider final : public Shared::AbstractProvider<ScoringAreas> {
  TALVIK_TYPE("Talvik.Features.Scoring.ScoringAreasProvider")
};

}  // namespace Talvik::Features::Scoring
