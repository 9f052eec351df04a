/*
 * Reads the map record and sorts its errors into two kinds. Argument errors mark an unusable
 * record, which HoleMapUtil logs and turns into none; JSON errors travel on to its caller.
 */
#include "src/environment/holemap/HolemapInfo.h"

#include <stdexcept>

#include "engine/io/JsonReader.h"
#include "src/shared/util/Vector3JsonConverter.h"

namespace Talvik::Features::HoleMap {

void HolemapInfo::VectorConverter::Read(const engine::JsonNode& node, engine::Vector3& value,
                                        engine::JsonReadContext& context) {
  // Only an object lacking a member counts as incomplete. {"x":1,"y":2} does, while
  // {"x":1,"y":2,"z":"a"} does not, so its error keeps its own type.
  const bool incomplete = node.is_object() && (engine::JsonReadContext::FindExactMember(node, "x") == nullptr ||
                                               engine::JsonReadContext::FindExactMember(node, "y") == nullptr ||
                                               engine::JsonReadContext::FindExactMember(node, "z") == nullptr);
  if (!incomplete) {
    Shared::Vector3JsonConverter::Read(node, value, context);
    return;
  }
  try {
    Shared::Vector3JsonConverter::Read(node, value, context);
  } catch (const engine::JsonException& e) {
    // Keeps the converter's message and changes only the type, which is what LoadHoleMapInfo
    // catches.
    throw std::invalid_argument(e.what());
  }
}

void HolemapInfo::VectorConverter::Write(engine::JsonWriter& out, const engine::Vector3& value) {
  Shared::Vector3JsonConverter::Write(out, value);
}

HolemapInfo HolemapInfo::FromJsonString(std::optional<std::string_view> json) {
  if (!json) throw std::invalid_argument("JSON string must not be null");
  std::optional<HolemapInfo> info = engine::JsonReader::Read<HolemapInfo>(*json);
  if (!info) throw std::invalid_argument("Failed to parse JSON string");
  return *info;
}

}  // namespace Talvik::Features::HoleMap
