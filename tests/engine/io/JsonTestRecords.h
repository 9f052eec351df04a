/*
 * Supplies the record types that the JSON reader tests fill and compare. Each record lists its
 * fields through a macro or a JsonFields function, and the readers use that list to match keys to
 * members. Launch combines the smaller records with optionals, lists, a map and converters, so one
 * type can serve many tests. Defaults that are not zero or empty make an untouched field visible.
 */
#pragma once

// Small records that exercise every kind of field the JSON layer supports.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/io/Json.h"

namespace jsontest {

// The values 3 to 6 have no name, which lets tests store a number in the range that is no member.
enum class Level { Off, Debug, Status, Verbose = 7 };
TALVIK_ENUM_NAMES(Level, Off, Debug, Status, Verbose)

struct Point {
  float x = 0, y = 0, z = 0;
};

// Points as {"x","y","z"}: exact keys, all three required, whatever the reader's key rules.
struct PointConverter {
  // The members are read in a fixed order, so with several missing the error names the first, x
  // before y before z.
  static void Read(const engine::JsonNode& node, Point& point, engine::JsonReadContext& context) {
    context.ReadRequiredMember(node, "x", point.x);
    context.ReadRequiredMember(node, "y", point.y);
    context.ReadRequiredMember(node, "z", point.z);
  }
  // Each key must be followed by its value before the next key is written.
  static void Write(engine::JsonWriter& out, const Point& point) {
    out.BeginObject();
    out.Key("x");
    out.Float(point.x);
    out.Key("y");
    out.Float(point.y);
    out.Key("z");
    out.Float(point.z);
    out.EndObject();
  }
};

// The capitalised names let tests tell an exact key from one that matches only when case is
// ignored.
struct VersionData {
  int32_t Major = 0, Minor = 0, Patch = 0;
  TALVIK_JSON_FIELDS(VersionData, Major, Minor, Patch)
};

struct VersionInfo {
  VersionData Version;
  std::optional<std::string> VersionString;
  TALVIK_JSON_FIELDS(VersionInfo, Version, VersionString)
};

struct Ball {
  float ballSpeed = 0;
  float launchAngle = 0;
  TALVIK_JSON_FIELDS(Ball, ballSpeed, launchAngle)
};

struct Club {
  std::optional<float> clubHeadSpeed;
  std::optional<float> attackAngle;
  TALVIK_JSON_FIELDS(Club, clubHeadSpeed, attackAngle)
};

struct Shot {
  std::optional<std::string> clientShotKey;
  int32_t shotNumber = 0;
  int16_t shotTag = 0;
  double backSwingTime = 0;
  std::optional<Ball> results;
  TALVIK_JSON_FIELDS(Shot, clientShotKey, shotNumber, shotTag, backSwingTime, results)
};

// Every kind of field, on top of a base record.
struct Launch : Shot {
  Ball ball;
  std::optional<Club> club;
  // Makes Launch movable but not copyable, so helpers must move it.
  std::unique_ptr<Ball> spare;
  std::vector<Point> points;
  std::vector<int32_t> numbers;
  std::map<std::string, int32_t> counts;
  Level level = Level::Off;
  Level namedLevel = Level::Debug;
  int64_t big = 0;
  uint32_t stamp = 0;
  bool flag = false;
  float speed = 0;
  // Not empty, so a test can tell a field that was left alone from one that null cleared.
  std::string text = "default";
  std::optional<int32_t> maybe;

  // Adds Launch's own fields to those of Shot. Two of them name a converter: points goes through
  // PointConverter for each element, and namedLevel uses JsonEnumAsName where level uses the
  // default handling.
  static constexpr auto JsonFields() {
    using engine::JsonField;
    return engine::JsonFieldsWithBase<Shot>(
        JsonField("ball", &Launch::ball), JsonField("club", &Launch::club), JsonField("spare", &Launch::spare),
        JsonField<PointConverter>("points", &Launch::points), JsonField("numbers", &Launch::numbers),
        JsonField("counts", &Launch::counts), JsonField("level", &Launch::level),
        JsonField<engine::JsonEnumAsName>("namedLevel", &Launch::namedLevel), JsonField("big", &Launch::big),
        JsonField("stamp", &Launch::stamp), JsonField("flag", &Launch::flag), JsonField("speed", &Launch::speed),
        JsonField("text", &Launch::text), JsonField("maybe", &Launch::maybe));
  }
};

// A stored list that rebuilds a lookup after reading.
struct Entries {
  std::vector<std::string> keys;
  std::map<std::string, int> index;  // not stored
  // Clearing first drops entries from an earlier read. emplace does not overwrite, so for the keys
  // a, b, a the index becomes a = 0 and b = 1.
  void OnAfterDeserialize() {
    index.clear();
    for (std::size_t i = 0; i < keys.size(); ++i) index.emplace(keys[i], static_cast<int>(i));
  }
  TALVIK_JSON_FIELDS(Entries, keys)
};

// A record that contains itself: nesting depth comes from the text.
struct Tree {
  // A vector may be declared with its own, still incomplete record type. Each generation adds two
  // levels to the JSON, an object and its list.
  std::vector<Tree> children;
  TALVIK_JSON_FIELDS(Tree, children)
};

}  // namespace jsontest
