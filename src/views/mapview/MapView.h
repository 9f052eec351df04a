#pragma once

#include <memory>
#include <span>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "src/environment/teemarkers/TeeBoxMarkerPoints.h"
#include "src/shared/ui/AdjustUIForSafeZone.h"
#include "src/views/mapview/AutoFrameRule.h"

namespace Talvik::Features::MapView {

// The top-down map: a UI image whose material draws the map snapshots around a world centre,
// turned and zoomed. Owns the projection between world positions and positions on the image
// (anchored positions: canvas units from the image centre, x right, y up), pan, rotate and
// zoom, the pan limit that keeps the view inside the main snapshot, and framing of points or
// a tee box. The material's five parameters are written after every frame's updates.
class MapView : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.MapView.MapView")
 public:
  // The projection's metres per image height at scale 1 assume the main snapshot camera's
  // orthographic size of 500 (1 / (2 x 500)); the material gets the camera's real size.
  static constexpr float ProjectionFactor = 0.001f;

  // Scene data.
  std::shared_ptr<engine::Material> _sourceMaterial;
  engine::Ref<Shared::AdjustUIForSafeZone> _safeZoneAdjusterPanel;
  engine::Vector2 _zLengthMinMax{50, 500};
  float _autoFrameVerticalPadding = 100;
  float _autoFrameHorizontalPadding = 250;
  float _autoFrameMinZLength = 1;
  engine::Ref<AutoFrameRule> _autoFrameRule;
  float _teeBoxMinZoom = 2;
  float _teeBoxHorizontalPadding = 125;
  float _teeBoxVerticalPadding = 50;
  engine::Ref<engine::GameObject> _autoFrameButton;

  engine::Vector2 CenterWorldXZPos() const { return _centerWorldXZPos; }
  void SetCenterWorldXZPosition(engine::Vector2 xzPos) { SetCenter(xzPos); }
  float RotationAngleRads() const { return _rotationAngleRads; }
  void SetRotationAngleInRadians(float rotationAngle) { _rotationAngleRads = rotationAngle; }
  void SetRotationAngleFromDirection(engine::Vector3 direction) { _rotationAngleRads = GetRotationAngleRads(direction); }
  float ViewScale() const { return _scale; }
  float HalfZLength() const;
  engine::RectTransform* RectTransform() const { return _rectTransform.get(); }
  Shared::AdjustUIForSafeZone* SafeZoneAdjusterPanel() const { return _safeZoneAdjusterPanel.get(); }
  engine::Material* MaterialInstance() const { return _materialInstance.get(); }

  engine::Vector2 GetAnchoredPosition(engine::Vector3 worldPosition) const;
  engine::Vector2 GetWorldXZPosition(engine::Vector2 anchoredPosition) const;
  // A scale that is not finite is refused (the last one stays).
  void SetScale(float scale);
  void SetScaleInWorldUnitsToHeight(float units);
  void Pan(engine::Vector2 delta);
  void Rotate(float rads, engine::Vector2 aroundWorldXZPos);
  void Scale(float multiplier, engine::Vector2 aroundWorldXZPos);
  void AutoFrame();
  // Leaves the view as it was (with a warning) when the image has no size or the padding
  // leaves no room; worldPositions must not be empty.
  void FramePoints(float padding, engine::Vector3 upDirection, bool horizontal, std::span<const engine::Vector3> worldPositions);
  void FrameTeeBox(const TeeBoxMarkers::TeeBoxMarkerPoints& teeBoxMarkerPoints);
  bool PositionIsInside(engine::Vector2 position) const;

  engine::Vector2 ApplyPanLimit(engine::Vector2 position) const;
  engine::Vector2 GetViewSizeInWorldUnits(bool horizontal) const;
  static engine::Vector3 RotatePoint(engine::Vector3 point, engine::Vector3 upDirection, bool invert);
  static float GetRotationAngleRads(engine::Vector3 direction);
  engine::Vector2 CloseupPos() const;
  static bool IsHorizontalLayout();
  // Writes the material parameters now (the frame does it after its updates).
  void UpdateMapView();

 protected:
  void Awake() override;
  void LateUpdate() override { UpdateMapView(); }

 private:
  float Ortho() const;
  float ImageHeight() const;
  void SetCenter(engine::Vector2 position) { _centerWorldXZPos = ApplyPanLimit(position); }
  void TLogAutoFramePositions(std::span<const engine::Vector3> points, engine::Vector3 up, bool horizontal) const;

  engine::Vector2 _centerWorldXZPos;
  float _rotationAngleRads = 0;
  float _scale = 1;
  engine::Ref<engine::RectTransform> _rectTransform;
  engine::Ref<engine::Image> _image;
  bool _isMasked = false;
  engine::Ref<engine::CanvasScaler> _canvasScaler;
  std::shared_ptr<engine::Material> _materialInstance;
};

}  // namespace Talvik::Features::MapView
