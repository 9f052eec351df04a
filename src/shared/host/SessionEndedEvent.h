/*
 * A JSON record that carries the end of a session as text.
 */
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "engine/io/JsonField.h"

namespace Talvik::Shared {

struct SessionEndedEvent {
  // Empty after default construction; the time point constructor fills it with RoundTripTime's UTC
  // format.
  std::optional<std::string> EndTime;

  SessionEndedEvent() = default;
  explicit SessionEndedEvent(std::chrono::system_clock::time_point endTime);
  // Keeps the text as given.
  explicit SessionEndedEvent(std::string endTime) : EndTime(std::move(endTime)) {}

  TALVIK_JSON_FIELDS(SessionEndedEvent, EndTime)
};

}  // namespace Talvik::Shared
