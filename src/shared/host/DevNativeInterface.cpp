/*
 * Receives the host's developer messages as text and passes the developer switch on through a
 * static event. The message table ties each message name to its handler, and the handler for the
 * developer UI parses the number and raises the event.
 */
#include "src/shared/host/DevNativeInterface.h"

#include "engine/core/Log.h"
#include "src/shared/util/TLog.h"
#include "src/shared/util/TextParsing.h"

namespace Talvik::Shared {

engine::Event<bool>& DevNativeInterface::DevModeChanged() {
  static engine::Event<bool> event;
  return event;
}

void DevNativeInterface::SetGolfSimDevUIEnabled(const std::string& value) {
  engine::Log::Info("Received SetGolfSimDevUIEnabled message. value = " + value);
  std::int32_t number = 0;
  // "1" raises true, "0" and "-1" raise false; "abc" only logs a warning.
  if (!TextParsing::TryParseInt32(value, number)) {
    TLog::LogWarning("Cannot set dev mode : Invalid integer value.");
    return;
  }
  DevModeChanged().Raise(number > 0);
}

const engine::MessageTable* DevNativeInterface::Messages() const {
  using T = DevNativeInterface;
  // Static, so the returned pointer stays valid after the call.
  static const auto table = engine::MessageTable::Of<T>({
      {"SetGolfSimDevUIEnabled", &T::SetGolfSimDevUIEnabled},
      {"SetShowDebugLogStackTraceEnabled", &T::SetShowDebugLogStackTraceEnabled},
      {"SetTimeScale", &T::SetTimeScale},
      {"SetGolfSimAutoPlayEnabled", &T::SetGolfSimAutoPlayEnabled},
      {"SetTrainingModeDevUIEnabled", &T::SetTrainingModeDevUIEnabled},
      {"SetGolfSimDevModeEnabled", &T::SetGolfSimDevModeEnabled},
  });
  return &table;
}

}  // namespace Talvik::Shared
