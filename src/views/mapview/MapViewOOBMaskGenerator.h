#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "src/environment/holemap/HoleMapChannelSO.h"

namespace Talvik::Features::MapView {

// Renders the out-of-bounds layers from straight above, over the main snapshot's square,
// into a blurred single-channel mask published as "OOBMaskTex" once a hole has loaded. One
// camera and one mask texture serve every load of the scene.
class MapViewOOBMaskGenerator : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.MapView.MapViewOOBMaskGenerator")
 public:
  // Scene data.
  std::shared_ptr<HoleMap::HoleMapChannelSO> _channel;
  int _resolution = 1024;
  int _oobLayerMask = 0;
  std::shared_ptr<engine::Material> _blurMaterial;

  engine::Camera* MaskCamera() const { return _maskCam.get(); }
  const std::shared_ptr<engine::RenderTexture>& MaskTexture() const { return _maskRT; }
  void GenerateMask();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void BlurAndPublish();

  engine::Ref<engine::Camera> _maskCam;
  std::shared_ptr<engine::RenderTexture> _maskRT;
  engine::EventToken _loaded;
};

}  // namespace Talvik::Features::MapView
