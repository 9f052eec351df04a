#pragma once

#include <string>

#include "engine/math/Color.h"

namespace Talvik::Features::Effects {

// The look of one kind of turf for divots, clumps and pitch marks.
struct GrassTypePreset {
  float surfaceType = 0.0f;  // 0 grass, 1 wilds, 2 bunker
  std::string type = "Grass";
  std::string tag = "DefaultGrass";
  float mainTexContrast = 1.0f;
  float mainTexValue = 1.0f;
  float desaturate = 1.0f;
  float grassTiling = 1.0f;
  float groundTiling = 1.0f;
  engine::Color groundTintColor{1, 1, 1, 1};
  engine::Color grungeColor{1, 1, 1, 1};
};

}  // namespace Talvik::Features::Effects
