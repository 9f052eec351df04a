#pragma once

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Registry.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class RenderTexture;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
enum class DepthTextureMode { None = 0, Depth = 1, DepthNormals = 2 };

// A camera of the scene. Rendering itself is the render device's; this is the
// scene-side state and the conversions between world, viewport and screen.
// World space is left-handed (+z forward); camera space as the shaders see it
// looks down -z, so the view matrix flips z and the projection is GL's.
class Camera : public Behaviour {
  TALVIK_TYPE("UnityEngine.Camera")
  TALVIK_REGISTERED(Camera)
 public:
  bool orthographic = false;
  float orthographicSize = 5;
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;
  int targetDisplay = 0;
  int cullingMask = -1;
  Color backgroundColor = Color(0.19215687f, 0.3019608f, 0.4745098f, 0);
  Rect rect = Rect(0, 0, 1, 1);  // viewport, normalised
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  DepthTextureMode depthTextureMode = DepthTextureMode::None;
  bool allowDynamicResolution = false;

  // Renders into this texture instead of the display when set.
  const std::shared_ptr<RenderTexture>& targetTexture() const { return _targetTexture; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { _targetTexture = std::move(texture); }

  // Width over height of the pixel rect unless set.
  float aspect() const;
  void SetAspect(float aspect) { _aspect = aspect; }
  void ResetAspect() { _aspect.reset(); }

  // Size of the target (texture or screen) and the viewport in pixels.
  int targetWidth() const;
  int targetHeight() const;
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  Matrix4x4 projectionMatrix() const;
  void SetProjectionMatrix(const Matrix4x4& m) { _projection = m; }
  void ResetProjectionMatrix() { _projection.reset(); }
  bool hasCustomProjection() const { return _projection.has_value(); }
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }

  // Screen points are pixels from the target's bottom-left corner; z is the
  // distance in front of the camera along its forward axis, in world units.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Ray ViewportPointToRay(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

  // Renders this camera now, enabled or not (to its target).
  void Render();

  // The first enabled camera tagged "MainCamera".
  static Camera* main();
  // Every enabled camera, in enable order.
  static int allCamerasCount();

  // Raised around every render of any camera.
  static Event<Camera*>& onPreRender();
  static Event<Camera*>& onPostRender();

 private:
  std::shared_ptr<RenderTexture> _targetTexture;
  std::optional<float> _aspect;
  std::optional<Matrix4x4> _projection;
};

}  // namespace engine
