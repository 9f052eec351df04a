#pragma once

#include <string>
#include <utility>

#include "src/shared/settings/MapId.h"

namespace Talvik::Shared {

// A biome's configuration key; the name comes from the asset's data.
class BiomeMapId : public MapId {
 public:
  BiomeMapId() = default;
  explicit BiomeMapId(std::string biomeName) : _biomeName(std::move(biomeName)) {}

  const std::string& BiomeName() const { return _biomeName; }
  void SetBiomeName(std::string value) { _biomeName = std::move(value); }

 private:
  std::string _biomeName;
};

}  // namespace Talvik::Shared
