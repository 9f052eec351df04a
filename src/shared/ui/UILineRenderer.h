#pragma once

#include <span>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/ui/Graphic.h"

namespace Talvik::Shared {

// A polyline, open or closed, drawn as a triangle strip whose width may vary along it. Points
// are stored divided by the rect's size, so the line stretches with its rect. Each point's
// custom data and its distance along the line reach the shader in the fourth UV channel.
class UILineRenderer : public engine::Graphic {
  TALVIK_TYPE("Talvik.Shared.UILineRenderer")
 public:
  static engine::AnimationCurve DefaultThicknessCurve();

  void SetPoints(std::span<const engine::Vector2> positions);
  void SetPoints(std::span<const engine::Vector2> positions, std::span<const engine::Vector2> customData);
  void SetPoints(std::span<const engine::Vector3> groundPositions);
  void SetPoints(std::span<const engine::Vector4> points);
  void SetPointPosition(int pointIndex, engine::Vector2 localPosition);
  void SetPointCustomData(int pointIndex, engine::Vector2 customData);
  void SetPointPositionAndData(int pointIndex, engine::Vector2 localPosition, engine::Vector2 customData);
  void SetPointPositionAndData(int pointIndex, engine::Vector4 pointPositionAndData);

  engine::Vector2 GetPointPosition(int pointIndex) const;
  engine::Vector2 GetPointCustomData(int pointIndex) const;
  int pointCount() const { return static_cast<int>(_points.size()); }
  bool Closed() const { return _closed && _points.size() > 2; }

  // Stored only: shown at the next rebuild something else asks for.
  void SetThickness(float thickness) { _thickness = thickness; }
  void SetThicknessOverLengthMultiplier(engine::AnimationCurve curve) { _thicknessOverLength = std::move(curve); }
  void SetClosed(bool closed) { _closed = closed; }

  // t: fraction of the length from the start; the curve runs from the line's end (0) to its start (1).
  float GetThickness(float t) const;
  static float GetAngle(engine::Vector2 me, engine::Vector2 target);
  static float AverageAngle(float a, float b);

  engine::Vector2 size;

 protected:
  void Awake() override;
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  engine::Vector2 Divide(engine::Vector2 p) const;
  bool ValidIndex(int pointIndex) const;
  void Changed();

  std::vector<engine::Vector4> _points;
  bool _closed = false;
  float _thickness = 5;
  engine::AnimationCurve _thicknessOverLength = DefaultThicknessCurve();
};

}  // namespace Talvik::Shared
