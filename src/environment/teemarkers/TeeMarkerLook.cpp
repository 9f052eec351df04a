/*
 * Builds a tee marker's look in code: BallMesh stacks latitude rings into a sphere, MakeMaterial
 * makes the tintable material, and Dress hangs both on a new child of the given root. The mesh is
 * shared between roots, while each Dress call makes its own material, so tinting one root's
 * material leaves the others alone.
 */
#include "src/environment/teemarkers/TeeMarkerLook.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace Talvik::Features::TeeBoxMarkers {

std::shared_ptr<engine::Mesh> TeeMarkerLook::BallMesh(float radius, int segments) {
  constexpr float Pi = 3.14159265358979f;
  segments = std::max(segments, 3);
  // Latitudes from the south pole up; the band's edges appear twice so its colour ends sharply.
  struct Ring {
    float latitude;  // degrees
    float alpha;
  };
  std::vector<Ring> rings;
  for (float lat = -90.0f; lat < -BandHalfAngle; lat += 15.0f) rings.push_back({lat, 1.0f});
  rings.push_back({-BandHalfAngle, 1.0f});
  rings.push_back({-BandHalfAngle, 0.0f});
  rings.push_back({0.0f, 0.0f});
  rings.push_back({BandHalfAngle, 0.0f});
  rings.push_back({BandHalfAngle, 1.0f});
  // Starts at the lowest 15-degree step above the band: 76 / 15 holds 5 whole steps, so 90 - 75 =
  // 15. The small subtraction keeps a band edge that falls on a step from being added again; with
  // a half angle of 15 the loop would start at 30.
  for (float lat = 90.0f - 15.0f * std::floor((90.0f - BandHalfAngle) / 15.0f - 1e-3f); lat <= 90.0f; lat += 15.0f)
    rings.push_back({lat, 1.0f});

  std::vector<engine::Vector3> vertices, normals;
  std::vector<engine::Color> colors;
  for (const Ring& ring : rings) {
    const float phi = ring.latitude * Pi / 180.0f;
    // Runs one past the last segment, so the final column repeats the first and the triangle loop
    // needs no wrap-around.
    for (int s = 0; s <= segments; ++s) {
      const float azimuth = 2 * Pi * static_cast<float>(s) / static_cast<float>(segments);
      const engine::Vector3 n(std::cos(phi) * std::cos(azimuth), std::sin(phi), std::cos(phi) * std::sin(azimuth));
      normals.push_back(n);
      vertices.push_back(n * radius + engine::Vector3(0.0f, radius, 0.0f));
      colors.emplace_back(1.0f, 1.0f, 1.0f, ring.alpha);
    }
  }
  std::vector<int> triangles;
  const int row = segments + 1;
  for (int r = 0; r + 1 < static_cast<int>(rings.size()); ++r) {
    // The doubled rings at the band's edges have no height between them, so joining them would add
    // only zero-area triangles.
    if (rings[static_cast<std::size_t>(r)].latitude == rings[static_cast<std::size_t>(r) + 1].latitude) continue;
    for (int s = 0; s < segments; ++s) {
      const int a = r * row + s, b = a + row;
      triangles.insert(triangles.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  }
  auto mesh = std::make_shared<engine::Mesh>("TeeMarker");
  mesh->SetVertices(std::move(vertices));
  mesh->SetNormals(std::move(normals));
  mesh->SetColors(std::move(colors));
  mesh->SetTriangles(triangles, 0);
  return mesh;
}

std::shared_ptr<engine::Material> TeeMarkerLook::MakeMaterial() {
  auto material = std::make_shared<engine::Material>(Shader);
  material->SetName("TeeMarker");
  material->SetColor(engine::Color::white());
  // Unset uniforms keep the last draw's value on the GL device: no colour yet means white.
  material->SetColor("_TeeboxColor", engine::Color(0, 0, 0, 0));
  return material;
}

void TeeMarkerLook::Dress(engine::GameObject& root) {
  static std::weak_ptr<engine::Mesh> sharedMesh;
  auto mesh = sharedMesh.lock();
  // The weak pointer lets the mesh go once nothing holds it; the next call then builds it again.
  if (!mesh) sharedMesh = mesh = BallMesh();
  engine::GameObject* ball = engine::GameObject::Create("Marker", root.transform());
  ball->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
  ball->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(MakeMaterial());
}

}  // namespace Talvik::Features::TeeBoxMarkers
