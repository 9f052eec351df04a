/*
 * Implements the non-template half of JSON reading: member lookup, path tracking, error raising
 * and the checked primitive reads that the templates in the header call. Each Scope pushes one key
 * or index for as long as a nested value is being read, so Fail can add the current path to its
 * message. Failures leave by exception, and unwinding the Scopes pops their segments again.
 * Numbers are tested against the target's range before they are narrowed.
 */
#include "engine/io/JsonReadContext.h"

#include <cmath>
#include <limits>

#include "engine/core/EnumNames.h"
#include "engine/io/JsonNumberText.h"

namespace engine {

namespace {

// Doubles below this magnitude round to a finite float; at or above it they overflow.
constexpr double FloatOverflowThreshold = 0x1.ffffffp+127;

// Unsigned is tested first because is_number_integer is also true for unsigned nodes, and reading
// a value above the int64 maximum as signed would print it wrongly. The node must be a number.
std::string NumberText(const JsonNode& node) {
  if (node.is_number_unsigned()) return std::to_string(node.get<std::uint64_t>());
  if (node.is_number_integer()) return std::to_string(node.get<std::int64_t>());
  return JsonNumberText::Double(node.get<double>(), true);
}

}  // namespace

// The path keeps a view of `key`, not a copy, so the key's text must outlive the Scope. The depth
// test comes before the push: when Fail throws, this destructor does not run, and there is no
// segment to pop.
JsonReadContext::Scope::Scope(JsonReadContext& context, std::string_view key) : _context(context) {
  if (context._path.size() >= MaxDepth) context.Fail("The JSON is nested too deeply.");
  context._path.emplace_back(key);
}

JsonReadContext::Scope::Scope(JsonReadContext& context, std::size_t index) : _context(context) {
  if (context._path.size() >= MaxDepth) context.Fail("The JSON is nested too deeply.");
  context._path.emplace_back(index);
}

const JsonNode* JsonReadContext::FindExactMember(const JsonNode& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  for (const auto& [name, value] : object.get_ref<const JsonNode::object_t&>())
    if (name == key) return &value;
  return nullptr;
}

const JsonNode* JsonReadContext::FindMember(const JsonNode& object, std::string_view key) const {
  // The exact reader stops here even when nothing was found; only the case-insensitive reader goes
  // on to the second scan.
  if (const JsonNode* exact = FindExactMember(object, key); exact != nullptr || IsExact()) return exact;
  // The scan has no early exit, so a later match replaces an earlier one.
  const JsonNode* match = nullptr;
  for (const auto& [name, value] : object.get_ref<const JsonNode::object_t&>())
    if (detail::EqualsIgnoreAsciiCase(name, key)) match = &value;
  return match;
}

// A dot goes only before a key that follows something: the segments "a", 0, 1, "b" give
// "a[0][1].b", and an index at the root gives "[2]".
std::string JsonReadContext::Path() const {
  std::string path;
  for (const auto& segment : _path) {
    if (const auto* key = std::get_if<std::string_view>(&segment)) {
      if (!path.empty()) path += '.';
      path += *key;
    } else {
      path += '[';
      path += std::to_string(std::get<std::size_t>(segment));
      path += ']';
    }
  }
  return path;
}

void JsonReadContext::Fail(std::string_view message) const {
  std::string text(message);
  // At the root there is no segment yet, so the message stands without a path.
  if (!_path.empty()) text += " Path '" + Path() + "'.";
  throw JsonException(text);
}

void JsonReadContext::FailUnexpected(const JsonNode& node, std::string_view what) const {
  Fail(std::string("Unexpected ") + JsonText::KindOf(node) + " when reading " + std::string(what) + ".");
}

bool JsonReadContext::ReadBool(const JsonNode& node) {
  if (!node.is_boolean()) FailUnexpected(node, "a boolean");
  return node.get<bool>();
}

// `max` must not be negative, because the unsigned branch casts it to uint64. That branch needs no
// test against `min` as long as `min` is not above zero. With the limits of an int8, 200 fails
// since it exceeds 127.
std::int64_t JsonReadContext::ReadSigned(const JsonNode& node, std::int64_t min, std::int64_t max) {
  if (node.is_number_unsigned()) {
    const auto value = node.get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(max)) Fail("JSON integer " + NumberText(node) + " is out of range.");
    return static_cast<std::int64_t>(value);
  }
  if (node.is_number_integer()) {
    const auto value = node.get<std::int64_t>();
    if (value < min || value > max) Fail("JSON integer " + NumberText(node) + " is out of range.");
    return value;
  }
  // Numbers written with a point or exponent are refused even when whole: 3.0 fails with '3.0' in
  // the message.
  if (node.is_number_float()) Fail("Input string '" + NumberText(node) + "' is not a valid integer.");
  FailUnexpected(node, "an integer");
}

std::uint64_t JsonReadContext::ReadUnsigned(const JsonNode& node, std::uint64_t max) {
  if (node.is_number_unsigned()) {
    const auto value = node.get<std::uint64_t>();
    if (value > max) Fail("JSON integer " + NumberText(node) + " is out of range.");
    return value;
  }
  if (node.is_number_integer()) Fail("JSON integer " + NumberText(node) + " is out of range.");  // negative
  if (node.is_number_float()) Fail("Input string '" + NumberText(node) + "' is not a valid integer.");
  FailUnexpected(node, "an integer");
}

float JsonReadContext::ReadFloat(const JsonNode& node) {
  // Integers beyond float precision are rounded, not refused: 16777217 becomes 16777216.
  if (node.is_number_unsigned()) return static_cast<float>(node.get<std::uint64_t>());
  if (node.is_number_integer()) return static_cast<float>(node.get<std::int64_t>());
  if (!node.is_number_float()) FailUnexpected(node, "a number");
  const double value = node.get<double>();
  // This must precede the cast, since converting a double outside float's range is undefined
  // behaviour.
  if (!std::isfinite(value) || std::fabs(value) >= FloatOverflowThreshold)
    Fail("Value " + NumberText(node) + " is out of range for a float.");
  // Above FLT_MAX but below the threshold the nearest float is FLT_MAX itself.
  if (std::fabs(value) > std::numeric_limits<float>::max())
    return value > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
  return static_cast<float>(value);
}

double JsonReadContext::ReadDouble(const JsonNode& node) {
  if (node.is_number_unsigned()) return static_cast<double>(node.get<std::uint64_t>());
  if (node.is_number_integer()) return static_cast<double>(node.get<std::int64_t>());
  if (!node.is_number_float()) FailUnexpected(node, "a number");
  const double value = node.get<double>();
  if (!std::isfinite(value)) Fail("Value " + NumberText(node) + " is out of range for a double.");
  return value;
}

void JsonReadContext::ReadString(const JsonNode& node, std::string& value) {
  // Null empties the text here; for the exact reader, Read returns before this call and the old
  // text stays.
  if (node.is_null()) {
    value.clear();
    return;
  }
  if (!node.is_string()) FailUnexpected(node, "a string");
  value = node.get_ref<const std::string&>();
}

}  // namespace engine
