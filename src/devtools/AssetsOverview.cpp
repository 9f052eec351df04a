/*
 * Lays out tree, foliage and rock prefabs in rows and columns from a start point derived from the
 * ground. Initialize walks the same id range for each set and places the copies under its own
 * transform; the controller runs that for every overview found and then starts the shadow baker.
 */
#include "src/devtools/AssetsOverview.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace Talvik::Features::HoleMap::Dev {

using engine::Vector3;

void AssetsOverview::Initialize() {
  engine::Transform* ground = _ground.get();
  const Vector3 groundScale = ground ? ground->localScale() : Vector3::one();
  Vector3 origin = transform()->TransformPoint(Vector3(-5.0f * groundScale.x, 0, 5.0f * groundScale.z));
  // Adds the ground's offset from its parent: at x 12 under a parent at x 10, this adds 2.
  if (ground) origin += ground->position() - (ground->parent() ? ground->parent()->position() : Vector3::zero());
  origin += Vector3(50, 0, -50);
  const engine::Quaternion turned = engine::Quaternion::Euler(0, 180, 0);
  auto place = [&](const engine::PrefabRef& prefab, const Vector3& at) {
    if (prefab) engine::Instantiate(prefab, at, turned, transform());
  };

  int column = 0;
  if (_trees)
    for (int id = _minId; id <= _maxId; ++id) {
      if (!_trees->ContainsTreeId(id)) continue;
      for (int tier = 1; tier <= 4; ++tier)
        place(_trees->GetTreePrefabByIdAndTier(id, tier),
              origin + Vector3(ColumnSpacing * static_cast<float>(column), 0, -TierSpacing * static_cast<float>(tier - 1)));
      // Moves on once per known id, so unknown ids leave no gap but a missing tier prefab does.
      ++column;
    }
  // column is still 0 when no tree id matched, and the foliage then uses the plain row spacing.
  const float foliageZ = column > 0 ? -FoliageRowAfterTrees : -RowSpacing;
  auto row = [&](float z, auto contains, auto get) {
    int item = 0;
    for (int id = _minId; id <= _maxId; ++id) {
      if (!contains(id)) continue;
      place(get(id), origin + Vector3(ColumnSpacing * static_cast<float>(item++), 0, z));
    }
  };
  if (_foliage)
    row(foliageZ, [&](int id) { return _foliage->ContainsFoliageId(id); }, [&](int id) { return _foliage->GetFoliageById(id); });
  if (_rocks)
    row(foliageZ - RowSpacing, [&](int id) { return _rocks->ContainsRocksId(id); }, [&](int id) { return _rocks->GetRockById(id); });
}

void AssetsOverviewController::Start() {
  for (AssetsOverview* overview : engine::FindObjectsOfType<AssetsOverview>()) overview->Initialize();
  // Comes last so that the placed prefabs exist when the baker executes.
  if (ShadowBaker* baker = _shadowBaker.get()) baker->Execute(nullptr, std::make_shared<TaskCompletionSource>());
}

}  // namespace Talvik::Features::HoleMap::Dev
