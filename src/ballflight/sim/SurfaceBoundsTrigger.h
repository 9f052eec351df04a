#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/LayerMask.h"
#include "engine/math/Matrix4x4.h"
#include "engine/physics/MeshCollider.h"
#include "engine/math/Vector3.h"
#include "src/ballflight/sim/SimulationSnapshot.h"

namespace engine {
struct RaycastHit;
}  // namespace engine

namespace Talvik::Features::ShotSim {

class ShotSimChannelSO;

// Stops a simulation once a snapshot falls below the lowest in-bounds height or leaves the
// in-bounds surface.
class SurfaceBoundsTrigger final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.ShotSim.SurfaceBoundsTrigger")
 public:
  // Scene data.
  ShotSimChannelSO* _shotSimChannel = nullptr;
  engine::LayerMask _inboundsSurface;
  float _minInboundsVerticalPosition = -100.0f;

  void OnSimStep(const SimulationSnapshot& snapshot);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The surface triangle the last ray met. A ray down through the inside of the same,
  // unchanged triangle meets it again, so the answer is known without casting.
  struct GroundTriangle {
    engine::Ref<engine::MeshCollider> collider;
    engine::Vector3 corners[3];
    engine::Matrix4x4 pose;
    std::weak_ptr<engine::Mesh> mesh;
    std::uint64_t meshVersion = 0;
    int layerMask = 0;
    bool backfaces = false;
  };

  // Every solid mesh triangle of the inbounds surface, filed by the cells of a square grid
  // seen from above: a ray down through the inside of one that is still as filed meets it,
  // so a snapshot over one needs no ray. Built once; a surface that changed since is left
  // to the ray.
  struct CoverageSurface {
    engine::Ref<engine::MeshCollider> collider;
    engine::Matrix4x4 pose;
    std::weak_ptr<engine::Mesh> mesh;
    std::uint64_t meshVersion = 0;
  };
  struct CoverageTriangle {
    engine::Vector3 corners[3];
    int surface = 0;
    bool facesUp = false;
  };
  struct Coverage {
    bool built = false;
    bool stale = false;  // a filed surface changed
    int layerMask = 0;
    std::vector<CoverageSurface> surfaces;
    std::vector<CoverageTriangle> triangles;
    std::vector<int> cellStart;  // cell c files triangles cellTriangles[cellStart[c]..cellStart[c + 1])
    std::vector<int> cellTriangles;
    float minX = 0, minZ = 0, cell = 1;
    int columns = 0, rows = 0;
  };

  bool IsOverLastTriangle(const engine::Vector3& position) const;
  bool IsOverCoverage(const engine::Vector3& position);
  bool InsidePairWithRoom(const engine::Vector3& position, const CoverageTriangle& triangle,
                          std::span<const int> cell, bool backfaces) const;
  void BuildCoverage();
  bool Unchanged(const engine::MeshCollider* collider, const std::weak_ptr<engine::Mesh>& mesh,
                 std::uint64_t meshVersion, const engine::Matrix4x4& pose) const;
  void RememberTriangle(const engine::RaycastHit& hit);

  engine::EventToken _stepToken{};
  GroundTriangle _last;
  Coverage _coverage;
  const void* _coverageShot = nullptr;  // the simulation of the last snapshot
  // Which way the triangles face that downward rays meet (0 until one is met): with
  // backfaces left out, only those count as cover.
  int _frontFacing = 0;
};

}  // namespace Talvik::Features::ShotSim
