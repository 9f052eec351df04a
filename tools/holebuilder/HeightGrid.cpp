#include "tools/holebuilder/HeightGrid.h"

#include <algorithm>
#include <cmath>

namespace Talvik::Tools {

HeightGrid::HeightGrid(const GridSpec& spec, const std::vector<HeightPrimitive>& primitives) : _spec(spec) {
  _heights.resize(static_cast<size_t>(VertexCount()));
  for (std::int32_t j = 0; j <= _spec.cellsZ; ++j) {
    for (std::int32_t i = 0; i <= _spec.cellsX; ++i) {
      double h = 0;
      for (const HeightPrimitive& primitive : primitives) h = primitive.Apply(h, {X(i), Z(j)});
      _heights[VertexIndex(i, j)] = static_cast<float>(h);
    }
  }
}

Vec3f HeightGrid::Position(std::int64_t vertex) const {
  const auto i = static_cast<std::int32_t>(vertex % (_spec.cellsX + 1));
  const auto j = static_cast<std::int32_t>(vertex / (_spec.cellsX + 1));
  return {static_cast<float>(X(i)), _heights[vertex], static_cast<float>(Z(j))};
}

Vec3f HeightGrid::Normal(std::int64_t vertex) const {
  const auto i = static_cast<std::int32_t>(vertex % (_spec.cellsX + 1));
  const auto j = static_cast<std::int32_t>(vertex / (_spec.cellsX + 1));
  const std::int32_t il = std::max(i - 1, 0), ir = std::min(i + 1, _spec.cellsX);
  const std::int32_t jb = std::max(j - 1, 0), jf = std::min(j + 1, _spec.cellsZ);
  const double dhdx = (HeightAt(ir, j) - HeightAt(il, j)) / ((ir - il) * _spec.spacing);
  const double dhdz = (HeightAt(i, jf) - HeightAt(i, jb)) / ((jf - jb) * _spec.spacing);
  const double length = std::sqrt(dhdx * dhdx + 1.0 + dhdz * dhdz);
  return {static_cast<float>(-dhdx / length), static_cast<float>(1.0 / length), static_cast<float>(-dhdz / length)};
}

std::array<std::int64_t, 4> HeightGrid::CellCorners(std::int64_t cell) const {
  const auto i = static_cast<std::int32_t>(cell % _spec.cellsX);
  const auto j = static_cast<std::int32_t>(cell / _spec.cellsX);
  return {VertexIndex(i, j), VertexIndex(i, j + 1), VertexIndex(i + 1, j), VertexIndex(i + 1, j + 1)};
}

GroundMesh HeightGrid::Ground() const {
  GroundMesh ground;
  ground.positions.reserve(static_cast<size_t>(VertexCount()));
  ground.normals.reserve(static_cast<size_t>(VertexCount()));
  for (std::int64_t v = 0; v < VertexCount(); ++v) {
    const Vec3f p = Position(v);
    ground.positions.push_back({X(static_cast<std::int32_t>(v % (_spec.cellsX + 1))), p.y,
                                Z(static_cast<std::int32_t>(v / (_spec.cellsX + 1)))});
    ground.normals.push_back(Normal(v));
  }
  ground.triangles.reserve(static_cast<size_t>(CellCount()) * 2);
  for (std::int64_t cell = 0; cell < CellCount(); ++cell) {
    const auto c = CellCorners(cell);
    const auto v00 = static_cast<std::uint32_t>(c[0]), v01 = static_cast<std::uint32_t>(c[1]);
    const auto v10 = static_cast<std::uint32_t>(c[2]), v11 = static_cast<std::uint32_t>(c[3]);
    ground.triangles.push_back({v00, v01, v10});
    ground.triangles.push_back({v10, v01, v11});
  }
  return ground;
}

std::optional<float> HeightGrid::GroundHeight(Vec2d p) const {
  const double u = (p.x - _spec.min.x) / _spec.spacing;
  const double w = (p.z - _spec.min.z) / _spec.spacing;
  if (!(u >= 0 && w >= 0 && u <= _spec.cellsX && w <= _spec.cellsZ)) return std::nullopt;
  const auto i = std::min(static_cast<std::int32_t>(u), _spec.cellsX - 1);
  const auto j = std::min(static_cast<std::int32_t>(w), _spec.cellsZ - 1);
  const double fu = u - i;
  const double fw = w - j;
  const double h00 = HeightAt(i, j), h01 = HeightAt(i, j + 1), h10 = HeightAt(i + 1, j), h11 = HeightAt(i + 1, j + 1);
  // The same split as the cell's triangles: (00, 01, 10) and (10, 01, 11).
  if (fu + fw <= 1.0) return static_cast<float>(h00 + fu * (h10 - h00) + fw * (h01 - h00));
  return static_cast<float>(h11 + (1.0 - fu) * (h01 - h11) + (1.0 - fw) * (h10 - h11));
}

}  // namespace Talvik::Tools
