#pragma once

namespace Talvik::Shared {

// Base of the settings assets that key per-course and per-biome configurations.
class MapId {
 public:
  virtual ~MapId() = default;
};

}  // namespace Talvik::Shared
