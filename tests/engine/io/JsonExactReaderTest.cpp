/*
 * Reads the shared test records with the strict reader, where a key must match a field name in its
 * exact case. Inputs are parsed into a new record, or into a prepared one when the test must tell
 * kept values from reset ones. Failures are compared by their full message, which FailureOf turns
 * into a return value.
 */
#include "engine/io/JsonExactReader.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/io/JsonTestRecords.h"

using engine::JsonException;
using engine::JsonExactReader;
using namespace jsontest;

namespace {

// A read that succeeds gives "<no error>", which matches none of the expected messages, so a
// missing exception shows up in the comparison.
std::string FailureOf(const std::string& text) {
  try {
    JsonExactReader::Read<Launch>(text);
  } catch (const JsonException& e) {
    return e.what();
  }
  return "<no error>";
}

}  // namespace

TEST(JsonExactReaderTest, OnlyExactKeysMatch) {
  // BallSpeed and SHOTNUMBER differ from their fields in case alone and are passed over, leaving
  // both at 0. The correctly spelled keys beside them are still read.
  auto launch = JsonExactReader::Read<Launch>(R"({"ball":{"BallSpeed":61.5,"launchAngle":12},"SHOTNUMBER":3,"shotTag":2})");
  ASSERT_TRUE(launch);
  EXPECT_EQ(launch->ball.ballSpeed, 0.0f);
  EXPECT_EQ(launch->ball.launchAngle, 12.0f);
  EXPECT_EQ(launch->shotNumber, 0);
  EXPECT_EQ(launch->shotTag, 2);

  auto version = JsonExactReader::Read<VersionData>(R"({"MAJOR":1,"major":2,"Major":3})");
  ASSERT_TRUE(version);
  EXPECT_EQ(version->Major, 3);
}

TEST(JsonExactReaderTest, MissingAndUnknownKeys) {
  auto launch = JsonExactReader::Read<Launch>(R"({"foo":{"bar":[1]},"big":5})");
  ASSERT_TRUE(launch);
  EXPECT_EQ(launch->big, 5);
  EXPECT_EQ(launch->text, "default");
  EXPECT_EQ(launch->namedLevel, Level::Debug);
}

TEST(JsonExactReaderTest, NullLeavesDefaultsButResetsOptionals) {
  // The preset values differ from the defaults, so 3, 8 and {1} prove that null left the fields
  // alone. The optionals and the unique_ptr take null as "absent" and lose their values.
  Launch launch;
  launch.ball.ballSpeed = 3;
  launch.shotNumber = 8;
  launch.numbers = {1};
  launch.maybe = 4;
  launch.spare = std::make_unique<Ball>();
  ASSERT_TRUE(JsonExactReader::ReadInto(R"({"ball":null,"text":null,"shotNumber":null,"numbers":null,"level":null,
                                            "results":null,"maybe":null,"spare":null,"club":{"clubHeadSpeed":null}})",
                                        launch));
  EXPECT_EQ(launch.ball.ballSpeed, 3.0f);
  EXPECT_EQ(launch.text, "default");
  EXPECT_EQ(launch.shotNumber, 8);
  EXPECT_EQ(launch.numbers, std::vector<int32_t>{1});
  EXPECT_FALSE(launch.results);
  EXPECT_FALSE(launch.maybe);
  EXPECT_EQ(launch.spare, nullptr);
  // An object creates the club even though its sole member is null; that member stays absent.
  ASSERT_TRUE(launch.club);
  EXPECT_FALSE(launch.club->clubHeadSpeed);
}

TEST(JsonExactReaderTest, TopLevelMustBeAnObject) {
  for (const char* text : {"[]", "5", "\"text\"", "true"})
    EXPECT_EQ(FailureOf(text), "JSON must represent an object type.") << text;
  // Null and empty text are no errors: they give no record. An unfinished object does raise.
  EXPECT_FALSE(JsonExactReader::Read<Launch>("null"));
  EXPECT_FALSE(JsonExactReader::Read<Launch>(""));
  EXPECT_THROW(JsonExactReader::Read<Launch>("{"), JsonException);
}

TEST(JsonExactReaderTest, WrongKindsStillRaise) {
  EXPECT_EQ(FailureOf(R"({"shotNumber":"1"})"), "Unexpected string when reading an integer. Path 'shotNumber'.");
  EXPECT_EQ(FailureOf(R"({"shotNumber":2.5})"), "Input string '2.5' is not a valid integer. Path 'shotNumber'.");
  // Enumeration names are case-sensitive here, so "status" fails where "Status" is accepted.
  EXPECT_EQ(FailureOf(R"({"level":"status"})"), "Requested value 'status' was not found. Path 'level'.");
}

TEST(JsonExactReaderTest, EnumerationsFromExactNameOrNumber) {
  // The number 7 is the value of Verbose, and it is accepted even for the field that uses the name
  // converter.
  auto launch = JsonExactReader::Read<Launch>(R"({"level":"Status","namedLevel":7})");
  ASSERT_TRUE(launch);
  EXPECT_EQ(launch->level, Level::Status);
  EXPECT_EQ(launch->namedLevel, Level::Verbose);
}

TEST(JsonExactReaderTest, ScreenSizeShape) {
  struct ScreenSize {
    int width = 0, height = 0;
    TALVIK_JSON_FIELDS(ScreenSize, width, height)
  };
  auto size = JsonExactReader::Read<ScreenSize>(R"({"width":1920,"Height":1080})");
  ASSERT_TRUE(size);
  EXPECT_EQ(size->width, 1920);
  EXPECT_EQ(size->height, 0);
}
