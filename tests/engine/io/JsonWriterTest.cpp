/*
 * Checks the exact text JsonWriter produces and that JsonReader takes it back. Most tests fill a
 * Launch record or a small struct, call JsonWriter::Write and compare the whole text or search it
 * for fragments, so a change of member order, number format or spacing shows up here. Round trips
 * then parse the text and compare values, bits or a second writing. The last test drives a writer
 * by hand through its Begin, Key and End calls.
 */
#include "engine/io/JsonWriter.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/io/JsonReader.h"
#include "engine/io/JsonTestRecords.h"

using engine::JsonReader;
using engine::JsonWriter;
using namespace jsontest;

namespace {

// Holds one number of each precision; a test sets one member and the other stays 0, so the
// expected text around the number is fixed.
struct FloatBox {
  float value = 0;
  double wide = 0;
  TALVIK_JSON_FIELDS(FloatBox, value, wide)
};

// Compares bits because == takes 0.0f and -0.0f as equal and would miss a lost sign.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TEST(JsonWriterTest, EveryFieldInTableOrderWithBaseFirst) {
  Launch launch;
  // Nothing is left out for being empty: absent values print as null, empty containers as [] or
  // {}. Both level and namedLevel take a Level, yet one prints a number and the other a name, so
  // the form belongs to the field.
  EXPECT_EQ(JsonWriter::Write(launch),
            R"({"clientShotKey":null,"shotNumber":0,"shotTag":0,"backSwingTime":0,"results":null,)"
            R"("ball":{"ballSpeed":0,"launchAngle":0},"club":null,"spare":null,"points":[],"numbers":[],"counts":{},)"
            R"("level":0,"namedLevel":"Debug","big":0,"stamp":0,"flag":false,"speed":0,"text":"default","maybe":null})");
}

TEST(JsonWriterTest, PresentValuesAndAbsentOptionals) {
  Launch launch;
  launch.clientShotKey = "k-1";
  launch.results = Ball{10.5f, 0};
  // A present club with an absent member is an object holding null, unlike an absent club, which
  // is null as a whole.
  launch.club = Club{40.0f, std::nullopt};
  launch.spare = std::make_unique<Ball>(Ball{1, 2});
  launch.points = {{1, 2.5f, -3}};
  launch.numbers = {1, -2};
  // Filled with "b" first, but expected in the text with "a" first.
  launch.counts = {{"b", 2}, {"a", 1}};
  launch.level = Level::Verbose;
  launch.namedLevel = static_cast<Level>(42);  // not a member: its number
  // Presence decides, not the value: a present 0 must print as 0 and not as null.
  launch.maybe = 0;
  const std::string text = JsonWriter::Write(launch);
  for (const char* part : {R"("clientShotKey":"k-1")", R"("results":{"ballSpeed":10.5,"launchAngle":0})",
                           R"("club":{"clubHeadSpeed":40,"attackAngle":null})", R"("spare":{"ballSpeed":1,"launchAngle":2})",
                           R"("points":[{"x":1,"y":2.5,"z":-3}])", R"("numbers":[1,-2])", R"("counts":{"a":1,"b":2})",
                           R"("level":7)", R"("namedLevel":42)", R"("maybe":0})"})
    EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
}

TEST(JsonWriterTest, IntegersInFull) {
  Launch launch;
  launch.big = std::numeric_limits<int64_t>::min();
  // The largest unsigned 32-bit value; passing through a signed 32-bit integer would print -1.
  launch.stamp = 4294967295u;
  launch.shotTag = -32768;
  std::string text = JsonWriter::Write(launch);
  EXPECT_NE(text.find(R"("big":-9223372036854775808)"), std::string::npos);
  EXPECT_NE(text.find(R"("stamp":4294967295)"), std::string::npos);
  EXPECT_NE(text.find(R"("shotTag":-32768)"), std::string::npos);
  // 2^63 - 1 has no exact double: a detour through one would round it to 9223372036854775808. The
  // read below therefore also shows that the reader keeps integers whole.
  launch.big = std::numeric_limits<int64_t>::max();
  text = JsonWriter::Write(launch);
  EXPECT_NE(text.find(R"("big":9223372036854775807)"), std::string::npos);
  EXPECT_EQ(JsonReader::Read<Launch>(text)->big, std::numeric_limits<int64_t>::max());
}

TEST(JsonWriterTest, FloatsInTheirShortestOwnPrecisionText) {
  // The text expected with default options (plain) and with pointOnWholeFloats (pointed). They
  // differ just for whole values written without a point or exponent: 1 becomes 1.0, while -0.0
  // and 3.4028235e+38 stay as they are.
  struct Case {
    float value;
    const char* plain;
    const char* pointed;
  };
  // The digits must be the fewest that give the same float back: 0.1f is "0.1" and not its double
  // expansion 0.10000000149011612, and the smallest denormal needs no more than 1e-45.
  const Case cases[] = {
      {0.1f, "0.1", "0.1"},
      {0.3f, "0.3", "0.3"},
      {1.0f, "1", "1.0"},
      {2.0f, "2", "2.0"},
      {-2.5f, "-2.5", "-2.5"},
      {0.0f, "0", "0.0"},
      {-0.0f, "-0.0", "-0.0"},
      {1e-7f, "1e-07", "1e-07"},
      {16777216.0f, "16777216", "16777216.0"},
      {123456.79f, "123456.79", "123456.79"},
      {FLT_MAX, "3.4028235e+38", "3.4028235e+38"},
      {-FLT_MAX, "-3.4028235e+38", "-3.4028235e+38"},
      {FLT_MIN, "1.1754944e-38", "1.1754944e-38"},
      {std::numeric_limits<float>::denorm_min(), "1e-45", "1e-45"},
      {7.038531e-26f, "7.038531e-26", "7.038531e-26"},  // read through a double this rounds twice
      {-7.038531e-26f, "-7.038531e-26", "-7.038531e-26"},
  };
  for (const auto& c : cases) {
    FloatBox box{c.value, 0};
    const std::string plain = JsonWriter::Write(box);
    EXPECT_EQ(plain, std::string(R"({"value":)") + c.plain + R"(,"wide":0})");
    const std::string pointed = JsonWriter::Write(box, {.pointOnWholeFloats = true});
    // The untouched double changes from 0 to 0.0 as well, so the option covers both precisions.
    EXPECT_EQ(pointed, std::string(R"({"value":)") + c.pointed + R"(,"wide":0.0})");
    for (const std::string& text : {plain, pointed}) {
      auto back = JsonReader::Read<FloatBox>(text);
      ASSERT_TRUE(back) << text;
      EXPECT_TRUE(SameBits(back->value, c.value)) << text;
    }
  }
}

TEST(JsonWriterTest, DoublesInTheirShortestText) {
  struct Case {
    double value;
    const char* text;
  };
  // 0.1f widened to double keeps the float's rounding error, so its shortest text has 17 digits
  // where the double 0.1 needs one.
  const Case cases[] = {{0.1, "0.1"}, {1.0 / 3.0, "0.3333333333333333"}, {1e300, "1e+300"}, {-0.0, "-0.0"},
                        {static_cast<double>(0.1f), "0.10000000149011612"}};
  for (const auto& c : cases) {
    FloatBox box{0, c.value};
    const std::string text = JsonWriter::Write(box);
    EXPECT_EQ(text, std::string(R"({"value":0,"wide":)") + c.text + "}");
    auto back = JsonReader::Read<FloatBox>(text);
    ASSERT_TRUE(back);
    // The next comparison holds for 0.0 against -0.0, so the sign is checked on its own.
    EXPECT_EQ(std::signbit(back->wide), std::signbit(c.value));
    EXPECT_EQ(back->wide, c.value);
  }
}

TEST(JsonWriterTest, NonFiniteNumbersBecomeNull) {
  // JSON has no literal for NaN or the infinities, so null takes their place and the text still
  // parses.
  for (float value : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
    FloatBox box{value, static_cast<double>(value)};
    const std::string text = JsonWriter::Write(box);
    EXPECT_EQ(text, R"({"value":null,"wide":null})");
    EXPECT_NO_THROW((void)engine::JsonText::Parse(text));
  }
  // The replacement loses information: the null written for NaN comes back as an absent
  // clubHeadSpeed.
  Club club{std::numeric_limits<float>::quiet_NaN(), 1.0f};
  auto back = JsonReader::Read<Club>(JsonWriter::Write(club));
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->clubHeadSpeed);
}

TEST(JsonWriterTest, IndentedTwoSpacesOneMemberPerLine) {
  // Spells out JsonFields by hand, which lets Points name its converter and gives each member its
  // JSON name directly.
  struct Line {
    std::vector<Point> Points;
    std::string ColorHex;
    std::vector<int> Empty;
    std::map<std::string, int> None;
    static constexpr auto JsonFields() {
      return engine::JsonFields(engine::JsonField<PointConverter>("Points", &Line::Points),
                                engine::JsonField("ColorHex", &Line::ColorHex), engine::JsonField("Empty", &Line::Empty),
                                engine::JsonField("None", &Line::None));
    }
  };
  // Nested levels add two spaces each, but the two empty containers must stay on one line as []
  // and {}.
  Line line{{{1, 2.5f, 0}, {-3, 0.25f, 16}}, "FF0000FF", {}, {}};
  EXPECT_EQ(JsonWriter::Write(line, {.indent = 2, .pointOnWholeFloats = true}),
            "{\n"
            "  \"Points\": [\n"
            "    {\n"
            "      \"x\": 1.0,\n"
            "      \"y\": 2.5,\n"
            "      \"z\": 0.0\n"
            "    },\n"
            "    {\n"
            "      \"x\": -3.0,\n"
            "      \"y\": 0.25,\n"
            "      \"z\": 16.0\n"
            "    }\n"
            "  ],\n"
            "  \"ColorHex\": \"FF0000FF\",\n"
            "  \"Empty\": [],\n"
            "  \"None\": {}\n"
            "}");
}

TEST(JsonWriterTest, StringsAreEscapedAndStayValidUtf8) {
  struct Text {
    std::string value;
    TALVIK_JSON_FIELDS(Text, value)
  };
  EXPECT_EQ(JsonWriter::Write(Text{"a\"b\\c\n\t\x01/é"}), R"({"value":"a\"b\\c\n\t\u0001/é"})");
  // 0xFF and 0xFE never occur in UTF-8. Each is replaced by U+FFFD, bytes EF BF BD, so two bad
  // bytes give two replacement characters.
  const std::string broken = JsonWriter::Write(Text{"ok\xff\xfe"});
  EXPECT_EQ(broken, "{\"value\":\"ok\xEF\xBF\xBD\xEF\xBF\xBD\"}");
  EXPECT_NO_THROW((void)engine::JsonText::Parse(broken));
  auto back = JsonReader::Read<Text>(JsonWriter::Write(Text{"a\"b\\c\n\t\x01/é"}));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->value, "a\"b\\c\n\t\x01/é");
}

TEST(JsonWriterTest, WrittenRecordReadsBackTheSame) {
  Launch launch;
  launch.clientShotKey = "shot";
  launch.shotNumber = -7;
  launch.backSwingTime = 0.725;
  launch.results = Ball{0.1f, 1e-7f};
  launch.ball = Ball{61.5f, 12.25f};
  launch.club = Club{std::nullopt, -3.5f};
  launch.points = {{0.1f, 0.2f, 0.3f}};
  launch.counts = {{"x", 1}};
  launch.level = Level::Status;
  launch.namedLevel = Level::Verbose;
  // Beyond 2^53, where doubles skip integers; stamp below lies beyond the signed 32-bit range.
  // Narrowing either one would change the second text.
  launch.big = 1234567890123456789;
  launch.stamp = 3000000000u;
  launch.flag = true;
  launch.speed = 3.4028235e38f;
  // A default Launch holds "default" here, so the reader has to store the empty string and not
  // pass over it.
  launch.text = "";
  launch.maybe = 5;
  for (engine::JsonWriteOptions options : {engine::JsonWriteOptions{}, engine::JsonWriteOptions{2, true}}) {
    const std::string text = JsonWriter::Write(launch, options);
    auto back = JsonReader::Read<Launch>(text);
    ASSERT_TRUE(back) << text;
    // Writing the copy again compares all written members at once, without needing an equality
    // operator on Launch.
    EXPECT_EQ(JsonWriter::Write(*back, options), text);
  }
}

TEST(JsonWriterTest, StreamingCallsForConverters) {
  // The caller supplies structure alone: a Key before each member's value and an End for each
  // Begin. Commas, line breaks and indentation come from the writer.
  JsonWriter out({.indent = 2});
  out.BeginArray();
  out.Int(1);
  out.BeginObject();
  out.Key("a");
  out.Null();
  out.EndObject();
  out.String("s");
  out.EndArray();
  EXPECT_EQ(out.Text(), "[\n  1,\n  {\n    \"a\": null\n  },\n  \"s\"\n]");
}
