// Derived data of a Mesh: bounds, normals and tangents.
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

// Scale-free: small triangles still give a unit normal.
Vector3 UnitOrZero(const Vector3& v) {
  const float length = std::sqrt(Dot(v, v));
  if (!(length > 0.0f) || !std::isfinite(length)) return Vector3{0.0f, 0.0f, 0.0f};
  return Mul(v, 1.0f / length);
}

// Some direction perpendicular to n; +x for an upward normal.
Vector3 AnyPerpendicular(const Vector3& n) {
  const Vector3 unit = UnitOrZero(n);
  if (Dot(unit, unit) == 0.0f) return Vector3{1.0f, 0.0f, 0.0f};
  const Vector3 axis = std::fabs(unit.z) < 0.9f ? Vector3{0.0f, 0.0f, 1.0f} : Vector3{0.0f, 1.0f, 0.0f};
  return UnitOrZero(Cross(unit, axis));
}

Bounds MakeBounds(const Vector3& lo, const Vector3& hi) {
  Bounds bounds{};
  bounds.SetMinMax(lo, hi);
  return bounds;
}

}  // namespace

template <class Visit>
void Mesh::ForEachTriangle(Visit&& visit) const {
  for (const SubMeshDescriptor& sub : _subMeshes) {
    if (sub.topology != MeshTopology::Triangles) continue;
    for (int i = 0; i + 2 < sub.indexCount; i += 3) {
      long long corner[3];
      bool valid = true;
      for (int k = 0; k < 3; ++k) {
        corner[k] = static_cast<long long>(_indices[sub.indexStart + i + k]) + sub.baseVertex;
        valid = valid && corner[k] >= 0 && corner[k] < _vertexCount;
      }
      if (valid) visit(static_cast<int>(corner[0]), static_cast<int>(corner[1]), static_cast<int>(corner[2]));
    }
  }
}

void Mesh::RecalculateBounds() {
  if (_vertices.empty()) {
    _bounds = Bounds{};
  } else {
    Vector3 lo = _vertices[0];
    Vector3 hi = _vertices[0];
    for (const Vector3& v : _vertices) {
      lo = Vector3{std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
      hi = Vector3{std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    _bounds = MakeBounds(lo, hi);
  }
  for (SubMeshDescriptor& sub : _subMeshes) {
    bool any = false;
    Vector3 lo{0.0f, 0.0f, 0.0f};
    Vector3 hi{0.0f, 0.0f, 0.0f};
    auto include = [&](long long vertex) {
      if (vertex < 0 || vertex >= static_cast<long long>(_vertices.size())) return;
      const Vector3& v = _vertices[vertex];
      lo = any ? Vector3{std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)} : v;
      hi = any ? Vector3{std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)} : v;
      any = true;
    };
    if (sub.indexCount > 0) {
      for (int i = 0; i < sub.indexCount; ++i)
        include(static_cast<long long>(_indices[sub.indexStart + i]) + sub.baseVertex);
    } else {
      // Points drawn without indices cover their vertex range.
      for (long long v = sub.firstVertex; v < static_cast<long long>(sub.firstVertex) + sub.vertexCount; ++v)
        include(v);
    }
    sub.bounds = any ? MakeBounds(lo, hi) : Bounds{};
  }
  Touch();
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

std::vector<Vector4> Mesh::CalculateTangents(std::span<const Vector3> normals,
                                             std::span<const Vector2> uvs) const {
  const std::size_t count = _vertices.size();
  std::vector<Vector3> uDir(count, Vector3{0.0f, 0.0f, 0.0f});
  std::vector<Vector3> vDir(count, Vector3{0.0f, 0.0f, 0.0f});
  auto uvOf = [&](int i) { return i < static_cast<int>(uvs.size()) ? uvs[i] : Vector2{0.0f, 0.0f}; };
  ForEachTriangle([&](int a, int b, int c) {
    const Vector3 e1 = Sub(_vertices[b], _vertices[a]);
    const Vector3 e2 = Sub(_vertices[c], _vertices[a]);
    const Vector2 ta = uvOf(a), tb = uvOf(b), tc = uvOf(c);
    const float s1 = tb.x - ta.x, t1 = tb.y - ta.y;
    const float s2 = tc.x - ta.x, t2 = tc.y - ta.y;
    const float r = 1.0f / (s1 * t2 - s2 * t1);
    if (!std::isfinite(r)) return;  // the coordinates span no area
    const Vector3 sdir = Mul(Sub(Mul(e1, t2), Mul(e2, t1)), r);
    const Vector3 tdir = Mul(Sub(Mul(e2, s1), Mul(e1, s2)), r);
    if (!std::isfinite(Dot(sdir, sdir)) || !std::isfinite(Dot(tdir, tdir))) return;
    for (const int i : {a, b, c}) {
      uDir[i] = Add(uDir[i], sdir);
      vDir[i] = Add(vDir[i], tdir);
    }
  });

  std::vector<Vector4> tangents(count);
  for (std::size_t i = 0; i < count; ++i) {
    const Vector3 n = i < normals.size() ? UnitOrZero(normals[i]) : Vector3{0.0f, 0.0f, 0.0f};
    Vector3 t = UnitOrZero(Sub(uDir[i], Mul(n, Dot(n, uDir[i]))));
    if (Dot(t, t) == 0.0f) t = AnyPerpendicular(n);
    const float w = Dot(Cross(n, t), vDir[i]) < 0.0f ? -1.0f : 1.0f;
    tangents[i] = Vector4{t.x, t.y, t.z, w};
  }
  return tangents;
}

void Mesh::RecalculateNormals() { SetNormals(CalculateNormals()); }

void Mesh::RecalculateTangents() {
  const std::vector<Vector2> uvs = uv();
  SetTangents(CalculateTangents(_normals, uvs));
}

}  // namespace engine
