/*
 * Turns a loaded hole into a global mask texture. The load event calls GenerateMask, which places
 * this object above the hole, renders the chosen layers once over black and leaves the blur and
 * publishing to BlurAndPublish. Camera and texture are kept between loads, and the texture is
 * released with the component. Height and ground size are read from the hole map and the snapshot
 * at that moment, with defaults if either is absent.
 */
#include "src/views/mapview/MapViewOOBMaskGenerator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "src/environment/holemap/HoleMapProvider.h"
#include "src/environment/holemap/HolemapInfo.h"
#include "src/views/snapshot/MapSnapshot.h"
#include "src/views/snapshot/MapSnapshotProvider.h"

namespace Talvik::Features::MapView {

namespace {

const int OOBMaskTexId = engine::Shader::PropertyToID("OOBMaskTex");
// The mask camera looks down from the main snapshot camera's height; its far plane reaches
// this far below sea level so nothing of the hole is cut off.
constexpr float DepthBelowSeaLevel = 1000;

}  // namespace

void MapViewOOBMaskGenerator::OnEnable() {
  if (_channel) _loaded = _channel->OnLoadHoleMapFinished.Add(this, [this] { GenerateMask(); });
}

void MapViewOOBMaskGenerator::OnDisable() {
  if (_channel) _channel->OnLoadHoleMapFinished.Remove(_loaded);
}

void MapViewOOBMaskGenerator::OnDestroy() {
  if (_maskRT) _maskRT->Release();
}

void MapViewOOBMaskGenerator::GenerateMask() {
  IMapSnapshot* snapshot = MapSnapshotProvider::Instance();
  HoleMap::IHoleMap* holeMap = HoleMap::HoleMapProvider::Instance();
  const HoleMap::HolemapInfo* info = holeMap ? holeMap->HolemapInfo() : nullptr;
  // The main snapshot camera's height (it is placed there before every snapshot).
  const float height = (info ? info->MapSize.y : 0.0f) + MapSnapshot::YPadding;
  transform()->SetPosition({0, height, 0});
  transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));

  if (!_maskCam) {
    _maskCam = engine::Ref<engine::Camera>(gameObject()->AddComponent<engine::Camera>());
    // Disabled so that it draws when Render is called below and not in every frame.
    _maskCam->SetEnabled(false);
  }
  engine::Camera* camera = _maskCam.get();
  camera->orthographic = true;
  // The same ground size as the main snapshot, with the fallback MapView uses, so that mask and
  // map line up.
  camera->orthographicSize = snapshot ? snapshot->MainSnapshotOrthoSize() : 500.0f;
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  camera->backgroundColor = engine::Color(0, 0, 0, 1);
  camera->cullingMask = _oobLayerMask;
  camera->nearClipPlane = 0.3f;
  camera->farClipPlane = height + DepthBelowSeaLevel;

  // A texture needs at least one pixel. An unchanged size reuses the texture; a changed one
  // releases and replaces it.
  const int size = std::max(_resolution, 1);
  if (!_maskRT || _maskRT->width() != size) {
    if (_maskRT) _maskRT->Release();
    _maskRT = std::make_shared<engine::RenderTexture>(size, size, 0, engine::RenderTextureFormat::RFloat);
    _maskRT->SetName("OOBMask");
    _maskRT->SetFilterMode(engine::FilterMode::Bilinear);
    _maskRT->SetWrapMode(engine::TextureWrapMode::Clamp);
  }
  camera->SetTargetTexture(_maskRT);
  camera->Render();
  BlurAndPublish();
}

// Needs _maskRT to exist. The blur goes through a temporary texture, as a blit should not read and
// write the same one, and is copied back so that MaskTexture returns the blurred mask.
void MapViewOOBMaskGenerator::BlurAndPublish() {
  auto blurred = engine::RenderTexture::GetTemporary(_maskRT->width(), _maskRT->height(), 0, _maskRT->format());
  if (_blurMaterial) engine::Graphics::Blit(_maskRT, blurred.get(), *_blurMaterial);
  else engine::Graphics::Blit(_maskRT, blurred.get());
  engine::Graphics::Blit(blurred, _maskRT.get());
  engine::RenderTexture::ReleaseTemporary(blurred);
  engine::Shader::SetGlobalTexture(OOBMaskTexId, _maskRT);
}

}  // namespace Talvik::Features::MapView
