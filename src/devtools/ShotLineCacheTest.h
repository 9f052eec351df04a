#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Talvik::GameModes::Training::Test {

class TrainingModeShotLineCache;

// A self-test of the shot-line cache on its own object, run at start: three lines stored (to
// disk too), read back and checked by colour, then removed again. It removes only its own
// keys, so the lines of real practices in the same cache survive it.
class ShotLineCacheTest : public engine::Behaviour {
  TALVIK_TYPE("Talvik.GameModes.TrainingMode.Test.ShotLineCacheTest")
 public:
  static constexpr const char* ShotLineCacheKey = "TestShotLine";
  static std::string ColorText(const engine::Color& c);

 protected:
  void Start() override;
};

}  // namespace Talvik::GameModes::Training::Test
