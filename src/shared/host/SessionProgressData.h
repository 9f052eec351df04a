/*
 * A JSON record that carries a session's start time as text.
 */
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "engine/io/JsonField.h"

namespace Talvik::Shared {

struct SessionProgressData {
  // Stays empty unless a start time is given.
  std::optional<std::string> StartTime;

  SessionProgressData() = default;
  explicit SessionProgressData(std::chrono::system_clock::time_point startTime);

  TALVIK_JSON_FIELDS(SessionProgressData, StartTime)
};

}  // namespace Talvik::Shared
