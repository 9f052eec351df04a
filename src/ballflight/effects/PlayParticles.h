/*
 * Keeps the presets and tuning values of the turf effects together with the result of the last
 * surface detection. RaycastSurface writes that result, and PlayAll and the spawn methods use it,
 * so a further cast can change what the next spawn looks like. Awake fills the private references
 * and the ray mask, which detection depends on.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/physics/PhysicsTypes.h"
#include "src/ballflight/effects/GrassTypePreset.h"
#include "src/ballflight/effects/SurfaceDecision.h"

namespace Talvik::Features::Effects {

// Only pointers and Refs to these appear here, so the full headers are needed just in the source
// file.
class DivotProjectile;
class RaycastSpawnClump;

// Finds the turf under a point and spawns what a strike or a landing leaves: a divot decal,
// a flying clump and a grass or dry-leaf burst, or a pitch mark.
class PlayParticles final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Effects.PlayParticles")
 public:
  // Scene data.
  std::vector<std::shared_ptr<GrassTypePreset>> presetsDivot, presetsClumps, presetsPitch;
  engine::Ref<engine::Transform> direction;
  SurfaceThresholds limits;
  // Feeds both the "_HitPower" shader value and the size of decals and clumps.
  float HitPower = 1.0f;
  // Raises the start of PlayAll's downward ray along world Y.
  float RayOffset = 0.0f;
  engine::Vector2 divotLaunchPowerRange{4.0f, 6.0f};
  float BendSpeed = 1.0f, MaxBendAngle = 40.0f, LiftAmplitude = 0.05f, SideAmplitude = 0.05f;

  // The last detection.
  std::string surfaceName = "Grass";
  std::string _lastSurfaceTag = "Grass";
  // 1 for wilds, 2 for bunker and 0 for every other family; PlayAll chooses the burst by it.
  float surfaceType = 0.0f;
  // Counts within the list given to the last successful RaycastSurface call, so it must not be
  // used with a different preset list.
  int PresetIndex = 0;
  float index = 0.0f;
  engine::Vector3 _lastHitNormal;
  engine::Quaternion finalrotation = engine::Quaternion::identity();

  void PlayAll();
  bool RaycastSurface(const engine::Vector3& origin, const engine::Vector3& dir, float distance,
                      engine::RaycastHit& hit, float offset,
                      const std::vector<std::shared_ptr<GrassTypePreset>>& presets);
  engine::GameObject* SpawnPitchDecal(const engine::Vector3& hitPoint, const engine::Quaternion& rot,
                                      const GrassTypePreset& p, float idx, float hitPower);
  engine::GameObject* SpawnDivotDecal(const engine::Vector3& hitPoint, const engine::Quaternion& rot,
                                      const GrassTypePreset& p, float idx, float hitPower);
  DivotProjectile* SpawnDivotClump(const engine::RaycastHit& hit, engine::Transform* dir, const GrassTypePreset& p,
                                   const engine::Quaternion& rot, float idx, float hitPower);
  int GetValue() const { return PresetIndex; }

  static engine::Color VertexColorAt(const engine::RaycastHit& hit);
  static engine::Quaternion BuildRotationKeepForward(engine::Vector3 currentForward, engine::Vector3 currentUp,
                                                     engine::Vector3 targetNormal, float strength);

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::GameObject> _grassGroup, _leavesGroup;
  std::vector<engine::Ref<engine::ParticleSystem>> _grassSystems, _leavesSystems;
  engine::Ref<RaycastSpawnClump> GrassClumpSystemSpawnScript, WildsClumpSystemSpawnScript;
  // Zero until Awake copies the terrain layers into it.
  engine::LayerMask terrainMask = 0;
};

}  // namespace Talvik::Features::Effects
