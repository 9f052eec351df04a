#pragma once

namespace Talvik::Features::HoleMap {

// The ambient sound layers of a biome; the audio side fills in what initialising does.
class AmbientLayersSO {
 public:
  virtual ~AmbientLayersSO() = default;
  virtual void Initialize() {}
};

}  // namespace Talvik::Features::HoleMap
