#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Talvik::Features::Effects {

// A soft shadow plane kept under a settled clump and faded in through its shader.
class ShadowMeshPlacement final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Effects.ShadowMeshPlacement")
 public:
  std::string childName = "ShadowPlane";
  engine::Ref<engine::Transform> child;
  engine::Ref<engine::Renderer> rend;
  engine::MaterialPropertyBlock mpb;
  float fadeInDuration = 1.5f;
  float rayLength = 2.0f;
  engine::LayerMask groundMask = -1;
  float verticalOffset = 0.01f;

  void SnapChildToGround();
  void StartFadeIn();
  void SetFadeout();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void Write(const char* name, float value);
};

}  // namespace Talvik::Features::Effects
