#pragma once

namespace engine {

// Draws the UI canvases over the frame through the render layer: after the last camera of
// the frame renders, before the picture is shown. Canvases by sorting order, graphics in
// hierarchy order; glyph atlas pages are uploaded when they change.
class UIRenderPass {
 public:
  static void Install();
  static void Uninstall();
  // Draws every enabled root canvas now (tests, screenshots).
  static void DrawCanvases();
};

}  // namespace engine
