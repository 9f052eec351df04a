// Arbitrary text read into a nested record with both JSON readers. Only JsonException may
// escape; a record that reads must write valid JSON that reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Json.h"

namespace {

// The gap before 9 makes High's number differ from its position in the list.
enum class Kind { None, Low, High = 9 };
TALVIK_ENUM_NAMES(Kind, None, Low, High)

struct Vec {
  float x = 0, y = 0, z = 0;
};

// Handles a type that has no field list of its own; Record names it for the elements of points.
// Write emits the same three keys that Read asks for, which the round trip depends on.
struct VecConverter {
  static void Read(const engine::JsonNode& node, Vec& v, engine::JsonReadContext& context) {
    context.ReadRequiredMember(node, "x", v.x);
    context.ReadRequiredMember(node, "y", v.y);
    context.ReadRequiredMember(node, "z", v.z);
  }
  static void Write(engine::JsonWriter& out, const Vec& v) {
    out.BeginObject();
    out.Key("x");
    out.Float(v.x);
    out.Key("y");
    out.Float(v.y);
    out.Key("z");
    out.Float(v.z);
    out.EndObject();
  }
};

// Mixes an optional, both floating-point widths and small signed and unsigned integers, so
// out-of-range and fractional numbers reach several conversions.
struct Leaf {
  std::optional<float> f;
  double d = 0;
  int16_t s = 0;
  uint32_t u = 0;
  TALVIK_JSON_FIELDS(Leaf, f, d, s, u)
};

struct BaseRecord {
  std::optional<std::string> key;
  int64_t id = 0;
  TALVIK_JSON_FIELDS(BaseRecord, key, id)
};

// Contains itself through next and children, so the input decides how deep reading and writing
// recurse.
struct Record : BaseRecord {
  Leaf leaf;
  std::optional<Leaf> maybeLeaf;
  std::unique_ptr<Record> next;
  std::vector<Record> children;
  std::vector<Vec> points;
  std::map<std::string, Leaf> byName;
  Kind kind = Kind::None;
  Kind namedKind = Kind::Low;
  bool flag = false;
  float speed = 0;
  std::string text;
  // Written out by hand to include the base's fields and to give points and namedKind their own
  // converters. kind uses the default enum form, so both forms are covered.
  static constexpr auto JsonFields() {
    using engine::JsonField;
    return engine::JsonFieldsWithBase<BaseRecord>(
        JsonField("leaf", &Record::leaf), JsonField("maybeLeaf", &Record::maybeLeaf), JsonField("next", &Record::next),
        JsonField("children", &Record::children), JsonField<VecConverter>("points", &Record::points),
        JsonField("byName", &Record::byName), JsonField("kind", &Record::kind),
        JsonField<engine::JsonEnumAsName>("namedKind", &Record::namedKind), JsonField("flag", &Record::flag),
        JsonField("speed", &Record::speed), JsonField("text", &Record::text));
  }
};

template <class Reader>
void ReadAndRoundTrip(std::string_view text) {
  std::optional<Record> record;
  try {
    record = Reader::template Read<Record>(text);
  } catch (const engine::JsonException&) {
    // Refusing the input is a valid outcome. Other exception types pass through and count as a
    // fault.
    return;
  }
  if (!record) return;
  for (engine::JsonWriteOptions options : {engine::JsonWriteOptions{}, engine::JsonWriteOptions{2, true}}) {
    const std::string written = engine::JsonWriter::Write(*record, options);
    // What the writer made must read back (by either reader) and write the same again.
    std::optional<Record> again = engine::JsonExactReader::Read<Record>(written);
    // This read has no catch, so a refusal of the writer's own output escapes as a fault. Texts
    // are compared, which spares the records an equality operator.
    if (!again || engine::JsonWriter::Write(*again, options) != written) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Both readers get the same bytes, since they may accept different inputs.
  ReadAndRoundTrip<engine::JsonReader>(text);
  ReadAndRoundTrip<engine::JsonExactReader>(text);
  return 0;
}
