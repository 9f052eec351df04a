/*
 * Makes the meshes, materials and surface presets behind ground marks and flying turf lumps, in
 * code rather than from asset files. The two meshes are built on first use and then handed to
 * every later caller, while materials and presets are new objects on each call. The material sets
 * go through two small helpers, one for marks lying on the ground and one for solid lumps.
 */
#include "src/scenes/DivotLooks.h"

namespace Talvik::Scenes {

using engine::Color;
using engine::Vector3;
using Features::Effects::GrassTypePreset;

namespace {

// Ground marks share one decal shader and differ just in colours, rim strength and stretch, so
// fade length and draw order are set here once for all of them.
std::shared_ptr<engine::Material> MarkMaterial(const char* name, Color colour, Color rim, float rimAmount,
                                               float stretch) {
  auto m = std::make_shared<engine::Material>("Talvik/Decal");
  m->SetName(name);
  m->SetColor("_Color", colour);
  m->SetColor("_RimColor", rim);
  m->SetFloat("_Rim", rimAmount);
  m->SetFloat("_Stretch", stretch);
  m->SetFloat("_FadeDuration", 4.0f);  // the fade component's length
  m->SetRenderQueue(2500);             // over the ground, under the particles
  return m;
}

std::shared_ptr<GrassTypePreset> Preset(const char* tag, float surfaceType, Color tint, Color grunge) {
  auto p = std::make_shared<GrassTypePreset>();
  p->tag = tag;
  // The higher threshold is tested first: 2 gives "Bunker", 1 gives "Wilds" and 0 gives "Grass".
  // Tested the other way round, 2 would already match the test for 1.
  p->type = surfaceType >= 2 ? "Bunker" : surfaceType >= 1 ? "Wilds" : "Grass";
  p->surfaceType = surfaceType;
  p->groundTintColor = tint;
  p->grungeColor = grunge;
  return p;
}

std::shared_ptr<engine::Material> Diffuse(const char* name, Color c) {
  auto m = std::make_shared<engine::Material>("Diffuse");
  m->SetName(name);
  m->SetColor("_Color", c);
  return m;
}

}  // namespace

std::shared_ptr<engine::Mesh> DivotLooks::GroundQuad() {
  // The static is initialised once, so callers hold the same mesh and a change made through one
  // pointer shows for all of them.
  static const std::shared_ptr<engine::Mesh> quad = [] {
    auto m = std::make_shared<engine::Mesh>();
    m->SetName("GroundQuad");
    m->SetVertices({{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}});
    m->SetNormals({Vector3::up(), Vector3::up(), Vector3::up(), Vector3::up()});
    m->SetUVs(0, std::vector<engine::Vector2>{{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    // Both triangles share the diagonal from 1 to 2 and are wound so that their cross product
    // points up, in agreement with the normals.
    const int tris[] = {0, 2, 1, 1, 2, 3};
    m->SetTriangles(tris, 0);
    return m;
  }();
  return quad;
}

std::shared_ptr<engine::Mesh> DivotLooks::ClumpMesh() {
  static const std::shared_ptr<engine::Mesh> box = [] {
    auto m = std::make_shared<engine::Mesh>();
    m->SetName("TurfClump");
    // Half extents: the box measures 0.06 by 0.024 by 0.04.
    const float x = 0.03f, y = 0.012f, z = 0.02f;
    std::vector<Vector3> v, n;
    std::vector<int> t;
    // Adds four corners of its own for a face, because a corner shared between faces could not
    // carry a flat normal for each. The index base is read before the insert: the second face
    // starts at 4 and gets 4, 5, 6 and 4, 6, 7. Corners must go round the face so that (b - a) x
    // (c - a) points along the normal.
    auto face = [&](Vector3 normal, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
      const int i = static_cast<int>(v.size());
      v.insert(v.end(), {a, b, c, d});
      n.insert(n.end(), {normal, normal, normal, normal});
      t.insert(t.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
    };
    face(Vector3::up(), {-x, y, -z}, {-x, y, z}, {x, y, z}, {x, y, -z});
    face(Vector3::down(), {-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {-x, -y, z});
    face(Vector3::right(), {x, -y, -z}, {x, y, -z}, {x, y, z}, {x, -y, z});
    face(Vector3::left(), {-x, -y, -z}, {-x, -y, z}, {-x, y, z}, {-x, y, -z});
    face(Vector3::forward(), {-x, -y, z}, {x, -y, z}, {x, y, z}, {-x, y, z});
    face(Vector3::back(), {-x, -y, -z}, {-x, y, -z}, {x, y, -z}, {x, -y, -z});
    m->SetVertices(std::move(v));
    m->SetNormals(std::move(n));
    m->SetTriangles(t, 0);
    return m;
  }();
  return box;
}

// The order grass, wilds, bunker matters, since the struct is filled by position.
TurfMaterials DivotLooks::DivotMaterials() {
  return {MarkMaterial("DivotGrass", {0.30f, 0.22f, 0.12f, 0.95f}, {0.20f, 0.30f, 0.10f, 1}, 0.6f, 1.6f),
          MarkMaterial("DivotWilds", {0.36f, 0.28f, 0.16f, 0.95f}, {0.30f, 0.28f, 0.14f, 1}, 0.6f, 1.6f),
          MarkMaterial("DivotBunker", {0.70f, 0.62f, 0.44f, 0.9f}, {0.80f, 0.72f, 0.52f, 1}, 0.4f, 1.6f)};
}

TurfMaterials DivotLooks::PitchMaterials() {
  return {MarkMaterial("PitchGrass", {0.24f, 0.19f, 0.10f, 0.9f}, {0.14f, 0.26f, 0.07f, 1}, 1, 1),
          MarkMaterial("PitchWilds", {0.30f, 0.24f, 0.14f, 0.9f}, {0.24f, 0.24f, 0.12f, 1}, 1, 1),
          MarkMaterial("PitchBunker", {0.66f, 0.58f, 0.40f, 0.85f}, {0.78f, 0.70f, 0.50f, 1}, 1, 1)};
}

TurfMaterials DivotLooks::ClumpMaterials() {
  return {Diffuse("ClumpGrass", {0.28f, 0.42f, 0.14f, 1}), Diffuse("ClumpWilds", {0.40f, 0.34f, 0.18f, 1}),
          Diffuse("ClumpSand", {0.85f, 0.78f, 0.58f, 1})};
}

// With a zero rim amount and a clear rim colour, just the dark, partly transparent spot colour is
// left.
std::shared_ptr<engine::Material> DivotLooks::ClumpShadowMaterial() {
  return MarkMaterial("ClumpShadow", {0.05f, 0.07f, 0.03f, 0.45f}, {0, 0, 0, 0}, 0, 1);
}

// The grunge colours of Fairway, Wilds and Bunker equal the red, green and blue of the matching
// divot materials, so a change to one set calls for the same change in the other.
std::vector<std::shared_ptr<GrassTypePreset>> DivotLooks::Presets() {
  const Color white{1, 1, 1, 1};
  return {
      Preset("Fairway", 0, white, {0.30f, 0.22f, 0.12f, 1}),
      Preset("Green", 0, white, {0.26f, 0.20f, 0.10f, 1}),
      Preset("Teebox", 0, white, {0.30f, 0.22f, 0.12f, 1}),
      Preset("Rough", 0, {0.9f, 0.95f, 0.85f, 1}, {0.28f, 0.22f, 0.12f, 1}),
      Preset("Bunker", 2, {0.9f, 0.85f, 0.7f, 1}, {0.70f, 0.62f, 0.44f, 1}),
      Preset("FairwayFringe", 0, white, {0.30f, 0.22f, 0.12f, 1}),
      Preset("Fringe", 0, white, {0.28f, 0.22f, 0.12f, 1}),
      Preset("Wilds", 1, {0.85f, 0.8f, 0.6f, 1}, {0.36f, 0.28f, 0.16f, 1}),
  };
}

}  // namespace Talvik::Scenes
