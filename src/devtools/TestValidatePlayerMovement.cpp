/*
 * Tries out the movement rules on two scene markers: every frame the sample marker's position goes
 * through the rule picked by the mode, and the result marker is moved to the answer. When a rule
 * finds no valid place, the result marker stays where it last was. The mode can be changed at run
 * time by a message carrying its name or number.
 */
#include "src/devtools/TestValidatePlayerMovement.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MessageTable.h"
#include "engine/render/MeshFilter.h"
#include "src/environment/holemap/HoleMapProvider.h"
#include "src/environment/layout/GolfTerrainUtil.h"
#include "src/environment/terrain/TerrainMeshes.h"
#include "src/shared/util/MeshFilterExtensions.h"

namespace Talvik::Features::Targeting::Test {

using engine::Vector3;
using GameModes::GolfTerrainUtil;

void TestValidatePlayerMovement::Update() {
  engine::Transform* sample = _sample.get();
  engine::Transform* result = _result.get();
  if (!sample || !result) return;
  const Vector3 p = sample->position();
  Vector3 valid;
  switch (_validationMode) {
    case DevPlayerMovementValidationMode::ForcePrimary:
      if (GolfTerrainUtil::TryGetNearestPlayableArea(p, valid)) result->SetPosition(valid);
      break;
    case DevPlayerMovementValidationMode::ForceFallback:
      Fallback(p, *result);
      break;
    case DevPlayerMovementValidationMode::Dynamic:
      if (GolfTerrainUtil::TryValidatePlayerMovement(p, valid)) result->SetPosition(valid);
      break;
  }
}

// The first try is the nearest land to the sample. If that is out of bounds, the search starts
// again from the island mesh vertex nearest to that first point, and its answer is bounds-checked
// too.
void TestValidatePlayerMovement::Fallback(const Vector3& sample, engine::Transform& result) const {
  const Vector3 first = GolfTerrainUtil::FindNearestOnLandPosition(sample, SphereCastRadiusIncrement);
  if (!GolfTerrainUtil::CheckOutOfBounds(first)) {
    result.SetPosition(first);
    return;
  }
  HoleMap::IHoleMap* holeMap = HoleMap::HoleMapProvider::Instance();
  HoleMap::TerrainMeshes* terrain = holeMap ? holeMap->Terrain() : nullptr;
  engine::GameObject* island = terrain ? terrain->GetTerrainMeshObject(HoleMap::TerrainMesh::Island) : nullptr;
  float sqrDistance = 0;
  const auto vertex = Shared::MeshFilterExtensions::NearestVertex(
      island ? island->GetComponent<engine::MeshFilter>() : nullptr, first, sqrDistance);
  if (!vertex) return;
  const Vector3 second = GolfTerrainUtil::FindNearestOnLandPosition(*vertex, SphereCastRadiusIncrement);
  if (!GolfTerrainUtil::CheckOutOfBounds(second)) result.SetPosition(second);
}

void TestValidatePlayerMovement::SetValidationMode(const std::string& mode) {
  DevPlayerMovementValidationMode value;
  const auto members = engine::EnumMembers<DevPlayerMovementValidationMode>();
  // Numbers are accepted as well as names, and one such as 7 may parse without being a mode, so
  // the value is also checked against the members; a rejected mode leaves the current one in
  // place.
  if (!engine::TryParseEnum(mode, value) ||
      std::none_of(members.begin(), members.end(), [value](const auto& m) { return m.value == value; })) {
    engine::Log::Error("TestValidatePlayerMovement: unknown validation mode '" + mode + "'.");
    return;
  }
  _validationMode = value;
}

const engine::MessageTable* TestValidatePlayerMovement::Messages() const {
  using T = TestValidatePlayerMovement;
  // Static, so the returned pointer stays valid and all instances share one table.
  static const auto table = engine::MessageTable::Of<T>({{"SetValidationMode", &T::SetValidationMode}});
  return &table;
}

}  // namespace Talvik::Features::Targeting::Test
