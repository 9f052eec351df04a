#pragma once

#include <chrono>
#include <string>

namespace Talvik::Shared {

// A UTC instant as ISO 8601 text that reads back to the same instant:
// "2024-05-01T09:03:07.1234567Z" (seven fraction digits, 100 ns; finer parts are dropped).
std::string RoundTripTime(std::chrono::system_clock::time_point time);

}  // namespace Talvik::Shared
