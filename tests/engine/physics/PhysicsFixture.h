/*
 * Gives the physics tests their common scene parts: a grid mesh to stand on, ready-made grounds,
 * balls and boxes, and a capture of log text. PhysicsTest resets the physics settings before and
 * after a test and switches to Script mode, so a test steps the world itself with
 * Physics::Simulate. The scene helpers build a new GameObject per call and return its component as
 * a raw pointer, which the tests use without deleting.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "../core/CoreFixture.h"

namespace engine::test {

constexpr float kBallRadius = 0.021336f;

// A flat grid of cells x cells squares of `cell` metres at height y, centred
// on the origin, uv = (x, z) / size; faces up.
inline std::shared_ptr<Mesh> GridMesh(int cells, float cell, float y = 0.0f, std::string name = "grid",
                                      float slopeZ = 0.0f) {
  auto mesh = std::make_shared<Mesh>(std::move(name));
  std::vector<Vector3> vertices;
  std::vector<Vector2> uvs;
  const float size = cells * cell;
  for (int j = 0; j <= cells; ++j)
    for (int i = 0; i <= cells; ++i) {
      // Subtracting half the size centres the grid: 2 cells of 1 m put vertices at -1, 0 and 1.
      const float x = i * cell - size * 0.5f, z = j * cell - size * 0.5f;
      // The slope turns about z = 0, so y stays the height at the origin.
      vertices.push_back({x, y + slopeZ * z, z});
      uvs.push_back({i / float(cells), j / float(cells)});
    }
  std::vector<int> triangles;
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i) {
      // Rows hold cells + 1 vertices. With 2 cells, the cell i = 1, j = 1 has a = 4, b = 5 towards
      // +x, c = 7 towards +z and d = 8. Tests rely on the triangle order: cell (i, j) owns numbers
      // 2 (j * cells + i) and the next.
      const int a = j * (cells + 1) + i, b = a + 1, c = a + cells + 1, d = c + 1;
      // Clockwise seen from above: front faces up.
      triangles.insert(triangles.end(), {a, c, b, b, c, d});
    }
  // A grid of 256 cells has 66,049 vertices, more than 16-bit indices can reach.
  mesh->SetIndexFormat(IndexFormat::UInt32);
  mesh->SetVertices(vertices);
  mesh->SetUVs(0, uvs);
  mesh->SetTriangles(triangles, 0);
  return mesh;
}

// Collects warnings and errors written while it lives.
class LogCapture {
 public:
  LogCapture() {
    // The sink writes through this, so the destructor removes it before lines is destroyed.
    _token = Log::AddSink([this](LogType type, std::string_view text) {
      // Stores a copy, since a string_view does not keep its text alive.
      if (type != LogType::Info) lines.emplace_back(text);
    });
  }
  ~LogCapture() { Log::RemoveSink(_token); }
  bool Contains(std::string_view part) const {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;

 private:
  int _token = 0;
};

class PhysicsTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    Physics::ResetSettings();
    // Comes after the reset so that the reset cannot undo it.
    Physics::SetSimulationMode(SimulationMode::Script);
  }
  void TearDown() override {
    CoreTest::TearDown();
    // Tests change global switches such as SetQueriesHitBackfaces; without this reset they would
    // leak into later tests.
    Physics::ResetSettings();
  }

  static MeshCollider* Ground(std::shared_ptr<Mesh> mesh, const std::string& name = "ground", int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(layer);
    auto* c = go->AddComponent<MeshCollider>();
    c->SetSharedMesh(std::move(mesh));
    return c;
  }
  static Rigidbody* Ball(const Vector3& position, const std::string& name = "ball") {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->SetRadius(kBallRadius);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(0.0459f);
    // At 20 m/s a 0.02 s step covers 0.4 m, over nine ball diameters, so checking end positions
    // alone could let the ball pass through the ground.
    rb->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    return rb;
  }
  static BoxCollider* Box(const Vector3& position, const Vector3& size, const std::string& name = "box",
                          bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return box;
  }
};

}  // namespace engine::test
