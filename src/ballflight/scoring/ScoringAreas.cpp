/*
 * Builds one flag-and-hole assembly per pin of the loaded hole, keeps one of them active and shows
 * and sounds the scoring results. Initialize must run before SetActiveHole, which picks from the
 * assemblies it made and also selects the green that can glow. Score passes a result to the
 * effects helper, which fades it in through shader globals, and to the sound player. Either
 * component may be missing, and its part is then skipped.
 */
#include "src/ballflight/scoring/ScoringAreas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "src/environment/holemap/HoleInfo.h"
#include "src/environment/holemap/HoleMapProvider.h"
#include "src/environment/layout/Pins.h"
#include "src/environment/terrain/Greens.h"
#include "src/environment/terrain/TerrainMeshes.h"
#include "src/shared/render/ShaderGlobalsUtil.h"
#include "src/shared/util/TLog.h"

namespace Talvik::Features::Scoring {

using Shared::ShaderGlobalsUtil;

// Starts again from zero even when the same result is set twice. A running fade is stopped first,
// or both would raise the one alpha and the highlight would appear too fast.
void ScoringEffectsHelper::SetScoringTypeVisualEffect(ScoringType scoringType) {
  _alpha = 0.0f;
  _scoringType = scoringType;
  if (_fade) StopCoroutine(_fade);
  _fade = StartCoroutine(Fade());
}

engine::Routine ScoringEffectsHelper::Fade() {
  while (_alpha < 1.0f) {
    // With the default 0.15 s and frames of 0.05 s the alpha grows by a third per frame and is
    // full after about three. A fade time of zero or less goes straight to 1 and avoids the
    // division.
    _alpha = _fadeInTime > 0.0f ? std::min(1.0f, _alpha + engine::Time::deltaTime() / _fadeInTime) : 1.0f;
    SetAlpha();
    co_await engine::NextFrame();
  }
}

// Every value starts at zero and all are published on each call, so changing the result also
// switches off the parts only the previous one used. None reaches the default case and clears
// everything.
void ScoringEffectsHelper::SetAlpha() {
  const float a = _alpha;
  float largeInner = 0, largeOuter = 0, smallInner = 0, smallOuter = 0, gimme = 0, chip = 0, cone = 0, glow = 0;
  switch (_scoringType) {
    case ScoringType::Holed: smallInner = cone = a; break;
    case ScoringType::SmallRing: smallInner = smallOuter = a; break;
    case ScoringType::LargeRing: largeInner = largeOuter = a; break;
    case ScoringType::ChipRing: chip = a; break;
    case ScoringType::Green: glow = a; break;
    case ScoringType::Gimme: smallInner = gimme = a; break;
    default: break;
  }
  ShaderGlobalsUtil::SetScoringRingAlphas(largeInner, largeOuter, smallInner, smallOuter, gimme, chip);
  ShaderGlobalsUtil::SetHoleScoringConeAlpha(cone);
  if (_activeGreenMaterial) _activeGreenMaterial->SetFloat("_GreenGlowBlend", glow);
}

// The order matters: the zero alpha is written while the old green's material is still held, which
// puts out its glow. Dropping the material first would leave that green lit. If the map, terrain,
// green or renderer is missing, no material is held and SetAlpha skips the glow.
void ScoringEffectsHelper::SetActiveGreen(int index) {
  _alpha = 0.0f;
  SetAlpha();
  _activeGreenMaterial = nullptr;
  HoleMap::IHoleMap* holeMap = HoleMap::HoleMapProvider::Instance();
  HoleMap::TerrainMeshes* terrain = holeMap ? holeMap->Terrain() : nullptr;
  HoleMap::Greens* greens = terrain ? terrain->GetGreens() : nullptr;
  if (engine::MeshRenderer* renderer = greens ? greens->GetMeshRenderer(index) : nullptr)
    _activeGreenMaterial = renderer->material();
}

void ScoringSFX::PlayScoreSFX(ScoringType scoringType) {
  auto it = _scoringMappings.find(scoringType);
  engine::AudioSource* source = _audioSource.get();
  // A result without a mapping, a null clip or a missing source stays silent and leaves a sound
  // that is already playing alone.
  if (it == _scoringMappings.end() || !it->second || !source) return;
  source->clip = it->second;
  source->Play();
}

void ScoringAreas::Awake() {
  _scoringEffectsHelper = GetComponent<ScoringEffectsHelper>();
  _scoringSFX = GetComponent<ScoringSFX>();
}

// Can be called again for another hole. The active index is kept, so the caller should follow with
// SetActiveHole to set up the new pin and green.
void ScoringAreas::Initialize(bool enableHoleScoringFX) {
  _supportsHoleScoringFX = enableHoleScoringFX;
  // Each range scene loads one hole; a second load replaces the first load's assemblies.
  for (FlagAndHole* hole : _holes)
    if (hole) engine::Object::Destroy(hole->gameObject());
  _holes.clear();
  HoleMap::IHoleMap* holeMap = HoleMap::HoleMapProvider::Instance();
  const HoleMap::HoleInfo* info = holeMap ? holeMap->HoleInfo() : nullptr;
  // Without hole info the lookup still runs, with id 0; the configuration's template may be empty,
  // which is checked below.
  const ScoringAreasConfigSO& config =
      _mapProperties.GetConfiguration(info ? info->GlobalId : 0, info ? std::string_view(info->Biome) : "");
  HoleMap::Pins* pins = holeMap ? holeMap->Pins() : nullptr;
  if (pins && config.FlagAndHoleTemplate) {
    for (engine::Transform* pin : pins->Enumerate()) {
      engine::GameObject* object = engine::Instantiate(config.FlagAndHoleTemplate, transform());
      auto* assembly = object->GetComponent<FlagAndHole>();
      // An instance without the component is of no use here and would stay in the scene unowned,
      // so it is destroyed.
      if (!assembly) {
        engine::Object::Destroy(object);
        continue;
      }
      assembly->Initialize(enableHoleScoringFX, pin->forward());
      // Given as a local position, so it lands on the pin as long as this object sits at the
      // origin without rotation or scale.
      object->transform()->SetLocalPosition(pin->position());
      _holes.push_back(assembly);
    }
  }
  // Applies the stored modes again, because the rings also depend on the FX setting just changed.
  // The gimme distance is not stored, so each load returns it to the default.
  PuttModeUpdated(_puttMode);
  GimmeModeUpdated(_gimmeMode);
  GimmeDistanceUpdated(DefaultGimmeDistance);
  ChipModeUpdated(_chipMode);
  if (_scoringEffectsHelper) _scoringEffectsHelper->SetScoringTypeVisualEffect(ScoringType::None);
}

// An invalid index is logged and changes nothing: the previous hole stays active. The same index
// picks the assembly and the green, so pins and greens must be in the same order.
void ScoringAreas::SetActiveHole(int index) {
  if (index < 0 || index >= static_cast<int>(_holes.size())) {
    Shared::TLog::LogError("Invalid hole index.");
    return;
  }
  _activeHoleIndex = index;
  for (int i = 0; i < static_cast<int>(_holes.size()); ++i)
    if (i != index) _holes[static_cast<std::size_t>(i)]->SetActive(false);
  FlagAndHole* active = _holes[static_cast<std::size_t>(index)];
  active->SetActive(true);
  // Published after the switch, so the shaders' pin is the one now shown.
  ShaderGlobalsUtil::SetPinPosition(active->transform()->position());
  if (_scoringEffectsHelper) _scoringEffectsHelper->SetActiveGreen(index);
}

FlagAndHole* ScoringAreas::GetActiveHole() const {
  // The stored index can lie outside the list, for instance 0 while the list is empty.
  if (_activeHoleIndex < 0 || _activeHoleIndex >= static_cast<int>(_holes.size())) return nullptr;
  return _holes[static_cast<std::size_t>(_activeHoleIndex)];
}

void ScoringAreas::SetFlagIconsEnabled(bool enabled) {
  for (FlagAndHole* hole : _holes) hole->SetFlagIconEnabled(enabled);
}

void ScoringAreas::PuttModeUpdated(bool puttMode) {
  _puttMode = puttMode;
  // Rings need both conditions: not putting, and scoring FX enabled in Initialize.
  ShaderGlobalsUtil::SetScoringRingsEnabled(!puttMode && _supportsHoleScoringFX);
}

void ScoringAreas::GimmeModeUpdated(bool gimmeMode) {
  _gimmeMode = gimmeMode;
  ShaderGlobalsUtil::SetGimmeModeEnabled(gimmeMode);
}

void ScoringAreas::GimmeDistanceUpdated(float gimmeRadiusMeters) {
  ShaderGlobalsUtil::SetGimmeModeRadiusMeters(gimmeRadiusMeters);
}

void ScoringAreas::ChipModeUpdated(bool chipMode) {
  _chipMode = chipMode;
  HoleMap::IHoleMap* holeMap = HoleMap::HoleMapProvider::Instance();
  HoleMap::TerrainMeshes* terrain = holeMap ? holeMap->Terrain() : nullptr;
  if (engine::GameObject* overlay = terrain ? terrain->GetTerrainMeshObject(HoleMap::TerrainMesh::ChippingOverlay) : nullptr)
    overlay->SetActive(chipMode);
  if (chipMode) Shared::TLog::LogWarning("Chip mode set to true, but it is currently not implemented.");
}

void ScoringAreas::SetFlagClearanceActive(bool isFlagClearanceActive) {
  for (FlagAndHole* hole : _holes) hole->SetFlagClearanceActive(isFlagClearanceActive);
}

void ScoringAreas::SetSelectingGreen(bool selectingGreen) {
  if (_activeHoleIndex >= 0 && _activeHoleIndex < static_cast<int>(_holes.size()) &&
      _holes[static_cast<std::size_t>(_activeHoleIndex)])
    _holes[static_cast<std::size_t>(_activeHoleIndex)]->SetSelectingGreen(selectingGreen);
}

void ScoringAreas::Score(ScoringType scoringType) {
  if (_scoringEffectsHelper) _scoringEffectsHelper->SetScoringTypeVisualEffect(scoringType);
  if (_scoringSFX) _scoringSFX->PlayScoreSFX(scoringType);
}

// Fades to None, which clears the highlight. The sound, the active hole and the modes are left as
// they are.
void ScoringAreas::Reset() {
  if (_scoringEffectsHelper) _scoringEffectsHelper->SetScoringTypeVisualEffect(ScoringType::None);
}

// Only the active hole counts: a ball in another pin's cup is not holed, and neither is any ball
// while no assembly exists.
bool ScoringAreas::IsHoled(const engine::Vector3& ballPosition) const {
  FlagAndHole* active = GetActiveHole();
  return active && active->IsHoled(ballPosition);
}

}  // namespace Talvik::Features::Scoring
