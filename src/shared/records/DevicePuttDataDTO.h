#pragma once

#include "engine/io/JsonField.h"

namespace Talvik::Shared {

// The measured putt.
struct DevicePuttDataDTO {
  float launchAngle = 0;      // vertical, degrees
  float launchDirection = 0;  // degrees from the target line
  float ballSpeed = 0;        // metres per second

  TALVIK_JSON_FIELDS(DevicePuttDataDTO, launchAngle, launchDirection, ballSpeed)
};

}  // namespace Talvik::Shared
