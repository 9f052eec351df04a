#include "src/environment/terrain/Greens.h"

#include "src/shared/util/TerrainUtil.h"

namespace Talvik::Features::HoleMap {

engine::GameObject* Greens::Item(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return _greens[static_cast<std::size_t>(index)].get();
}

bool Greens::Envelops(const engine::Vector3& worldPosition) const {
  engine::GameObject* hit = nullptr;
  if (!Shared::TerrainUtil::SampleTerrain(worldPosition, hit) || !hit) return false;
  for (const auto& green : _greens)
    if (green.get() == hit) return true;
  return false;
}

void Greens::AddGreen(engine::GameObject* green) { _greens.emplace_back(green); }

}  // namespace Talvik::Features::HoleMap
