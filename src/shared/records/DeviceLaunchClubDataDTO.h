#pragma once

#include <optional>

#include "engine/io/JsonField.h"

namespace Talvik::Shared {

// The measured club delivery; a launch monitor may leave out any value (JSON null).
struct DeviceLaunchClubDataDTO {
  std::optional<float> clubHeadSpeed;  // same unit as ball speed
  std::optional<float> clubAngleFace;  // degrees
  std::optional<float> clubAnglePath;  // degrees
  std::optional<float> attackAngle;    // degrees

  TALVIK_JSON_FIELDS(DeviceLaunchClubDataDTO, clubHeadSpeed, clubAngleFace, clubAnglePath, attackAngle)
};

}  // namespace Talvik::Shared
