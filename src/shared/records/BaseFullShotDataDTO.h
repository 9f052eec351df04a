#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/io/JsonField.h"
#include "src/shared/records/ShotResultsDTO.h"

namespace Talvik::Shared {

// What every shot record from the host carries; launch and putt records derive from it and
// listeners tell them apart by type. Texts and nested records are absent until set, numbers 0.
struct BaseFullShotDataDTO {
  std::optional<std::string> clientShotKey;  // identifies the shot everywhere in the component
  std::optional<std::string> clientSessionKey;
  std::int32_t shotNumber = 0;
  std::int32_t shotId = 0;
  std::int16_t shotType = 0;
  std::optional<std::string> videoClipPath;
  double backSwingTime = 0;
  double downSwingTime = 0;
  std::int32_t clubId = 0;
  std::int32_t clubTypeId = 0;  // a GolfClubEnum value
  std::int16_t shotTag = 0;
  std::optional<std::string> shotNotes;
  std::optional<ShotResultsDTO> unityShotDataDTO;  // absent until the shot has been simulated

  BaseFullShotDataDTO() = default;
  BaseFullShotDataDTO(const BaseFullShotDataDTO&) = default;
  BaseFullShotDataDTO(BaseFullShotDataDTO&&) = default;
  BaseFullShotDataDTO& operator=(const BaseFullShotDataDTO&) = default;
  BaseFullShotDataDTO& operator=(BaseFullShotDataDTO&&) = default;
  virtual ~BaseFullShotDataDTO() = default;

  // The whole record of its own kind as compact JSON: every field, null for absent values.
  virtual std::string ToJSON() const;

  TALVIK_JSON_FIELDS(BaseFullShotDataDTO, clientShotKey, clientSessionKey, shotNumber, shotId, shotType, videoClipPath,
                     backSwingTime, downSwingTime, clubId, clubTypeId, shotTag, shotNotes, unityShotDataDTO)
};

}  // namespace Talvik::Shared
