/*
 * Removes doglegs that do not end on a green or that repeat an earlier end. The scene's terrain
 * supplies the green test, and the last overload does the filtering. It reads DoglegPoints, so
 * Initialize must have run first.
 */
#include "src/environment/holemap/HoleInfo.h"
#include "src/environment/holemap/HoleMapProvider.h"
#include "src/environment/terrain/Greens.h"
#include "src/environment/terrain/TerrainMeshes.h"

namespace Talvik::Features::HoleMap {

void HoleInfo::PostAssetLoadValidation() {
  if (IHoleMap* holeMap = HoleMapProvider::Instance()) PruneInvalidDoglegs(*holeMap);
}

void HoleInfo::PruneInvalidDoglegs(const IHoleMap& holeMap) {
  TerrainMeshes* terrain = holeMap.Terrain();
  // Without terrain or greens the test is false for every point, so of several doglegs just the
  // first remains.
  Greens* greens = terrain ? terrain->GetGreens() : nullptr;
  PruneInvalidDoglegs([greens](const engine::Vector3& p) { return greens && greens->Envelops(p); });
}

void HoleInfo::PruneInvalidDoglegs(const std::function<bool(const engine::Vector3&)>& endsOnGreen) {
  if (Doglegs.size() <= 1) return;
  std::vector<DoglegInfo> kept;
  for (const DoglegInfo& dogleg : Doglegs) {
    // A dogleg without points has no green end: it cannot end on a green.
    if (dogleg.DoglegPoints.empty()) continue;
    const engine::Vector2 end = dogleg.DoglegPoints.back();
    bool duplicate = false;
    // Compared with kept doglegs only, so one rejected for missing the green does not block a
    // later one. Ends 0.004 apart count as the same.
    for (const DoglegInfo& k : kept)
      if (engine::Vector2::Distance(k.DoglegPoints.back(), end) < 0.01f) duplicate = true;
    if (!duplicate && endsOnGreen(engine::Vector3(end.x, 0.0f, end.y))) kept.push_back(dogleg);
  }
  if (kept.empty()) {
    DoglegInfo first = Doglegs.front();
    Doglegs = {std::move(first)};
  } else {
    Doglegs = std::move(kept);
  }
}

}  // namespace Talvik::Features::HoleMap
