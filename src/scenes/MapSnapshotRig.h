#pragma once

#include <memory>

#include "engine/core/Transform.h"
#include "src/environment/holemap/HoleMapChannelSO.h"
#include "src/views/mapview/MapViewOOBMaskGenerator.h"
#include "src/views/snapshot/GreenVisualizations.h"
#include "src/views/snapshot/MapSnapshot.h"
#include "src/views/snapshot/MapSnapshotMaterialSwapper.h"

namespace Talvik::Scenes {

// The map's snapshot set-up as scene data: the three orthographic cameras (main at size 500
// over the origin, closeup at 100, bare sharing the main framing with the ground layers only),
// the snapshot component and its provider, the terrain layers' snapshot materials, the green
// visualisations and the out-of-bounds mask generator.
struct MapSnapshotRig {
  Features::MapView::MapSnapshot* snapshot = nullptr;
  Features::MapView::MapSnapshotMaterialSwapper* swapper = nullptr;
  Features::MapView::GreenVisualizations* greens = nullptr;
  Features::MapView::MapViewOOBMaskGenerator* oobMask = nullptr;
};

// The channel snapshots report on; it outlives scenes.
std::shared_ptr<Features::MapView::MapSnapshotChannel> MapSnapshotChannel();

// `snapshotsOnLoad` false leaves the snapshots after a load to the scene's content loader.
MapSnapshotRig BuildMapSnapshotRig(std::shared_ptr<Features::HoleMap::HoleMapChannelSO> holeChannel,
                                   engine::Transform* parent = nullptr, bool snapshotsOnLoad = true);

// What the mode's content loader does until the modes exist: all snapshots once a hole has
// loaded, the closeup at the active pin.
class SnapshotsOnHoleLoad : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Scenes.SnapshotsOnHoleLoad")
 public:
  std::shared_ptr<Features::HoleMap::HoleMapChannelSO> _channel;  // scene data

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::EventToken _loaded;
};

}  // namespace Talvik::Scenes
