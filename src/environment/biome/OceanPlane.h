#pragma once

#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

namespace Talvik::Features::HoleMap {

// The ocean surface: on at a sea level the shaders share, or off with the sea sunk out of reach.
class OceanPlane : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.HoleMap.OceanPlane")
 public:
  static constexpr float NoOceanSeaLevel = -2000.0f;

  void Enable(float seaLevel);
  void Disable();
  bool IsActive() const { return _active; }

 protected:
  void OnEnable() override;

 private:
  bool _active = false;
  engine::MeshRenderer* _meshRenderer = nullptr;
};

}  // namespace Talvik::Features::HoleMap
