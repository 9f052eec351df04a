#pragma once

#include "engine/io/JsonField.h"

namespace Talvik::Shared {

// The simulated results of one shot, sent back to the host under "unityShotDataDTO".
// Distances in metres, angles in degrees about the vertical, positive clockwise seen from
// above (targetLineAngle 0 along +z, 90 along +x). Spin and face-to-path are not filled.
struct ShotResultsDTO {
  float carryDistance = 0;
  float totalDistance = 0;
  float apexHeight = 0;
  float carryDeviationAngle = 0;
  float carryDeviationDistance = 0;
  float totalDeviationAngle = 0;
  float totalDeviationDistance = 0;
  float backspin = 0;
  float sidespin = 0;
  float faceToPath = 0;
  float targetLineAngle = 0;
  float targetDistance = 0;
  float proximity = 0;

  TALVIK_JSON_FIELDS(ShotResultsDTO, carryDistance, totalDistance, apexHeight, carryDeviationAngle,
                     carryDeviationDistance, totalDeviationAngle, totalDeviationDistance, backspin, sidespin,
                     faceToPath, targetLineAngle, targetDistance, proximity)
};

}  // namespace Talvik::Shared
