#pragma once

#include "engine/core/TypeName.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace Talvik::Features::MapView {

// The top-down pictures the map view draws: the whole hole area and a closeup around a point.
class IMapSnapshot {
  TALVIK_INTERFACE_TYPE("Talvik.Features.MapView.IMapSnapshot")
 public:
  virtual ~IMapSnapshot() = default;
  virtual float MainSnapshotOrthoSize() const = 0;
  virtual engine::Transform* MainSnapshotCameraTransform() const = 0;
  virtual engine::Vector3 CloseupPosition() const = 0;
  virtual void TakeSnapshots(engine::Vector3 closeupPosition, bool captureMain, bool captureGreen, bool captureBare) = 0;
  virtual void TakeCloseupSnapshot(engine::Vector3 closeupPosition) = 0;
};

}  // namespace Talvik::Features::MapView
