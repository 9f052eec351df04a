#pragma once

#include <functional>
#include <memory>

#include "engine/render/ComputeDevice.h"

namespace engine {

class RenderTexture;
class Texture;

// What the GL compute back-end needs of its device: the GL names of textures and buffers
// (created or uploaded on demand), so kernels and draws share one copy of each.
struct GlComputeBindings {
  std::function<unsigned(RenderTexture&)> renderTexture;
  std::function<unsigned(Texture&)> sampledTexture;
  std::function<unsigned(const class GraphicsBuffer&)> buffer;
};

// Kernels compiled from "<shader folder>/<name>.compute" (OpenGL 4.3 and up); fenced read-backs.
std::unique_ptr<ComputeDevice> CreateGlCompute(GlComputeBindings bindings);

}  // namespace engine
