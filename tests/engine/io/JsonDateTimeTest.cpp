/*
 * Tests date parsing on its own and then as a converted field inside a JSON record. The first test
 * feeds texts to the parser and checks the parts and the printed form of one value. The second
 * sends a record through the reader and writer, then shows that a bad date spoils the whole read.
 */
#include "engine/io/JsonDateTime.h"

#include <gtest/gtest.h>

#include "engine/io/JsonException.h"
#include "engine/io/JsonField.h"
#include "engine/io/JsonReader.h"
#include "engine/io/JsonWriter.h"

namespace {

struct Stamped {
  int id = 0;
  engine::DateTime shotTime;
  static constexpr auto JsonFields() {
    // The plain id needs no converter, while shotTime names JsonDateTime to turn its text into a
    // DateTime.
    return engine::JsonFields(engine::JsonField("id", &Stamped::id),
                              engine::JsonField<engine::JsonDateTime>("shotTime", &Stamped::shotTime));
  }
};

TEST(JsonDateTimeTest, ReadsIsoTextsAndRefusesEverythingElse) {
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {
      {"2024-03-01", true},           {"2024-03-01T09:30", true},      {"2024-03-01T09:30:15.250Z", true},
      {"2024-02-29 23:59:59", true},  {"2024-03-01T09:30:15+02:00", true},
      {"2023-02-29", false},          {"2024-13-01", false},           {"2024-03-01T24:00", false},
      {"yesterday", false},           {"", false},                     {"2024-03-01T09:30Z junk", false},
      {"2024-3-1", false},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::DateTime::Parse(c.text).has_value(), c.valid) << c.text;
  auto d = engine::DateTime::Parse("2024-03-01T09:30:15.250-05:30");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->nanosecond, 250000000);
  // The sign covers hours and minutes together: -(5 * 60 + 30) = -330. Printing drops the trailing
  // zero of the fraction, so .250 comes back as .25.
  EXPECT_EQ(d->offsetMinutes, -330);
  EXPECT_EQ(d->ToIso8601(), "2024-03-01T09:30:15.25-05:30");
}

TEST(JsonDateTimeTest, AFieldThatIsNoDateFailsTheWholeRead) {
  auto ok = engine::JsonReader::Read<Stamped>(R"({"id": 3, "shotTime": "2024-05-06T07:08:09Z"})");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->shotTime.hour, 7);
  EXPECT_EQ(engine::JsonWriter::Write(*ok), R"({"id":3,"shotTime":"2024-05-06T07:08:09Z"})");
  // One value is text that is no date, the other a number that merely looks like one. Either an
  // empty result or a JsonException counts as failure.
  for (const char* bad : {R"({"shotTime": "not a date"})", R"({"shotTime": 20240506})"}) {
    bool failed = false;
    try {
      failed = !engine::JsonReader::Read<Stamped>(bad).has_value();
    } catch (const engine::JsonException&) {
      failed = true;
    }
    EXPECT_TRUE(failed) << bad;
  }
}

}  // namespace
