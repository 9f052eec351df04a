/*
 * Adjusts the output camera's projection matrix just before it renders. The pre-render event is
 * static and passes the camera concerned, so the handler filters for its own. A new field of view,
 * aspect, live camera or offset setting, or a running blend, causes a rewrite; otherwise the
 * matrix is left alone. Both subscriptions last from OnEnable to OnDisable.
 */
#include "src/views/cameras/CameraMatrixOverride.h"

#include <algorithm>

#include "src/shared/settings/DisplayOffsetSettings.h"
#include "src/views/cameras/CameraControllerBase.h"

namespace Talvik::Features::Cameras {

void CameraMatrixOverride::Start() { _brain = GetComponent<engine::CameraBrain>(); }

void CameraMatrixOverride::OnEnable() {
  _camera = GetComponent<engine::Camera>();
  _offsetToken = Shared::DisplayOffsetSettings::DisplayOffsetChanged().Add(this, [this] { _forceUpdate = true; });
  _preRenderToken = engine::Camera::onPreRender().Add(this, [this](engine::Camera* camera) {
    if (camera == _camera.get()) OnPreRenderCamera();
  });
}

void CameraMatrixOverride::OnDisable() {
  Shared::DisplayOffsetSettings::DisplayOffsetChanged().Remove(_offsetToken);
  engine::Camera::onPreRender().Remove(_preRenderToken);
}

void CameraMatrixOverride::OnPreRenderCamera() {
  engine::Camera* camera = _camera.get();
  engine::CameraBrain* brain = _brain.get();
  if (!camera) return;
  bool rebuild = false;
  const float fov = camera->fieldOfView, aspect = camera->aspect();
  // The cached values start at -1, so the first pass resets the matrix as well.
  if (fov != _cachedFOV || aspect != _cachedAspectRatio) {
    camera->ResetProjectionMatrix();
    rebuild = true;
  }
  _cachedFOV = fov;
  _cachedAspectRatio = aspect;
  engine::VirtualCamera* live = brain ? brain->ActiveVirtualCamera() : nullptr;
  rebuild = rebuild || _forceUpdate || (brain && brain->IsBlending()) || live != _previousCam.get();
  if (rebuild) {
    engine::Matrix4x4 m = camera->projectionMatrix();
    const float o = Shared::DisplayOffsetSettings::GetDisplayOffsetValue() / 100.0f;
    if (CameraControllerBase* active = CameraControllerBase::ActiveCamera()) {
      // With an offset setting of 20, o is 0.2: the full shift is -0.2, and a blend at weight 0.25
      // towards a controller without the offset gives -0.2 * 0.75 = -0.15.
      if (active->ShouldDisplayOffsetApply())
        m.m02 = -o;
      else if (brain && brain->IsBlending())
        m.m02 = -o * (1.0f - std::clamp(brain->ActiveBlendWeight(), 0.0f, 1.0f));
      else
        m.m02 = 0;
    }
    camera->SetProjectionMatrix(m);
  }
  _previousCam = live;
  _forceUpdate = false;
}

}  // namespace Talvik::Features::Cameras
