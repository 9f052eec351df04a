#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace Talvik::Features::HoleMap {

// A biome's post-processing look; the effects themselves come with the post-processing stack.
struct PostProcessProfile {
  std::string name;
};

// The scene's post-processing volume; the biome look puts its profile here.
class PostProcessVolume : public engine::Behaviour {
  TALVIK_TYPE("UnityEngine.Rendering.PostProcessing.PostProcessVolume")
 public:
  std::shared_ptr<const PostProcessProfile> sharedProfile;
};

// The ambient sound layers of a biome; the audio side fills in what initialising does.
class AmbientLayersSO {
 public:
  virtual ~AmbientLayersSO() = default;
  virtual void Initialize() {}
};

}  // namespace Talvik::Features::HoleMap
