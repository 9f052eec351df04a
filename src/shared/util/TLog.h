#pragma once

#include <string_view>

#include "src/shared/util/LoggingLevel.h"

namespace Talvik::Shared {

// The leveled front of the engine log: errors and warnings unless Off, status at Status or
// Verbose, info only at Verbose. Texts are written unchanged.
class TLog {
 public:
  static LoggingLevel ActiveLevel();
  static void SetActiveLevel(LoggingLevel level);

  static void LogError(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogStatus(std::string_view text);
  static void LogInfo(std::string_view text);

  // Off -> Debug -> Status -> Verbose -> Off; a value that is no member becomes Off.
  static LoggingLevel IterateLoggingLevel();
};

}  // namespace Talvik::Shared
