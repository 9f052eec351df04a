#pragma once

#include <string>

#include "engine/core/TypeName.h"

namespace engine {
class Light;
}

namespace Talvik::Features::HoleMap {

class HolemapInfo;
class HoleInfo;
class DoglegLines;
class TeeBoxes;
class Pins;
class TerrainMeshes;
class Trees;
class BiomeArchetypeSO;

// The loaded hole, as every part outside the loader reaches it.
class IHoleMap {
  TALVIK_INTERFACE_TYPE("Talvik.Features.HoleMap.IHoleMap")
 public:
  virtual ~IHoleMap() = default;
  // None before the first load.
  // Type names are qualified because the operations carry the same names.
  virtual const ::Talvik::Features::HoleMap::HolemapInfo* HolemapInfo() const = 0;
  virtual ::Talvik::Features::HoleMap::HoleInfo* HoleInfo() const = 0;
  virtual ::Talvik::Features::HoleMap::DoglegLines* DoglegLines() const = 0;
  virtual ::Talvik::Features::HoleMap::TeeBoxes* TeeBoxes() const = 0;
  virtual ::Talvik::Features::HoleMap::Pins* Pins() const = 0;
  virtual engine::Light* Sun() const = 0;
  virtual BiomeArchetypeSO* BiomeArchetype() const = 0;
  virtual TerrainMeshes* Terrain() const = 0;
  virtual ::Talvik::Features::HoleMap::Trees* Trees() const = 0;
  virtual int ActiveHoleIndex() const = 0;
  virtual void LoadHole(const std::string& holeUrl) = 0;
  virtual void SetActiveHoleIndex(int index) = 0;
};

}  // namespace Talvik::Features::HoleMap
