/*
 * Declares the component that answers for the current hole through IHoleMap. It stores no hole
 * data itself, only pointers to the loader and the setup, found in Awake on the same object, and
 * the scene's channel, sun and post-processing volume.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Light.h"
#include "src/environment/biome/PostProcessVolume.h"
#include "src/environment/holemap/HoleMapChannelSO.h"
#include "src/environment/holemap/IHoleMap.h"

namespace Talvik::Features::HoleMap {

class HoleMapLoader;
class HoleMapSetup;

// The loaded hole's public face. Its object also carries the loader, the setup and the
// provider. OnLoadHoleMapFinished may be raised before LoadHole returns, so listeners
// subscribe before calling it.
class HoleMap : public engine::Behaviour, public IHoleMap {
  TALVIK_TYPE("Talvik.Features.HoleMap.HoleMap")
 public:
  // Scene data.
  std::shared_ptr<HoleMapChannelSO> _holeMapChannel;
  // The sun and the volume come from the scene and not from the loader, so they do not depend on a
  // hole being loaded.
  engine::Ref<engine::Light> _sun;
  engine::Ref<::Talvik::Features::HoleMap::PostProcessVolume> _postProcessVolume;

  const ::Talvik::Features::HoleMap::HolemapInfo* HolemapInfo() const override;
  ::Talvik::Features::HoleMap::HoleInfo* HoleInfo() const override;
  ::Talvik::Features::HoleMap::DoglegLines* DoglegLines() const override;
  ::Talvik::Features::HoleMap::TeeBoxes* TeeBoxes() const override;
  ::Talvik::Features::HoleMap::Pins* Pins() const override;
  engine::Light* Sun() const override { return _sun.get(); }
  BiomeArchetypeSO* BiomeArchetype() const override;
  TerrainMeshes* Terrain() const override;
  ::Talvik::Features::HoleMap::Trees* Trees() const override;
  int ActiveHoleIndex() const override;
  void LoadHole(const std::string& holeUrl) override;
  void SetActiveHoleIndex(int index) override;
  ::Talvik::Features::HoleMap::PostProcessVolume* PostProcessVolume() const { return _postProcessVolume.get(); }

  HoleMapLoader* Loader() const;

 protected:
  void Awake() override;

 private:
  // These two end a load by raising the channel's events, except that a successful load goes
  // through the setup first if there is one.
  void OnLoaderFinished();
  void OnLoaderFailed();
  // Both are null until Awake has run, and LoadHole reports a failure while the loader is null.
  // They are plain pointers to sibling components, which this class does not delete.
  HoleMapLoader* _holeMapLoader = nullptr;
  HoleMapSetup* _holeMapSetup = nullptr;
};

}  // namespace Talvik::Features::HoleMap
