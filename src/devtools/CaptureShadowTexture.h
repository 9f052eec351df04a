#pragma once

#include "engine/core/Component.h"
#include "engine/render/Camera.h"

namespace Talvik::Developer {

// At start, renders a camera once and saves a black-and-white mask of it: black where the
// picture is strongly blue, white elsewhere, as "CapturedTexture.png" in the data folder.
class CaptureShadowTexture : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Developer.CaptureShadowTexture")
 public:
  static constexpr const char* FileName = "CapturedTexture.png";
  static constexpr int Size = 1024;
  static constexpr float BlueThreshold = 0.7f;

  engine::Ref<engine::Camera> _camera;  // scene data

  void Capture();

  const engine::MessageTable* Messages() const override;

 protected:
  void Start() override { Capture(); }
};

}  // namespace Talvik::Developer
