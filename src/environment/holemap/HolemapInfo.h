#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/io/JsonField.h"
#include "engine/io/JsonReadContext.h"
#include "engine/math/Vector3.h"

namespace Talvik::Features::HoleMap {

// The hole map record of "Holemap.json": where the map lies in the world and how big it is.
class HolemapInfo {
 public:
  engine::Vector3 MapOffset;  // its x and z are subtracted from every hole coordinate
  engine::Vector3 MapSize;
  engine::Vector3 ReflectionProbePoint;
  std::int32_t OceanVersion = 0;

  // Raises std::invalid_argument for no text ("JSON string must not be null"), a JSON
  // null ("Failed to parse JSON string") and a vector without "x", "y" or "z"; text
  // that is not JSON or values of the wrong kind raise engine::JsonException.
  static HolemapInfo FromJsonString(std::optional<std::string_view> json);

  // Vector3JsonConverter, with an incomplete vector raised as an argument error.
  struct VectorConverter {
    static void Read(const engine::JsonNode& node, engine::Vector3& value, engine::JsonReadContext& context);
    static void Write(engine::JsonWriter& out, const engine::Vector3& value);
  };

  static constexpr auto JsonFields() {
    return engine::JsonFields(engine::JsonField<VectorConverter>("mapOffset", &HolemapInfo::MapOffset),
                              engine::JsonField<VectorConverter>("mapSize", &HolemapInfo::MapSize),
                              engine::JsonField<VectorConverter>("reflectionProbePoint", &HolemapInfo::ReflectionProbePoint),
                              engine::JsonField("oceanVersion", &HolemapInfo::OceanVersion));
  }
};

}  // namespace Talvik::Features::HoleMap
