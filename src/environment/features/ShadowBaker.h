#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "src/environment/holemap/HoleMapExtension.h"
#include "src/shared/render/RenderTexturePool.h"

namespace Talvik::Features::HoleMap {

class Shadow;

// Renders every flat shadow caster from above into a far and a near ground-shadow texture
// (the near one half as wide, same centre) and publishes both as shader globals. The three
// caster groups draw in separate passes selected by the channel switches.
class ShadowBaker : public HoleMapExtension {
  TALVIK_TYPE("Talvik.Features.HoleMap.ShadowBaker")
 public:
  static constexpr int ShadowTextureSize = 4096;

  void Execute(HoleMap* holeMap, std::shared_ptr<TaskCompletionSource> taskCompletionSource) override;
  void BakeShadows();
  void ApplyBlur(const std::shared_ptr<engine::RenderTexture>& source, engine::RenderTexture* destination);

  const std::shared_ptr<engine::RenderTexture>& ShadowTextureNear() const { return _shadowTextureNear.texture; }
  const std::shared_ptr<engine::RenderTexture>& ShadowTextureFar() const { return _shadowTextureFar.texture; }

  bool _bakeShadowsOnStart = false;                    // scene data
  bool _keepShadowPlaneVisible = false;                // scene data
  engine::Ref<engine::Camera> _shadowBakeCam;          // scene data
  engine::Ref<engine::Transform> _shadowPlane;         // scene data
  std::shared_ptr<engine::Material> _blurMaterial;     // asset data
  std::shared_ptr<engine::Material> _blitGreenToRedMaterial;
  std::shared_ptr<engine::Material> _blitBlueToRedAndGreenMaterial;

 protected:
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static void SetChannels(float red, float green, float blue);
  Shared::RenderTexturePool::Handout _shadowTextureNear;
  Shared::RenderTexturePool::Handout _shadowTextureFar;
};

}  // namespace Talvik::Features::HoleMap
