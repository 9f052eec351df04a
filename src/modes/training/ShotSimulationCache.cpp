/*
 * Looks up simulations by shot key; an unknown key gives nullopt, a stored failure an optional
 * holding a null pointer.
 */
#include "src/modes/training/ShotSimulationCache.h"

namespace Talvik::GameModes::Training {

std::optional<ShotSimulationCache::Simulation> ShotSimulationCache::GetSimulation(const std::string& key) const {
  auto it = _simulationsTable.find(key);
  if (it == _simulationsTable.end()) return std::nullopt;
  return it->second;
}

}  // namespace Talvik::GameModes::Training
