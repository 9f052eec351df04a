/*
 * A JSON record of a session's start time and its type.
 */
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "engine/io/JsonField.h"
#include "src/shared/host/SessionType.h"

namespace Talvik::Shared {

struct SessionStartedEvent {
  std::optional<std::string> StartTime;
  // The Shared:: prefix is needed because the member has the same name as its type and hides it
  // inside the struct.
  Shared::SessionType SessionType = Shared::SessionType::GolfSimulator;

  SessionStartedEvent() = default;
  SessionStartedEvent(std::chrono::system_clock::time_point startTime, Shared::SessionType sessionType);

  TALVIK_JSON_FIELDS(SessionStartedEvent, StartTime, SessionType)
};

}  // namespace Talvik::Shared
