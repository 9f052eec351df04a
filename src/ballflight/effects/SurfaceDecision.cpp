/*
 * Derives a coarse family from a rounded number, and a finer tag from the material name and vertex
 * colour. The name tests run in order and the first match wins, so a name holding both "Green" and
 * "Rough" is judged by the green limits.
 */
#include "src/ballflight/effects/SurfaceDecision.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Talvik::Features::Effects {

bool ContainsIgnoreCase(const std::string& text, const std::string& part) {
  auto it = std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
  return it != text.end();
}

SurfaceDecision DecideSurface(const std::string& matName, const engine::Color& c, float baseSurfaceTypeF,
                              const SurfaceThresholds& l) {
  SurfaceDecision d;
  // In the default rounding mode halves go to the even number: 1.5 gives 2, "Bunker", but 0.5
  // gives 0, "Grass".
  float rounded = std::nearbyint(baseSurfaceTypeF);
  d.family = rounded == 2.0f ? "Bunker" : rounded == 1.0f ? "Wilds" : "Grass";
  float sq = c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a;
  // Alpha counts in the sum, so opaque black still reaches the name tests.
  if (sq < 1e-10f) {
    d.tag = d.family;
  } else if (ContainsIgnoreCase(matName, "Green")) {
    // With the default limits, r 0.3 and g 0.6 give "Fringe", while r 0.3 and g 0.4 give "Rough".
    d.tag = c.r <= l.greenMaxR && c.g <= l.greenMaxG     ? "Green"
            : c.g >= l.fringeMinG && c.r <= l.fringeMaxR ? "Fringe"
                                                         : "Rough";
  } else if (ContainsIgnoreCase(matName, "Fairway")) {
    d.tag = c.r <= l.fairwayMaxR && c.g <= l.fairwayMaxG                   ? "Fairway"
            : c.g >= l.fairwayFringeMinG && c.r <= l.fairwayFringeMaxR ? "FairwayFringe"
                                                                           : "Rough";
  } else if (ContainsIgnoreCase(matName, "Rough")) {
    d.tag = c.b >= l.roughToWildsMinB ? "Wilds" : "Rough";
  } else if (ContainsIgnoreCase(matName, "Tee")) {
    d.tag = c.r >= l.TeeToRoughMinR ? "Rough" : "Teebox";
  } else if (ContainsIgnoreCase(matName, "Bunker")) {
    d.tag = "Bunker";
  } else {
    d.tag = d.family;
  }
  return d;
}

}  // namespace Talvik::Features::Effects
