/*
 * Gives the mesh builders a fresh mesh on each rebuild and hooks it to the object's mesh filter
 * before it is filled, so callers finish it through the returned reference.
 */
#include "src/clubtrack/ProceduralMesh.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace Talvik::GameModes::ClubTrack {

engine::Mesh& ProceduralMesh::StartMesh(const char* name, std::int32_t columns, std::int32_t rows) {
  _modelMesh = std::make_shared<engine::Mesh>();
  _modelMesh->SetName(name);
  engine::MeshFilter* filter = _meshFilter.get();
  // The filter is looked up once and kept; an empty reference, as on the first call, triggers
  // another lookup.
  if (!filter) _meshFilter = filter = GetComponent<engine::MeshFilter>();
  if (filter) filter->SetSharedMesh(_modelMesh);
  _numVertexColumns = columns;
  _numVertexRows = rows;
  return *_modelMesh;
}

void ProceduralMesh::AssignMaterial(const char* shader) {
  auto material = std::make_shared<engine::Material>(shader);
  material->SetColor(engine::Color(1, 1, 1, 1));
  if (auto* renderer = GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterial(material);
}

}  // namespace Talvik::GameModes::ClubTrack
