/*
 * Formats a time point as fixed-width UTC text by splitting it into a calendar day and a time of
 * day.
 */
#include "src/shared/host/RoundTripTime.h"

#include <cstdio>

namespace Talvik::Shared {

std::string RoundTripTime(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  using Ticks = duration<long long, std::ratio<1, 10'000'000>>;
  // Floor rounds towards the past even before 1970, so the time of day is never negative: one tick
  // before the epoch becomes 1969-12-31T23:59:59.9999999Z.
  const auto ticks = floor<Ticks>(time);
  const auto day = floor<days>(ticks);
  const year_month_day date{day};
  const hh_mm_ss clock{ticks - day};
  char text[40];
  // The fraction counts ticks and needs its leading zeros: 0.05 s is 500000 ticks, printed as
  // 0500000.
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02lld:%02lld:%02lld.%07lldZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<long long>(clock.hours().count()), static_cast<long long>(clock.minutes().count()),
                static_cast<long long>(clock.seconds().count()), static_cast<long long>(clock.subseconds().count()));
  return text;
}

}  // namespace Talvik::Shared
