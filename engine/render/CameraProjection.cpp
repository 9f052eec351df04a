// Camera: projection, view and the world / viewport / screen conversions.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Display.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// Display 0 follows the screen; a connected display has its own render size.
int Camera::targetWidth() const {
  // A target texture outranks targetDisplay, and a display index that Get finds nothing for falls
  // through to the screen size.
  if (_targetTexture) return _targetTexture->width();
  if (targetDisplay != 0)
    if (const Display* d = Display::Get(targetDisplay)) return d->renderingWidth;
  return Screen::width();
}
int Camera::targetHeight() const {
  if (_targetTexture) return _targetTexture->height();
  if (targetDisplay != 0)
    if (const Display* d = Display::Get(targetDisplay)) return d->renderingHeight;
  return Screen::height();
}

Rect Camera::pixelRect() const {
  float w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
  // The two edges are clamped, not the size, so a rect hanging off the target loses just its outer
  // part: edges -0.25 and 0.5 become 0 and 0.5, which on an 800 pixel wide target gives x 0 and
  // width 400.
  float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
  float x1 = std::clamp(rect.xMax(), 0.0f, 1.0f), y1 = std::clamp(rect.yMax(), 0.0f, 1.0f);
  return Rect(x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h);
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

// An aspect set explicitly wins; otherwise it follows the pixel rect. A rect of zero height gives
// 1, so the projection is not built from a division by zero.
float Camera::aspect() const {
  if (_aspect) return *_aspect;
  Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::projectionMatrix() const {
  if (_projection) return *_projection;
  if (orthographic) {
    // orthographicSize is half the view height: size 5 at aspect 2 spans -5 to 5 upwards and -10
    // to 10 across.
    float h = orthographicSize, w = h * aspect();
    return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  // The camera's pose without scale, then z flipped: camera space looks down -z.
  Matrix4x4 pose = Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one());
  // The flip stands on the left, so it acts after the inverse pose: a point 3 units along the
  // camera's local +z ends up at view z -3.
  return Matrix4x4::Scale(Vector3(1, 1, -1)) * pose.inverse();
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 view = worldToCameraMatrix().MultiplyPoint(world);
  Vector4 clip = projectionMatrix() * Vector4(view.x, view.y, view.z, 1.0f);
  // Under perspective w is 0 for points in the plane through the eye, which have no projection;
  // they get the viewport centre instead of a division by zero. The returned z is the depth in
  // front of the camera, negative behind it.
  if (clip.w == 0.0f) return Vector3(0.5f, 0.5f, -view.z);
  return Vector3((clip.x / clip.w + 1.0f) * 0.5f, (clip.y / clip.w + 1.0f) * 0.5f, -view.z);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  Rect r = pixelRect();
  // The rect's origin is added, so the result is in pixels of the whole target, not of the
  // camera's own part of it.
  return Vector3(r.x + v.x * r.width, r.y + v.y * r.height, v.z);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  Rect r = pixelRect();
  return Vector3(r.width != 0 ? (s.x - r.x) / r.width : 0.0f, r.height != 0 ? (s.y - r.y) / r.height : 0.0f, s.z);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  // The point at distance v.z in front of the camera, through that viewport point.
  Matrix4x4 invProj = projectionMatrix().inverse();
  // Viewport 0..1 becomes clip -1..1, and z -1 and 1 pick the near and the far plane, so the two
  // unprojected points span the line seen through this viewport point.
  Vector4 ndcNear(v.x * 2.0f - 1.0f, v.y * 2.0f - 1.0f, -1.0f, 1.0f);
  Vector4 ndcFar(ndcNear.x, ndcNear.y, 1.0f, 1.0f);
  Vector4 a = invProj * ndcNear, b = invProj * ndcFar;
  Vector3 pa(a.x / a.w, a.y / a.w, a.z / a.w), pb(b.x / b.w, b.y / b.w, b.z / b.w);
  // Along the near-far line to view depth -v.z.
  float t = (pb.z - pa.z) != 0.0f ? (-v.z - pa.z) / (pb.z - pa.z) : 0.0f;
  // Interpolating between the planes suits perspective and orthographic alike. With near 1 and far
  // 101, a depth of 51 gives t = (-51 + 1) / (-101 + 1) = 0.5. As t is not clamped, depths outside
  // the planes extrapolate along the same line.
  Vector3 view = pa + (pb - pa) * t;
  return cameraToWorldMatrix().MultiplyPoint(view);
}

Ray Camera::ViewportPointToRay(Vector3 v) const {
  // The ray starts on the near plane. The second point lies one unit of depth further through the
  // same viewport point, which gives the direction for either projection.
  Vector3 nearPoint = ViewportToWorldPoint(Vector3(v.x, v.y, nearClipPlane));
  Vector3 farPoint = ViewportToWorldPoint(Vector3(v.x, v.y, nearClipPlane + 1.0f));
  return Ray(nearPoint, farPoint - nearPoint);
}

void Camera::Render() { RenderPipeline::RenderCamera(*this); }

int Camera::allCamerasCount() { return static_cast<int>(Registry<Camera>::Count()); }

Event<Camera*>& Camera::onPreRender() {
  // One event serves every camera; it is built on the first call, so it exists whenever a
  // subscriber asks for it.
  static Event<Camera*> event;
  return event;
}

Event<Camera*>& Camera::onPostRender() {
  static Event<Camera*> event;
  return event;
}

}  // namespace engine
