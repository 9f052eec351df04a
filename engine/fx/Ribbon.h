#pragma once

#include <memory>
#include <span>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine {

// A flat strip through world points, turned to face a viewer, rebuilt into one mesh.
class Ribbon {
 public:
  // widths: one per point (or empty for `width` everywhere). Fewer than two points leave the
  // mesh empty. With no viewer the strip lies flat, facing up.
  void Build(std::span<const Vector3> points, std::span<const float> widths, float width, const Vector3* viewer);
  const std::shared_ptr<Mesh>& mesh() const { return _mesh; }
  bool empty() const { return _empty; }

 private:
  std::shared_ptr<Mesh> _mesh = std::make_shared<Mesh>();
  bool _empty = true;
};

}  // namespace engine
