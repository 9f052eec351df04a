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

Vec2d HeightGrid::CellCenter(std::int64_t cell) const {
  const auto i = static_cast<std::int32_t>(cell % _spec.cellsX);
  const auto j = static_cast<std::int32_t>(cell / _spec.cellsX);
  return {X(i) + _spec.spacing / 2, Z(j) + _spec.spacing / 2};
}

void HeightGrid::CellRange(Vec2d min, Vec2d max, std::int32_t& i0, std::int32_t& i1, std::int32_t& j0,
                           std::int32_t& j1) const {
  // Clamp in doubles before converting, so far-away shapes cannot overflow.
  auto first = [&](double lo, double origin, std::int32_t cells) {
    return static_cast<std::int32_t>(std::clamp(std::floor((lo - origin) / _spec.spacing - 0.5), 0.0, double(cells)));
  };
  auto last = [&](double hi, double origin, std::int32_t cells) {
    return static_cast<std::int32_t>(std::clamp(std::ceil((hi - origin) / _spec.spacing - 0.5), -1.0, cells - 1.0));
  };
  i0 = first(min.x, _spec.min.x, _spec.cellsX);
  i1 = last(max.x, _spec.min.x, _spec.cellsX);
  j0 = first(min.z, _spec.min.z, _spec.cellsZ);
  j1 = last(max.z, _spec.min.z, _spec.cellsZ);
}

std::array<std::int64_t, 4> HeightGrid::CellCorners(std::int64_t cell) const {
  const auto i = static_cast<std::int32_t>(cell % _spec.cellsX);
  const auto j = static_cast<std::int32_t>(cell / _spec.cellsX);
  return {VertexIndex(i, j), VertexIndex(i, j + 1), VertexIndex(i + 1, j), VertexIndex(i + 1, j + 1)};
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
