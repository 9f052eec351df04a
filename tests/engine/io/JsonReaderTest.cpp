/*
 * Pins down the lenient reader: key matching, defaults, nulls, number ranges, enumerations,
 * converters, nesting and parser limits. Most tests send short JSON through Read into a new
 * record, and those about existing values use ReadInto on a prepared one. ReadLaunch serves inputs
 * that should succeed and FailureOf those that should raise, so the tables can hold just a text
 * and its expected result. The last tests call the parser directly and read lists and maps without
 * a surrounding record.
 */
#include "engine/io/JsonReader.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/io/JsonTestRecords.h"

using engine::JsonException;
using engine::JsonReader;
using namespace jsontest;

namespace {

// EXPECT_TRUE records a failure but does not stop the test, so a default Launch is returned to
// avoid reading an empty optional. The value is moved out because Launch owns a unique_ptr and
// cannot be copied.
Launch ReadLaunch(const std::string& text) {
  auto launch = JsonReader::Read<Launch>(text);
  EXPECT_TRUE(launch.has_value()) << text;
  return launch ? std::move(*launch) : Launch{};
}

std::string FailureOf(const std::string& text) {
  try {
    JsonReader::Read<Launch>(text);
  } catch (const JsonException& e) {
    return e.what();
  }
  return "<no error>";
}

}  // namespace

TEST(JsonReaderTest, KeysMatchExactlyFirstThenIgnoringCase) {
  struct Case {
    const char* text;
    int32_t major;
  };
  // "Majorx" leaves 0, so ignoring case does not extend to matching by prefix.
  const Case cases[] = {
      {R"({"Major":3})", 3},
      {R"({"MAJOR":3})", 3},
      {R"({"major":3})", 3},
      {R"({"major":1,"Major":2})", 2},  // the exact key wins wherever it stands
      {R"({"Major":2,"major":1})", 2},
      {R"({"MAJOR":1,"major":5})", 5},  // two inexact matches: the later one
      {R"({"Majorx":4})", 0},
  };
  for (const auto& c : cases) {
    auto version = JsonReader::Read<VersionData>(c.text);
    ASSERT_TRUE(version) << c.text;
    EXPECT_EQ(version->Major, c.major) << c.text;
  }
}

TEST(JsonReaderTest, VersionFileShape) {
  auto info = JsonReader::Read<VersionInfo>(R"({"version":{"MAJOR":1,"minor":2,"Patch":3},"versionstring":"1.2.3"})");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->Version.Major, 1);
  EXPECT_EQ(info->Version.Minor, 2);
  EXPECT_EQ(info->Version.Patch, 3);
  EXPECT_EQ(info->VersionString, "1.2.3");

  auto bare = JsonReader::Read<VersionInfo>(R"({"Version":{"Major":1}})");
  ASSERT_TRUE(bare);
  // A missing key leaves the optional empty, which callers can tell apart from an empty string.
  EXPECT_FALSE(bare->VersionString.has_value());
}

TEST(JsonReaderTest, NestedKeysIgnoreCaseToo) {
  Launch launch = ReadLaunch(R"({"ball":{"BallSpeed":61.5}})");
  EXPECT_FLOAT_EQ(launch.ball.ballSpeed, 61.5f);
}

TEST(JsonReaderTest, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
  // The unknown value holds a list, an object and a null. It must be skipped as a whole for
  // shotNumber after it to be read.
  Launch launch = ReadLaunch(R"({"foo":1,"bar":{"x":[1,2,{"y":null}]},"shotNumber":4})");
  EXPECT_EQ(launch.shotNumber, 4);
  EXPECT_EQ(launch.text, "default");
  EXPECT_EQ(launch.namedLevel, Level::Debug);
  EXPECT_FALSE(launch.clientShotKey.has_value());
  EXPECT_FALSE(launch.club.has_value());
  EXPECT_EQ(launch.spare, nullptr);

  Launch defaults = ReadLaunch("{}");
  EXPECT_EQ(defaults.text, "default");
  EXPECT_EQ(defaults.shotNumber, 0);
}

TEST(JsonReaderTest, EmptyTextAndTopLevelNullGiveNoRecord) {
  for (const char* text : {"null", "  null \n", "", " \t\r\n"}) {
    EXPECT_FALSE(JsonReader::Read<Launch>(text).has_value()) << '"' << text << '"';
    // The preset 9 shows that ReadInto reports false without touching the record, where a reset
    // would have left 0.
    VersionData version;
    version.Major = 9;
    EXPECT_FALSE(JsonReader::ReadInto(text, version));
    EXPECT_EQ(version.Major, 9);
  }
}

TEST(JsonReaderTest, NullsInOptionalsMeanAbsent) {
  Launch launch = ReadLaunch(R"({"club":{"clubHeadSpeed":null,"attackAngle":2.5},"clientShotKey":null,
                                  "results":null,"spare":null,"maybe":null})");
  ASSERT_TRUE(launch.club);
  EXPECT_FALSE(launch.club->clubHeadSpeed.has_value());
  EXPECT_EQ(launch.club->attackAngle, 2.5f);
  EXPECT_FALSE(launch.clientShotKey.has_value());
  EXPECT_FALSE(launch.results.has_value());
  EXPECT_EQ(launch.spare, nullptr);
  EXPECT_FALSE(launch.maybe.has_value());

  // Null also resets a value that was present before the read.
  Launch before;
  before.spare = std::make_unique<Ball>();
  // All three start with a value, so the checks below cannot pass just because the fields were
  // empty by default.
  before.club = Club{1.0f, 2.0f};
  before.maybe = 3;
  ASSERT_TRUE(JsonReader::ReadInto(R"({"spare":null,"club":null,"maybe":null})", before));
  EXPECT_EQ(before.spare, nullptr);
  EXPECT_FALSE(before.club);
  EXPECT_FALSE(before.maybe);
}

TEST(JsonReaderTest, NullClearsTextListsAndByValueRecords) {
  // The text starts as "default" and ends empty, so null really clears it here. The exact reader
  // leaves the same field alone.
  Launch launch = ReadLaunch(R"({"text":null,"numbers":null,"counts":null,"ball":null})");
  EXPECT_EQ(launch.text, "");
  EXPECT_TRUE(launch.numbers.empty());
  EXPECT_TRUE(launch.counts.empty());
  EXPECT_EQ(launch.ball.ballSpeed, 0.0f);
}

TEST(JsonReaderTest, PresentNestedRecordsAreFilledInPlace) {
  Launch launch;
  // The launch angles are set beforehand and absent from the JSON. They survive only if the nested
  // records are filled where they are, not replaced by new ones. For spare this includes the
  // object behind the pointer.
  launch.ball.launchAngle = 12;
  launch.spare = std::make_unique<Ball>();
  launch.spare->launchAngle = 7;
  ASSERT_TRUE(JsonReader::ReadInto(R"({"ball":{"ballSpeed":1},"spare":{"ballSpeed":2},"results":{"ballSpeed":3}})", launch));
  EXPECT_EQ(launch.ball.ballSpeed, 1);
  EXPECT_EQ(launch.ball.launchAngle, 12);  // kept: missing in the nested object
  ASSERT_NE(launch.spare, nullptr);
  EXPECT_EQ(launch.spare->ballSpeed, 2);
  EXPECT_EQ(launch.spare->launchAngle, 7);
  // This optional was empty before the read, so the nested object had to create its Ball first.
  ASSERT_TRUE(launch.results);
  EXPECT_EQ(launch.results->ballSpeed, 3);
}

TEST(JsonReaderTest, ListsAreReplacedNotAppended) {
  Launch launch;
  // The old list is longer than the new one, so both appending and overwriting element by element
  // would leave a 9 behind.
  launch.numbers = {9, 9, 9};
  ASSERT_TRUE(JsonReader::ReadInto(R"({"numbers":[1,2]})", launch));
  EXPECT_EQ(launch.numbers, (std::vector<int32_t>{1, 2}));
}

TEST(JsonReaderTest, MapsKeepTheirKeysExactly) {
  Launch launch = ReadLaunch(R"({"counts":{"Key":1,"key":2,"":3}})");
  // Map keys are data, not field names, so "Key" and "key" stay two entries and the empty key is
  // kept.
  EXPECT_EQ(launch.counts, (std::map<std::string, int32_t>{{"Key", 1}, {"key", 2}, {"", 3}}));
}

TEST(JsonReaderTest, MalformedTextRaisesTheParserMessage) {
  // The texts cover unfinished input, a missing value, bare words, content after a complete value
  // and single quotes. The check looks for "parse error" alone because the rest of the message
  // varies with the text.
  for (const char* text : {"{", "{\"a\":}", "not json", "{\"shotNumber\":1} trailing", "[1,2", "{'a':1}"}) {
    try {
      JsonReader::Read<Launch>(text);
      ADD_FAILURE() << "no error for " << text;
    } catch (const JsonException& e) {
      EXPECT_NE(std::string(e.what()).find("parse error"), std::string::npos) << e.what();
    }
  }
}

TEST(JsonReaderTest, ValuesOfTheWrongKindRaiseWithTheirPath) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Paths join member names with dots and put list positions in brackets, counted from 0: the "x"
  // in [1,"x"] is at numbers[1]. An error at the top level has no path part. The range cases lie
  // just past a limit, such as 32768 for a 16-bit field whose maximum is 32767. Integer fields
  // refuse 1.0 as well, since a fraction in the text counts even when it is zero.
  const Case cases[] = {
      {R"({"shotNumber":"12"})", "Unexpected string when reading an integer. Path 'shotNumber'."},
      {R"({"shotNumber":1.5})", "Input string '1.5' is not a valid integer. Path 'shotNumber'."},
      {R"({"shotNumber":1.0})", "Input string '1.0' is not a valid integer. Path 'shotNumber'."},
      {R"({"shotNumber":null})", "Unexpected null when reading an integer. Path 'shotNumber'."},
      {R"({"shotNumber":2147483648})", "JSON integer 2147483648 is out of range. Path 'shotNumber'."},
      {R"({"shotNumber":-2147483649})", "JSON integer -2147483649 is out of range. Path 'shotNumber'."},
      {R"({"shotTag":32768})", "JSON integer 32768 is out of range. Path 'shotTag'."},
      {R"({"stamp":-1})", "JSON integer -1 is out of range. Path 'stamp'."},
      {R"({"stamp":4294967296})", "JSON integer 4294967296 is out of range. Path 'stamp'."},
      {R"({"big":9223372036854775808})", "JSON integer 9223372036854775808 is out of range. Path 'big'."},
      {R"({"speed":"1.5"})", "Unexpected string when reading a number. Path 'speed'."},
      {R"({"speed":true})", "Unexpected boolean when reading a number. Path 'speed'."},
      {R"({"speed":null})", "Unexpected null when reading a number. Path 'speed'."},
      {R"({"speed":1e39})", "Value 1e+39 is out of range for a float. Path 'speed'."},
      {R"({"flag":1})", "Unexpected integer when reading a boolean. Path 'flag'."},
      {R"({"text":5})", "Unexpected integer when reading a string. Path 'text'."},
      {R"({"numbers":{"a":1}})", "Unexpected object when reading an array. Path 'numbers'."},
      {R"({"numbers":[1,"x"]})", "Unexpected string when reading an integer. Path 'numbers[1]'."},
      {R"({"ball":[1]})", "Unexpected array when reading an object. Path 'ball'."},
      {R"({"club":{"attackAngle":"steep"}})", "Unexpected string when reading a number. Path 'club.attackAngle'."},
      {R"({"level":"Loud"})", "Requested value 'Loud' was not found. Path 'level'."},
      {R"({"level":1.5})", "Unexpected number when reading an enumeration. Path 'level'."},
      {R"({"points":[{"x":1,"y":2}]})", "Required property 'z' not found in JSON. Path 'points[0]'."},
      {R"({"counts":{"a":"b"}})", "Unexpected string when reading an integer. Path 'counts.a'."},
      {R"(5)", "Unexpected integer when reading an object."},
      {R"([{"shotNumber":1}])", "Unexpected array when reading an object."},
  };
  for (const auto& c : cases) EXPECT_EQ(FailureOf(c.text), c.message) << c.text;
}

TEST(JsonReaderTest, AFailedReadLeavesACopyableRecordUnchanged) {
  VersionData version;
  version.Major = 4;
  version.Minor = 5;
  // Major is valid and stands before the bad Minor, yet it must still be 4 afterwards: a failed
  // read leaves no half-filled record.
  EXPECT_THROW(JsonReader::ReadInto(R"({"Major":1,"Minor":"x"})", version), JsonException);
  EXPECT_EQ(version.Major, 4);
  EXPECT_EQ(version.Minor, 5);
}

TEST(JsonReaderTest, IntegersReadInFull) {
  // These are the end values of each type, for example 4294967295 = 2^32 - 1 for stamp. The 64-bit
  // limits would lose digits if they passed through a double, which holds whole numbers exactly
  // only up to 2^53.
  Launch low = ReadLaunch(R"({"big":-9223372036854775808,"stamp":4294967295,"shotTag":-32768})");
  EXPECT_EQ(low.big, std::numeric_limits<int64_t>::min());
  EXPECT_EQ(low.stamp, 4294967295u);
  EXPECT_EQ(low.shotTag, -32768);
  Launch high = ReadLaunch(R"({"big":9223372036854775807,"shotNumber":-2147483648})");
  EXPECT_EQ(high.big, std::numeric_limits<int64_t>::max());
  EXPECT_EQ(high.shotNumber, std::numeric_limits<int32_t>::min());
}

TEST(JsonReaderTest, FloatsAcceptIntegersAndTheirLimits) {
  struct Case {
    const char* text;
    float value;
  };
  // Values are compared exactly, so rounding to the nearest float matters. 16777217 is 2^24 + 1,
  // halfway between two floats, and goes to the even neighbour 16777216. The largest 64-bit
  // integer rounds up to 2^63.
  const Case cases[] = {
      {"1", 1.0f},
      {"1.0", 1.0f},
      {"-0.5", -0.5f},
      {"0.1", 0.1f},
      {"1e-07", 1e-7f},
      {"16777217", 16777216.0f},
      {"3.4028235e+38", FLT_MAX},  // a little above FLT_MAX as a double, still FLT_MAX as a float
      {"-3.4028235e38", -FLT_MAX},
      {"1e-46", 0.0f},  // below the smallest float: rounds to zero
      {"9223372036854775807", 9223372036854775807.0f},
  };
  for (const auto& c : cases) {
    Launch launch = ReadLaunch(std::string(R"({"speed":)") + c.text + "}");
    EXPECT_EQ(launch.speed, c.value) << c.text;
  }
  // Reading through a float would give about 0.1000000015 and fail this exact comparison.
  Launch doubles = ReadLaunch(R"({"backSwingTime":0.1})");
  EXPECT_EQ(doubles.backSwingTime, 0.1);
}

TEST(JsonReaderTest, EnumerationsFromNameOrNumber) {
  struct Case {
    const char* json;
    Level level;
  };
  // A number inside quotes is taken as a number too, so "5" gives the value 5 although no member
  // has it.
  const Case cases[] = {
      {R"("Status")", Level::Status},
      {R"("status")", Level::Status},  // names ignore case in this reader
      {R"("VERBOSE")", Level::Verbose},
      {"7", Level::Verbose},
      {"2", Level::Status},
      {"42", static_cast<Level>(42)},  // any number of the range, member or not
      {"-3", static_cast<Level>(-3)},
      {R"("5")", static_cast<Level>(5)},
  };
  for (const auto& c : cases) {
    // The same value goes to a plain enumeration field and to one with the name converter, because
    // both must read alike.
    Launch launch = ReadLaunch(std::string(R"({"level":)") + c.json + R"(,"namedLevel":)" + c.json + "}");
    EXPECT_EQ(launch.level, c.level) << c.json;
    EXPECT_EQ(launch.namedLevel, c.level) << c.json;
  }
}

TEST(JsonReaderTest, ConverterReadsElementsOfAList) {
  // The second point has its keys in another order plus an unknown "w". The converter looks
  // members up by name, so neither disturbs it.
  Launch launch = ReadLaunch(R"({"points":[{"x":1,"y":2.5,"z":-3},{"z":0.0,"y":1.0,"x":2,"w":9}]})");
  ASSERT_EQ(launch.points.size(), 2u);
  EXPECT_EQ(launch.points[0].y, 2.5f);
  EXPECT_EQ(launch.points[0].z, -3.0f);
  EXPECT_EQ(launch.points[1].x, 2.0f);
  // The converter's keys are exact even in the case-insensitive reader.
  EXPECT_EQ(FailureOf(R"({"points":[{"X":1,"y":2,"z":3}]})"), "Required property 'x' not found in JSON. Path 'points[0]'.");
}

TEST(JsonReaderTest, RecordsRebuildAfterReading) {
  // The list repeats "a". The index keeps its first position, 0, and gets no entry for position 2.
  auto entries = JsonReader::Read<Entries>(R"({"keys":["a","b","a"]})");
  ASSERT_TRUE(entries);
  EXPECT_EQ(entries->index, (std::map<std::string, int>{{"a", 0}, {"b", 1}}));
}

TEST(JsonReaderTest, DeepNestingIsRefusedNotOverflowed) {
  std::string text;
  // Each round opens an object and a list, so the text nests 200000 levels deep. The reader has to
  // stop with an exception before recursion uses up the stack.
  const int depth = 100000;
  for (int i = 0; i < depth; ++i) text += R"({"children":[)";
  for (int i = 0; i < depth; ++i) text += "]}";
  try {
    JsonReader::Read<Tree>(text);
    ADD_FAILURE() << "no error";
  } catch (const JsonException& e) {
    EXPECT_NE(std::string(e.what()).find("The JSON is nested too deeply."), std::string::npos);
  }
  // The same shape at a small depth must still read, which shows that the limit refuses depth and
  // not self-containing records.
  EXPECT_TRUE(JsonReader::Read<Tree>(R"({"children":[{"children":[{}]},{}]})").has_value());
}

TEST(JsonReaderTest, TheParserStopsAtTheDepthLimitRawNulBytesAndOverlongNumbers) {
  // Builds lists inside lists: a depth of 2 gives "[[]]".
  auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  struct Case {
    std::string text;
    // The two NUL texts pass their length explicitly, since a plain literal would end at the NUL.
    // The longest accepted number has 2 + 1021 + 1 = 1024 characters; the one with 1025 starts at
    // offset 4, after "[1, ". The last text puts an escaped quote before its digits, so a check
    // that took it for the end of the string would wrongly count them as a number.
    const char* error;  // none: parses
  } cases[] = {
      {nested(engine::JsonText::MaxDepth), nullptr},
      {nested(engine::JsonText::MaxDepth + 1), "The JSON is nested too deeply."},
      {std::string(engine::JsonText::MaxDepth + 1, '['), "The JSON is nested too deeply."},  // refused before the end
      {std::string("{}\0{}", 5), "The JSON text holds a NUL byte at offset 2."},
      {std::string("[\"a\0\"]", 6), "The JSON text holds a NUL byte at offset 3."},
      {"[1, 0." + std::string(1021, '0') + "1]", nullptr},  // 1024 characters
      {"[1, " + std::string(1025, '9') + "]", "The JSON text holds a number of over 1024 characters at offset 4."},
      {"[\"" + std::string(5000, '9') + "\", \"\\\"" + std::string(5000, '1') + "\"]", nullptr},  // digits in strings
  };
  for (const Case& c : cases) {
    // Both ways into the parser have to give the same verdict and the same message.
    for (bool tree : {false, true}) {
      try {
        if (tree) engine::JsonText::ParseTree(c.text);
        else engine::JsonText::Parse(c.text);
        EXPECT_EQ(c.error, nullptr) << c.text.size() << " bytes parsed";
      } catch (const JsonException& e) {
        // If a text that should parse raises instead, its message is compared with "(parses)", so
        // the failure prints the message without handing on a null pointer.
        EXPECT_STREQ(e.what(), c.error ? c.error : "(parses)");
      }
    }
  }
}

TEST(JsonReaderTest, ReadsTopLevelListsAndMaps) {
  auto numbers = JsonReader::Read<std::vector<int32_t>>("[1, 2, 3]");
  ASSERT_TRUE(numbers);
  EXPECT_EQ(*numbers, (std::vector<int32_t>{1, 2, 3}));
  // std::vector<bool> packs its elements and cannot hand out a bool reference, so the reader
  // cannot fill them in place as it can other elements.
  auto flags = JsonReader::Read<std::vector<bool>>("[true, false]");
  ASSERT_TRUE(flags);
  EXPECT_EQ(*flags, (std::vector<bool>{true, false}));
  // The map keys "a" and "B" keep their case, while the member names inside the values still match
  // ignoring it.
  auto byName = JsonReader::Read<std::map<std::string, VersionData>>(R"({"a":{"major":1},"B":{"MINOR":2}})");
  ASSERT_TRUE(byName);
  EXPECT_EQ(byName->at("a").Major, 1);
  EXPECT_EQ(byName->at("B").Minor, 2);
}
