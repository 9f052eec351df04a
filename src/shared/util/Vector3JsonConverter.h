#pragma once

#include "engine/io/JsonReadContext.h"
#include "engine/io/JsonText.h"
#include "engine/io/JsonWriter.h"
#include "engine/math/Vector3.h"

namespace Talvik::Shared {

// Field converter of the JSON layer for a 3-vector as {"x": .., "y": .., "z": ..}:
//   engine::JsonField<Vector3JsonConverter>("mapOffset", &Holemap::mapOffset)
// Reading takes the exact keys x, y and z, all three required, as numbers
// (1 and 1.0 alike); other members are ignored and the value the field had
// before is not used. A failed read leaves the field unchanged.
struct Vector3JsonConverter {
  static void Read(const engine::JsonNode& node, engine::Vector3& value, engine::JsonReadContext& context);
  static void Write(engine::JsonWriter& out, const engine::Vector3& value);
};

}  // namespace Talvik::Shared
