/*
 * Checks how Vector3JsonConverter writes and reads vectors in a plain, an optional and a list
 * field. JsonFields ties the converter to each field, so the writer and both readers go through
 * it. Output has x, y, z in that order; input may have them in any order, with other keys ignored.
 * A missing or mistyped component raises a JsonException and leaves the record as it was.
 */
#include "src/shared/util/Vector3JsonConverter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/io/Json.h"

namespace Talvik::Shared {
namespace {

using engine::Vector3;

struct Placed {
  // The sevens appear in none of the inputs, so a failed read that touched the position would
  // show.
  Vector3 position = Vector3(7, 7, 7);
  std::optional<Vector3> target;
  std::vector<Vector3> path;
  static constexpr auto JsonFields() {
    return engine::JsonFields(engine::JsonField<Vector3JsonConverter>("position", &Placed::position),
                              engine::JsonField<Vector3JsonConverter>("target", &Placed::target),
                              engine::JsonField<Vector3JsonConverter>("path", &Placed::path));
  }
};

// Compares each component exactly, without a tolerance, so a failure also names the component that
// differs.
void ExpectEqual(const Vector3& actual, const Vector3& expected) {
  EXPECT_EQ(actual.x, expected.x);
  EXPECT_EQ(actual.y, expected.y);
  EXPECT_EQ(actual.z, expected.z);
}

TEST(Vector3JsonConverterTest, WritesXYZInOrderAndReadsBack) {
  Placed placed;
  placed.position = Vector3(1, 2.5f, -3);
  // 0.1f has to be written as 0.1, not with the extra digits it would show as a double, and still
  // read back as the same float.
  placed.target = Vector3(0.1f, 0, 1000.5f);
  placed.path = {Vector3(1, 2, 3)};
  const std::string text = engine::JsonWriter::Write(placed);
  EXPECT_EQ(text,
            R"({"position":{"x":1,"y":2.5,"z":-3},"target":{"x":0.1,"y":0,"z":1000.5},"path":[{"x":1,"y":2,"z":3}]})");

  const auto back = engine::JsonReader::Read<Placed>(text);
  ASSERT_TRUE(back.has_value());
  ExpectEqual(back->position, placed.position);
  ASSERT_TRUE(back->target.has_value());
  ExpectEqual(*back->target, *placed.target);
  ASSERT_EQ(back->path.size(), 1u);
  ExpectEqual(back->path[0], Vector3(1, 2, 3));
}

TEST(Vector3JsonConverterTest, WholeFloatsWithAPointReadTheSame) {
  Placed placed;
  placed.position = Vector3(1, -2, 0);
  const std::string text = engine::JsonWriter::Write(placed, {.pointOnWholeFloats = true});
  EXPECT_NE(text.find(R"({"x":1.0,"y":-2.0,"z":0.0})"), std::string::npos) << text;
  // Neither text has a target or a path: fields may be absent from the record, though components
  // may not be absent from a vector.
  for (const char* json : {R"({"position":{"x":1,"y":-2,"z":0}})", R"({"position":{"x":1.0,"y":-2.0,"z":0.0}})"}) {
    SCOPED_TRACE(json);
    const auto back = engine::JsonReader::Read<Placed>(json);
    ASSERT_TRUE(back.has_value());
    ExpectEqual(back->position, Vector3(1, -2, 0));
  }
}

TEST(Vector3JsonConverterTest, BothReadersTakeExactKeysAndIgnoreOthers) {
  // The components come in reverse with an unknown w among them, and null for the optional vector
  // means no value.
  const char* json = R"({"position":{"w":9,"z":3,"y":2,"x":1},"target":null})";
  const auto relaxed = engine::JsonReader::Read<Placed>(json);
  ASSERT_TRUE(relaxed.has_value());
  ExpectEqual(relaxed->position, Vector3(1, 2, 3));
  EXPECT_FALSE(relaxed->target.has_value());

  const auto exact = engine::JsonExactReader::Read<Placed>(json);
  ASSERT_TRUE(exact.has_value());
  ExpectEqual(exact->position, Vector3(1, 2, 3));
}

TEST(Vector3JsonConverterTest, IncompleteOrMistypedVectorsFailAndLeaveTheRecord) {
  // Each message is a part of the expected error text. Keys are case-sensitive, so X does not
  // stand in for x, and a quoted or null component is not converted to a number. A null vector
  // fails here because position, unlike target, is not optional.
  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"position":{"x":1,"z":3}})", "Required property 'y' not found in JSON."},
      {R"({"position":{"X":1,"Y":2,"Z":3}})", "Required property 'x' not found in JSON."},
      {R"({"position":{"x":1,"y":"2","z":3}})", "when reading a number."},
      {R"({"position":{"x":1,"y":null,"z":3}})", "when reading a number."},
      {R"({"position":[1,2,3]})", "when reading an object."},
      {R"({"position":null})", "when reading an object."},
      {R"({"path":[{"x":1,"y":2,"z":3},{"x":1}]})", "Required property 'y' not found in JSON."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    Placed placed;
    try {
      engine::JsonReader::ReadInto(c.json, placed);
      // Reached only if the read did not throw, which would otherwise pass unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const engine::JsonException& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    ExpectEqual(placed.position, Vector3(7, 7, 7));
    // In the last case the first vector of the list is complete, yet it must not stay behind when
    // the second one fails.
    EXPECT_TRUE(placed.path.empty());
  }
}

}  // namespace
}  // namespace Talvik::Shared
