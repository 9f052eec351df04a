/*
 * Feeds ribbons from two sources: a timed history of an object's positions, or a list set by the
 * caller. On each late update both go through one helper, which rebuilds the strip towards the
 * main camera and submits it for drawing.
 */
#include "engine/fx/TrailRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"

namespace engine {
namespace {

void Draw(Ribbon& ribbon, std::span<const Vector3> points, float width, const std::shared_ptr<Material>& material,
          int layer) {
  Camera* camera = Camera::main();
  Vector3 viewer;
  if (camera) viewer = camera->transform()->position();
  // The ribbon is rebuilt before the material is tested, so its mesh follows the points even when
  // nothing is drawn.
  ribbon.Build(points, {}, width, camera ? &viewer : nullptr);
  if (ribbon.empty() || !material) return;
  const Matrix4x4 identity = Matrix4x4::identity();
  Graphics::DrawMeshInstanced(ribbon.mesh(), 0, material, std::span<const Matrix4x4>(&identity, 1), nullptr,
                              ShadowCastingMode::Off, false, layer);
}

}  // namespace

void TrailRenderer::Clear() { _points.clear(); }

void TrailRenderer::AddPosition(const Vector3& position) { _points.push_back({position, Time::time()}); }

void TrailRenderer::LateUpdate() {
  const float now = Time::time();
  const Vector3 here = transform()->position();
  if (emitting && (_points.empty() || (here - _points.back().position).magnitude() >= minVertexDistance))
    _points.push_back({here, now});
  const float oldest = now - time;
  // Points are appended with the current time, so the oldest stand first and the search stops at
  // the first one to keep. With now = 12 and time = 5, stamps below 7 go.
  const auto kept = std::find_if(_points.begin(), _points.end(), [oldest](const Point& p) { return p.time >= oldest; });
  _points.erase(_points.begin(), kept);

  std::vector<Vector3> positions;
  positions.reserve(_points.size() + 1);
  for (const Point& p : _points) positions.push_back(p.position);
  // The strip reaches the object itself between recorded points.
  if (emitting && !positions.empty() && positions.back() != here) positions.push_back(here);
  Draw(_ribbon, positions, widthMultiplier, _material, gameObject()->layer());
}

void LineRenderer::LateUpdate() { Draw(_ribbon, _positions, widthMultiplier, _material, gameObject()->layer()); }

}  // namespace engine
