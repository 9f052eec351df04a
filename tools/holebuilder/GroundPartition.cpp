#include "tools/holebuilder/GroundPartition.h"

#include <algorithm>
#include <cmath>

namespace Talvik::Tools {

namespace {

// Bisection steps along an edge: 2^-40 of a metre-long edge is far below float precision.
constexpr int kCutSteps = 40;
// A cut this close to a corner is the corner: no slivers thinner than floats can hold.
constexpr double kSnapMetres = 1e-3;

bool Inside(const Shape& shape, const Vec3d& p) { return shape.Contains({p.x, p.z}); }

}  // namespace

GroundPartition::GroundPartition(const GroundMesh& ground)
    : _positions(ground.positions), _normals(ground.normals) {
  _pieces.reserve(ground.triangles.size());
  for (const Triangle& t : ground.triangles) _pieces.push_back({t, -1});
}

double GroundPartition::Area(const Piece& piece) const {
  const Vec3d& a = _positions[piece.corners[0]];
  const Vec3d& b = _positions[piece.corners[1]];
  const Vec3d& c = _positions[piece.corners[2]];
  return std::abs((b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z)) / 2;
}

std::uint32_t GroundPartition::CutPoint(std::uint32_t a, std::uint32_t b, const Shape& shape, bool insideA) {
  // The same edge seen from either side gives the same point.
  if (a > b) std::swap(a, b), insideA = !insideA;
  const std::uint64_t key = (static_cast<std::uint64_t>(a) << 32) | b;
  if (auto it = _cuts.find(key); it != _cuts.end()) return it->second;
  const Vec3d pa = _positions[a], pb = _positions[b];
  double lo = 0, hi = 1;  // lo on a's side of the outline, hi on b's
  for (int step = 0; step < kCutSteps; ++step) {
    const double mid = (lo + hi) / 2;
    const Vec3d p{pa.x + (pb.x - pa.x) * mid, 0, pa.z + (pb.z - pa.z) * mid};
    (Inside(shape, p) == insideA ? lo : hi) = mid;
  }
  const double t = (lo + hi) / 2;
  const double length = std::hypot(pb.x - pa.x, pb.z - pa.z);
  if (t * length < kSnapMetres || (1 - t) * length < kSnapMetres) {
    const std::uint32_t corner = t < 0.5 ? a : b;
    _cuts.emplace(key, corner);
    return corner;
  }
  // The ground is flat across a triangle, so height and normal follow the edge linearly.
  _positions.push_back({pa.x + (pb.x - pa.x) * t, pa.y + (pb.y - pa.y) * t, pa.z + (pb.z - pa.z) * t});
  const Vec3f na = _normals[a], nb = _normals[b];
  Vec3d n{na.x + (nb.x - na.x) * t, na.y + (nb.y - na.y) * t, na.z + (nb.z - na.z) * t};
  const double norm = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  if (norm > 1e-12) n = {n.x / norm, n.y / norm, n.z / norm};
  _normals.push_back({static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z)});
  const auto point = static_cast<std::uint32_t>(_positions.size() - 1);
  _cuts.emplace(key, point);
  return point;
}

double GroundPartition::Claim(const Shape& shape, std::int32_t owner) {
  Vec2d min, max;
  shape.Bounds(min, max);
  _cuts.clear();
  // Whether each point lies inside, found once per claim (0 unknown, 1 outside, 2 inside).
  std::vector<std::uint8_t> inside(_positions.size(), 0);
  auto isInside = [&](std::uint32_t point) {
    if (inside[point] == 0) inside[point] = Inside(shape, _positions[point]) ? 2 : 1;
    return inside[point] == 2;
  };
  double claimed = 0;
  const size_t count = _pieces.size();  // the pieces cut off here are already on their side
  for (size_t i = 0; i < count; ++i) {
    const Triangle t = _pieces[i].corners;
    double x0 = _positions[t[0]].x, x1 = x0, z0 = _positions[t[0]].z, z1 = z0;
    for (std::uint32_t p : t) {
      x0 = std::min(x0, _positions[p].x), x1 = std::max(x1, _positions[p].x);
      z0 = std::min(z0, _positions[p].z), z1 = std::max(z1, _positions[p].z);
    }
    if (x1 < min.x || x0 > max.x || z1 < min.z || z0 > max.z) continue;
    const bool in[3] = {isInside(t[0]), isInside(t[1]), isInside(t[2])};
    const int inCount = in[0] + in[1] + in[2];
    if (inCount == 0) continue;
    if (inCount == 3) {
      _pieces[i].owner = owner;
      claimed += Area(_pieces[i]);
      continue;
    }
    // The corner alone on its side of the outline, then the other two in winding order.
    int lone = 0;
    while (in[lone] == in[(lone + 1) % 3] || in[lone] == in[(lone + 2) % 3]) ++lone;
    const std::uint32_t l = t[lone], a = t[(lone + 1) % 3], b = t[(lone + 2) % 3];
    const std::uint32_t la = CutPoint(l, a, shape, in[lone]);
    const std::uint32_t lb = CutPoint(l, b, shape, in[lone]);
    const std::int32_t before = _pieces[i].owner;
    const std::int32_t loneOwner = in[lone] ? owner : before;
    const std::int32_t restOwner = in[lone] ? before : owner;
    _pieces[i] = {{l, la, lb}, loneOwner};
    _pieces.push_back({{la, a, b}, restOwner});
    _pieces.push_back({{la, b, lb}, restOwner});
    if (in[lone]) {
      claimed += Area(_pieces[i]);
    } else {
      claimed += Area(_pieces[_pieces.size() - 1]) + Area(_pieces[_pieces.size() - 2]);
    }
  }
  return claimed;
}

}  // namespace Talvik::Tools
