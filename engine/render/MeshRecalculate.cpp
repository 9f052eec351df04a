// Derived data of a Mesh: normals and tangents.
#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"

namespace engine {

namespace {

Vector3 Add(const Vector3& a, const Vector3& b) { return Vector3{a.x + b.x, a.y + b.y, a.z + b.z}; }
Vector3 Sub(const Vector3& a, const Vector3& b) { return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}; }
Vector3 Mul(const Vector3& a, float s) { return Vector3{a.x * s, a.y * s, a.z * s}; }
float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector3 Cross(const Vector3& a, const Vector3& b) {
  return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Scale-free: small triangles still give a unit normal. Selects rather than
// branches, so that the processor can overlap neighbouring vertices.
Vector3 UnitOrZero(const Vector3& v) {
  const float length = std::sqrt(Dot(v, v));
  const Vector3 unit = Mul(v, 1.0f / length);
  return length > 0.0f && std::isfinite(length) ? unit : Vector3{0.0f, 0.0f, 0.0f};
}

// Some direction perpendicular to n; +x for an upward normal.
Vector3 AnyPerpendicular(const Vector3& n) {
  const Vector3 unit = UnitOrZero(n);
  if (Dot(unit, unit) == 0.0f) return Vector3{1.0f, 0.0f, 0.0f};
  const Vector3 axis = std::fabs(unit.z) < 0.9f ? Vector3{0.0f, 0.0f, 1.0f} : Vector3{0.0f, 1.0f, 0.0f};
  return UnitOrZero(Cross(unit, axis));
}

// The texture directions the triangles around one vertex add up to, side by
// side: the triangle pass reaches the vertices in index order.
struct Directions {
  Vector3 u;
  Vector3 v;
};

// Adds one triangle's texture directions to its corners; nothing where the
// coordinates span no area. e1, e2: the edges from corner a; (s1, t1) and
// (s2, t2): how the coordinates change along them.
[[gnu::always_inline]] inline void AddTextureDirections(Directions& a, Directions& b, Directions& c, const Vector3& e1,
                                                        const Vector3& e2, float s1, float t1, float s2, float t2) {
  const float r = 1.0f / (s1 * t2 - s2 * t1);
  if (!std::isfinite(r)) return;
  const Vector3 sdir = Mul(Sub(Mul(e1, t2), Mul(e2, t1)), r);
  const Vector3 tdir = Mul(Sub(Mul(e2, s1), Mul(e1, s2)), r);
  if (!std::isfinite(Dot(sdir, sdir)) || !std::isfinite(Dot(tdir, tdir))) return;
  for (Directions* corner : {&a, &b, &c}) {
    corner->u = Add(corner->u, sdir);
    corner->v = Add(corner->v, tdir);
  }
}

// n: the unit (or zero) normal.
[[gnu::always_inline]] inline Vector4 TangentOf(const Vector3& n, const Directions& sums) {
  Vector3 t = UnitOrZero(Sub(sums.u, Mul(n, Dot(n, sums.u))));
  if (Dot(t, t) == 0.0f) t = AnyPerpendicular(n);
  const float w = Dot(Cross(n, t), sums.v) < 0.0f ? -1.0f : 1.0f;
  return Vector4{t.x, t.y, t.z, w};
}

// The tangents of all vertices into `out`, a block of vertices at a time and
// one step for the whole block after another: the square roots and divisions
// of one vertex wait on each other, those of its neighbours do not. A block's
// normals are all read before its tangents are written, so they may come from
// `out` itself.
template <class UnitNormalAt>
void WriteTangents(const std::vector<Directions>& sums, UnitNormalAt unitNormalAt, std::vector<Vector4>& out) {
  constexpr std::size_t kBlock = 64;
  const std::size_t count = sums.size();
  out.resize(count);  // then written through: appending costs twice as much
  Vector3 normals[kBlock];
  for (std::size_t first = 0; first < count; first += kBlock) {
    const std::size_t size = std::min(kBlock, count - first);
    for (std::size_t k = 0; k < size; ++k) normals[k] = unitNormalAt(first + k);
    for (std::size_t k = 0; k < size; ++k) out[first + k] = TangentOf(normals[k], sums[first + k]);
  }
}

}  // namespace

template <class Visit>
void Mesh::ForEachTriangle(Visit&& visit) const {
  const auto count = static_cast<unsigned long long>(_vertexCount);
  for (const SubMeshDescriptor& sub : _subMeshes) {
    if (sub.topology != MeshTopology::Triangles) continue;
    for (int i = 0; i + 2 < sub.indexCount; i += 3) {
      long long corner[3];
      bool valid = true;
      for (int k = 0; k < 3; ++k) {
        corner[k] = static_cast<long long>(_indices[sub.indexStart + i + k]) + sub.baseVertex;
        valid = valid && static_cast<unsigned long long>(corner[k]) < count;  // negative ones wrap past it
      }
      if (valid) visit(static_cast<int>(corner[0]), static_cast<int>(corner[1]), static_cast<int>(corner[2]));
    }
  }
}

std::vector<Vector3> Mesh::CalculateNormals() const {
  std::vector<Vector3> sum(_vertices.size(), Vector3{0.0f, 0.0f, 0.0f});
  ForEachTriangle([&](int a, int b, int c) {
    // The cross product's length is twice the area: larger faces weigh more.
    const Vector3 face = Cross(Sub(_vertices[b], _vertices[a]), Sub(_vertices[c], _vertices[a]));
    sum[a] = Add(sum[a], face);
    sum[b] = Add(sum[b], face);
    sum[c] = Add(sum[c], face);
  });
  for (Vector3& n : sum) n = UnitOrZero(n);
  return sum;
}

template <class UvAt>
void Mesh::TangentsFrom(std::span<const Vector3> normals, UvAt uvAt, std::vector<Vector4>& out) const {
  std::vector<Directions> sums(_vertices.size());
  ForEachTriangle([&](int a, int b, int c) {
    const Vector2 ta = uvAt(a), tb = uvAt(b), tc = uvAt(c);
    AddTextureDirections(sums[a], sums[b], sums[c], Sub(_vertices[b], _vertices[a]), Sub(_vertices[c], _vertices[a]),
                         tb.x - ta.x, tb.y - ta.y, tc.x - ta.x, tc.y - ta.y);
  });
  WriteTangents(
      sums, [&](std::size_t i) { return UnitOrZero(i < normals.size() ? normals[i] : Vector3{0.0f, 0.0f, 0.0f}); },
      out);
}

void Mesh::PlanarTangents(std::vector<Vector4>& out) const {
  // The face normals add up in the x, y, z of `out` until the tangents replace
  // them: a third less memory to clear and walk than a third sum beside these.
  out.assign(_vertices.size(), Vector4{0.0f, 0.0f, 0.0f, 0.0f});
  std::vector<Directions> sums(_vertices.size());
  ForEachTriangle([&](int a, int b, int c) {
    const Vector3 e1 = Sub(_vertices[b], _vertices[a]);
    const Vector3 e2 = Sub(_vertices[c], _vertices[a]);
    const Vector3 face = Cross(e1, e2);  // the normals CalculateNormals sums
    for (Vector4* corner : {&out[a], &out[b], &out[c]}) {
      corner->x += face.x;
      corner->y += face.y;
      corner->z += face.z;
    }
    // (u, v) = (x, z): the coordinates change along the edges by their own x and z.
    AddTextureDirections(sums[a], sums[b], sums[c], e1, e2, e1.x, e1.z, e2.x, e2.z);
  });
  // Made unit as CalculateNormals does, then once more as any given normal is.
  WriteTangents(
      sums, [&](std::size_t i) { return UnitOrZero(UnitOrZero(Vector3{out[i].x, out[i].y, out[i].z})); }, out);
}

std::vector<Vector4> Mesh::CalculateTangents(std::span<const Vector3> normals,
                                             std::span<const Vector2> uvs) const {
  std::vector<Vector4> tangents;
  TangentsFrom(normals, [&](int i) { return i < static_cast<int>(uvs.size()) ? uvs[i] : Vector2{0.0f, 0.0f}; },
               tangents);
  return tangents;
}

void Mesh::TangentsChanged() {
  SetLayout(VertexAttribute::Tangent, !_tangents.empty(), VertexAttributeFormat::Float32, 4);
  Touch();
}

void Mesh::RecalculateNormals() { SetNormals(CalculateNormals()); }

// Both write over the tangent array in place: a decoded mesh often has one of
// the right size already.
void Mesh::RecalculateTangents() {
  const std::vector<Vector4>& uvs = _uvs[0];
  TangentsFrom(
      _normals,
      [&](int i) { return i < static_cast<int>(uvs.size()) ? Vector2{uvs[i].x, uvs[i].y} : Vector2{0.0f, 0.0f}; },
      _tangents);
  TangentsChanged();
}

void Mesh::RecalculatePlanarTangents() {
  PlanarTangents(_tangents);
  TangentsChanged();
}

}  // namespace engine
