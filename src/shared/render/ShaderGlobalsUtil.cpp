/*
 * Translates calls phrased in game terms into writes of shader properties and keywords in
 * ShaderGlobalsStore. The setters run EnsureSetUp first, so the defaults are already in place and
 * cannot later overwrite a caller's value. Flag shadow settings share one packed vector, updated
 * by reading it, changing some components and writing it back. Temporary changes save the old
 * state in static slots that a matching restore call writes back.
 */
#include "src/shared/render/ShaderGlobalsUtil.h"

#include <limits>

#include "src/shared/settings/Measurement.h"

namespace Talvik::Shared {
namespace {

ShaderGlobalsStore& Store() { return ShaderGlobalsStore::Instance(); }
float OneOrZero(bool b) { return b ? 1.0f : 0.0f; }

void SetKeyword(const char* keyword, bool enabled) {
  if (enabled)
    Store().EnableKeyword(keyword);
  else
    Store().DisableKeyword(keyword);
}

}  // namespace

void ShaderGlobalsUtil::EnsureSetUp() {
  if (_setUp) return;
  // Set before any work: the setters called by InitializeShaderGlobals call EnsureSetUp again and
  // would recurse without end if the flag were still false.
  _setUp = true;
  // Follows the unit for the rest of the process.
  static const bool subscribed = [] {
    // The static initialiser runs once even when ResetToStartup repeats the set-up, so handlers do
    // not pile up. Meters turns the metric keyword on, and any other unit turns it off.
    Measurement::DistanceUnitTypeChanged().Add([](const ValueChangedEventArgs<DistanceUnitType>& args) {
      EnsureSetUp();
      SetKeyword(DistanceUnitMetricKeyword, args.NewValue() == DistanceUnitType::Meters);
    });
    return true;
  }();
  (void)subscribed;
  InitializeShaderGlobals();
}

void ShaderGlobalsUtil::ResetToStartup() {
  // Cleared before the defaults are applied, or they would be wiped again. The unit subscription
  // survives, since its static guard is not reset.
  Store().ClearValues();
  savedDitheringStatus = false;
  savedScoreRingsOpacity = 0.0f;
  _shotTargeterPositionCached = engine::Vector3::zero();
  _setUp = false;
  EnsureSetUp();
}

// If this is the first use, the nested EnsureSetUp applies the defaults and the lines below repeat
// them with the same values. Called later, it puts wind, baking channels and the metric keyword
// back to their defaults and leaves other properties alone.
void ShaderGlobalsUtil::InitializeShaderGlobals() {
  EnsureSetUp();
  SetDefaultWindProperties();
  SetShadowBakingChannelRed(true);
  SetShadowBakingChannelGreen(true);
  SetShadowBakingChannelBlue(true);
  SetMetricUnitsEnabled(true);
}

void ShaderGlobalsUtil::SetDefaultWindProperties() {
  // By position: direction along +x, wind speed 5, movement speed 1, movement scale 0.5, movement
  // amplitude 1.5, directional amplitude 2.5, shadow strength 0.35 and shadow speed 0.5.
  SetWindProperties(engine::Vector4(1, 0, 0, 0), 5.0f, 1.0f, 0.5f, 1.5f, 2.5f, 0.35f, 0.5f);
  Store().SetFloat(MaxEffectAtWindSpeed, 10.0f);
}

void ShaderGlobalsUtil::SetWindProperties(const engine::Vector4& windDirectionVector, float windSpeed,
                                          float windMovementSpeed, float windMovementScale,
                                          float windMovementAmplitude, float windDirectionalAmplitude,
                                          float shadowWindStrength, float shadowWindSpeed) {
  EnsureSetUp();
  auto& s = Store();
  s.SetVector(WindVector, windDirectionVector);
  s.SetFloat(WindSpeed, windSpeed);
  s.SetFloat(WindMovementSpeed, windMovementSpeed);
  s.SetFloat(WindMovementScale, windMovementScale);
  s.SetFloat(WindMovementAmplitude, windMovementAmplitude);
  s.SetFloat(WindDirectionalAmplitude, windDirectionalAmplitude);
  s.SetFloat(ShadowWindStrength, shadowWindStrength);
  s.SetFloat(ShadowWindSpeed, shadowWindSpeed);
}

// These macros stamp out setters that differ only in name, property id and argument. They are
// undefined after the list, so a new setter of one of these shapes belongs above the #undef lines.
#define TALVIK_FLOAT_SETTER(Method, Id, Arg) \
  void ShaderGlobalsUtil::Method(float Arg) { \
    EnsureSetUp();                            \
    Store().SetFloat(Id, Arg);                \
  }
// The flag is stored as the float 1 or 0, not as an int, so the push goes through SetGlobalFloat.
#define TALVIK_BOOL_SETTER(Method, Id, Arg)   \
  void ShaderGlobalsUtil::Method(bool Arg) {  \
    EnsureSetUp();                            \
    Store().SetFloat(Id, OneOrZero(Arg));     \
  }
// The store shares ownership, so a texture stays alive at least until it is replaced or cleared
// and that change has been pushed.
#define TALVIK_TEXTURE_SETTER(Method, Id)              \
  void ShaderGlobalsUtil::Method(Texture texture) {    \
    EnsureSetUp();                                     \
    Store().SetTexture(Id, std::move(texture));        \
  }
#define TALVIK_XYZ_SETTER(Method, Id)                                     \
  void ShaderGlobalsUtil::Method(const engine::Vector3& v) {              \
    EnsureSetUp();                                                        \
    Store().SetVector(Id, engine::Vector4(v.x, v.y, v.z, 0.0f));          \
  }
#define TALVIK_XY_SETTER(Method, Id)                                      \
  void ShaderGlobalsUtil::Method(const engine::Vector2& v) {              \
    EnsureSetUp();                                                        \
    Store().SetVector(Id, engine::Vector4(v.x, v.y, 0.0f, 0.0f));         \
  }

TALVIK_BOOL_SETTER(SetShadowBakingChannelRed, ShadowBakingChannelRed, enabled)
TALVIK_BOOL_SETTER(SetShadowBakingChannelGreen, ShadowBakingChannelGreen, enabled)
TALVIK_BOOL_SETTER(SetShadowBakingChannelBlue, ShadowBakingChannelBlue, enabled)
TALVIK_BOOL_SETTER(SetScoringRingsEnabled, ScoreRingsOpacity, status)
TALVIK_BOOL_SETTER(SetGimmeModeEnabled, GimmeEnabled, status)
TALVIK_BOOL_SETTER(SetK73MipBiasEnabled, K73MipBias, status)

TALVIK_TEXTURE_SETTER(SetShadowTextureNear, ShadowTextureNear)
TALVIK_TEXTURE_SETTER(SetShadowTextureFar, ShadowTextureFar)
TALVIK_TEXTURE_SETTER(SetFlagShadowTexture, FlagShadowTexture)
TALVIK_TEXTURE_SETTER(SetOceanFlowTexture, OceanFlow)

TALVIK_FLOAT_SETTER(SetBlobShadowStrength, BlobShadowStrength, blobShadowStrength)
TALVIK_FLOAT_SETTER(SetDirectShadowStrength, DirectShadowStrength, directShadowStrength)
TALVIK_FLOAT_SETTER(SetShotTargetTransparency, ShotTargetAlpha, alpha)
TALVIK_FLOAT_SETTER(SetGridToLineDistance, GridToLineDistance, distance)
TALVIK_FLOAT_SETTER(SetGimmeModeRadiusMeters, GimmeRadiusMeters, radius)
TALVIK_FLOAT_SETTER(SetHoleScoringConeAlpha, HoleScoringConeAlpha, alpha)
TALVIK_FLOAT_SETTER(SetGridRotationAngle, GridRotationAngle, angle)
TALVIK_FLOAT_SETTER(SetSeaLevel, SeaLevel, seaLevel)
TALVIK_FLOAT_SETTER(SetResolutionMipBias, ResolutionMipBias, bias)
TALVIK_FLOAT_SETTER(SetOceanScale, OceanScale, oceanScale)

TALVIK_XYZ_SETTER(SetGolfBallWorldPosition, BallPosition)
TALVIK_XYZ_SETTER(SetPinPosition, PinPosition)
TALVIK_XYZ_SETTER(SetCameraPosition, CameraPosition)
TALVIK_XYZ_SETTER(SetShadowOffset, ShadowOffset)

TALVIK_XY_SETTER(SetGridAreaStart, GridAreaStart)
TALVIK_XY_SETTER(SetGridAreaEnd, GridAreaEnd)
TALVIK_XY_SETTER(SetGridOffset, GridOffset)

#undef TALVIK_FLOAT_SETTER
#undef TALVIK_BOOL_SETTER
#undef TALVIK_TEXTURE_SETTER
#undef TALVIK_XYZ_SETTER
#undef TALVIK_XY_SETTER

void ShaderGlobalsUtil::SetMetricUnitsEnabled(bool enabled) {
  EnsureSetUp();
  SetKeyword(DistanceUnitMetricKeyword, enabled);
}

void ShaderGlobalsUtil::SetPostProcessSnapshotMode(bool value) {
  EnsureSetUp();
  // Both are ints where 1 means disabled, so snapshot mode switches the two effects off together.
  Store().SetInt(UberTalvikDisableVignetteId, value ? 1 : 0);
  Store().SetInt(UberTalvikDisableGarinId, value ? 1 : 0);
}

void ShaderGlobalsUtil::SetShadowTint(const engine::Color& shadowTint) {
  EnsureSetUp();
  Store().SetColor(ShadowColor, shadowTint);
}

// Writes three components of the packed vector and keeps y, the clearance. After
// SetFlagClearance(0.2), a direction of (0.6, 0.8) with length 3 gives (0.6, 0.2, 0.8, 3).
void ShaderGlobalsUtil::SetFlagShadowVector(const engine::Vector2& direction, float length) {
  EnsureSetUp();
  engine::Vector4 v = Store().GetVector(FlagShadowDirMag);
  v.x = direction.x;
  v.z = direction.y;
  v.w = length;
  Store().SetVector(FlagShadowDirMag, v);
}

// Replaces only y, so it can be called before or after SetFlagShadowVector without losing
// direction or length.
void ShaderGlobalsUtil::SetFlagClearance(float clearance) {
  EnsureSetUp();
  engine::Vector4 v = Store().GetVector(FlagShadowDirMag);
  v.y = clearance;
  Store().SetVector(FlagShadowDirMag, v);
}

void ShaderGlobalsUtil::SetTeeboxPosition(const engine::Vector3& worldPos) {
  EnsureSetUp();
  Store().SetVector(TeePosition, engine::Vector4(worldPos.x, worldPos.z, 0.0f, 0.0f));
}

void ShaderGlobalsUtil::SetShotTargetPosition(const engine::Vector3& worldPos) {
  EnsureSetUp();
  Store().SetVector(ShotTargetPosition, engine::Vector4(worldPos.x, worldPos.z, 0.0f, 0.0f));
}

void ShaderGlobalsUtil::SetShotTargetSize(float outerSize, float innerSize) {
  EnsureSetUp();
  Store().SetFloat(ShotTargetSizeOuter, outerSize);
  Store().SetFloat(ShotTargetSizeInner, innerSize);
}

float ShaderGlobalsUtil::GetShotTargetTransparency() {
  EnsureSetUp();
  return Store().GetFloat(ShotTargetAlpha);
}

// Undoes the setter's packing, with height 0: a target set at (12, 3, 40) is stored as (12, 40, 0,
// 0) and read back as (12, 0, 40).
engine::Vector3 ShaderGlobalsUtil::GetShotTargetPosition() {
  EnsureSetUp();
  engine::Vector4 v = Store().GetVector(ShotTargetPosition);
  return {v.x, 0.0f, v.y};
}

void ShaderGlobalsUtil::CacheShotTargetPosition() { _shotTargeterPositionCached = GetShotTargetPosition(); }

void ShaderGlobalsUtil::RestoreShotTargetCachedPosition() { SetShotTargetPosition(_shotTargeterPositionCached); }

void ShaderGlobalsUtil::SetScoringRingAlphas(float largeInner, float largeOuter, float smallInner, float smallOuter,
                                             float gimme, float chip) {
  EnsureSetUp();
  auto& s = Store();
  s.SetFloat(LargeRingInnerAlpha, largeInner);
  s.SetFloat(LargeRingOuterAlpha, largeOuter);
  s.SetFloat(SmallRingInnerAlpha, smallInner);
  s.SetFloat(SmallRingOuterAlpha, smallOuter);
  s.SetFloat(GimmeScoredAlpha, gimme);
  s.SetFloat(ChipScoredAlpha, chip);
}

// Saves the current opacity, then multiplies it. From 1, a call with 0.25 saves 1 and writes 0.25;
// a second call with 0.5 before the restore saves 0.25 and writes 0.125, so the restore then gives
// 0.25 and the original 1 is gone.
void ShaderGlobalsUtil::TemporarilyScaleScoringRingsOpacity(float opacity) {
  EnsureSetUp();
  savedScoreRingsOpacity = Store().GetFloat(ScoreRingsOpacity);
  Store().SetFloat(ScoreRingsOpacity, savedScoreRingsOpacity * opacity);
}

void ShaderGlobalsUtil::RestoreScoringRingsOpacity() {
  EnsureSetUp();
  Store().SetFloat(ScoreRingsOpacity, savedScoreRingsOpacity);
}

void ShaderGlobalsUtil::SetGreenReadingGridEnabled(bool enabled) {
  EnsureSetUp();
  SetKeyword(GridEnabledKeyword, enabled);
}

void ShaderGlobalsUtil::SetEnvironmentalDitheringEnabled(bool status) {
  EnsureSetUp();
  if (Store().IsKeywordEnabled(EnvironmentalDitheringKeyword) == status) return;
  SetKeyword(EnvironmentalDitheringKeyword, status);
}

// The status is read before the change; the other way round, the restore would put back the
// temporary status.
void ShaderGlobalsUtil::TemporarilySetDitheringStatus(bool status) {
  EnsureSetUp();
  savedDitheringStatus = Store().IsKeywordEnabled(EnvironmentalDitheringKeyword);
  SetEnvironmentalDitheringEnabled(status);
}

void ShaderGlobalsUtil::RestoreDitheringStatus() { SetEnvironmentalDitheringEnabled(savedDitheringStatus); }

// Only the store changes here; the engine's LODGroup duration follows at the next push.
void ShaderGlobalsUtil::DisableCrossfade() {
  EnsureSetUp();
  // The smallest positive float makes level changes immediate.
  Store().SetLodCrossFadeAnimationDuration(std::numeric_limits<float>::denorm_min());
}

void ShaderGlobalsUtil::EnableCrossfade() {
  EnsureSetUp();
  Store().SetLodCrossFadeAnimationDuration(0.3f);
}

void ShaderGlobalsUtil::SetOceanOffset(const engine::Vector4& oceanOffset) {
  EnsureSetUp();
  Store().SetVector(OceanOffset, oceanOffset);
}

void ShaderGlobalsUtil::SetOceanDirection(const engine::Vector4& oceanDirection) {
  EnsureSetUp();
  Store().SetVector(OceanDirection, oceanDirection);
}

void ShaderGlobalsUtil::SetMapViewOOBMaskEnabled(bool enabled) {
  EnsureSetUp();
  SetKeyword(MapViewOOBMaskKeyword, enabled);
}

}  // namespace Talvik::Shared
