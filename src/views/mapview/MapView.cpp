/*
 * Projects between ground positions and the map image from three pieces of state: a world centre,
 * a rotation and a scale. Pan, rotate, zoom and framing work by changing these fields, and the
 * material receives the result in the late update. The pan limit depends on the scale, so zooming
 * and framing set a scale before they move the centre. Framing measures its points in axes where
 * the wanted up direction is +z, then derives scale, centre and rotation from their bounds.
 */
#include "src/views/mapview/MapView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Shader.h"
#include "src/shared/display/DisplayManager.h"
#include "src/shared/util/TLog.h"
#include "src/shared/util/VectorText.h"
#include "src/views/snapshot/MapSnapshotProvider.h"

namespace Talvik::Features::MapView {

using engine::Vector2;
using engine::Vector3;
using Shared::TLog;

namespace {

const int ReferencePointId = engine::Shader::PropertyToID("_ReferencePointWorldPositionXZ");
const int RotationAngleId = engine::Shader::PropertyToID("_RotationAngle");
const int ScaleId = engine::Shader::PropertyToID("_Scale");
const int CloseupPositionId = engine::Shader::PropertyToID("_CloseupWorldPositionXZ");
const int RectMinMaxId = engine::Shader::PropertyToID("_RectMinMax");

constexpr float Rad2Deg = 57.29578f;
// The smallest positive float: a non-negative value is below it just when it is zero.
constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

// Counter-clockwise by the angle in degrees.
Vector2 Rotated(Vector2 v, float degrees) {
  const float a = degrees * engine::Mathf::Deg2Rad;
  const float c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

void MapView::Awake() {
  _rectTransform = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(transform()));
  _image = engine::Ref<engine::Image>(GetComponent<engine::Image>());
  _isMasked = false;  // the UI has no masks: the map's shader clips to its rectangle itself
  _canvasScaler = engine::Ref<engine::CanvasScaler>(GetComponentInParent<engine::CanvasScaler>());
  if (!_sourceMaterial) {
    TLog::LogError("No source material assigned for MapView on " + gameObject()->name() + ".");
    return;
  }
  // A copy, so the parameters written every frame leave the source material unchanged.
  _materialInstance = std::make_shared<engine::Material>(*_sourceMaterial);
  if (_image) _image->SetMaterial(_materialInstance);
}

float MapView::Ortho() const {
  IMapSnapshot* snapshot = MapSnapshotProvider::Instance();
  return snapshot ? snapshot->MainSnapshotOrthoSize() : 500.0f;
}

float MapView::ImageHeight() const { return _rectTransform ? _rectTransform->rect().height : 0.0f; }

float MapView::HalfZLength() const { return _scale * Ortho(); }

// Takes the offset from the centre, turns it and scales metres to canvas units. An image 1000 high
// at scale 0.5 has a factor of 1000 x 0.001 / 0.5 = 2, so 10 m along +x on an unrotated map lands
// 20 units to the right.
Vector2 MapView::GetAnchoredPosition(Vector3 p) const {
  const float factor = ImageHeight() * ProjectionFactor / _scale;
  return Rotated(Vector2(p.x, p.z) - _centerWorldXZPos, _rotationAngleRads * Rad2Deg) * factor;
}

// Undoes GetAnchoredPosition in reverse order; with the same numbers, 20 x 0.5 / 1 = 10 m.
Vector2 MapView::GetWorldXZPosition(Vector2 a) const {
  const float h = ImageHeight() * ProjectionFactor;
  if (!(h > 0)) return _centerWorldXZPos;  // an image without height shows only its centre
  return Rotated(a * (_scale / h), -_rotationAngleRads * Rad2Deg) + _centerWorldXZPos;
}

// The limits are world lengths of the image height, converted to scales here: 50 to 500 at an
// orthographic size of 500 become 0.05 to 0.5.
void MapView::SetScale(float scale) {
  const float ortho = Ortho();
  const float lo = _zLengthMinMax.x / (2 * ortho), hi = _zLengthMinMax.y / (2 * ortho);
  if (!std::isfinite(scale) || !std::isfinite(lo) || !std::isfinite(hi)) return;
  // Lower bound first, as a plain clamp would not when the bounds cross.
  _scale = scale < lo ? lo : scale > hi ? hi : scale;
}

void MapView::SetScaleInWorldUnitsToHeight(float units) { SetScale(units / (2 * Ortho())); }

// Returns the spans across and along the up direction, so a horizontal layout swaps the sides: 300
// m of height on a 2000 x 1000 image gives (300, 600).
Vector2 MapView::GetViewSizeInWorldUnits(bool horizontal) const {
  const float h = _scale * Ortho() * 2;
  const engine::Rect r = _rectTransform ? _rectTransform->rect() : engine::Rect();
  const float aspect = r.height > 0 ? r.width / r.height : 0.0f;
  return horizontal ? Vector2(h, h * aspect) : Vector2(h * aspect, h);
}

// Keeps the centre in a circle around the world origin that shrinks as the view grows: size 500
// less a half length of 100 leaves 400, so (600, 0) becomes (400, 0).
Vector2 MapView::ApplyPanLimit(Vector2 position) const {
  const float r = Ortho() - HalfZLength();
  const float distance = position.magnitude();
  if (distance > r) {
    if (distance <= 1e-5f) return Vector2(0, 0);
    return position / distance * r;
  }
  return position;
}

// The delta is in screen pixels. The centre moves towards it, so the map's content slides the
// other way.
void MapView::Pan(Vector2 delta) {
  float k = 1;
  if (engine::CanvasScaler* scaler = _canvasScaler.get()) {
    const Vector2 screen(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    const float logW = std::log2(screen.x / scaler->referenceResolution.x);
    const float logH = std::log2(screen.y / scaler->referenceResolution.y);
    // Pixels per canvas unit: the width and height ratios blended in log space by the match value.
    // Ratios of 4 and 1 at match 0.5 give 2^(2 - 2 x 0.5) = 2.
    k = std::pow(2.0f, logW + (logH - logW) * engine::Mathf::Clamp01(scaler->matchWidthOrHeight));
  }
  const Vector2 moved = delta / k;
  if (!(k > 0) || !Finite(moved)) return;  // no screen to measure by: this pan is dropped
  SetCenter(GetWorldXZPosition(moved));
}

// Swings the centre around q against the turn, so q keeps its place on the image unless the pan
// limit pulls the centre back. With centre (0, 0), q (10, 0) and a quarter turn, the centre
// becomes (10, 10).
void MapView::Rotate(float rads, Vector2 q) {
  SetCenter(q + Rotated(_centerWorldXZPos - q, -rads * Rad2Deg));
  _rotationAngleRads += rads;
}

// Pins q to its place on the image, within the pan limit. With centre (0, 0), q (100, 0) and scale
// 0.4 halved to 0.2, the place where q was now shows (50, 0), so the centre moves to (50, 0).
// Measuring after SetScale keeps this right when the scale is clamped.
void MapView::Scale(float m, Vector2 q) {
  const Vector2 a = GetAnchoredPosition(Vector3(q.x, 0, q.y));
  SetScale(_scale * m);
  const Vector2 w = GetWorldXZPosition(a);
  SetCenter(_centerWorldXZPos + (q - w));
}

Vector3 MapView::RotatePoint(Vector3 point, Vector3 up, bool invert) {
  Vector3 flat(up.x, 0, up.z);
  flat = flat.magnitude() > 1e-5f ? flat.normalized() : Vector3::zero();
  const engine::Quaternion rotation = invert ? engine::Quaternion::FromToRotation(Vector3::forward(), flat)
                                             : engine::Quaternion::FromToRotation(flat, Vector3::forward());
  return rotation * point;
}

// Angle from +z towards +x: (1, 0, 0) gives a quarter turn, and a map rotated by it shows that
// direction at the top.
float MapView::GetRotationAngleRads(Vector3 direction) { return std::atan2(direction.x, direction.z); }

Vector2 MapView::CloseupPos() const {
  IMapSnapshot* snapshot = MapSnapshotProvider::Instance();
  const Vector3 c = snapshot ? snapshot->CloseupPosition() : Vector3::zero();
  return {c.x, c.z};
}

bool MapView::IsHorizontalLayout() {
  auto* manager = Shared::DisplayManager::Instance();
  if (!manager || !manager->CurrentDisplayConfig()) return false;
  const auto& primary = manager->CurrentDisplayConfig()->PrimaryDisplayProperties;
  return primary && primary->ShouldMapBeHorizontal();
}

void MapView::AutoFrame() {
  if (auto* button = _autoFrameButton.get()) button->SetActive(true);
  AutoFrameRule* rule = _autoFrameRule.get();
  TLog::LogStatus("MapView AutoFrame using " + (rule ? rule->gameObject()->name() : std::string("null")));
  Vector3 idealUp(0, 0, 1);
  std::vector<Vector3> points;
  if (rule) points = rule->GetFramingPoints(idealUp);
  const bool horizontal = IsHorizontalLayout();
  const float padding = horizontal ? _autoFrameHorizontalPadding : _autoFrameVerticalPadding;
  if (!points.empty()) {
    FramePoints(padding, idealUp, horizontal, points);
    return;
  }
  TLog::LogWarning(
      "MapView AutoFraming failed because the AutoFramingRule returned 0 framing points. Using default framing values.");
  const Vector3 fallback[] = {{0, 0, -50}, {0, 0, 50}};
  FramePoints(padding, Vector3(0, 0, 1), horizontal, fallback);
}

void MapView::FramePoints(float p, Vector3 u, bool horizontal, std::span<const Vector3> points) {
  if (points.empty()) return;
  const engine::Rect r = _rectTransform ? _rectTransform->rect() : engine::Rect();
  // A is the image side along the up direction, B the side across it. In a horizontal layout up
  // points to the image's right, so A is the width.
  const float A = horizontal ? r.width : r.height, B = horizontal ? r.height : r.width;
  // The negated comparisons refuse NaN as well. Padding counts twice: 250 on a side of 500 leaves
  // nothing.
  if (!(r.height > 0) || !(A - 2 * p > 0) || !(B - 2 * p > 0)) {
    TLog::LogWarning("MapView cannot frame points in an image of " + std::to_string(r.width) + " x " +
                     std::to_string(r.height) + " with a padding of " + std::to_string(p) + "; the view stays.");
    return;
  }
  if (u.x * u.x + u.y * u.y + u.z * u.z < Epsilon) {
    u = Vector3(0, 0, 1);
    TLog::LogWarning(
        "upDirection provided for MapView AutoFramePoints had 0 magnitude. Using Vector3.forward instead. This is "
        "likely because the 2 points used to determine the up direction were at the same position.");
  }
  // Starts at the first point; a box started at the origin would pull the origin into the frame.
  engine::Bounds bounds(RotatePoint(points[0], u, false), Vector3::zero());
  for (const Vector3& point : points) bounds.Encapsulate(RotatePoint(point, u, false));
  const Vector3 c = bounds.center, s = bounds.size();
  const Vector3 worldCentre = RotatePoint(c, u, true);

  // Points in a row across the up direction have no length along it, so the configured minimum
  // stands in.
  const float u0 = s.z < Epsilon ? _autoFrameMinZLength : s.z;
  SetScaleInWorldUnitsToHeight(u0);
  const Vector2 V = GetViewSizeInWorldUnits(horizontal);
  float units;
  if (s.x > V.x) {
    SetScaleInWorldUnitsToHeight(s.x * V.x / s.z);
    const Vector2 W2 = GetViewSizeInWorldUnits(horizontal);
    // The width decides: pad it, then convert it to the length along up. On a 1000 x 2000 image
    // with padding 100, points 200 m across need 1000 x 200 / 800 = 250 m of width, so 500 m of
    // height.
    units = (B * s.x / (B - 2 * p)) * W2.y / W2.x;
  } else {
    // The length decides: on a side of 2000 with padding 100, 300 m need 2000 x 300 / 1800 = 333
    // m.
    units = A * u0 / (A - 2 * p);
  }
  SetScaleInWorldUnitsToHeight(units);
  SetCenter(Vector2(worldCentre.x, worldCentre.z));
  if (horizontal) {
    // The length was applied to the image's height but belongs to its width: on a 2000 x 1000
    // image, 300 m gives scale 0.3, which becomes 0.15 so that the width spans 300 m.
    _scale = _scale * r.height / r.width;
    _rotationAngleRads = std::atan2(u.x, u.z) - 1.5707964f;
  } else {
    _rotationAngleRads = std::atan2(u.x, u.z);
  }
  TLogAutoFramePositions(points, u, horizontal);
}

void MapView::TLogAutoFramePositions(std::span<const Vector3> points, Vector3 up, bool horizontal) const {
  std::string text = "MapView on " + gameObject()->name() + " was auto-framed to fit:\n";
  for (const Vector3& point : points) text += Shared::VectorText::Of(point) + "\n";
  text += "with upDirection of " + Shared::VectorText::Of(up) + "\n";
  text += std::string("in a ") + (horizontal ? "Horizontal" : "Vertical") + " orientation";
  TLog::LogInfo(text);
}

void MapView::FrameTeeBox(const TeeBoxMarkers::TeeBoxMarkerPoints& t) {
  if (auto* button = _autoFrameButton.get()) button->SetActive(false);
  const float minimum = _zLengthMinMax.x;
  // Lowers the zoom limit for this framing alone, from 50 m to 2 m with the defaults. The closer
  // scale outlasts the restored limit until the next SetScale, which clamps it again.
  _zLengthMinMax.x = _teeBoxMinZoom;
  const bool horizontal = IsHorizontalLayout();
  const float padding = horizontal ? _teeBoxHorizontalPadding : _teeBoxVerticalPadding;
  const Vector3 corners[] = {t.LeftMarker, t.RightMarker, t.BackLeft, t.BackRight};
  FramePoints(padding, t.LeftMarker - t.BackLeft, horizontal, corners);
  // Comes after framing because it is centred on the new view centre.
  if (IMapSnapshot* snapshot = MapSnapshotProvider::Instance())
    snapshot->TakeCloseupSnapshot(Vector3(_centerWorldXZPos.x, 0, _centerWorldXZPos.y));
  _zLengthMinMax.x = minimum;
}

bool MapView::PositionIsInside(Vector2 position) const {
  return _rectTransform && _rectTransform->ContainsScreenPoint(position);
}

// Runs every frame, so the setters need not touch the material themselves.
void MapView::UpdateMapView() {
  engine::Material* material = _materialInstance.get();
  if (!material || !_rectTransform) return;
  const auto corners = _rectTransform->GetWorldCorners();
  const Vector2 closeup = CloseupPos();
  material->SetVector(ReferencePointId, {_centerWorldXZPos.x, _centerWorldXZPos.y, 0, 0});
  material->SetFloat(RotationAngleId, _rotationAngleRads);
  material->SetFloat(ScaleId, _scale);
  material->SetVector(CloseupPositionId, {closeup.x, closeup.y, 0, 0});
  material->SetVector(RectMinMaxId, {corners[0].x, corners[0].y, corners[2].x, corners[2].y});
}

}  // namespace Talvik::Features::MapView
