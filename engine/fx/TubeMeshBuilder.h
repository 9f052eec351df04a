#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

class Mesh;

// Builds an open tube (no end caps) of `edgeCount` sides and radius `radius` along a path of
// world points into its object's mesh filter (added when missing), for thin 3D lines such as
// shot trails. The mesh belongs to the filter: removing the builder right after Build() keeps
// it, so a built tube costs nothing per frame.
//
//   auto* tube = go->AddComponent<engine::TubeMeshBuilder>();
//   tube->SetPoints(points);
//   tube->Build();
//   go->RemoveComponent(tube);
//
// Texture u runs 0..1 by point index (i / (n - 1), not by length), v 0..1 once around.
// Fewer than two points build an empty mesh.
class TubeMeshBuilder final : public Behaviour {
  TALVIK_TYPE("UnityEngine.TubeMeshBuilder")
 public:
  int edgeCount = 6;
  float radius = 0.01f;

  void SetPoints(std::span<const Vector3> points) { _points.assign(points.begin(), points.end()); }
  const std::vector<Vector3>& points() const { return _points; }

  // Rebuilds the filter's mesh from the points; the mesh is returned too.
  std::shared_ptr<Mesh> Build();

  // Vertex and index counts of a tube of `pointCount` points: one ring per point, each with
  // a repeated seam vertex so u and v stay continuous.
  static int VertexCount(int pointCount, int edgeCount);
  static int IndexCount(int pointCount, int edgeCount);

 private:
  std::vector<Vector3> _points;
};

}  // namespace engine
