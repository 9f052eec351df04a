#pragma once

#include <string>

namespace engine {

class Camera;
class RenderTexture;
class Texture;

// PNG pictures of what the device drew.
class ScreenCapture {
 public:
  // The texture's colour buffer (none: the display, made opaque) as a PNG file; false on a
  // read or file error (logged).
  static bool SaveRenderTexture(RenderTexture* texture, const std::string& path);
  // One display's picture (0: the main one), made opaque; false when there is no such display.
  static bool SaveDisplay(int display, const std::string& path);
  // A texture as a PNG: a render texture's colour buffer read as 8-bit RGBA (float and half
  // channels clamped to 0..1, then scaled to 0..255; channels a format lacks read 0, alpha 1),
  // a Texture2D's own pixels. False for none or another kind of texture (logged).
  static bool SaveTexture(Texture* texture, const std::string& path);
  // Renders the camera now into its own target (or the display) and saves that.
  static bool CaptureCamera(Camera& camera, const std::string& path);
};

}  // namespace engine
