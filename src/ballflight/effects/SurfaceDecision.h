#pragma once

#include <string>

#include "engine/math/Color.h"

namespace Talvik::Features::Effects {

// The turf family ("Grass", "Wilds", "Bunker") and the finer surface name under a hit.
struct SurfaceDecision {
  std::string family;
  std::string tag;
};

// Vertex-colour limits that refine a material's surface.
struct SurfaceThresholds {
  float greenMaxR = 0.2f, greenMaxG = 0.5f;
  float fringeMinG = 0.5f, fringeMaxR = 0.65f;
  float fairwayMaxR = 0.2f, fairwayMaxG = 0.5f;
  float fairwayFringeMinG = 0.5f, fairwayFringeMaxR = 0.7f;
  float roughToWildsMinB = 0.6f;
  float TeeToRoughMinR = 0.5f;
};

SurfaceDecision DecideSurface(const std::string& matName, const engine::Color& vtx, float baseSurfaceTypeF,
                              const SurfaceThresholds& limits);

// Case-insensitive substring test.
bool ContainsIgnoreCase(const std::string& text, const std::string& part);

}  // namespace Talvik::Features::Effects
