#include "src/ballflight/sim/SurfaceBoundsTrigger.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "src/ballflight/sim/ShotSimChannelSO.h"
#include "src/ballflight/sim/ShotSimulatorProvider.h"
#include "src/shared/util/TerrainUtil.h"

namespace Talvik::Features::ShotSim {

void SurfaceBoundsTrigger::OnEnable() {
  if (_shotSimChannel)
    _stepToken = _shotSimChannel->OnSimStep.Add(this, [this](const SimulationSnapshot& s) { OnSimStep(s); });
}

void SurfaceBoundsTrigger::OnDisable() {
  if (_shotSimChannel) _shotSimChannel->OnSimStep.Remove(_stepToken);
}

void SurfaceBoundsTrigger::OnSimStep(const SimulationSnapshot& snapshot) {
  ShotSimulator* simulator = ShotSimulatorProvider::Instance();
  if (!simulator) return;
  if (snapshot.Position.y < _minInboundsVerticalPosition) simulator->StopSim();
  // Only whether there is playable surface below matters, not which.
  const engine::Vector3& p = snapshot.Position;
  // A surface that changed since the cover was built is taken in again before the next shot.
  if (_coverage.stale && snapshot.ParentSim != _coverageShot) _coverage.built = false;
  _coverageShot = snapshot.ParentSim;
  if (IsOverLastTriangle(p) || IsOverCoverage(p)) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(engine::Vector3(p.x, Shared::TerrainUtil::RaycastOffset, p.z), engine::Vector3::down(),
                                hit, engine::Mathf::Infinity, _inboundsSurface)) {
    _last.collider = nullptr;
    simulator->StopSim();
    return;
  }
  RememberTriangle(hit);
}

namespace {

// Inside the triangle seen from above by a margin far beyond the rounding of the ray's own
// edge test: 1/1000 of the triangle in every barycentric weight.
bool InsideFromAbove(const engine::Vector3& p, const engine::Vector3 (&t)[3]) {
  const double ax = t[0].x, az = t[0].z;
  const double e1x = t[1].x - ax, e1z = t[1].z - az, e2x = t[2].x - ax, e2z = t[2].z - az;
  const double area = e1x * e2z - e1z * e2x;
  if (std::abs(area) < 1e-6) return false;
  const double px = p.x - ax, pz = p.z - az;
  const double v = (px * e2z - pz * e2x) / area;
  const double w = (e1x * pz - e1z * px) / area;
  constexpr double margin = 1e-3;
  return v >= margin && w >= margin && 1.0 - v - w >= margin;
}

// The cover's corners are the mesh's own, placed by the engine's transform rather than taken
// from the physics layer: rounded apart by far less than a millimetre anywhere on a hole, so a
// millimetre from every edge is asked on top.
bool InsideWithRoom(const engine::Vector3& p, const engine::Vector3 (&t)[3]) {
  if (!InsideFromAbove(p, t)) return false;
  const double area = double(t[1].x - t[0].x) * (t[2].z - t[0].z) - double(t[1].z - t[0].z) * (t[2].x - t[0].x);
  const double side = area > 0 ? 1.0 : -1.0;
  for (int k = 0; k < 3; ++k) {
    const engine::Vector3& a = t[k];
    const engine::Vector3& b = t[(k + 1) % 3];
    const double ex = b.x - a.x, ez = b.z - a.z;
    const double length = std::sqrt(ex * ex + ez * ez);
    if (side * (ex * (p.z - a.z) - ez * (p.x - a.x)) < 1e-3 * length) return false;
  }
  return true;
}

// How far p lies inside the edge from corner k to corner k + 1, seen from above, in metres;
// negative outside.
double InsideEdge(const engine::Vector3& p, const engine::Vector3 (&t)[3], int k) {
  const double area = double(t[1].x - t[0].x) * (t[2].z - t[0].z) - double(t[1].z - t[0].z) * (t[2].x - t[0].x);
  const engine::Vector3& a = t[k];
  const engine::Vector3& b = t[(k + 1) % 3];
  const double ex = b.x - a.x, ez = b.z - a.z;
  const double length = std::sqrt(ex * ex + ez * ez);
  if (length == 0) return -1;
  return (area > 0 ? 1.0 : -1.0) * (ex * (p.z - a.z) - ez * (p.x - a.x)) / length;
}

// The room InsideWithRoom asks of one edge: a millimetre and a thousandth of the height over it.
bool RoomFromEdge(const engine::Vector3& p, const engine::Vector3 (&t)[3], int k) {
  const double area = double(t[1].x - t[0].x) * (t[2].z - t[0].z) - double(t[1].z - t[0].z) * (t[2].x - t[0].x);
  if (std::abs(area) < 1e-6) return false;
  const engine::Vector3& a = t[k];
  const engine::Vector3& b = t[(k + 1) % 3];
  const double length = std::sqrt(double(b.x - a.x) * (b.x - a.x) + double(b.z - a.z) * (b.z - a.z));
  const double inside = InsideEdge(p, t, k);
  return inside >= 1e-3 && inside >= 1e-3 * std::abs(area) / length;
}

// Bit for bit: a corner the physics layer shares, not one a hair apart.
bool SameCorner(const engine::Vector3& a, const engine::Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

// A point on or near an edge two filed triangles of one mesh share (the same corners, in
// turn) is met by one of them: inside the first, and with room from every other edge of the
// pair. The other lies in the point's cell too, or the point is left to the ray.
bool SurfaceBoundsTrigger::InsidePairWithRoom(const engine::Vector3& p, const CoverageTriangle& t,
                                              std::span<const int> cell, bool backfaces) const {
  // Most of a cell's triangles lie elsewhere: those are passed over at the cost of the signs.
  const engine::Vector3(&c)[3] = t.corners;
  const double area = double(c[1].x - c[0].x) * (c[2].z - c[0].z) - double(c[1].z - c[0].z) * (c[2].x - c[0].x);
  for (int k = 0; k < 3; ++k) {
    const engine::Vector3& a = c[k];
    const engine::Vector3& b = c[(k + 1) % 3];
    const double side = double(b.x - a.x) * (p.z - a.z) - double(b.z - a.z) * (p.x - a.x);
    if (area > 0 ? side < 0 : side > 0) return false;
  }
  for (int k = 0; k < 3; ++k) {
    if (RoomFromEdge(p, t.corners, k)) continue;
    if (InsideEdge(p, t.corners, k) < 0) return false;
    const engine::Vector3& a = t.corners[k];
    const engine::Vector3& b = t.corners[(k + 1) % 3];
    bool paired = false;
    for (int index : cell) {
      const CoverageTriangle& n = _coverage.triangles[static_cast<std::size_t>(index)];
      if (&n == &t || n.surface != t.surface || (!backfaces && n.facesUp != t.facesUp)) continue;
      for (int j = 0; j < 3 && !paired; ++j) {
        if (!SameCorner(n.corners[j], b) || !SameCorner(n.corners[(j + 1) % 3], a)) continue;
        paired = RoomFromEdge(p, n.corners, (j + 1) % 3) && RoomFromEdge(p, n.corners, (j + 2) % 3);
      }
      if (paired) break;
    }
    if (!paired) return false;
  }
  return true;
}

// A solid collider on the inbounds layers, with the mesh and pose it had when its triangle was taken.
bool SurfaceBoundsTrigger::Unchanged(const engine::MeshCollider* collider, const std::weak_ptr<engine::Mesh>& taken,
                                     std::uint64_t meshVersion, const engine::Matrix4x4& takenPose) const {
  if (!collider || !collider->isActiveAndEnabled() || collider->isTrigger()) return false;
  const std::shared_ptr<engine::Mesh>& mesh = collider->sharedMesh();
  if (!mesh || taken.owner_before(mesh) || mesh.owner_before(taken) || taken.expired() ||
      mesh->version() != meshVersion)
    return false;
  if ((static_cast<std::uint32_t>(_inboundsSurface.value) & (1u << (collider->gameObject()->layer() & 31))) == 0)
    return false;
  const engine::Matrix4x4& pose = collider->transform()->localToWorldMatrix();
  return std::memcmp(&pose, &takenPose, sizeof pose) == 0;
}

bool SurfaceBoundsTrigger::IsOverLastTriangle(const engine::Vector3& position) const {
  if (_last.layerMask != _inboundsSurface.value || _last.backfaces != engine::Physics::queriesHitBackfaces())
    return false;
  return Unchanged(_last.collider.get(), _last.mesh, _last.meshVersion, _last.pose) &&
         InsideFromAbove(position, _last.corners);
}

bool SurfaceBoundsTrigger::IsOverCoverage(const engine::Vector3& position) {
  if (!_coverage.built || _coverage.layerMask != _inboundsSurface.value) BuildCoverage();
  const Coverage& c = _coverage;
  if (c.columns == 0) return false;
  const float fx = (position.x - c.minX) / c.cell, fz = (position.z - c.minZ) / c.cell;
  if (!(fx >= 0 && fz >= 0 && fx < static_cast<float>(c.columns) && fz < static_cast<float>(c.rows))) return false;
  const int cell = static_cast<int>(fz) * c.columns + static_cast<int>(fx);
  const bool backfaces = engine::Physics::queriesHitBackfaces();
  if (!backfaces && _frontFacing == 0) return false;
  const std::size_t first = static_cast<std::size_t>(c.cellStart[static_cast<std::size_t>(cell)]);
  const std::size_t count = static_cast<std::size_t>(c.cellStart[static_cast<std::size_t>(cell) + 1]) - first;
  for (std::size_t i = first; i < first + count; ++i) {
    const CoverageTriangle& t = c.triangles[static_cast<std::size_t>(c.cellTriangles[static_cast<std::size_t>(i)])];
    if (!backfaces && t.facesUp != (_frontFacing > 0)) continue;
    if (!InsideWithRoom(position, t.corners) &&
        !InsidePairWithRoom(position, t, std::span<const int>(c.cellTriangles).subspan(first, count), backfaces))
      continue;
    const CoverageSurface& s = c.surfaces[static_cast<std::size_t>(t.surface)];
    if (Unchanged(s.collider.get(), s.mesh, s.meshVersion, s.pose)) return true;
    _coverage.stale = true;
  }
  return false;
}

void SurfaceBoundsTrigger::BuildCoverage() {
  _coverage = Coverage{};
  Coverage& c = _coverage;
  c.built = true;
  c.layerMask = _inboundsSurface.value;
  for (engine::MeshCollider* collider : engine::FindObjectsOfType<engine::MeshCollider>()) {
    const std::shared_ptr<engine::Mesh>& mesh = collider->sharedMesh();
    const engine::Matrix4x4& pose = collider->transform()->localToWorldMatrix();
    // A collider whose mesh the physics layer refused has nothing for a ray to meet.
    if (!mesh || !collider->HasShape() || !Unchanged(collider, mesh, mesh->version(), pose)) continue;
    const int surface = static_cast<int>(c.surfaces.size());
    c.surfaces.push_back({collider, pose, mesh, mesh->version()});
    const std::vector<engine::Vector3>& vertices = mesh->vertices();
    const std::vector<int> indices = mesh->triangles();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
      CoverageTriangle t;
      t.surface = surface;
      bool valid = true;
      for (int k = 0; k < 3; ++k) {
        const int index = indices[i + static_cast<std::size_t>(k)];
        valid = valid && index >= 0 && static_cast<std::size_t>(index) < vertices.size();
        if (!valid) break;
        t.corners[k] = pose.MultiplyPoint3x4(vertices[static_cast<std::size_t>(index)]);
        // Above the rays' start a triangle is not met from above.
        valid = std::isfinite(t.corners[k].x) && std::isfinite(t.corners[k].z) &&
                t.corners[k].y < Shared::TerrainUtil::RaycastOffset;
      }
      if (!valid) continue;
      t.facesUp = engine::Vector3::Cross(t.corners[1] - t.corners[0], t.corners[2] - t.corners[0]).y > 0;
      c.triangles.push_back(t);
    }
  }
  if (c.triangles.empty()) return;
  float minX = engine::Mathf::Infinity, minZ = engine::Mathf::Infinity;
  float maxX = -engine::Mathf::Infinity, maxZ = -engine::Mathf::Infinity;
  for (const CoverageTriangle& t : c.triangles)
    for (const engine::Vector3& v : t.corners) {
      minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
      minZ = std::min(minZ, v.z), maxZ = std::max(maxZ, v.z);
    }
  if (!(std::isfinite(minX) && std::isfinite(maxX) && std::isfinite(minZ) && std::isfinite(maxZ))) return;
  // About as many cells as triangles, at most a million.
  const double area = std::max(1e-6, double(maxX - minX) * double(maxZ - minZ));
  const double cells = std::min(1e6, std::max(1.0, double(c.triangles.size())));
  c.cell = static_cast<float>(std::max(std::sqrt(area / cells), 1e-3 * std::max(maxX - minX, maxZ - minZ)));
  c.minX = minX;
  c.minZ = minZ;
  c.columns = static_cast<int>((maxX - minX) / c.cell) + 1;
  c.rows = static_cast<int>((maxZ - minZ) / c.cell) + 1;
  auto range = [&](float lo, float hi, float origin, int limit, int& first, int& last) {
    first = std::clamp(static_cast<int>((lo - origin) / c.cell), 0, limit - 1);
    last = std::clamp(static_cast<int>((hi - origin) / c.cell), 0, limit - 1);
  };
  c.cellStart.assign(static_cast<std::size_t>(c.columns) * static_cast<std::size_t>(c.rows) + 1, 0);
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<int> fill;
    if (pass == 1) {
      for (std::size_t i = 1; i < c.cellStart.size(); ++i) c.cellStart[i] += c.cellStart[i - 1];
      c.cellTriangles.resize(static_cast<std::size_t>(c.cellStart.back()));
      fill.assign(c.cellStart.begin(), c.cellStart.end() - 1);
    }
    for (std::size_t i = 0; i < c.triangles.size(); ++i) {
      const engine::Vector3(&v)[3] = c.triangles[i].corners;
      int x0, x1, z0, z1;
      range(std::min({v[0].x, v[1].x, v[2].x}), std::max({v[0].x, v[1].x, v[2].x}), c.minX, c.columns, x0, x1);
      range(std::min({v[0].z, v[1].z, v[2].z}), std::max({v[0].z, v[1].z, v[2].z}), c.minZ, c.rows, z0, z1);
      for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
          const std::size_t cell = static_cast<std::size_t>(z) * static_cast<std::size_t>(c.columns) + static_cast<std::size_t>(x);
          if (pass == 0) ++c.cellStart[cell + 1];
          else c.cellTriangles[static_cast<std::size_t>(fill[cell]++)] = static_cast<int>(i);
        }
    }
  }
}

void SurfaceBoundsTrigger::RememberTriangle(const engine::RaycastHit& hit) {
  _last.collider = nullptr;
  auto* collider = dynamic_cast<engine::MeshCollider*>(hit.collider.get());
  // A trigger surface is left to the ray: whether rays meet triggers is a setting of its own.
  if (!collider || collider->isTrigger() || hit.triangleIndex < 0) return;
  if (!collider->GetTriangle(hit.triangleIndex, _last.corners)) return;
  const std::shared_ptr<engine::Mesh>& mesh = collider->sharedMesh();
  if (!mesh) return;
  _last.collider = collider;
  _last.pose = collider->transform()->localToWorldMatrix();
  _last.mesh = mesh;
  _last.meshVersion = mesh->version();
  _last.layerMask = _inboundsSurface.value;
  _last.backfaces = engine::Physics::queriesHitBackfaces();
  if (!_last.backfaces) {
    const engine::Vector3 n = engine::Vector3::Cross(_last.corners[1] - _last.corners[0], _last.corners[2] - _last.corners[0]);
    if (n.y != 0) _frontFacing = n.y > 0 ? 1 : -1;
  }
}

}  // namespace Talvik::Features::ShotSim
