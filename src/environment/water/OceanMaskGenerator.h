#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace Talvik::Features::Water {

// Photographs the land from above and turns it into the ocean flow map: a distance field by
// jump flooding, its gradient as flow, blurred, with the beach folded in; published as the
// global "_oceanFlow" with its world mapping and the general ocean direction.
class OceanMaskGenerator : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Water.OceanMaskGenerator")
 public:
  static constexpr int TextureSize = 256;

  int _includeLayers = 1;
  int _finalTextureSize = 256;
  float _distanceBias = 6.0f;
  float _cameraHeight = 400.0f;
  float _blurShore = 8.8f;
  float _blurOcean = 50.0f;
  float _beachDistance = 120.0f;
  float _beachBlurBias = 0.01f;
  float _beachBlurIntensity = 0.5f;
  std::shared_ptr<engine::ComputeShader> _oceanMaskComputeShader;
  std::string _maskShader = "Talvik/OceanLandMask";
  std::string _beachMaskShader = "Talvik/OceanBeachMask";
  std::string _beachBlurShader = "Talvik/OceanBeachBlur";
  bool _initializeOnStart = false;

  void GenerateOceanMask();
  void InitializeOceanVFX();
  void Initialize();
  void CleanupResources();
  static std::shared_ptr<engine::Texture2D> ToTexture2D(engine::RenderTexture& renderTexture, int dimension,
                                                        engine::TextureFormat format);
  void UpdateOceanMesh();

  // Read by tests and the benchmark.
  const std::shared_ptr<engine::RenderTexture>& flowTexture() const { return _rtFlow; }
  const engine::Bounds& oceanBounds() const { return _oceanBounds; }
  engine::Vector2 oceanDirection() const { return _oceanDirection; }
  engine::Vector2 oceanOffset() const { return _oceanOffset; }
  float oceanScale() const { return _oceanScale; }
  const engine::Ref<engine::Camera>& captureCamera() const { return _captureCamera; }
  // Tests break the pipeline at a named step ("bounds", "camera", "capture", "flow", "beach",
  // or "texture:<format>" to fail one texture's creation) by throwing or returning true.
  std::function<bool(std::string_view step)> _failureProbe;

 protected:
  void Awake() override;
  void Start() override;

 private:
  struct Restore;
  void LookUpLayers();
  bool ValidateSettings();
  bool FindRenderers(Restore& restore);
  bool ComputeBounds();
  void ComputeOceanDirection();
  void SetupCamera();
  void CaptureAndProcessGPU(Restore& restore);
  void BeachMaskPass();
  std::shared_ptr<engine::RenderTexture> CreateRenderTexture(engine::RenderTextureFormat format, bool mips,
                                                             int size = TextureSize, int depth = 0);
  bool Probe(std::string_view step) const { return _failureProbe && _failureProbe(step); }
  void Dispatch(const char* kernel);

  engine::Ref<engine::Camera> _captureCamera;
  std::shared_ptr<engine::RenderTexture> _rtCameraMask, _rtMask, _rtSeedA, _rtSeedB, _rtSdf, _rtFlow;
  engine::Bounds _oceanBounds;
  std::vector<engine::Ref<engine::Renderer>> _oceanRenderers, _beachRenderers, _roughRenderers;
  engine::Vector2 _oceanDirection;
  engine::Vector2 _oceanOffset;
  float _oceanScale = 0.0f;
  int _waterLayerID = 4;
  int _terrainLayerId = 7;
};

}  // namespace Talvik::Features::Water
