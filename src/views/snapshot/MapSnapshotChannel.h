#pragma once

#include "engine/core/Event.h"

namespace Talvik::Features::MapView {

// Shared channel raised after every snapshot; a scene may listen.
class MapSnapshotChannel {
 public:
  engine::Event<> OnMapSnapshotRenderFinished;
  void RaiseOnMapSnapshotRenderFinished() const {
    if (OnMapSnapshotRenderFinished.HasListeners()) OnMapSnapshotRenderFinished.Raise();
  }
};

}  // namespace Talvik::Features::MapView
