/*
 * Converts between ISO 8601 text and DateTime, and reads and writes DateTime fields in JSON. Parse
 * moves one cursor through the text: Digits and Expect advance it only on success, and the first
 * part that does not fit ends the parse with nullopt. JsonDateTime::Read turns that nullopt into
 * an error carrying the JSON path. Time zones are never converted: the offset is kept beside the
 * local fields and written back with them.
 */
#include "engine/io/JsonDateTime.h"

#include <cstdio>

namespace engine {
namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// `m` must be 1 to 12, as it indexes the table.
int DaysIn(int y, int m) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Reads exactly `count` digits at `at`.
bool Digits(std::string_view t, std::size_t& at, int count, int& out) {
  if (at + static_cast<std::size_t>(count) > t.size()) return false;
  int v = 0;
  for (int i = 0; i < count; ++i) {
    char c = t[at + static_cast<std::size_t>(i)];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  at += static_cast<std::size_t>(count);
  out = v;
  return true;
}

bool Expect(std::string_view t, std::size_t& at, char c) {
  if (at >= t.size() || t[at] != c) return false;
  ++at;
  return true;
}

}  // namespace

std::optional<DateTime> DateTime::Parse(std::string_view t) {
  DateTime d;
  std::size_t at = 0;
  if (!Digits(t, at, 4, d.year) || !Expect(t, at, '-') || !Digits(t, at, 2, d.month) || !Expect(t, at, '-') ||
      !Digits(t, at, 2, d.day))
    return std::nullopt;
  // The month is tested before DaysIn uses it as an index, so this order matters.
  if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysIn(d.year, d.month)) return std::nullopt;
  if (at == t.size()) return d;
  if (t[at] != 'T' && t[at] != ' ') return std::nullopt;
  ++at;
  if (!Digits(t, at, 2, d.hour) || !Expect(t, at, ':') || !Digits(t, at, 2, d.minute)) return std::nullopt;
  if (at < t.size() && t[at] == ':') {
    ++at;
    if (!Digits(t, at, 2, d.second)) return std::nullopt;
    if (at < t.size() && t[at] == '.') {
      ++at;
      // Each digit adds its place value in nanoseconds: ".25" gives 2 * 100000000 + 5 * 10000000 =
      // 250000000. Digits past the ninth are consumed but dropped, so the value is truncated, not
      // rounded.
      int scale = 100000000, digits = 0;
      while (at < t.size() && t[at] >= '0' && t[at] <= '9') {
        if (digits < 9) d.nanosecond += (t[at] - '0') * scale, scale /= 10;
        ++digits, ++at;
      }
      if (digits == 0) return std::nullopt;
    }
  }
  // Second 60 is refused, so a leap second does not parse.
  if (d.hour > 23 || d.minute > 59 || d.second > 59) return std::nullopt;
  if (at == t.size()) return d;
  if (t[at] == 'Z' && at + 1 == t.size()) {
    d.offsetMinutes = 0;
    return d;
  }
  if (t[at] != '+' && t[at] != '-') return std::nullopt;
  const int sign = t[at] == '-' ? -1 : 1;
  ++at;
  int oh = 0, om = 0;
  if (!Digits(t, at, 2, oh) || !Expect(t, at, ':') || !Digits(t, at, 2, om) || at != t.size()) return std::nullopt;
  if (oh > 14 || om > 59) return std::nullopt;
  // The sign covers hours and minutes together: "-05:30" gives -(5 * 60 + 30) = -330.
  d.offsetMinutes = sign * (oh * 60 + om);
  return d;
}

std::string DateTime::ToIso8601() const {
  char buffer[64];
  int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
  std::string s(buffer, static_cast<std::size_t>(n));
  if (nanosecond > 0) {
    std::snprintf(buffer, sizeof buffer, ".%09d", nanosecond);
    // ".250000000" is trimmed to ".25"; a nonzero digit always remains to stop the loop, since
    // nanosecond is above 0 here.
    std::string f(buffer);
    while (f.back() == '0') f.pop_back();
    s += f;
  }
  if (offsetMinutes) {
    if (*offsetMinutes == 0) return s + "Z";
    // Splitting the magnitude keeps the minus sign out of both parts: -330 becomes 330, then
    // "-05:30".
    const int m = *offsetMinutes < 0 ? -*offsetMinutes : *offsetMinutes;
    std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", *offsetMinutes < 0 ? '-' : '+', m / 60, m % 60);
    s += buffer;
  }
  return s;
}

void JsonDateTime::Read(const JsonNode& node, DateTime& value, JsonReadContext& context) {
  if (!node.is_string()) context.FailUnexpected(node, "a DateTime");
  const std::string& text = node.get_ref<const std::string&>();
  std::optional<DateTime> parsed = DateTime::Parse(text);
  if (!parsed) context.Fail("String '" + text + "' was not recognized as a valid DateTime.");
  value = *parsed;
}

void JsonDateTime::Write(JsonWriter& out, const DateTime& value) { out.String(value.ToIso8601()); }

}  // namespace engine
