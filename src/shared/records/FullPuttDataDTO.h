#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "src/shared/records/BaseFullShotDataDTO.h"
#include "src/shared/records/DevicePuttDataDTO.h"

namespace Talvik::Shared {

// A putt as the launch monitor measured it.
struct FullPuttDataDTO : BaseFullShotDataDTO {
  std::optional<DevicePuttDataDTO> puttDataDTO;

  // Reads a putt with the exact-name reader (case counts; other keys are ignored). Text
  // holding no record logs "Failed to parse FullPuttDataDTO json" and gives none; text that is
  // not a JSON object raises engine::JsonException. Values are not range-checked here.
  static std::shared_ptr<FullPuttDataDTO> CreateFromJSON(std::string_view json);

  std::string ToJSON() const override;

  TALVIK_JSON_FIELDS_WITH_BASE(FullPuttDataDTO, BaseFullShotDataDTO, puttDataDTO)
};

}  // namespace Talvik::Shared
