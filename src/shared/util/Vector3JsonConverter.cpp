/*
 * Converts a 3-vector to and from a JSON object through the context and writer it is given.
 */
#include "src/shared/util/Vector3JsonConverter.h"

namespace Talvik::Shared {

void Vector3JsonConverter::Read(const engine::JsonNode& node, engine::Vector3& value,
                                engine::JsonReadContext& context) {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  context.ReadRequiredMember(node, "x", x);
  context.ReadRequiredMember(node, "y", y);
  context.ReadRequiredMember(node, "z", z);
  // Assigned once, after the three reads, so value never holds a mix of old and new components.
  value = engine::Vector3(x, y, z);
}

void Vector3JsonConverter::Write(engine::JsonWriter& out, const engine::Vector3& value) {
  out.BeginObject();
  out.Key("x");
  out.Float(value.x);
  out.Key("y");
  out.Float(value.y);
  out.Key("z");
  out.Float(value.z);
  out.EndObject();
}

}  // namespace Talvik::Shared
