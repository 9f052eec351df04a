/*
 * Declares a drawer that keeps its placements on the CPU and derives the GPU buffers from them on
 * request. The placement list survives the upload, so the buffers can be rebuilt after more
 * instances are added. The accessors return references to internal state, which later calls can
 * change.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

namespace engine {
class GraphicsBuffer;
class Mesh;
}  // namespace engine

namespace Talvik::Features::HoleMap {

// Draws many copies of one mesh with one material in a single indirect draw. Matrices are
// stored relative to the bounds centre, which the shader adds back.
class Instancer {
 public:
  // Kept as separate parts because the final matrix depends on the bounds centre, known only once
  // all instances are added.
  struct Instance {
    engine::Vector3 position;
    engine::Vector3 scale;
    engine::Quaternion rotation;
  };
  struct InstanceData {
    engine::Matrix4x4 Matrix;
    engine::Matrix4x4 MatrixInverse;
    // Stride in bytes: two matrices of 64 each. It has to change together with the fields.
    static constexpr int Size() { return 128; }
  };

  Instancer(const engine::PrefabRef& prefab, bool castShadows, bool receiveShadows);
  ~Instancer();
  // The destructor releases the GPU buffers, so a copy sharing the same pointers would lose its
  // buffers when the other object dies.
  Instancer(const Instancer&) = delete;
  Instancer& operator=(const Instancer&) = delete;

  void AddInstance(engine::Vector3 position, engine::Vector3 scale, engine::Quaternion rotation);
  void InitializeBuffers();
  void Update();
  // Drops only the buffers; mesh, material and instances stay, so InitializeBuffers can bring the
  // drawing back.
  void Release();
  static std::shared_ptr<engine::GraphicsBuffer> GetArgsBuffer(const engine::Mesh& mesh, std::uint32_t count);

  const engine::Bounds& bounds() const { return _bounds; }
  const std::vector<Instance>& instances() const { return _instances; }
  const std::shared_ptr<engine::Material>& material() const { return _material; }
  const std::shared_ptr<engine::Mesh>& mesh() const { return _mesh; }
  const std::shared_ptr<engine::GraphicsBuffer>& argsBuffer() const { return _argsBuffer; }
  const std::shared_ptr<engine::GraphicsBuffer>& instancesBuffer() const { return _instancesBuffer; }

 private:
  std::shared_ptr<engine::Material> _material;
  std::shared_ptr<engine::Mesh> _mesh;
  engine::MaterialPropertyBlock _materialPropertyBlock;
  // Used twice: passed to the draw call as its bounds, and its centre is the origin of the stored
  // matrices.
  engine::Bounds _bounds;
  std::vector<Instance> _instances;
  bool _castShadows;
  bool _receiveShadows;
  std::shared_ptr<engine::GraphicsBuffer> _argsBuffer;
  std::shared_ptr<engine::GraphicsBuffer> _instancesBuffer;
};

}  // namespace Talvik::Features::HoleMap
