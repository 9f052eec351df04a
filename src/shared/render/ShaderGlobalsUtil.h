/*
 * Names shader globals and keywords and declares static setters for them, so callers make typed
 * calls instead of handling property strings. The ids are static members resolved through
 * ShaderGlobalsStore during static initialisation, and the setters store values under them for a
 * later push to the engine. The class also holds a little shared state: a set-up flag and one save
 * slot per kind of temporary change. A save has to come before its matching restore.
 */
#pragma once

#include <span>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "src/shared/render/ShaderGlobalsStore.h"

namespace Talvik::Shared {

// The only writer of the shared global shader properties and keywords; features call these
// setters instead of naming a shader property. Values go into ShaderGlobalsStore.
class ShaderGlobalsUtil {
  // Runs during static initialisation, when the order across source files is not fixed; that works
  // because Instance builds the store on first use. Resolving also grows the store's table, so
  // later writes under the id need not grow it.
  static int Resolve(std::string_view name) { return ShaderGlobalsStore::Instance().PropertyToID(name); }

 public:
  using Texture = ShaderGlobalsStore::Texture;

  // The type only documents what is expected.
  enum class PropertyType { Float, Int, Vector, Color, Texture, FloatArray };
  // Resolving writes no value, so a new property counts as unset until something sets it.
  static int RegisterProperty(std::string_view name, PropertyType) { return Resolve(name); }

  // Ids, resolved once in this order.
  static inline const int PerInstanceBlobShadowContribution = Resolve("_BlobShadowInstanceContribution");
  static inline const int BlitShaderTextureId = Resolve("_BlitShaderTexture");
  // Among these methods only SetDefaultWindProperties writes this; SetWindProperties leaves it
  // alone.
  static inline const int MaxEffectAtWindSpeed = Resolve("MaxEffectAtWindSpeed");
  static inline const int WindVector = Resolve("WindVector");
  static inline const int WindSpeed = Resolve("WindSpeed");
  static inline const int WindMovementSpeed = Resolve("WindMovementSpeed");
  static inline const int WindMovementScale = Resolve("WindMovementScale");
  static inline const int WindMovementAmplitude = Resolve("WindMovementAmplitude");
  static inline const int WindDirectionalAmplitude = Resolve("WindDirectionalAmplitude");
  // The three channel flags are stored as floats, 1 for on and 0 for off.
  static inline const int ShadowBakingChannelRed = Resolve("_ShadowBakingChannelRed");
  static inline const int ShadowBakingChannelGreen = Resolve("_ShadowBakingChannelGreen");
  static inline const int ShadowBakingChannelBlue = Resolve("_ShadowBakingChannelBlue");
  static inline const int ShadowWindStrength = Resolve("_ShadowWindStrength");
  static inline const int ShadowWindSpeed = Resolve("_ShadowWindSpeed");
  // Shaders match the quoted string, not the constant's name, and the two can differ, as here.
  // Renaming the constant changes nothing for them; changing the string does.
  static inline const int K73MipBias = Resolve("K73MipBiasActive");
  static inline const int ResolutionMipBias = Resolve("ResolutionMipBias");
  static inline const int ShadowTextureNear = Resolve("_ShadowTextureNear");
  static inline const int ShadowTextureFar = Resolve("_ShadowTextureFar");
  static inline const int BlobShadowStrength = Resolve("_BlobShadowStrength");
  static inline const int DirectShadowStrength = Resolve("_DirectShadowStrength");
  static inline const int ShadowColor = Resolve("_GlobalShadowColor");
  // Packed vector: x and z hold the flag shadow's direction, y the clearance and w the length.
  static inline const int FlagShadowDirMag = Resolve("_FlagShadowDirMag");
  static inline const int FlagShadowTexture = Resolve("FlagShadowRT");
  // x and y hold world x and z, without the height. ShotTargetPosition uses the same layout, while
  // BallPosition and PinPosition carry x, y and z.
  static inline const int TeePosition = Resolve("_tee_position");
  static inline const int BallPosition = Resolve("_ball_position");
  static inline const int SeaLevel = Resolve("SeaLevel");
  static inline const int ShotTargetAlpha = Resolve("_shot_target_alpha");
  static inline const int ShotTargetSizeOuter = Resolve("_shot_target_size_outer");
  static inline const int ShotTargetSizeInner = Resolve("_shot_target_size_inner");
  static inline const int ShotTargetPosition = Resolve("_shot_target_position");
  static inline const int ShadowOffset = Resolve("_shadow_offset");
  static inline const int GridAreaStart = Resolve("_grid_area_start");
  static inline const int GridAreaEnd = Resolve("_grid_area_end");
  static inline const int GridToLineDistance = Resolve("_grid_to_line_distance");
  static inline const int GridOffset = Resolve("_GridOffset");
  static inline const int GridRotationAngle = Resolve("_GridRotationAngle");
  static inline const int CameraPosition = Resolve("_CameraPosition");
  // Used by SetParticleAlpha as a float array on a renderer's own block, not through the store.
  static inline const int ParticleAlpha = Resolve("_ParticleAlpha");
  // SetPostProcessSnapshotMode writes this and the next id as ints, unlike the float flags above.
  static inline const int UberTalvikDisableVignetteId = Resolve("_talvikDisableVignette");
  static inline const int UberTalvikDisableGarinId = Resolve("_talvikDisableGrain");
  static inline const int OceanFlow = Resolve("_oceanFlow");
  static inline const int OceanScale = Resolve("_oceanScale");
  static inline const int OceanOffset = Resolve("_oceanOffset");
  static inline const int OceanDirection = Resolve("_oceanDirection");

  // Keywords are switched by name and have no property id; the store keeps them in a set apart
  // from the values, where being present means enabled.
  static constexpr const char* DistanceUnitMetricKeyword = "_DISTANCE_UNIT_METRIC";
  static constexpr const char* GridEnabledKeyword = "_GRIDENABLED";
  static constexpr const char* EnvironmentalDitheringKeyword = "_Tree_Dithering";
  static constexpr const char* MapViewOOBMaskKeyword = "_OOBMASK_ON";

  // Carries both the on/off state and the fade: SetScoringRingsEnabled writes 1 or 0, and the
  // temporary scaling multiplies what is there.
  static inline const int ScoreRingsOpacity = Resolve("ScoreRingsOpacity");
  static inline const int PinPosition = Resolve("_pin_position");
  static inline const int GimmeEnabled = Resolve("GimmeEnabled");
  static inline const int GimmeRadiusMeters = Resolve("GimmeRadiusMeters");
  static inline const int HoleScoringConeAlpha = Resolve("HoleScoringConeAlpha");
  static inline const int LargeRingInnerAlpha = Resolve("LargeRingInnerAlpha");
  static inline const int LargeRingOuterAlpha = Resolve("LargeRingOuterAlpha");
  static inline const int SmallRingInnerAlpha = Resolve("SmallRingInnerAlpha");
  static inline const int SmallRingOuterAlpha = Resolve("SmallRingOuterAlpha");
  static inline const int GimmeScoredAlpha = Resolve("GimmeScoredAlpha");
  static inline const int ChipScoredAlpha = Resolve("ChipScoredAlpha");
  static inline const int GreenGlowBlend = Resolve("_GreenGlowBlend");
  static inline const int GolfBallShadowAlpha = Resolve("_GolfBallShadowAlpha");
  // Not the target of SetGolfBallWorldPosition, which writes BallPosition; no setter in this class
  // writes this id.
  static inline const int GolfBallWorldPosition = Resolve("_GolfBallWorldPosition");

  // The start-up hook: wind defaults, the three baking channels on, metric distances on.
  static void InitializeShaderGlobals();
  // The first use applies the defaults and starts following the distance unit.
  static void EnsureSetUp();
  // Forgets every value and the saved slots, then sets up again (a fresh runtime, tests).
  static void ResetToStartup();

  static void SetDefaultWindProperties();
  // Replaces the direction and all seven numbers at once; there is no partial update.
  static void SetWindProperties(const engine::Vector4& windDirectionVector, float windSpeed, float windMovementSpeed,
                                float windMovementScale, float windMovementAmplitude, float windDirectionalAmplitude,
                                float shadowWindStrength, float shadowWindSpeed);

  static void SetShadowBakingChannelRed(bool enabled);
  static void SetShadowBakingChannelGreen(bool enabled);
  static void SetShadowBakingChannelBlue(bool enabled);
  // Holds until the next distance-unit change, whose handler switches the same keyword.
  static void SetMetricUnitsEnabled(bool enabled);
  static void SetPostProcessSnapshotMode(bool value);

  // A null texture still counts as a written value, so HasValue is true for it; clearing the store
  // is what makes the property unset again.
  static void SetShadowTextureNear(Texture texture);
  static void SetShadowTextureFar(Texture texture);
  static void SetFlagShadowTexture(Texture texture);
  static void SetOceanFlowTexture(Texture texture);

  static void SetBlobShadowStrength(float blobShadowStrength);
  static void SetDirectShadowStrength(float directShadowStrength);
  static void SetShotTargetTransparency(float alpha);
  static void SetGridToLineDistance(float distance);
  static void SetGimmeModeRadiusMeters(float radius);
  static void SetHoleScoringConeAlpha(float alpha);
  static void SetGridRotationAngle(float angle);
  static void SetSeaLevel(float seaLevel);
  static void SetResolutionMipBias(float bias);
  static void SetOceanScale(float oceanScale);

  static void SetShadowTint(const engine::Color& shadowTint);
  static void SetFlagShadowVector(const engine::Vector2& direction, float length);
  static void SetFlagClearance(float clearance);

  static void SetTeeboxPosition(const engine::Vector3& worldPos);
  static void SetShotTargetPosition(const engine::Vector3& worldPos);
  static void SetGolfBallWorldPosition(const engine::Vector3& worldPos);
  static void SetPinPosition(const engine::Vector3& worldPos);
  static void SetCameraPosition(const engine::Vector3& position);
  static void SetShadowOffset(const engine::Vector3& offset);
  static void SetShotTargetSize(float outerSize, float innerSize);

  static float GetShotTargetTransparency();
  static engine::Vector3 GetShotTargetPosition();
  static void CacheShotTargetPosition();
  // Keeps the saved position, so it can be repeated. After ResetToStartup with no new save, it
  // moves the target to the origin.
  static void RestoreShotTargetCachedPosition();

  static void SetGridAreaStart(const engine::Vector2& startPosition);
  static void SetGridAreaEnd(const engine::Vector2& endPosition);
  static void SetGridOffset(const engine::Vector2& offset);

  // The alphas are stored as given, without clamping, and do not touch ScoreRingsOpacity.
  static void SetScoringRingAlphas(float largeInner, float largeOuter, float smallInner, float smallOuter, float gimme,
                                   float chip);
  // Replaces a scaled opacity with a full 1 or 0; a later RestoreScoringRingsOpacity replaces that
  // in turn.
  static void SetScoringRingsEnabled(bool status);
  static void SetGimmeModeEnabled(bool status);
  static void SetK73MipBiasEnabled(bool status);
  // opacity is a factor on the current value, not an absolute level.
  static void TemporarilyScaleScoringRingsOpacity(float opacity);
  // With no save since ResetToStartup, this writes 0.
  static void RestoreScoringRingsOpacity();

  // On the given per-renderer block, not globally.
  template <class PropertyBlock>
  static void SetParticleAlpha(PropertyBlock& materialProperties, std::span<const float> particleAlphaValues) {
    // Goes straight to the block, so it needs no EnsureSetUp and does not raise the store's
    // version. PropertyBlock can be any type whose SetFloatArray accepts an id and a span.
    materialProperties.SetFloatArray(ParticleAlpha, particleAlphaValues);
  }

  static void SetGreenReadingGridEnabled(bool enabled);
  static void SetEnvironmentalDitheringEnabled(bool status);
  static void TemporarilySetDitheringStatus(bool status);
  // With no save since start-up or ResetToStartup, this turns dithering off.
  static void RestoreDitheringStatus();
  static void DisableCrossfade();
  // Sets 0.3 seconds, the store's own default, not a duration remembered from before
  // DisableCrossfade.
  static void EnableCrossfade();
  static void SetOceanOffset(const engine::Vector4& oceanOffset);
  static void SetOceanDirection(const engine::Vector4& oceanDirection);
  static void SetMapViewOOBMaskEnabled(bool enabled);

  // One slot each: a second save before the restore overwrites the first.
  static bool SavedDitheringStatus() { return savedDitheringStatus; }
  static float SavedScoreRingsOpacity() { return savedScoreRingsOpacity; }

 private:
  static inline bool savedDitheringStatus = false;
  static inline float savedScoreRingsOpacity = 0.0f;
  // Filled from GetShotTargetPosition, so a saved position has y 0.
  static inline engine::Vector3 _shotTargeterPositionCached;
  // Turned true before the defaults are written, and back to false only in ResetToStartup.
  static inline bool _setUp = false;
};

}  // namespace Talvik::Shared
