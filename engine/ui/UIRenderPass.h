#pragma once

#include <memory>

namespace engine {

class Texture2D;

// Draws the UI canvases over the frame through the render layer: after the last camera of
// the frame renders, before the picture is shown. Canvases by sorting order, graphics in
// hierarchy order; glyph atlas pages are uploaded when they change.
class UIRenderPass {
 public:
  static void Install();
  static void Uninstall();
  // Draws every enabled root canvas now (tests, screenshots).
  static void DrawCanvases();
  // The texture of a page of the shared glyph atlas, brought up to date with the page (none
  // for a page that does not exist). World text draws from the same pages.
  static std::shared_ptr<Texture2D> GlyphPageTexture(int page);
};

}  // namespace engine
