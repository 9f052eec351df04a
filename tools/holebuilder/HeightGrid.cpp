/*
 * Samples the height primitives on a regular grid, builds a ground mesh from it and, if the spec
 * has an apron, surrounds it with coarser cells. The constructor's order matters: heights come
 * before the normals that difference them, and grid vertices before apron ones, so that a grid
 * vertex has the same index in the ground mesh. GroundHeight interpolates within a grid cell and
 * passes points off the grid to ApronHeight, which searches the triangles recorded for one apron
 * cell.
 */
#include "tools/holebuilder/HeightGrid.h"

#include <algorithm>
#include <cmath>

namespace Talvik::Tools {

HeightGrid::HeightGrid(const GridSpec& spec, const std::vector<HeightPrimitive>& primitives) : _spec(spec) {
  _heights.resize(static_cast<size_t>(VertexCount()));
  for (std::int32_t j = 0; j <= _spec.cellsZ; ++j) {
    for (std::int32_t i = 0; i <= _spec.cellsX; ++i) {
      double h = 0;
      // Each primitive receives the height left by those before it, so their order in the list can
      // change the result.
      for (const HeightPrimitive& primitive : primitives) h = primitive.Apply(h, {X(i), Z(j)});
      _heights[VertexIndex(i, j)] = static_cast<float>(h);
    }
  }
  _ground.positions.reserve(static_cast<size_t>(VertexCount()));
  _ground.normals.reserve(static_cast<size_t>(VertexCount()));
  for (std::int64_t v = 0; v < VertexCount(); ++v) {
    const auto i = static_cast<std::int32_t>(v % (_spec.cellsX + 1));
    const auto j = static_cast<std::int32_t>(v / (_spec.cellsX + 1));
    _ground.positions.push_back({X(i), _heights[v], Z(j)});
    _ground.normals.push_back(Normal(v));
  }
  _ground.triangles.reserve(static_cast<size_t>(CellCount()) * 2);
  for (std::int64_t cell = 0; cell < CellCount(); ++cell) {
    const auto c = CellCorners(cell);
    const auto v00 = static_cast<std::uint32_t>(c[0]), v01 = static_cast<std::uint32_t>(c[1]);
    const auto v10 = static_cast<std::uint32_t>(c[2]), v11 = static_cast<std::uint32_t>(c[3]);
    // Both triangles wind so that their normals point up, and they share the diagonal from v01 to
    // v10. GroundHeight splits the cell along the same line and must change along with this.
    _ground.triangles.push_back({v00, v01, v10});
    _ground.triangles.push_back({v10, v01, v11});
  }
  if (_spec.apron) AddApron(*_spec.apron, primitives);
}

namespace {

double Height(const std::vector<HeightPrimitive>& primitives, Vec2d p) {
  double h = 0;
  for (const HeightPrimitive& primitive : primitives) h = primitive.Apply(h, p);
  return h;
}

// The normal of y = h(x, z) is (-dh/dx, 1, -dh/dz) made unit length: a slope of 0.75 along x gives
// length 1.25 and normal (-0.6, 0.8, 0). The primitives can be evaluated on either side of p, so
// the mesh border needs no special case.
Vec3f PrimitiveNormal(const std::vector<HeightPrimitive>& primitives, Vec2d p, double step) {
  const double dhdx = (Height(primitives, {p.x + step, p.z}) - Height(primitives, {p.x - step, p.z})) / (2 * step);
  const double dhdz = (Height(primitives, {p.x, p.z + step}) - Height(primitives, {p.x, p.z - step})) / (2 * step);
  const double length = std::sqrt(dhdx * dhdx + 1.0 + dhdz * dhdz);
  return {static_cast<float>(-dhdx / length), static_cast<float>(1.0 / length), static_cast<float>(-dhdz / length)};
}

// Barycentric height of p in the triangle, if p lies in it (edges included).
std::optional<double> HeightInTriangle(const GroundMesh& ground, const Triangle& t, Vec2d p) {
  const Vec3d &a = ground.positions[t[0]], &b = ground.positions[t[1]], &c = ground.positions[t[2]];
  // Twice the signed area seen from above; at zero the triangle is a line in plan and the
  // divisions below would fail.
  const double det = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
  if (det == 0) return std::nullopt;
  const double u = ((p.x - a.x) * (c.z - a.z) - (c.x - a.x) * (p.z - a.z)) / det;
  const double w = ((b.x - a.x) * (p.z - a.z) - (p.x - a.x) * (b.z - a.z)) / det;
  // The small slack keeps a point on an edge shared by two triangles from being refused by both
  // through rounding.
  constexpr double kSlack = -1e-9;
  if (u < kSlack || w < kSlack || u + w > 1 - kSlack) return std::nullopt;
  return a.y + u * (b.y - a.y) + w * (c.y - a.y);
}

}  // namespace

// The apron spacing must be a whole multiple of the grid's, and the grid must start and end on
// apron lattice lines; rounding only absorbs floating-point noise. With spacings 0.5 and 2, ratio
// is 4; a grid starting 10 past the apron's minimum with 40 cells then has fi0 = 5 and fi1 = 15.
void HeightGrid::AddApron(const LatticeSpec& apron, const std::vector<HeightPrimitive>& primitives) {
  const double s = apron.spacing;
  const auto ratio = static_cast<std::int32_t>(std::lround(s / _spec.spacing));
  // The grid in apron cells: [fi0, fi1) x [fj0, fj1).
  const auto fi0 = static_cast<std::int32_t>(std::lround((_spec.min.x - apron.min.x) / s));
  const auto fj0 = static_cast<std::int32_t>(std::lround((_spec.min.z - apron.min.z) / s));
  const std::int32_t fi1 = fi0 + _spec.cellsX / ratio, fj1 = fj0 + _spec.cellsZ / ratio;
  // Positions and normals grow together, so one index serves both.
  auto point = [&](double x, double z) {
    _ground.positions.push_back({x, Height(primitives, {x, z}), z});
    _ground.normals.push_back(PrimitiveNormal(primitives, {x, z}, s));
    return static_cast<std::uint32_t>(_ground.positions.size() - 1);
  };
  // Apron lattice vertices; those on the grid's edge are the grid's own.
  std::vector<std::uint32_t> lattice(static_cast<size_t>(apron.cellsX + 1) * (apron.cellsZ + 1));
  for (std::int32_t J = 0; J <= apron.cellsZ; ++J) {
    for (std::int32_t I = 0; I <= apron.cellsX; ++I) {
      // Vertices include the far edge (<= fi1), whereas the cell test below excludes it. Reusing
      // the grid's vertices there joins the two meshes without duplicate points.
      const bool onGrid = I >= fi0 && I <= fi1 && J >= fj0 && J <= fj1;
      lattice[static_cast<size_t>(J) * (apron.cellsX + 1) + I] =
          onGrid ? static_cast<std::uint32_t>(VertexIndex((I - fi0) * ratio, (J - fj0) * ratio))
                 : point(apron.min.x + I * s, apron.min.z + J * s);
    }
  }
  auto at = [&](std::int32_t I, std::int32_t J) { return lattice[static_cast<size_t>(J) * (apron.cellsX + 1) + I]; };
  // Cells covered by the grid keep a count of 0, so a search in them finds no triangles.
  _apronCells.assign(static_cast<size_t>(apron.cellsX) * apron.cellsZ, {0, 0});
  for (std::int32_t J = 0; J < apron.cellsZ; ++J) {
    for (std::int32_t I = 0; I < apron.cellsX; ++I) {
      if (I >= fi0 && I < fi1 && J >= fj0 && J < fj1) continue;
      auto& range = _apronCells[static_cast<size_t>(J) * apron.cellsX + I];
      range.first = static_cast<std::uint32_t>(_ground.triangles.size());
      // Only cells sharing a whole side with the grid need the finer outline; one that touches it
      // at a corner has no grid vertices between its own corners and takes the plain split.
      const bool besideX = J >= fj0 && J < fj1 && (I == fi0 - 1 || I == fi1);
      const bool besideZ = I >= fi0 && I < fi1 && (J == fj0 - 1 || J == fj1);
      if (!besideX && !besideZ) {
        const std::uint32_t v00 = at(I, J), v01 = at(I, J + 1), v10 = at(I + 1, J), v11 = at(I + 1, J + 1);
        _ground.triangles.push_back({v00, v01, v10});
        _ground.triangles.push_back({v10, v01, v11});
      } else {
        // The cell's outline the way the grid's triangles wind ((0,0), (0,1), (1,1), (1,0)),
        // with the grid's vertices along the side it shares with the grid.
        std::vector<std::uint32_t> outline;
        // Adds the side's first corner and, on a shared side, the ratio - 1 grid vertices after
        // it. The end corner is left to the next side, so none appears twice. At ratio 4 a cell
        // with one shared side has 4 + 3 = 7 outline points. Without the extra points, the grid's
        // edge could rise or dip away from the long apron edge and open cracks.
        auto side = [&](std::int32_t i0, std::int32_t j0, std::int32_t di, std::int32_t dj, bool shared) {
          outline.push_back(at(i0, j0));
          if (!shared) return;
          const std::int32_t gi = (i0 - fi0) * ratio, gj = (j0 - fj0) * ratio;
          for (std::int32_t k = 1; k < ratio; ++k) {
            outline.push_back(static_cast<std::uint32_t>(VertexIndex(gi + di * k, gj + dj * k)));
          }
        };
        side(I, J, 0, 1, I == fi1 && besideX);               // left side, up in z
        side(I, J + 1, 1, 0, J == fj0 - 1 && besideZ);       // top side, along x
        side(I + 1, J + 1, 0, -1, I == fi0 - 1 && besideX);  // right side, down in z
        side(I + 1, J, -1, 0, J == fj1 && besideZ);          // bottom side, back along x
        const std::uint32_t centre = point(apron.min.x + (I + 0.5) * s, apron.min.z + (J + 0.5) * s);
        // A fan around the centre copes with any number of outline points; the modulo joins the
        // last point to the first.
        for (size_t k = 0; k < outline.size(); ++k) {
          _ground.triangles.push_back({centre, outline[k], outline[(k + 1) % outline.size()]});
        }
      }
      // Triangles of one cell are appended in a single run, so first index and count are enough to
      // find them again.
      range.second = static_cast<std::uint32_t>(_ground.triangles.size()) - range.first;
    }
  }
}

std::optional<float> HeightGrid::ApronHeight(Vec2d p) const {
  if (!_spec.apron) return std::nullopt;
  const LatticeSpec& apron = *_spec.apron;
  const double u = (p.x - apron.min.x) / apron.spacing, w = (p.z - apron.min.z) / apron.spacing;
  // Written as a negated test so that NaN coordinates are rejected too, before the casts below.
  if (!(u >= 0 && w >= 0 && u <= apron.cellsX && w <= apron.cellsZ)) return std::nullopt;
  // A point exactly on the far edge has u equal to cellsX and belongs to the last cell.
  const auto I = std::min(static_cast<std::int32_t>(u), apron.cellsX - 1);
  const auto J = std::min(static_cast<std::int32_t>(w), apron.cellsZ - 1);
  const auto [first, count] = _apronCells[static_cast<size_t>(J) * apron.cellsX + I];
  for (std::uint32_t t = first; t < first + count; ++t) {
    if (auto h = HeightInTriangle(_ground, _ground.triangles[t], p)) return static_cast<float>(*h);
  }
  return std::nullopt;
}

Vec3f HeightGrid::Position(std::int64_t vertex) const {
  const auto i = static_cast<std::int32_t>(vertex % (_spec.cellsX + 1));
  const auto j = static_cast<std::int32_t>(vertex / (_spec.cellsX + 1));
  return {static_cast<float>(X(i)), _heights[vertex], static_cast<float>(Z(j))};
}

Vec3f HeightGrid::Normal(std::int64_t vertex) const {
  const auto i = static_cast<std::int32_t>(vertex % (_spec.cellsX + 1));
  const auto j = static_cast<std::int32_t>(vertex / (_spec.cellsX + 1));
  // Neighbours are clamped at the border, so the slope there is one-sided; dividing by ir - il
  // keeps the scale right, 1 cell at an edge and 2 inside. Each direction needs at least one cell,
  // or this span would be zero.
  const std::int32_t il = std::max(i - 1, 0), ir = std::min(i + 1, _spec.cellsX);
  const std::int32_t jb = std::max(j - 1, 0), jf = std::min(j + 1, _spec.cellsZ);
  const double dhdx = (HeightAt(ir, j) - HeightAt(il, j)) / ((ir - il) * _spec.spacing);
  const double dhdz = (HeightAt(i, jf) - HeightAt(i, jb)) / ((jf - jb) * _spec.spacing);
  const double length = std::sqrt(dhdx * dhdx + 1.0 + dhdz * dhdz);
  return {static_cast<float>(-dhdx / length), static_cast<float>(1.0 / length), static_cast<float>(-dhdz / length)};
}

// The order (0,0), (0,1), (1,0), (1,1) is what the constructor relies on when it winds the
// triangles.
std::array<std::int64_t, 4> HeightGrid::CellCorners(std::int64_t cell) const {
  const auto i = static_cast<std::int32_t>(cell % _spec.cellsX);
  const auto j = static_cast<std::int32_t>(cell / _spec.cellsX);
  return {VertexIndex(i, j), VertexIndex(i, j + 1), VertexIndex(i + 1, j), VertexIndex(i + 1, j + 1)};
}

std::optional<float> HeightGrid::GroundHeight(Vec2d p) const {
  const double u = (p.x - _spec.min.x) / _spec.spacing;
  const double w = (p.z - _spec.min.z) / _spec.spacing;
  if (!(u >= 0 && w >= 0 && u <= _spec.cellsX && w <= _spec.cellsZ)) return ApronHeight(p);
  const auto i = std::min(static_cast<std::int32_t>(u), _spec.cellsX - 1);
  const auto j = std::min(static_cast<std::int32_t>(w), _spec.cellsZ - 1);
  const double fu = u - i;
  const double fw = w - j;
  const double h00 = HeightAt(i, j), h01 = HeightAt(i, j + 1), h10 = HeightAt(i + 1, j), h11 = HeightAt(i + 1, j + 1);
  // The same split as the cell's triangles: (00, 01, 10) and (10, 01, 11).
  if (fu + fw <= 1.0) return static_cast<float>(h00 + fu * (h10 - h00) + fw * (h01 - h00));
  // The far triangle is measured back from h11. With h00 = 0, h10 = 1, h01 = 2, h11 = 5, fu = 0.75
  // and fw = 0.5 this gives 5 - 0.75 - 2 = 2.25, on the mesh's surface; bilinear blending would
  // give 2.5 and leave things floating above it.
  return static_cast<float>(h11 + (1.0 - fu) * (h01 - h11) + (1.0 - fw) * (h10 - h11));
}

}  // namespace Talvik::Tools
