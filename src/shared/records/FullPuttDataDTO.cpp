/*
 * Converts a putt record to and from JSON through separate engine reader and writer classes; the
 * parsed value is moved into shared ownership, and a missing record becomes a null pointer.
 */
#include "src/shared/records/FullPuttDataDTO.h"

#include "engine/core/Log.h"
#include "engine/io/JsonExactReader.h"
#include "engine/io/JsonWriter.h"

namespace Talvik::Shared {

std::shared_ptr<FullPuttDataDTO> FullPuttDataDTO::CreateFromJSON(std::string_view json) {
  std::optional<FullPuttDataDTO> data = engine::JsonExactReader::Read<FullPuttDataDTO>(json);
  if (!data) {
    engine::Log::Warning("Failed to parse FullPuttDataDTO json");
    return nullptr;
  }
  return std::make_shared<FullPuttDataDTO>(std::move(*data));
}

std::string FullPuttDataDTO::ToJSON() const { return engine::JsonWriter::Write(*this); }

}  // namespace Talvik::Shared
