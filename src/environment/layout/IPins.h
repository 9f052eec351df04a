#pragma once

#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"

// The hole's pins, one per dogleg line.
class IPins {
  TALVIK_INTERFACE_TYPE("IPins")
 public:
  virtual ~IPins() = default;
  virtual int Count() const = 0;
  virtual engine::Transform* Item(int index) const = 0;
  virtual engine::Transform* ActivePin() const = 0;
};
