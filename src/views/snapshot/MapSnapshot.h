#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "src/shared/render/RenderTexturePool.h"
#include "src/views/snapshot/IMapSnapshot.h"
#include "src/views/snapshot/MapSnapshotChannel.h"
#include "src/views/snapshot/SnapshotResolution.h"

namespace Talvik::Features::MapView {

// Renders the map's top-down pictures on demand with three orthographic cameras (main: the
// whole 1000 m square around the origin; closeup: a smaller square around a point; bare: the
// main square through its own culling) into pooled 4096 textures published as shader
// globals. While rendering the scene wears its snapshot look (3D trees, LOD bias 100, no
// dithering, no aim marker, post-processing in snapshot mode); listeners of OnPreRender and
// OnPostRender swap materials around it. Every setting that changes what the map shows
// asks for a full retake after that frame's updates.
class MapSnapshot : public engine::Behaviour, public IMapSnapshot {
  TALVIK_TYPE("Talvik.Features.MapView.MapSnapshot")
 public:
  static constexpr float YPadding = 100;
  static constexpr int SnapshotSize = 4096;
  static constexpr float SnapshotLodBias = 100;

  // Scene data.
  std::shared_ptr<MapSnapshotChannel> _channel;
  engine::Ref<engine::Camera> _mainSnapshotCamera;
  engine::Ref<engine::Camera> _closeupSnapshotCamera;
  engine::Ref<engine::Camera> _bareSnapshotCamera;
  bool _enableBareSnapshot = false;
  SnapShotResolutions _mainSnapshotResolutions;
  SnapShotResolutions _closeupSnapshotResolutions;
  engine::Event<> OnPreRender;
  engine::Event<> OnPostRender;

  float MainSnapshotOrthoSize() const override;
  engine::Transform* MainSnapshotCameraTransform() const override;
  engine::Vector3 CloseupPosition() const override { return _closeupPosition; }
  void TakeSnapshots(engine::Vector3 closeupPosition, bool captureMain, bool captureGreen, bool captureBare) override;
  void TakeCloseupSnapshot(engine::Vector3 closeupPosition) override { TakeSnapshots(closeupPosition, false, true, false); }

  bool SnapshotUpdateRequested() const { return _snapshotUpdateRequested; }
  bool TexturesAllocated() const { return _texturesAllocated; }
  const std::shared_ptr<engine::RenderTexture>& MainTexture() const { return _main.texture; }
  const std::shared_ptr<engine::RenderTexture>& CloseupTexture() const { return _closeup.texture; }
  const std::shared_ptr<engine::RenderTexture>& BareTexture() const { return _bare.texture; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void AllocateTextures();
  void RenderCamera(engine::Camera* camera);
  void RequestUpdate() { _snapshotUpdateRequested = true; }

  engine::Vector3 _closeupPosition;
  bool _snapshotUpdateRequested = false;
  bool _texturesAllocated = false;
  Shared::RenderTexturePool::Handout _main, _closeup, _bare;
  std::vector<std::function<void()>> _unsubscribe;
};

}  // namespace Talvik::Features::MapView
