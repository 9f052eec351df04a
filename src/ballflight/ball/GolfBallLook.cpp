/*
 * Builds a ball's visible parts in code: a sphere mesh on a child object and a trail on the root.
 * SphereMesh lays out rows of vertices from pole to pole and joins neighbouring rows with
 * triangles; Dress shares one such mesh between all the balls it dresses but makes new materials
 * on each call.
 */
#include "src/ballflight/ball/GolfBallLook.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/fx/TrailRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "src/ballflight/ball/GolfBall.h"

namespace Talvik::Features::Ball {

std::shared_ptr<engine::Mesh> GolfBallLook::SphereMesh(float radius, int rings, int segments) {
  // Two rings and three segments are the fewest that still enclose a volume, and the clamp also
  // keeps the divisions below away from zero.
  rings = std::max(rings, 2);
  segments = std::max(segments, 3);
  constexpr float Pi = 3.14159265358979f;
  std::vector<engine::Vector3> vertices, normals;
  for (int r = 0; r <= rings; ++r) {
    const float polar = Pi * static_cast<float>(r) / static_cast<float>(rings);
    // The last column repeats the first at a full turn, so each row holds segments + 1 vertices.
    // The defaults of 12 rings and 16 segments give 13 * 17 = 221.
    for (int s = 0; s <= segments; ++s) {
      const float azimuth = 2 * Pi * static_cast<float>(s) / static_cast<float>(segments);
      const engine::Vector3 n(std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth));
      normals.push_back(n);
      vertices.push_back(n * radius);
    }
  }
  std::vector<int> triangles;
  const int row = segments + 1;
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      // Here a is a vertex and b the one below it in the next row: with 16 segments, r = 1 and s =
      // 2 give a = 19 and b = 36. At the poles one triangle of each pair collapses to no area.
      const int a = r * row + s, b = a + row;
      // Wound clockwise seen from outside, the engine's front face.
      triangles.insert(triangles.end(), {a, a + 1, b, a + 1, b + 1, b});
    }
  }
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetName("GolfBallSphere");
  mesh->SetVertices(std::move(vertices));
  mesh->SetNormals(std::move(normals));
  mesh->SetTriangles(triangles, 0);
  return mesh;
}

void GolfBallLook::Dress(engine::GameObject& root) {
  // Built on the first call and kept for the life of the program.
  static const std::shared_ptr<engine::Mesh> sphere = SphereMesh(GolfBall::TypicalBallRadius);
  engine::GameObject* look = engine::GameObject::Create(MeshChildName, root.transform());
  look->SetLayer(root.layer());
  look->AddComponent<engine::MeshFilter>()->SetMesh(sphere);
  auto* renderer = look->AddComponent<engine::MeshRenderer>();
  // Unlit: a ball a few pixels wide reads best as plain white against grass and sky.
  auto white = std::make_shared<engine::Material>("Unlit/Color");
  white->SetColor(engine::Color(1, 1, 1, 1));
  renderer->SetSharedMaterial(white);

  // GolfBall::Awake looks for the trail on its own object, so it has to be there before Awake
  // runs.
  auto* trail = root.AddComponent<engine::TrailRenderer>();
  trail->time = 60.0f;  // the whole flight stays drawn
  trail->widthMultiplier = GolfBall::DefaultLineThickness;
  auto tracer = std::make_shared<engine::Material>("Unlit/Color");
  tracer->SetColor(engine::Color(1.0f, 0.78f, 0.1f, 1));  // warm yellow: apart from both sky and grass
  trail->SetSharedMaterial(tracer);
}

}  // namespace Talvik::Features::Ball
