#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Camera;
class GraphicsBuffer;
class Mesh;

// Turns the scene into passes and draws for the device: per camera, the
// enabled renderers on the camera's layers inside its frustum (of a chunked
// mesh, the chunks inside it), the chosen LOD levels and this frame's
// instanced draws, opaque front to back, then transparent (queue 2500 and up)
// back to front. Opaque renderers sharing a mesh and an instancing material
// go to the device as one instanced batch.
class RenderPipeline {
 public:
  // Hooks the render phase of the frame loop: every enabled camera by depth, then present.
  static void Install();
  static void Uninstall();
  static void RenderFrame();
  static void RenderCamera(Camera& camera);

  static CameraPass MakePass(const Camera& camera);
  static std::vector<DrawItem> CollectDraws(const Camera& camera, const CameraPass& pass);

  // Off: meshes draw whole and every renderer alone, as before chunks and batches (to
  // measure what they save).
  static void SetChunksAndBatches(bool on);

  struct QueuedDraw {
    std::shared_ptr<Mesh> mesh;
    int subMesh = 0;
    std::shared_ptr<Material> material;
    std::vector<Matrix4x4> matrices;
    std::optional<MaterialPropertyBlock> properties;
    std::shared_ptr<GraphicsBuffer> args;
    int argsOffset = 0;
    std::optional<Bounds> bounds;
    int layer = 0;
    Ref<Camera> camera;
    bool onlyThatCamera = false;
  };
  // Draws made through Graphics for this frame's cameras; cleared after the frame renders.
  static void Queue(QueuedDraw draw);
  static void ClearQueued();
  static std::size_t queuedCount();
};

}  // namespace engine
