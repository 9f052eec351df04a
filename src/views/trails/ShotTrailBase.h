#pragma once

#include <memory>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

namespace Talvik::Features::ShotTrails {

// One drawn shot trail: builds its geometry from the flight points and animates the trail
// shader's "_Opacity" (with the render queue) and "_WidthBoost" towards their targets; the
// revealed part of the flight is "_TimelineMask" and the club colour "_MainColor".
class ShotTrailBase : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.ShotTrails.ShotTrailBase")
 public:
  static constexpr int TransparentRenderQueue = 3100;
  static constexpr int FullyOpaqueRenderQueue = 3120;

  virtual void CreateMesh(std::span<const engine::Vector3> points) = 0;

  // Written at once: value and render queue.
  void SetOpacity(float opacity);
  void SetTargetOpacity(float opacity, float fadeSpeedMult);
  void SetHighlighted(bool status);
  void SetPercentage(float percentage);
  void SetColor(engine::Color color);
  void Initialize(int clubID);

  float CurrentOpacity() const { return _currentMaterialOpacity; }
  float TargetOpacity() const { return _targetOpacity; }
  bool IsOpacityAnimating() const { return _isOpacityAnimating; }
  int PointCount() const { return _pointCount; }
  engine::Behaviour* TrailRenderer() const { return _renderer.get(); }
  // The trail's own material instance (none before the mesh is built).
  const std::shared_ptr<engine::Material>& TrailMaterial() const { return _material; }

 protected:
  static constexpr float _globalAnimTimeScale = 4;
  static constexpr float _minWidthBoost = 0.38f;
  static constexpr float _maxWidthBoost = 1.5f;
  static constexpr float _maxOpacity = 1;
  static constexpr float _minOpacity = 0;

  void Update() override;

  // What draws the trail, and the material instance it draws with.
  engine::Ref<engine::Behaviour> _renderer;
  std::shared_ptr<engine::Material> _material;
  int _pointCount = 0;
  int _clubTypeId = 0;
  float _opacityAnimSpeed = 4;
  float _widthBoostAnimSpeed = 4;
  float _currentMaterialWidthBoost = _minWidthBoost;
  float _targetWidthBoost = _minWidthBoost;
  bool _isWidthBoostAnimating = false;
  float _currentMaterialOpacity = 1;
  float _targetOpacity = 1;
  bool _isOpacityAnimating = false;
};

}  // namespace Talvik::Features::ShotTrails
