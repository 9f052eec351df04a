#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/JsonReadContext.h"
#include "engine/io/JsonText.h"
#include "engine/io/JsonWriter.h"

namespace engine {

// A calendar date and time of day as ISO 8601 text carries it, with the offset from UTC
// when the text names one. Records use it for time stamps the host sends:
//   engine::DateTime shotTime;
//   engine::JsonField<engine::JsonDateTime>("shotTime", &ShotDispersionDetail::shotTime)
// Reading takes "YYYY-MM-DD", optionally followed by "T" (or a blank) and "hh:mm[:ss[.fraction]]"
// and "Z" or "+hh:mm" / "-hh:mm"; anything else (a number, a non-date, 2023-02-30) fails the read
// with "String '<text>' was not recognized as a valid DateTime.".
struct DateTime {
  int year = 1, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  std::int32_t nanosecond = 0;
  std::optional<int> offsetMinutes;  // none: local time, as written

  static std::optional<DateTime> Parse(std::string_view text);
  std::string ToIso8601() const;
  bool operator==(const DateTime&) const = default;
};

struct JsonDateTime {
  static void Read(const JsonNode& node, DateTime& value, JsonReadContext& context);
  static void Write(JsonWriter& out, const DateTime& value);
};

}  // namespace engine
