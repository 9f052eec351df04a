#pragma once

#include <cstdint>

#include "engine/io/JsonField.h"

namespace Talvik::Shared {

// Swing timing of the launch monitor; carried back to the host unchanged.
struct DeviceLaunchSwingDataDTO {
  std::uint32_t backSwingStartTime = 0;
  std::uint32_t downSwingStartTime = 0;
  std::uint32_t impactTime = 0;
  std::uint32_t followThroughEndTime = 0;
  std::uint32_t endRecordingTime = 0;

  TALVIK_JSON_FIELDS(DeviceLaunchSwingDataDTO, backSwingStartTime, downSwingStartTime, impactTime, followThroughEndTime,
                     endRecordingTime)
};

}  // namespace Talvik::Shared
