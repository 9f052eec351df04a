#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/fx/Ribbon.h"
#include "engine/render/Material.h"

namespace engine {

// Leaves a camera-facing strip behind its moving object: a point is added whenever the object
// has moved minVertexDistance from the last one, the strip reaches the object, and points older
// than `time` seconds (scaled) fall away. Drawn only while enabled and active.
class TrailRenderer final : public Behaviour {
  TALVIK_TYPE("UnityEngine.TrailRenderer")
 public:
  float time = 5.0f;
  float minVertexDistance = 0.1f;
  float widthMultiplier = 1.0f;
  bool emitting = true;

  const std::shared_ptr<Material>& sharedMaterial() const { return _material; }
  void SetSharedMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }

  void Clear();
  // Records a point now, as if the object had just been there.
  void AddPosition(const Vector3& position);
  int positionCount() const { return static_cast<int>(_points.size()); }
  Vector3 GetPosition(int index) const { return _points[static_cast<std::size_t>(index)].position; }
  // The strip drawn this frame (empty below two points).
  const Ribbon& ribbon() const { return _ribbon; }

 protected:
  void LateUpdate() override;

 private:
  struct Point {
    Vector3 position;
    float time = 0.0f;
  };
  std::vector<Point> _points;
  std::shared_ptr<Material> _material;
  Ribbon _ribbon;
};

// A camera-facing strip through given world points.
class LineRenderer final : public Behaviour {
  TALVIK_TYPE("UnityEngine.LineRenderer")
 public:
  float widthMultiplier = 1.0f;

  const std::shared_ptr<Material>& sharedMaterial() const { return _material; }
  void SetSharedMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }
  void SetPositions(std::vector<Vector3> positions) { _positions = std::move(positions); }
  int positionCount() const { return static_cast<int>(_positions.size()); }
  void SetPositionCount(int count) { _positions.resize(count > 0 ? static_cast<std::size_t>(count) : 0); }
  Vector3 GetPosition(int index) const { return _positions[static_cast<std::size_t>(index)]; }
  void SetPosition(int index, const Vector3& p) { _positions[static_cast<std::size_t>(index)] = p; }
  const Ribbon& ribbon() const { return _ribbon; }

 protected:
  void LateUpdate() override;

 private:
  std::vector<Vector3> _positions;
  std::shared_ptr<Material> _material;
  Ribbon _ribbon;
};

}  // namespace engine
