#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "src/ballflight/scoring/FlagDirectionMarker.h"
#include "src/ballflight/scoring/HoleTriggers.h"

namespace Talvik::Features::Scoring {

// Conforms the cup's meshes and collider to the green around it.
class HoleMeshSampler final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Scoring.HoleMeshSampler")
 public:
  static constexpr float BevelSampleHeightMax = -0.002f;
  static constexpr float BevelSampleHeightMin = -0.005f;

  // Scene data: readable source meshes and where their conformed copies go.
  std::shared_ptr<engine::Mesh> _sharedHoleMaskMesh, _sharedRimMesh, _sharedColliderMesh;
  engine::MeshFilter* _instantiatedHoleMaskMeshFilter = nullptr;
  engine::MeshFilter* _instantiatedRimMeshFilter = nullptr;
  engine::MeshCollider* _instantiatedCollider = nullptr;

  void SampleHoleMapMeshToTerrain();
  // Vertices in the sampler's local space set onto the terrain below; none (with a warning)
  // for an empty array.
  std::optional<std::vector<engine::Vector3>> ResampleMesh(const std::vector<engine::Vector3>& vertices,
                                                            bool isCollider) const;
};

// One pin's flag and cup with its triggers.
class FlagAndHole final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Scoring.FlagAndHole")
 public:
  // Scene data.
  HoleMeshSampler* _holeMeshSampler = nullptr;
  FlagClearance* _flagClearance = nullptr;
  engine::Transform* _flag = nullptr;
  engine::Transform* _hole = nullptr;
  engine::PrefabRef _holeScoringFxTemplate;
  BottomOfHoleTrigger* _bottomOfHoleTrigger = nullptr;
  engine::GameObject* _flagIcon = nullptr;  // empty "FlagIcon" child: the flag direction marker goes here
  FlagDirectionMarker* _flagDirectionMarker = nullptr;

  void Initialize(bool enableHoleScoringFX, const engine::Vector3& pinForward);
  void SetActive(bool active);
  void SetFlagIconEnabled(bool enabled);
  void SetFlagClearanceActive(bool active);
  bool IsHoled(const engine::Vector3& ballPosition) const;
  void SetSelectingGreen(bool selectingGreen);
  // Tells the green under the cup where to cut the hole, or that it has none.
  void SetPinPositionPerGreen(bool enabled);

 protected:
  void Start() override;
};

}  // namespace Talvik::Features::Scoring
