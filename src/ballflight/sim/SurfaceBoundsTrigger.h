#pragma once

#include <cstdint>
#include <memory>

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

  bool IsOverLastTriangle(const engine::Vector3& position) const;
  void RememberTriangle(const engine::RaycastHit& hit);

  engine::EventToken _stepToken{};
  GroundTriangle _last;
};

}  // namespace Talvik::Features::ShotSim
