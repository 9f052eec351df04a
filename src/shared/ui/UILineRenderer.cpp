/*
 * Stores a line's points in units of its rect and turns them into a mesh of one vertex pair per
 * point. The setters share one path: divide the position by size, pack it with the custom data
 * into one four-part vector, then mark the graphic dirty. OnPopulateMesh reads the rect again,
 * gathers an angle and a running length for each point, and then emits vertices and triangles.
 * Points are divided by the size known at that moment, so size has to be filled in, as Awake does,
 * before they are set.
 */
#include "src/shared/ui/UILineRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace Talvik::Shared {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

// Two flat keys of value 1, so the thickness is the same along the whole line until another curve
// is set.
engine::AnimationCurve UILineRenderer::DefaultThicknessCurve() {
  return engine::AnimationCurve({engine::Keyframe(0, 1, 0, 0), engine::Keyframe(1, 1, 0, 0)});
}

void UILineRenderer::Awake() {
  if (auto* rect = rectTransform()) size = Vector2(rect->rect().width, rect->rect().height);
}

// A rect with no width or height gives no positions to divide by; such points store 0.
Vector2 UILineRenderer::Divide(Vector2 p) const {
  // With a size of (200, 100), the position (50, 25) is stored as (0.25, 0.25).
  return Vector2(size.x != 0 ? p.x / size.x : 0, size.y != 0 ? p.y / size.y : 0);
}

// Guards the single-point setters: a bad index is logged and the call changes nothing. The getters
// do their own check and return (0, 0) without logging.
bool UILineRenderer::ValidIndex(int pointIndex) const {
  if (pointIndex >= 0 && pointIndex < pointCount()) return true;
  engine::Log::Error("UILineRenderer point index " + std::to_string(pointIndex) + " is outside the " +
                     std::to_string(pointCount()) + " points.");
  return false;
}

void UILineRenderer::Changed() { SetAllDirty(); }

void UILineRenderer::SetPoints(std::span<const Vector2> positions) {
  _points.clear();
  for (Vector2 p : positions) {
    Vector2 d = Divide(p);
    _points.emplace_back(d.x, d.y, 0, 0);
  }
  Changed();
}

void UILineRenderer::SetPoints(std::span<const Vector2> positions, std::span<const Vector2> customData) {
  // A length mismatch only warns; the positions decide the point count and surplus custom data is
  // ignored.
  if (positions.size() != customData.size())
    engine::Log::Warning("Custom Data array must be the same length as the Positions array! Positions.Lenght is " +
                         std::to_string(positions.size()) + " but CustomData.Length is " + std::to_string(customData.size()));
  _points.clear();
  for (std::size_t i = 0; i < positions.size(); ++i) {
    Vector2 d = Divide(positions[i]);
    // Points without custom data take (0, 0) rather than reading past the array.
    Vector2 c = i < customData.size() ? customData[i] : Vector2(0, 0);
    _points.emplace_back(d.x, d.y, c.x, c.y);
  }
  Changed();
}

void UILineRenderer::SetPoints(std::span<const Vector3> groundPositions) {
  _points.clear();
  for (const Vector3& p : groundPositions) {
    // Ground positions lie in the x-z plane, so z becomes the line's vertical coordinate and the
    // height y is dropped.
    Vector2 d = Divide(Vector2(p.x, p.z));
    _points.emplace_back(d.x, d.y, 0, 0);
  }
  Changed();
}

void UILineRenderer::SetPoints(std::span<const Vector4> points) {
  _points.clear();
  for (const Vector4& p : points) {
    Vector2 d = Divide(Vector2(p.x, p.y));
    _points.emplace_back(d.x, d.y, p.z, p.w);
  }
  Changed();
}

void UILineRenderer::SetPointPosition(int i, Vector2 localPosition) {
  if (!ValidIndex(i)) return;
  Vector2 d = Divide(localPosition);
  _points[static_cast<std::size_t>(i)].x = d.x;
  _points[static_cast<std::size_t>(i)].y = d.y;
  Changed();
}

void UILineRenderer::SetPointCustomData(int i, Vector2 customData) {
  if (!ValidIndex(i)) return;
  _points[static_cast<std::size_t>(i)].z = customData.x;
  _points[static_cast<std::size_t>(i)].w = customData.y;
  Changed();
}

void UILineRenderer::SetPointPositionAndData(int i, Vector2 localPosition, Vector2 customData) {
  if (!ValidIndex(i)) return;
  Vector2 d = Divide(localPosition);
  _points[static_cast<std::size_t>(i)] = Vector4(d.x, d.y, customData.x, customData.y);
  Changed();
}

void UILineRenderer::SetPointPositionAndData(int i, Vector4 p) {
  SetPointPositionAndData(i, Vector2(p.x, p.y), Vector2(p.z, p.w));
}

Vector2 UILineRenderer::GetPointPosition(int i) const {
  if (i < 0 || i >= pointCount()) return Vector2(0, 0);
  const Vector4& p = _points[static_cast<std::size_t>(i)];
  // Uses the current size, so the answer follows the rect when it is resized after the point was
  // set.
  return Vector2(p.x * size.x, p.y * size.y);
}

Vector2 UILineRenderer::GetPointCustomData(int i) const {
  if (i < 0 || i >= pointCount()) return Vector2(0, 0);
  const Vector4& p = _points[static_cast<std::size_t>(i)];
  return Vector2(p.z, p.w);
}

float UILineRenderer::GetThickness(float t) const { return _thickness * _thicknessOverLength.Evaluate(1 - t); }

float UILineRenderer::GetAngle(Vector2 me, Vector2 target) {
  return engine::Mathf::Atan2(target.y - me.y, target.x - me.x) * engine::Mathf::Rad2Deg;
}

float UILineRenderer::AverageAngle(float a, float b) {
  float ra = a * engine::Mathf::Deg2Rad, rb = b * engine::Mathf::Deg2Rad;
  // Adds the two directions as unit vectors, because a plain mean fails at the wrap-around: 170
  // and -170 degrees give 180 here, not 0.
  return engine::Mathf::Atan2(std::sin(ra) + std::sin(rb), std::cos(ra) + std::cos(rb)) * engine::Mathf::Rad2Deg;
}

void UILineRenderer::OnPopulateMesh(engine::VertexHelper& vh) {
  vh.Clear();
  if (auto* rect = rectTransform()) size = Vector2(rect->rect().width, rect->rect().height);
  const int n = pointCount();
  // The mesh was cleared above, so a line with fewer than two points draws nothing.
  if (n < 2) return;
  const bool closed = Closed();
  auto at = [&](int i) { return Vector2(_points[static_cast<std::size_t>(i)].x, _points[static_cast<std::size_t>(i)].y); };
  std::vector<float> angles(static_cast<std::size_t>(n));
  std::vector<float> lengths(static_cast<std::size_t>(n));
  float running = 0;
  for (int i = 0; i < n; ++i) {
    // On an open line the first point is its own predecessor and adds no length. On a closed line
    // it follows the last point, so the total includes the closing edge.
    int prev = i > 0 ? i - 1 : (closed ? n - 1 : 0);
    int next = i < n - 1 ? i + 1 : (closed ? 0 : n - 1);
    float a;
    if (!closed && i == 0)
      a = GetAngle(at(0), at(1));
    else if (!closed && i == n - 1)
      a = GetAngle(at(n - 2), at(n - 1));
    else
      a = AverageAngle(GetAngle(at(prev), at(i)), GetAngle(at(i), at(next)));
    // A quarter turn from along the line to across it: a line running right has angle 0, stores 90
    // and is widened up and down.
    angles[static_cast<std::size_t>(i)] = a + 90;
    running += Vector2::Distance(at(i), at(prev));
    lengths[static_cast<std::size_t>(i)] = running;
  }
  const float total = lengths[static_cast<std::size_t>(n - 1)];
  // Points that all coincide have no length to divide by below, so nothing is drawn.
  if (std::fabs(total) < std::max(1e-6f * std::fabs(total), 8 * std::numeric_limits<float>::denorm_min())) return;
  const engine::Color32 colour(color());
  for (int i = 0; i < n; ++i) {
    const auto u = static_cast<std::size_t>(i);
    float f = lengths[u] / total;
    // Half goes to either side of the centre: thickness 5 with a curve value of 1 puts each vertex
    // 2.5 away.
    float h = GetThickness(f) / 2;
    Vector3 centre(at(i).x * size.x, at(i).y * size.y, 0);
    float r = angles[u] * engine::Mathf::Deg2Rad;
    Vector3 across(h * std::cos(r), h * std::sin(r), 0);
    Vector4 data(_points[u].z, _points[u].w, lengths[u], 0);
    // Point i owns vertices 2i and 2i + 1, and the index arithmetic below relies on this order.
    // The first UV holds the fraction along the line and the side, 0 or 1.
    vh.AddVert(centre - across, colour, Vector4(f, 0, 0, 0), {}, {}, data);
    vh.AddVert(centre + across, colour, Vector4(f, 1, 0, 0), {}, {}, data);
    if (i < n - 1) {
      // For i = 0 the quad is (0, 1, 3) and (3, 2, 0).
      vh.AddTriangle(2 * i, 2 * i + 1, 2 * i + 3);
      vh.AddTriangle(2 * i + 3, 2 * i + 2, 2 * i);
    }
  }
  if (closed) {
    // Joins the last pair to the first with the same winding as the strip: three points give (4,
    // 5, 1) and (1, 0, 4).
    vh.AddTriangle(2 * n - 2, 2 * n - 1, 1);
    vh.AddTriangle(1, 0, 2 * n - 2);
  }
}

}  // namespace Talvik::Shared
