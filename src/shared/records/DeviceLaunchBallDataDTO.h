#pragma once

#include "engine/io/JsonField.h"

namespace Talvik::Shared {

// The measured ball launch of a full swing.
struct DeviceLaunchBallDataDTO {
  float launchAngle = 0;      // vertical, degrees
  float launchDirection = 0;  // degrees from the target line, positive to the right
  float ballSpeed = 0;        // metres per second
  float spinAxis = 0;         // tilt in degrees: backspin = totalSpin cos, sidespin = totalSpin sin
  float totalSpin = 0;        // revolutions per minute

  TALVIK_JSON_FIELDS(DeviceLaunchBallDataDTO, launchAngle, launchDirection, ballSpeed, spinAxis, totalSpin)
};

}  // namespace Talvik::Shared
