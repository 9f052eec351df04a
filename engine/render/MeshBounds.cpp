// Bounds of a Mesh and of its sub-meshes.
//
// std::min and std::max keep the first of two equal values, and 0 equals -0,
// so a bound of 0 takes the sign of the first zero visited, and a NaN visited
// first stays: the order of the visits is part of the result. Every fold here
// visits in the order the bounds are defined by (vertex order for the mesh,
// index order for a sub-mesh), or proves the order cannot show.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

namespace {

// Six scalars rather than two Vector3s: the compiler keeps them in registers
// instead of packing and unpacking vector registers on every vertex.
struct Extent {
  float loX, loY, loZ, hiX, hiY, hiZ;

  explicit Extent(const Vector3& first)
      : loX(first.x), loY(first.y), loZ(first.z), hiX(first.x), hiY(first.y), hiZ(first.z) {}

  void Include(const Vector3& v) {
    loX = std::min(loX, v.x);
    loY = std::min(loY, v.y);
    loZ = std::min(loZ, v.z);
    hiX = std::max(hiX, v.x);
    hiY = std::max(hiY, v.y);
    hiZ = std::max(hiZ, v.z);
  }

  Bounds ToBounds() const {
    Bounds bounds{};
    bounds.SetMinMax(Vector3{loX, loY, loZ}, Vector3{hiX, hiY, hiZ});
    return bounds;
  }
};

std::optional<Extent> RangeExtent(const std::vector<Vector3>& vertices, std::size_t first, std::size_t last) {
  if (first >= last) return std::nullopt;
  Extent extent(vertices[first]);
  for (std::size_t i = first + 1; i < last; ++i) extent.Include(vertices[i]);
  return extent;
}

bool HasNaN(const Vector3& v) { return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z); }

// Whether `axis` of the vertices holds both 0 and -0.
bool MixesZeroSigns(const std::vector<Vector3>& vertices, int axis) {
  bool positive = false;
  bool negative = false;
  for (const Vector3& v : vertices) {
    const float c = axis == 0 ? v.x : axis == 1 ? v.y : v.z;
    if (c == 0.0f) (std::signbit(c) ? negative : positive) = true;
  }
  return positive && negative;
}

// A fold over a set of vertices ends on the first one visited that holds the
// extreme value. Two folds over the same vertices, from starting vertices
// without NaN, therefore agree on every value, and on the bits of each one
// except the sign of a zero where both zeros occur.
bool FoldOrderCannotShow(const std::vector<Vector3>& vertices, const Extent& extent, const Vector3& start,
                          const Vector3& otherStart) {
  if (HasNaN(start) || HasNaN(otherStart)) return false;
  const float lows[3] = {extent.loX, extent.loY, extent.loZ};
  const float highs[3] = {extent.hiX, extent.hiY, extent.hiZ};
  for (int axis = 0; axis < 3; ++axis) {
    if ((lows[axis] == 0.0f || highs[axis] == 0.0f) && MixesZeroSigns(vertices, axis)) return false;
  }
  return true;
}

Bounds IndexedBounds(const std::vector<Vector3>& vertices, const std::vector<std::uint32_t>& indices,
                     const SubMeshDescriptor& sub, const std::optional<Extent>& wholeMesh) {
  const std::size_t count = vertices.size();
  const long long base = sub.baseVertex;
  // The vertex an index names, or count when it names none.
  auto vertexOf = [&](std::uint32_t index) {
    const long long vertex = static_cast<long long>(index) + base;
    return vertex >= 0 && vertex < static_cast<long long>(count) ? static_cast<std::size_t>(vertex) : count;
  };
  const std::uint32_t* const end = indices.data() + sub.indexStart + sub.indexCount;
  const std::uint32_t* first = indices.data() + sub.indexStart;
  while (first != end && vertexOf(*first) == count) ++first;
  if (first == end) return Bounds{};
  const Vector3& start = vertices[vertexOf(*first)];

  // A sub-mesh whose indices name every vertex has the mesh's own bounds,
  // unless the visiting order could show. Marking the named vertices costs a
  // store per index, the fold a chain of comparisons.
  if (wholeMesh && static_cast<std::size_t>(sub.indexCount) >= count) {
    std::vector<std::uint8_t> named(count + 1, 0);  // the last one takes the indices that name none
    for (const std::uint32_t* index = first; index != end; ++index) named[vertexOf(*index)] = 1;
    const bool every = std::find(named.begin(), named.end() - 1, std::uint8_t{0}) == named.end() - 1;
    if (every && FoldOrderCannotShow(vertices, *wholeMesh, vertices[0], start)) return wholeMesh->ToBounds();
  }

  Extent extent(start);
  for (const std::uint32_t* index = first + 1; index != end; ++index) {
    const std::size_t vertex = vertexOf(*index);
    if (vertex != count) extent.Include(vertices[vertex]);
  }
  return extent.ToBounds();
}

}  // namespace

void Mesh::RecalculateBounds() {
  const std::size_t count = _vertices.size();
  const std::optional<Extent> whole = RangeExtent(_vertices, 0, count);
  _bounds = whole ? whole->ToBounds() : Bounds{};
  for (SubMeshDescriptor& sub : _subMeshes) {
    if (sub.indexCount > 0) {
      sub.bounds = IndexedBounds(_vertices, _indices, sub, whole);
      continue;
    }
    // Points drawn without indices cover their vertex range; all of them, in
    // the same order, give the mesh's own bounds.
    const long long first = std::max(static_cast<long long>(sub.firstVertex), 0LL);
    const long long last =
        std::min(static_cast<long long>(sub.firstVertex) + sub.vertexCount, static_cast<long long>(count));
    if (first == 0 && last == static_cast<long long>(count)) {
      sub.bounds = _bounds;
    } else {
      const auto extent = first < last ? RangeExtent(_vertices, static_cast<std::size_t>(first),
                                                     static_cast<std::size_t>(last))
                                       : std::nullopt;
      sub.bounds = extent ? extent->ToBounds() : Bounds{};
    }
  }
  Touch();
}

}  // namespace engine
