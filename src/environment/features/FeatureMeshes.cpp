/*
 * Generates simple feature meshes in code: trunks, tiered cones, lumpy balls, rocks, discs,
 * crossed cards and grass tufts. Most shapes feed triangles to a Builder, which gives each
 * triangle its own three vertices, and Finish turns the result into a mesh. Closed shapes go
 * through TriOut, which corrects the winding, while flat ones choose their own vertex order.
 * Irregularity comes from Jitter, whose state starts from the caller's seed.
 */
#include "src/environment/features/FeatureMeshes.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace Talvik::Features::HoleMap {

using engine::Color;
using engine::Vector3;

namespace {

constexpr float Pi = 3.14159265358979f;

// Unshared vertices so each face gets its own normal.
struct Builder {
  // v, n, c and uv run in parallel, one entry per vertex, and t indexes into them. Anything that
  // adds to one must add to the others.
  std::vector<Vector3> v;
  std::vector<Vector3> n;
  std::vector<Color> c;
  std::vector<engine::Vector2> uv;
  std::vector<int> t;

  // The order of a, b and d decides the normal, and swapping two of them turns the face round. The
  // UV is a placeholder at the texture's centre, which Disc overwrites.
  void Tri(Vector3 a, Vector3 b, Vector3 d, Color color) {
    Vector3 normal = Vector3::Cross(b - a, d - a).normalized();
    for (Vector3 p : {a, b, d}) {
      t.push_back(static_cast<int>(v.size()));
      v.push_back(p);
      n.push_back(normal);
      c.push_back(color);
      uv.push_back({0.5f, 0.5f});
    }
  }
  // Wound so the face looks away from inside.
  void TriOut(Vector3 a, Vector3 b, Vector3 d, Color color, Vector3 inside) {
    const Vector3 normal = Vector3::Cross(b - a, d - a);
    // A negative dot product means the normal points back towards the inside point; swapping two
    // corners reverses it. The inside point must therefore lie behind the face being added.
    if (Vector3::Dot(normal, (a + b + d) / 3.0f - inside) < 0) std::swap(b, d);
    Tri(a, b, d, color);
  }
  // Moves the vertex arrays out, so a Builder is good for one mesh.
  std::shared_ptr<engine::Mesh> Finish(const char* name) {
    auto mesh = std::make_shared<engine::Mesh>(name);
    mesh->SetVertices(std::move(v));
    mesh->SetNormals(std::move(n));
    mesh->SetColors(std::move(c));
    mesh->SetUVs(0, uv);
    mesh->SetTriangles(t, 0);
    mesh->RecalculateBounds();
    return mesh;
  }
};

// Alpha is kept and nothing is clamped, so a factor above 1 can push a channel past 1.
Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// Deterministic jitter in [-1, 1].
float Jitter(unsigned& state) {
  // Unsigned arithmetic wraps on overflow by definition, which this generator relies on.
  state = state * 1664525u + 1013904223u;
  // Sixteen middle bits are mapped to the range: 0 gives -1 and 65535 gives 1.
  return static_cast<float>((state >> 8) & 0xFFFF) / 32767.5f - 1.0f;
}

// Left-handed: clockwise seen from outside makes the cross product point outwards.
void Ball(Builder& b, Vector3 centre, Vector3 radii, int detail, Color color, unsigned seed, float roughness) {
  // The minimums keep the ball a solid body: detail 1 still yields 3 rings and 4 sectors, hence 24
  // triangles.
  const int rings = std::max(3, detail), sectors = std::max(4, detail * 2);
  std::vector<Vector3> grid;
  unsigned state = seed;
  for (int i = 0; i <= rings; ++i) {
    const float phi = Pi * static_cast<float>(i) / static_cast<float>(rings);
    for (int j = 0; j < sectors; ++j) {
      const float theta = 2.0f * Pi * static_cast<float>(j) / static_cast<float>(sectors);
      float k = 1.0f + roughness * Jitter(state);
      // All points of a pole ring must coincide, or the ball would have a ragged hole there.
      // Jitter has already been called, so the random sequence advances equally for each point.
      if (i == 0 || i == rings) k = 1.0f;
      grid.push_back(centre + Vector3{radii.x * std::sin(phi) * std::cos(theta) * k, radii.y * std::cos(phi) * k,
                                      radii.z * std::sin(phi) * std::sin(theta) * k});
    }
  }
  // The modulo joins the last sector to the first through the same stored points, so roughness
  // cannot open a seam.
  auto at = [&](int i, int j) { return grid[static_cast<std::size_t>(i * sectors + (j % sectors))]; };
  for (int i = 0; i < rings; ++i) {
    // Fakes light from above: the top row is scaled by 1.15, and with 4 rings the bottom row by
    // about 0.89. The jitter below then varies each quad by a factor from 0.84 to 1.
    const float light = 0.8f + 0.35f * (1.0f - static_cast<float>(i) / static_cast<float>(rings));
    for (int j = 0; j < sectors; ++j) {
      const Color shade = Shade(color, light * (0.92f + 0.08f * Jitter(state)));
      b.TriOut(at(i, j), at(i, j + 1), at(i + 1, j), shade, centre);
      b.TriOut(at(i, j + 1), at(i + 1, j + 1), at(i + 1, j), shade, centre);
    }
  }
}

}  // namespace

// Builds an open tube that narrows to 60% of the radius at the top, with no caps at either end.
// Each segment adds two triangles, so 6 segments give 12 triangles and 36 vertices.
std::shared_ptr<engine::Mesh> FeatureMeshes::Trunk(float radius, float height, int segments, Color color) {
  Builder b;
  for (int j = 0; j < segments; ++j) {
    const float a0 = 2.0f * Pi * static_cast<float>(j) / static_cast<float>(segments);
    const float a1 = 2.0f * Pi * static_cast<float>(j + 1) / static_cast<float>(segments);
    const Vector3 p0{radius * std::cos(a0), 0, radius * std::sin(a0)}, p1{radius * std::cos(a1), 0, radius * std::sin(a1)};
    const Vector3 q0{p0.x * 0.6f, height, p0.z * 0.6f}, q1{p1.x * 0.6f, height, p1.z * 0.6f};
    b.TriOut(p0, q0, p1, color, {0, height * 0.5f, 0});
    b.TriOut(p1, q0, q1, color, {0, height * 0.5f, 0});
  }
  return b.Finish("Trunk");
}

std::shared_ptr<engine::Mesh> FeatureMeshes::ConeTiers(int tiers, float y0, float height, float radius, int segments,
                                                       Color color) {
  Builder b;
  // Each tier starts 70% of a tier above the last, so the divisor makes the top apex land exactly
  // at y0 + height. Three tiers over a height of 2.4 are each 1 high, with bases at 0, 0.7 and 1.4
  // above y0.
  const float tierHeight = height / (static_cast<float>(tiers) * 0.7f + 0.3f);
  for (int k = 0; k < tiers; ++k) {
    const float base = y0 + static_cast<float>(k) * tierHeight * 0.7f;
    // The factor shrinks by 0.22 per tier and stays positive for up to five tiers: 1, 0.78, 0.56,
    // 0.34, 0.12.
    const float r = radius * (1.0f - 0.22f * static_cast<float>(k));
    const Vector3 apex{0, base + tierHeight, 0};
    const Color tier = Shade(color, 0.85f + 0.1f * static_cast<float>(k));
    for (int j = 0; j < segments; ++j) {
      const float a0 = 2.0f * Pi * static_cast<float>(j) / static_cast<float>(segments);
      const float a1 = 2.0f * Pi * static_cast<float>(j + 1) / static_cast<float>(segments);
      const Vector3 p0{r * std::cos(a0), base, r * std::sin(a0)}, p1{r * std::cos(a1), base, r * std::sin(a1)};
      b.TriOut(p0, apex, p1, tier, {0, base + tierHeight * 0.25f, 0});
      // Closes the underside at half brightness. The inside point sits above the base, so TriOut
      // makes these faces look down.
      b.TriOut(p0, p1, Vector3{0, base, 0}, Shade(tier, 0.5f), {0, base + 1.0f, 0});
    }
  }
  return b.Finish("ConeTiers");
}

std::shared_ptr<engine::Mesh> FeatureMeshes::Lumps(int lumps, float y0, float radius, int detail, Color color,
                                                   unsigned seed) {
  Builder b;
  unsigned state = seed;
  Ball(b, {0, y0 + radius, 0}, {radius, radius * 0.9f, radius}, detail, color, seed, 0.12f);
  // The first lump is the central ball, and the others are spread around it. With a single lump
  // the loop does not run, so the division by lumps - 1 never sees zero.
  for (int k = 1; k < lumps; ++k) {
    const float a = 2.0f * Pi * static_cast<float>(k) / static_cast<float>(lumps - 1) + Jitter(state);
    // Side lumps have 0.45 to 0.65 of the main radius, and their centres lie 0.3 to 1.1 radii
    // above y0.
    const float r = radius * (0.55f + 0.1f * Jitter(state));
    const Vector3 c{std::cos(a) * radius * 0.6f, y0 + radius * (0.7f + 0.4f * Jitter(state)), std::sin(a) * radius * 0.6f};
    // A separate seed for each lump keeps them from sharing one pattern of bumps.
    Ball(b, c, {r, r * 0.9f, r}, std::max(3, detail - 1), Shade(color, 1.05f), seed + static_cast<unsigned>(k) * 31u, 0.15f);
  }
  return b.Finish("Lumps");
}

std::shared_ptr<engine::Mesh> FeatureMeshes::Rock(float radius, float squash, int detail, Color color, unsigned seed) {
  Builder b;
  // The centre is raised by only 0.6 of the vertical radius, so the rock sits partly in the
  // ground. Radius 1 and squash 0.5 put the centre at 0.3 and the lowest pole at -0.2.
  Ball(b, {0, radius * squash * 0.6f, 0}, {radius, radius * squash, radius * 0.85f}, detail, color, seed, 0.22f);
  return b.Finish("Rock");
}

std::shared_ptr<engine::Mesh> FeatureMeshes::Disc(float radiusX, float radiusZ, int segments) {
  Builder b;
  for (int j = 0; j < segments; ++j) {
    const float a0 = 2.0f * Pi * static_cast<float>(j) / static_cast<float>(segments);
    const float a1 = 2.0f * Pi * static_cast<float>(j + 1) / static_cast<float>(segments);
    const Vector3 p0{radiusX * std::cos(a0), 0, radiusZ * std::sin(a0)}, p1{radiusX * std::cos(a1), 0, radiusZ * std::sin(a1)};
    // Remembers where this triangle's vertices begin, so the normals and UVs written by Tri can be
    // replaced below.
    const std::size_t first = b.v.size();
    b.Tri(Vector3{}, p0, p1, Color::white());
    // With positive radii this vertex order gives a downward normal; only the stored normals are
    // turned up, the index order stays.
    if (b.n[first].y < 0)
      for (std::size_t i = first; i < first + 3; ++i) b.n[i] = {0, 1, 0};
    b.uv[first] = {0.5f, 0.5f};
    // The rim maps to a circle of radius 0.5 around the texture's centre, so a round texture
    // stretches to fill the ellipse.
    b.uv[first + 1] = {0.5f + 0.5f * std::cos(a0), 0.5f + 0.5f * std::sin(a0)};
    b.uv[first + 2] = {0.5f + 0.5f * std::cos(a1), 0.5f + 0.5f * std::sin(a1)};
  }
  return b.Finish("Disc");
}

// The outline is a plain triangle list, x sideways and y up, because indices are issued in
// sequence; its length must be a multiple of three. The same outline is emitted along x and again
// along z, and the cards cross on the vertical axis.
std::shared_ptr<engine::Mesh> FeatureMeshes::CrossedCards(const std::vector<engine::Vector2>& outline, float radius,
                                                         float height, Color top, Color bottom) {
  std::vector<Vector3> v, n;
  std::vector<Color> c;
  std::vector<engine::Vector2> uv;
  std::vector<int> t;
  for (int card = 0; card < 2; ++card) {
    const Vector3 across = card == 0 ? Vector3{1, 0, 0} : Vector3{0, 0, 1};
    for (const engine::Vector2& p : outline) {
      t.push_back(static_cast<int>(v.size()));
      v.push_back(across * p.x + Vector3{0, p.y, 0});
      // Normals fan outwards instead of following the flat card, giving softer shading: straight
      // up at x = 0, tilted sideways towards the edges. The lower limit on radius avoids division
      // by zero.
      n.push_back((across * (p.x / std::max(radius, 1e-3f)) + Vector3{0, 0.7f, 0}).normalized());
      // Blend weight from bottom to top colour, held at 0 below the ground and at 1 above height.
      const float f = std::clamp(p.y / std::max(height, 1e-3f), 0.0f, 1.0f);
      c.push_back({bottom.r + (top.r - bottom.r) * f, bottom.g + (top.g - bottom.g) * f,
                   bottom.b + (top.b - bottom.b) * f, 1});
      uv.push_back({0.5f, 0.5f});
    }
  }
  auto mesh = std::make_shared<engine::Mesh>("CrossedCards");
  mesh->SetVertices(std::move(v));
  mesh->SetNormals(std::move(n));
  mesh->SetColors(std::move(c));
  mesh->SetUVs(0, uv);
  mesh->SetTriangles(t, 0);
  mesh->RecalculateBounds();
  return mesh;
}

std::shared_ptr<engine::Mesh> FeatureMeshes::Tuft(int blades, float height, float spread, Color color, unsigned seed) {
  Builder b;
  unsigned state = seed;
  for (int k = 0; k < blades; ++k) {
    const float a = 2.0f * Pi * static_cast<float>(k) / static_cast<float>(blades) + 0.3f * Jitter(state);
    const Vector3 out{std::cos(a), 0, std::sin(a)};
    // Horizontal and at right angles to the blade's direction; the base runs from -side to side,
    // 0.12 wide whatever the height.
    const Vector3 side{-out.z * 0.06f, 0, out.x * 0.06f};
    // The tip leans out by 0.4 to 1 times spread and rises to 0.6 to 1 times height.
    const Vector3 tip = out * spread * (0.7f + 0.3f * Jitter(state)) + Vector3{0, height * (0.8f + 0.2f * Jitter(state)), 0};
    const Color blade = Shade(color, 0.85f + 0.15f * Jitter(state));
    // Each blade is added twice with opposite winding so it shows from both sides under back-face
    // culling; this copy is darker.
    b.Tri(-side, tip, side, Shade(blade, 0.7f));
    b.Tri(side, tip, -side, blade);
  }
  return b.Finish("Tuft");
}

}  // namespace Talvik::Features::HoleMap
