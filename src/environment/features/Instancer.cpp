/*
 * Takes a mesh and material from a prefab, collects placements, uploads them as matrices and
 * submits them in one indirect draw. The order is constructor, AddInstance for each copy,
 * InitializeBuffers, then Update for each draw. Adding an instance can move the bounds centre that
 * the uploaded matrices are relative to, so InitializeBuffers has to run again after the last
 * AddInstance. Without a mesh or a material no buffers are made and Update does nothing.
 */
#include "src/environment/features/Instancer.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsBuffer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace Talvik::Features::HoleMap {

// Size() is used as the buffer stride, so padding or a new field must break the build here rather
// than shift every matrix after the first.
static_assert(sizeof(Instancer::InstanceData) == Instancer::InstanceData::Size());

Instancer::Instancer(const engine::PrefabRef& prefab, bool castShadows, bool receiveShadows)
    : _castShadows(castShadows), _receiveShadows(receiveShadows) {
  if (!prefab) return;
  // The template is built once, inactive, to read its mesh and material.
  engine::GameObject* probe = engine::GameObject::Create("Instancer template");
  probe->SetActive(false);
  prefab->Build(*probe);
  // The material is copied because InitializeBuffers binds this object's buffer to it; binding to
  // the shared one would reach its other users.
  if (auto* renderer = probe->GetComponentInChildren<engine::Renderer>(true))
    if (auto shared = renderer->sharedMaterial()) _material = std::make_shared<engine::Material>(*shared);
  if (auto* filter = probe->GetComponentInChildren<engine::MeshFilter>(true)) _mesh = filter->sharedMesh();
  // The mesh and the material copy are held by shared pointers and outlive the template.
  engine::Object::DestroyImmediate(probe);
}

Instancer::~Instancer() { Release(); }

void Instancer::AddInstance(engine::Vector3 position, engine::Vector3 scale, engine::Quaternion rotation) {
  const engine::Vector3 size = _mesh ? _mesh->bounds().size() : engine::Vector3{};
  if (_bounds.center.sqrMagnitude() < 1e-10f) {
    _bounds = engine::Bounds(position, size);
  } else {
    _bounds.Encapsulate(engine::Bounds(position, size));
  }
  _instances.push_back({position, scale, rotation});
}

// Fills the five indirect draw arguments: index count, instance count, first index, base vertex,
// first instance. A first submesh of 36 indices starting at 0, drawn 10 times, gives {36, 10, 0,
// 0, 0}; a mesh without submeshes keeps an index count of 0 and draws nothing.
std::shared_ptr<engine::GraphicsBuffer> Instancer::GetArgsBuffer(const engine::Mesh& mesh, std::uint32_t count) {
  std::array<std::uint32_t, 5> args{0, count, 0, 0, 0};
  if (mesh.subMeshCount() > 0) {
    const engine::SubMeshDescriptor sub = mesh.GetSubMesh(0);
    args[0] = static_cast<std::uint32_t>(sub.indexCount);
    args[2] = static_cast<std::uint32_t>(sub.indexStart);
    args[3] = static_cast<std::uint32_t>(sub.baseVertex);
  }
  auto buffer = std::make_shared<engine::GraphicsBuffer>(engine::GraphicsBuffer::Target::IndirectArguments, 5, 4);
  buffer->SetData(std::span<const std::uint32_t>(args));
  return buffer;
}

void Instancer::InitializeBuffers() {
  // Released before the check below, so a rebuild cannot leave buffers from an earlier call in
  // use.
  Release();
  if (!_mesh || !_material) return;
  std::vector<InstanceData> data;
  data.reserve(_instances.size());
  for (const Instance& i : _instances) {
    // With the centre at x = 100, an instance at x = 103 is stored with a translation of 3.
    const engine::Matrix4x4 m = engine::Matrix4x4::TRS(i.position - _bounds.center, i.rotation, i.scale);
    data.push_back({m, m.inverse()});
  }
  _argsBuffer = GetArgsBuffer(*_mesh, static_cast<std::uint32_t>(_instances.size()));
  // With no instances the arguments buffer exists but the instance buffer stays null, which makes
  // Update return early.
  if (data.empty()) return;
  _instancesBuffer = std::make_shared<engine::GraphicsBuffer>(engine::GraphicsBuffer::Target::Structured,
                                                              static_cast<int>(data.size()), InstanceData::Size());
  _instancesBuffer->SetData(std::span<const InstanceData>(data));
  _material->SetBuffer("_PerInstanceData", _instancesBuffer);
}

void Instancer::Update() {
  if (!_mesh || !_material || !_argsBuffer || !_instancesBuffer) return;
  engine::Graphics::DrawMeshInstancedIndirect(_mesh, 0, _material, _bounds, _argsBuffer, 0, &_materialPropertyBlock,
                                              _castShadows ? engine::ShadowCastingMode::On : engine::ShadowCastingMode::Off,
                                              _receiveShadows, 0, nullptr);
}

// Resetting both pointers lets this run repeatedly, as it does from InitializeBuffers and again
// from the destructor.
void Instancer::Release() {
  if (_argsBuffer) _argsBuffer->Release();
  if (_instancesBuffer) _instancesBuffer->Release();
  _argsBuffer.reset();
  _instancesBuffer.reset();
}

}  // namespace Talvik::Features::HoleMap
