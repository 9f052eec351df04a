/*
 * Saves pictures as PNG files by reading pixels back from the device or from a Texture2D.
 * SaveTexture sends render textures to SaveRenderTexture, and CaptureCamera renders first and then
 * uses the same path. Pixels travel as tightly packed RGBA bytes, four per pixel.
 */
#include "engine/render/ScreenCapture.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace engine {

bool ScreenCapture::SaveRenderTexture(RenderTexture* texture, const std::string& path) {
  std::vector<std::uint8_t> rgba;
  int width = 0, height = 0;
  // The device fills in the buffer and both sizes, so they are used only after it reports success.
  if (!Graphics::device().ReadPixels(texture, rgba, width, height)) {
    Log::Error("Nothing to capture for " + path);
    return false;
  }
  // The display is a screen: no transparency in its picture.
  if (!texture)
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return Png::WriteBottomUp(path, rgba.data(), width, height);
}

bool ScreenCapture::SaveDisplay(int display, const std::string& path) {
  std::vector<std::uint8_t> rgba;
  int width = 0, height = 0;
  if (!Graphics::device().ReadDisplayPixels(display, rgba, width, height)) {
    Log::Error("No display " + std::to_string(display) + " to capture for " + path);
    return false;
  }
  // Alpha is the fourth byte of each pixel: indices 3, 7, 11 and so on.
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return Png::WriteBottomUp(path, rgba.data(), width, height);
}

bool ScreenCapture::SaveTexture(Texture* texture, const std::string& path) {
  // A null texture fails both casts and ends at the error below, so it never reaches
  // SaveRenderTexture, where null would mean the display.
  if (auto* target = dynamic_cast<RenderTexture*>(texture)) return SaveRenderTexture(target, path);
  if (auto* image = dynamic_cast<Texture2D*>(texture)) {
    const auto& pixels = image->GetPixels32();
    std::vector<std::uint8_t> rgba;
    rgba.reserve(pixels.size() * 4);
    for (const Color32& p : pixels) rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
    return Png::WriteBottomUp(path, rgba.data(), image->width(), image->height());
  }
  Log::Error(texture ? "Cannot capture the texture " + texture->name() + " for " + path : "No texture to capture for " + path);
  return false;
}

bool ScreenCapture::CaptureCamera(Camera& camera, const std::string& path) {
  // Rendering has to come first, or the file would show what the target held before. A camera
  // without a target passes null on, which selects the display.
  camera.Render();
  return SaveRenderTexture(camera.targetTexture().get(), path);
}

}  // namespace engine
