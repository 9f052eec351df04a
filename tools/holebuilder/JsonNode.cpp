/*
 * Reads a parsed JSON tree through small nodes that pair a pointer to a value with its path.
 * Member, OptionalMember and Array step down and extend the path, while the typed readers check a
 * value before converting it. Failed checks end in Fail, which throws, so callers need no error
 * handling of their own. Nodes do not own the JSON, which must outlive them.
 */
#include "tools/holebuilder/JsonNode.h"

#include <cmath>

#include "tools/holebuilder/HoleBuildError.h"

namespace Talvik::Tools {

namespace {

// Far beyond any hole, small enough that floats keep centimetres.
constexpr double kMaxMagnitude = 1e7;

}  // namespace

JsonNode::JsonNode(const nlohmann::json& value, std::string path) : _value(&value), _path(std::move(path)) {}

// The root node's path may be empty; messages then call it "description".
void JsonNode::Fail(const std::string& problem) const {
  throw HoleBuildError((_path.empty() ? std::string("description") : _path) + ": " + problem);
}

// Rejects extra keys only; a required key that is absent is reported by Member.
void JsonNode::RequireObject(std::initializer_list<const char*> allowedKeys) const {
  if (!_value->is_object()) Fail("expected an object");
  for (const auto& item : _value->items()) {
    bool known = false;
    for (const char* key : allowedKeys) known = known || item.key() == key;
    if (!known) Fail("unknown key \"" + item.key() + "\"");
  }
}

JsonNode JsonNode::Member(const char* key) const {
  std::optional<JsonNode> member = OptionalMember(key);
  if (!member) Fail(std::string("missing \"") + key + "\"");
  return *member;
}

std::optional<JsonNode> JsonNode::OptionalMember(const char* key) const {
  if (!_value->is_object()) Fail("expected an object");
  // A key holding null counts as present and comes back as a node, which the typed readers then
  // reject.
  const auto it = _value->find(key);
  if (it == _value->end()) return std::nullopt;
  return JsonNode(*it, _path.empty() ? std::string(key) : _path + "." + key);
}

double JsonNode::Number() const {
  if (!_value->is_number()) Fail("expected a number");
  const double value = _value->get<double>();
  if (!std::isfinite(value) || std::abs(value) > kMaxMagnitude) Fail("number out of range");
  return value;
}

std::int64_t JsonNode::Integer(std::int64_t min, std::int64_t max) const {
  // A whole number written as 3.0 is stored as floating point and refused here.
  if (!_value->is_number_integer()) Fail("expected an integer");
  // Unsigned values beyond the int64 range would turn negative in the conversion below:
  // 18446744073709551615 would read as -1 and could pass a range starting there. Hence the upper
  // bound is compared unsigned first.
  if (_value->is_number_unsigned() && _value->get<std::uint64_t>() > static_cast<std::uint64_t>(max)) {
    Fail("integer out of range");
  }
  const std::int64_t value = _value->get<std::int64_t>();
  if (value < min || value > max) {
    Fail("integer out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")");
  }
  return value;
}

bool JsonNode::Bool() const {
  if (!_value->is_boolean()) Fail("expected true or false");
  return _value->get<bool>();
}

std::string JsonNode::String() const {
  if (!_value->is_string()) Fail("expected a string");
  return _value->get<std::string>();
}

std::vector<JsonNode> JsonNode::Array(size_t minSize, size_t maxSize) const {
  if (!_value->is_array()) Fail("expected an array");
  if (_value->size() < minSize || _value->size() > maxSize) {
    Fail("expected " + std::to_string(minSize) + " to " + std::to_string(maxSize) + " elements, found " +
         std::to_string(_value->size()));
  }
  std::vector<JsonNode> items;
  items.reserve(_value->size());
  for (size_t i = 0; i < _value->size(); ++i) {
    items.emplace_back((*_value)[i], _path + "[" + std::to_string(i) + "]");
  }
  return items;
}

Vec2d JsonNode::Point2() const {
  // Checked ahead of Array so that the message shows the expected form, not an element count;
  // Array then gives each coordinate its own path, such as at[1].
  if (!_value->is_array() || _value->size() != 2) Fail("expected [x, z]");
  const std::vector<JsonNode> items = Array(2, 2);
  return {items[0].Number(), items[1].Number()};
}

Vec3d JsonNode::Point3() const {
  if (!_value->is_array() || _value->size() != 3) Fail("expected [x, y, z]");
  const std::vector<JsonNode> items = Array(3, 3);
  return {items[0].Number(), items[1].Number(), items[2].Number()};
}

}  // namespace Talvik::Tools
