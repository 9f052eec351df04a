#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "src/shared/records/BaseFullShotDataDTO.h"
#include "src/shared/records/DeviceLaunchBallDataDTO.h"
#include "src/shared/records/DeviceLaunchClubDataDTO.h"
#include "src/shared/records/DeviceLaunchSwingDataDTO.h"

namespace Talvik::Shared {

// A full swing as the launch monitor measured it.
struct FullLaunchDataDTO : BaseFullShotDataDTO {
  std::optional<DeviceLaunchBallDataDTO> ballDataDTO;
  std::optional<DeviceLaunchSwingDataDTO> swingDataDTO;
  std::optional<DeviceLaunchClubDataDTO> clubDataDTO;

  // Reads a live shot with the case-insensitive reader (keys match exactly or ignoring case).
  // Text holding no record (JSON null, empty) logs "Failed to parse FullLaunchData json" and
  // gives none; text that is not JSON, or a value of the wrong kind, raises engine::JsonException.
  // Values are not range-checked here: the simulator judges them.
  static std::shared_ptr<FullLaunchDataDTO> CreateFromJSON(std::string_view json);

  std::string ToJSON() const override;

  TALVIK_JSON_FIELDS_WITH_BASE(FullLaunchDataDTO, BaseFullShotDataDTO, ballDataDTO, swingDataDTO, clubDataDTO)
};

}  // namespace Talvik::Shared
