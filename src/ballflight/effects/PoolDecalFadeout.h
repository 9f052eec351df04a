#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Talvik::Features::Effects {

// Fades a pooled decal out through its shader ("_StartTime" against game time).
class PoolDecalFadeout final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Effects.PoolDecalFadeout")
 public:
  float fadeDuration = 4.0f;
  float t = 0.0f;
  bool fading = false;
  engine::Ref<engine::Renderer> rend;
  engine::MaterialPropertyBlock mpb;
  std::function<void(PoolDecalFadeout*)> OnFinished;

  void StartFade();
  // Stops a running fade without finishing it (a reused slot must not be hidden by it).
  void CancelFade();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
};

}  // namespace Talvik::Features::Effects
