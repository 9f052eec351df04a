/*
 * Serialises through the base type; derived records need their own override.
 */
#include "src/shared/records/BaseFullShotDataDTO.h"

#include "engine/io/JsonWriter.h"

namespace Talvik::Shared {

std::string BaseFullShotDataDTO::ToJSON() const { return engine::JsonWriter::Write(*this); }

}  // namespace Talvik::Shared
