/*
 * Owns the one current render device and forwards blits and forget notices to it, while the
 * instanced draws go to RenderPipeline's queue instead. A null device stands in whenever no other
 * is set, so device() can be called before InitDevice and after a failed one. InitDevice replaces
 * the device through SetDevice; the draw functions check their arguments first and then hand over
 * a QueuedDraw that no longer depends on the caller's span or property pointer.
 */
#include "engine/render/Graphics.h"

#include "engine/core/Log.h"
#include "engine/render/GlDevice.h"
#include "engine/render/GraphicsBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/NullDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {

// Never destroyed: textures dying during static destruction still find a device.
RenderDevice*& Current() {
  static RenderDevice* device = new NullDevice();
  return device;
}

constexpr std::size_t MaxInstances = 1023;

}  // namespace

RenderDevice& Graphics::device() { return *Current(); }

// Takes ownership of the new device and deletes the old one first, so a reference kept from an
// earlier device() call dangles afterwards.
void Graphics::SetDevice(std::unique_ptr<RenderDevice> device) {
  RenderDevice*& current = Current();
  delete current;
  current = device ? device.release() : new NullDevice();
}

bool Graphics::InitDevice(const DeviceRequest& request) {
  if (request.kind == DeviceKind::Null) {
    SetDevice(nullptr);
    device().SetDisplaySize(request.width, request.height);
    return true;
  }
  // The old device goes first: a GL device's teardown works on whatever context is current
  // and leaves none current.
  SetDevice(nullptr);
  std::string reason;
  std::unique_ptr<RenderDevice> gl = CreateGlDevice(request, reason);
  if (!gl) {
    Log::Warning("No OpenGL context could be made (" + reason + "); rendering with the null device");
    SetDevice(nullptr);
    device().SetDisplaySize(request.width, request.height);
    return false;
  }
  SetDevice(std::move(gl));
  return true;
}

// Decided by what the device reports, not by its type: any device that draws no pixels counts.
bool Graphics::usesNullDevice() { return !device().drawsPixels(); }

void Graphics::Blit(const std::shared_ptr<Texture>& source, RenderTexture* destination) {
  if (destination && !destination->IsCreated()) destination->Create();
  device().Blit(source.get(), destination, nullptr);
}

void Graphics::Blit(const std::shared_ptr<Texture>& source, RenderTexture* destination, Material& material) {
  if (destination && !destination->IsCreated()) destination->Create();
  // This edits the caller's material and moves its version; with a null source the material keeps
  // whatever _MainTex it already had.
  if (source) material.SetTexture("_MainTex", source);
  device().Blit(source.get(), destination, &material);
}

void Graphics::Blit(const std::shared_ptr<Texture>& source, RenderTexture* destination, Vector2 scale, Vector2 offset) {
  static Material scaled("Hidden/Blit");
  // Packed as scale in xy and offset in zw: scale (0.5, 0.5) with offset (0.5, 0) maps uv 0..1 to
  // x 0.5..1 and y 0..0.5, one quarter of the source. The static material is shared by all such
  // calls, so the vector is set every time.
  scaled.SetVector("_MainTex_ST", Vector4(scale.x, scale.y, offset.x, offset.y));
  Blit(source, destination, scaled);
}

void Graphics::DrawMeshInstanced(std::shared_ptr<Mesh> mesh, int subMesh, std::shared_ptr<Material> material,
                                 std::span<const Matrix4x4> matrices, const MaterialPropertyBlock* properties,
                                 ShadowCastingMode, bool, int layer, Camera* camera) {
  if (!mesh || !material) {
    Log::Error("DrawMeshInstanced: mesh and material must not be null");
    return;
  }
  if (matrices.size() > MaxInstances) {
    Log::Error("DrawMeshInstanced: count must be in the range of 0 to 1023");
    return;
  }
  if (matrices.empty() || subMesh < 0 || subMesh >= mesh->subMeshCount()) return;
  RenderPipeline::QueuedDraw q;
  q.mesh = std::move(mesh);
  q.subMesh = subMesh;
  q.material = std::move(material);
  // Copied because the draw runs later, when the caller's array may be gone.
  q.matrices.assign(matrices.begin(), matrices.end());
  if (properties) q.properties = *properties;
  q.layer = layer;
  q.camera = camera;
  q.onlyThatCamera = camera != nullptr;
  RenderPipeline::Queue(std::move(q));
}

void Graphics::DrawMeshInstancedIndirect(std::shared_ptr<Mesh> mesh, int subMesh, std::shared_ptr<Material> material,
                                         const Bounds& bounds, std::shared_ptr<GraphicsBuffer> args, int argsOffset,
                                         const MaterialPropertyBlock* properties, ShadowCastingMode, bool, int layer,
                                         Camera* camera) {
  if (!mesh || !material || !args) {
    Log::Error("DrawMeshInstancedIndirect: mesh, material and bufferWithArgs must not be null");
    return;
  }
  // Five uints take 20 bytes, so offset 4 needs a buffer of at least 24. The negative test must
  // come first: -4 cast to size_t and added to 20 would wrap round to 16 and pass.
  if (argsOffset < 0 || static_cast<std::size_t>(argsOffset) + 5 * sizeof(std::uint32_t) > args->bytes().size()) {
    Log::Error("DrawMeshInstancedIndirect: the arguments buffer is too small for argsOffset");
    return;
  }
  if (subMesh < 0 || subMesh >= mesh->subMeshCount()) return;
  RenderPipeline::QueuedDraw q;
  q.mesh = std::move(mesh);
  q.subMesh = subMesh;
  q.material = std::move(material);
  q.args = std::move(args);
  q.argsOffset = argsOffset;
  q.bounds = bounds;
  if (properties) q.properties = *properties;
  q.layer = layer;
  q.camera = camera;
  q.onlyThatCamera = camera != nullptr;
  RenderPipeline::Queue(std::move(q));
}

void Graphics::ForgetTexture(std::uint64_t id) { device().ForgetTexture(id); }
void Graphics::ForgetBuffer(std::uint64_t id) { device().ForgetBuffer(id); }

}  // namespace engine
