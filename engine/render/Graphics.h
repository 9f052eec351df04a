#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;
class GraphicsBuffer;
class Material;
class MaterialPropertyBlock;
class Mesh;
class RenderDevice;
class RenderTexture;
class Texture;

// Which device to make: the null device, an offscreen GL context of its own,
// a window, or the GL context the host made current.
enum class DeviceKind { Null, GlHeadless, GlWindow, GlHostContext };

struct DeviceRequest {
  DeviceKind kind = DeviceKind::Null;
  int width = 1280;
  int height = 720;
  std::string windowTitle = "Talvik";
  // GlHostContext: the host's framebuffer (0 = its default) or, when non-zero, a texture to draw into.
  std::uint32_t hostFramebuffer = 0;
  std::uint32_t hostTexture = 0;
  // GlWindow: the external display, when connected, shows in a second window.
  bool externalWindow = false;
  // Samples per pixel of the displays (GL devices; fewer when the context cannot give them, 1: none).
  int antiAliasing = 4;
};

// The current render device and the draw calls that go around renderers.
class Graphics {
 public:
  static RenderDevice& device();
  // Replaces the device (none: the null device).
  static void SetDevice(std::unique_ptr<RenderDevice> device);
  // Makes the asked device; a GL device that cannot be made falls back to the
  // null device with one warning. True when the asked kind was made.
  static bool InitDevice(const DeviceRequest& request);
  static bool usesNullDevice();

  // Copies source into destination (none: the display), through the material when given;
  // the source is the material's "_MainTex".
  static void Blit(const std::shared_ptr<Texture>& source, RenderTexture* destination);
  static void Blit(const std::shared_ptr<Texture>& source, RenderTexture* destination, Material& material);
  // A part of the source: texture coordinates uv * scale + offset fill the destination.
  static void Blit(const std::shared_ptr<Texture>& source, RenderTexture* destination, Vector2 scale, Vector2 offset);
  // The whole source into the whole destination (stretched when the sizes differ).
  static void CopyTexture(const std::shared_ptr<Texture>& source, RenderTexture* destination) { Blit(source, destination); }

  // Drawn by every camera (or the one given) that renders this frame. At most
  // 1023 matrices; more are an error and nothing is drawn.
  static void DrawMeshInstanced(std::shared_ptr<Mesh> mesh, int subMesh, std::shared_ptr<Material> material,
                                std::span<const Matrix4x4> matrices, const MaterialPropertyBlock* properties = nullptr,
                                ShadowCastingMode castShadows = ShadowCastingMode::On, bool receiveShadows = true,
                                int layer = 0, Camera* camera = nullptr);
  // Instance count and ranges come from args (five uints at argsOffset bytes); the
  // bounds cull the draw and their centre reaches the shader as "engine_BoundsCenter".
  static void DrawMeshInstancedIndirect(std::shared_ptr<Mesh> mesh, int subMesh, std::shared_ptr<Material> material,
                                        const Bounds& bounds, std::shared_ptr<GraphicsBuffer> args, int argsOffset = 0,
                                        const MaterialPropertyBlock* properties = nullptr,
                                        ShadowCastingMode castShadows = ShadowCastingMode::On,
                                        bool receiveShadows = true, int layer = 0, Camera* camera = nullptr);

  // Called by textures and buffers as they die.
  static void ForgetTexture(std::uint64_t id);
  static void ForgetBuffer(std::uint64_t id);
};

}  // namespace engine
