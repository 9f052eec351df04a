/*
 * Fits the hole's meshes to the terrain and controls the visible parts of the pin. On Start the
 * hole position is written to the green's renderer, then the sampler moves the mesh vertices onto
 * the ground. SetActive switches flag, hole, icon and hole position together. The flag, marker,
 * clearance and trigger parts are optional: calls to a missing one do nothing, and IsHoled is then
 * false.
 */
#include "src/ballflight/scoring/FlagAndHole.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "src/shared/util/Layers.h"
#include "src/shared/util/TLog.h"
#include "src/shared/util/TerrainUtil.h"

namespace Talvik::Features::Scoring {

void HoleMeshSampler::SampleHoleMapMeshToTerrain() {
  auto conform = [this](const std::shared_ptr<engine::Mesh>& source, bool isCollider) -> std::shared_ptr<engine::Mesh> {
    if (!source) {
      Shared::TLog::LogWarning("Hole mesh is not assigned or mesh is not set to read/write.");
      return nullptr;
    }
    // The source mesh is shared, so only a copy is changed. Each run therefore starts again from
    // the original shape instead of from vertices already moved.
    auto copy = std::make_shared<engine::Mesh>(*source);
    // When there are no vertices to resample, the unchanged copy is still returned and assigned.
    if (auto vertices = ResampleMesh(copy->vertices(), isCollider)) copy->SetVertices(std::move(*vertices));
    return copy;
  };
  if (_instantiatedHoleMaskMeshFilter)
    if (auto m = conform(_sharedHoleMaskMesh, false)) _instantiatedHoleMaskMeshFilter->SetMesh(m);
  if (_instantiatedRimMeshFilter)
    if (auto m = conform(_sharedRimMesh, false)) _instantiatedRimMeshFilter->SetMesh(m);
  if (_instantiatedCollider)
    if (auto m = conform(_sharedColliderMesh, true)) _instantiatedCollider->SetSharedMesh(m);
}

std::optional<std::vector<engine::Vector3>> HoleMeshSampler::ResampleMesh(const std::vector<engine::Vector3>& vertices,
                                                                          bool isCollider) const {
  if (vertices.empty()) {
    Shared::TLog::LogWarning("Hole mesh is not assigned or mesh is not set to read/write.");
    return std::nullopt;
  }
  std::vector<engine::Vector3> out = vertices;
  const engine::Transform* t = transform();
  // Visible meshes end up slightly above the terrain so that they don't coincide with it, and the
  // collider slightly below.
  const float surfaceLift = isCollider ? -0.0001f : 0.0005f;
  for (engine::Vector3& v : out) {
    if (v.y < BevelSampleHeightMin) continue;  // deeper than the bevel keeps its shape
    const engine::Vector3 world = t->TransformPoint(v);
    engine::RaycastHit hit;
    if (!Shared::TerrainUtil::SampleTerrain(world, Shared::Layers::Get().TerrainTypeLayerMask, hit)) {
      Shared::TLog::LogWarning("Could not sample terrain.");
      // This vertex keeps its original place and the others are still fitted.
      continue;
    }
    // Vertices within the bevel band keep their height relative to the ground, and those above it
    // are flattened to surfaceLift. With a hit at height 3.2, a bevel vertex at y -0.01 lands at
    // 3.19, and a visible one above the band at 3.2005.
    const float k = v.y <= BevelSampleHeightMax ? v.y : surfaceLift;
    v = t->InverseTransformPoint(hit.point + engine::Vector3(0.0f, k, 0.0f));
  }
  return out;
}

void FlagAndHole::Initialize(bool enableHoleScoringFX, const engine::Vector3& pinForward) {
  // Each call with the effect enabled creates another instance, so a single call per pin gives a
  // single effect.
  if (enableHoleScoringFX && _holeScoringFxTemplate && _hole) engine::Instantiate(_holeScoringFxTemplate, _hole);
  // Turns the flag so that its local X axis points along pinForward.
  if (_flag) _flag->SetRotation(engine::Quaternion::FromToRotation(engine::Vector3::right(), pinForward));
}

void FlagAndHole::Start() {
  SetPinPositionPerGreen(true);
  if (_holeMeshSampler) _holeMeshSampler->SampleHoleMapMeshToTerrain();
}

void FlagAndHole::SetPinPositionPerGreen(bool enabled) {
  engine::RaycastHit hit;
  Shared::TerrainType type{};
  if (!Shared::TerrainUtil::SampleTerrainType(transform()->position(), hit, type)) return;
  // Off the green nothing is written, so the position only ever goes to a green's own renderer.
  if (type != Shared::TerrainType::Green || !hit.collider) return;
  auto* renderer = hit.collider->GetComponent<engine::MeshRenderer>();
  if (!renderer) return;
  engine::MaterialPropertyBlock block;
  // Fetching the existing block first keeps the other properties already set on the green.
  renderer->GetPropertyBlock(block);
  const engine::Vector3 p = transform()->position();
  // World x and z go into the first two components: a pin at (12, 3, 40) sends (12, 40, 0, 0).
  block.SetVector("_LocalHolePos", enabled ? engine::Vector4(p.x, p.z, 0, 0) : engine::Vector4(5000, 5000, 0, 0));
  renderer->SetPropertyBlock(block);
}

void FlagAndHole::SetActive(bool active) {
  if (_flag) _flag->gameObject()->SetActive(active);
  if (_hole) _hole->gameObject()->SetActive(active);
  SetFlagIconEnabled(active);
  SetPinPositionPerGreen(active);
}

void FlagAndHole::SetFlagIconEnabled(bool enabled) {
  if (_flagDirectionMarker) _flagDirectionMarker->gameObject()->SetActive(enabled);
  if (_flagIcon) _flagIcon->SetActive(enabled);
}

void FlagAndHole::SetSelectingGreen(bool selectingGreen) {
  if (_flagDirectionMarker) _flagDirectionMarker->SetSelectingGreen(selectingGreen);
}

void FlagAndHole::SetFlagClearanceActive(bool active) {
  if (_flagClearance) _flagClearance->SetFlagClearanceActive(active);
}

bool FlagAndHole::IsHoled(const engine::Vector3& ballPosition) const {
  return _bottomOfHoleTrigger && _bottomOfHoleTrigger->IsBallInHole(ballPosition);
}

}  // namespace Talvik::Features::Scoring
