#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Talvik::GameModes::Training {

class TrainingModeShot;

// The drawn flight path of one shot, also the record of the shot-line disk cache. Made once per
// shot key and shared by every holder, none of which changes the points.
class TrainingModeShotLine {
 public:
  TrainingModeShotLine(std::vector<engine::Vector3> points, engine::Color color)
      : Points(std::move(points)), Color(color) {}

  std::vector<engine::Vector3> Points;
  engine::Color Color;

  // RRGGBBAA in upper-case hexadecimal, each channel clamped to 0..1.
  std::string ColorHex() const;
  // #RGB, #RRGGBB, #RGBA or #RRGGBBAA without the '#'; text that is no colour is ignored.
  void SetColorHex(const std::string& hex);

  // The snapshot positions of the shot's simulation in its club's colour; no points without one.
  static std::shared_ptr<TrainingModeShotLine> Create(const TrainingModeShot& shot);
};

using TrainingModeShotLineRef = std::shared_ptr<TrainingModeShotLine>;

}  // namespace Talvik::GameModes::Training
