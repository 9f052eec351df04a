/*
 * Pairs a speed with a distance and lists both as JSON fields.
 */
#pragma once

#include "engine/io/JsonField.h"

namespace Talvik::Features::ShotSim {

struct SpeedDistanceRecord {
  float Speed = 0.0f;     // m/s
  float Distance = 0.0f;  // m

  TALVIK_JSON_FIELDS(SpeedDistanceRecord, Speed, Distance)
};

}  // namespace Talvik::Features::ShotSim
