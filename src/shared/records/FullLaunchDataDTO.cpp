/*
 * Turns launch-shot JSON into a heap-held record and back; the parsed value is moved into a shared
 * pointer only when the reader found a record, so callers must handle a null result.
 */
#include "src/shared/records/FullLaunchDataDTO.h"

#include "engine/core/Log.h"
#include "engine/io/JsonReader.h"
#include "engine/io/JsonWriter.h"

namespace Talvik::Shared {

std::shared_ptr<FullLaunchDataDTO> FullLaunchDataDTO::CreateFromJSON(std::string_view json) {
  std::optional<FullLaunchDataDTO> data = engine::JsonReader::Read<FullLaunchDataDTO>(json);
  if (!data) {
    engine::Log::Warning("Failed to parse FullLaunchData json");
    return nullptr;
  }
  return std::make_shared<FullLaunchDataDTO>(std::move(*data));
}

std::string FullLaunchDataDTO::ToJSON() const { return engine::JsonWriter::Write(*this); }

}  // namespace Talvik::Shared
