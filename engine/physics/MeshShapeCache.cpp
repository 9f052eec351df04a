/*
 * Keeps a mutex-guarded list of collision shapes being built on workers, one entry per mesh and
 * scale. Prepare copies the geometry, replaces any older entry and submits a build;
 * TakePreparedMeshShape hands a matching entry to its caller and removes it, so each prepared
 * shape is taken at most once. A flag shared between an entry and its worker lets Prepare and
 * Clear call off builds that have not begun.
 */
#include "engine/physics/MeshShapeCache.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "engine/core/Workers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

struct Entry {
  std::weak_ptr<Mesh> mesh;  // identity: an address reused by another mesh does not match
  const Mesh* address = nullptr;
  std::uint64_t version = 0;
  Vector3 scale;
  detail::PreparedMeshShape prepared;
  std::shared_ptr<std::atomic<bool>> dropped = std::make_shared<std::atomic<bool>>(false);
};

struct Cache {
  std::mutex mutex;
  std::vector<Entry> entries;
};

Cache& TheCache() {
  static Cache* cache = new Cache();  // workers may still finish builds at exit
  return *cache;
}

bool SameScale(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

void MeshShapeCache::Prepare(const std::shared_ptr<Mesh>& mesh, const Vector3& scale) {
  if (!mesh) return;
  auto data = std::make_shared<detail::MeshShapeData>();
  // A true result means the mesh was refused. This returns before the lock, so an existing entry
  // for the mesh stays.
  if (detail::FillMeshShapeData(*data, mesh->vertices(), mesh->triangles(), scale)) return;
  if (mesh->HasVertexAttribute(VertexAttribute::TexCoord0)) data->uv = mesh->uv();
  Cache& cache = TheCache();
  std::lock_guard guard(cache.mutex);
  std::erase_if(cache.entries, [&](const Entry& e) {
    // The version is not compared, so preparing a changed mesh replaces its old entry, while the
    // same mesh at scales 1 and 2 keeps two.
    const bool stale = e.mesh.expired() || (e.address == mesh.get() && SameScale(e.scale, scale));
    if (stale) e.dropped->store(true);
    return stale;
  });
  Entry entry;
  entry.mesh = mesh;
  entry.address = mesh.get();
  entry.version = mesh->version();
  entry.scale = scale;
  entry.prepared.data = data;
  // The worker sees only the copied triangles, never the mesh.
  entry.prepared.shape = Workers::Submit([data, dropped = entry.dropped]() -> std::unique_ptr<btCollisionShape> {
    if (dropped->load()) return nullptr;
    return detail::BuildTriangleMeshShape(*data);
  });
  cache.entries.push_back(std::move(entry));
}

std::size_t MeshShapeCache::PreparedCount() {
  Cache& cache = TheCache();
  std::lock_guard guard(cache.mutex);
  return cache.entries.size();
}

void MeshShapeCache::Clear() {
  Cache& cache = TheCache();
  std::lock_guard guard(cache.mutex);
  for (const Entry& e : cache.entries) e.dropped->store(true);
  cache.entries.clear();
}

bool detail::TakePreparedMeshShape(const Mesh& mesh, const Vector3& scale, PreparedMeshShape& out) {
  Cache& cache = TheCache();
  std::lock_guard guard(cache.mutex);
  for (auto it = cache.entries.begin(); it != cache.entries.end(); ++it) {
    if (it->address != &mesh || it->version != mesh.version() || !SameScale(it->scale, scale)) continue;
    const std::shared_ptr<Mesh> alive = it->mesh.lock();
    if (alive.get() != &mesh) continue;
    out = std::move(it->prepared);
    // The dropped flag stays false here: the caller now holds the pending shape, and the worker
    // must still build it.
    cache.entries.erase(it);
    return true;
  }
  return false;
}

}  // namespace engine
