/*
 * Renders the camera into a temporary square target, copies the picture to memory, reduces it to
 * two tones and writes it as a PNG. The camera's own target and the active render target are both
 * put back, so other rendering carries on as before. A failed write is logged and does not leave
 * Capture as an IoException.
 */
#include "src/devtools/CaptureShadowTexture.h"

#include "engine/core/Log.h"
#include "engine/core/MessageTable.h"
#include "engine/io/DataFolder.h"
#include "engine/io/IoException.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace Talvik::Developer {

void CaptureShadowTexture::Capture() {
  engine::Camera* camera = _camera.get();
  if (!camera) {
    engine::Log::Error("[CaptureShadowTexture] No camera assigned.");
    return;
  }
  auto target = std::make_shared<engine::RenderTexture>(Size, Size, 24, engine::RenderTextureFormat::ARGB32);
  const auto previousTarget = camera->targetTexture();
  camera->SetTargetTexture(target);
  camera->Render();
  camera->SetTargetTexture(previousTarget);
  engine::RenderTexture* previous = engine::RenderTexture::active();
  // ReadPixels is given no source, so the new target has to be the active one while it runs.
  engine::RenderTexture::SetActive(target.get());
  engine::Texture2D picture(Size, Size);
  picture.ReadPixels(engine::Rect(0, 0, Size, Size), 0, 0);
  engine::RenderTexture::SetActive(previous);
  std::vector<engine::Color32> mask(picture.GetPixels32());
  for (engine::Color32& p : mask) {
    // Only the blue channel is tested: 179 / 255 is about 0.702 and gives black, 178 / 255 is
    // about 0.698 and gives white.
    const std::uint8_t v = p.b / 255.0f > BlueThreshold ? 0 : 255;
    p = {v, v, v, 255};
  }
  picture.SetPixels32(mask);
  target->Release();
  try {
    engine::DataFolder::WriteAllBytes(FileName, picture.EncodeToPNG());
    engine::Log::Info("Texture saved to: " + engine::DataFolder::Join(FileName).string());
  } catch (const engine::IoException& e) {
    engine::Log::Error(std::string("[CaptureShadowTexture] The texture was not saved: ") + e.what());
  }
}

const engine::MessageTable* CaptureShadowTexture::Messages() const {
  static const auto table = engine::MessageTable::Of<CaptureShadowTexture>({{"Capture", &CaptureShadowTexture::Capture}});
  return &table;
}

}  // namespace Talvik::Developer
