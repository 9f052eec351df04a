#pragma once

#include "engine/core/Component.h"

namespace Talvik::Developer {

// Lists the scene at start: the number of active objects, then each one's name.
class TestAllObjects : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Developer.TestAllObjects")
 protected:
  void Start() override;
};

}  // namespace Talvik::Developer
