/*
 * Filters log messages by one level shared by the whole program before passing them to the engine
 * log. Errors and warnings pass at any level but Off, status texts from Status up, and info texts
 * at Verbose alone.
 */
#include "src/shared/util/TLog.h"

#include "engine/core/Log.h"

namespace Talvik::Shared {
namespace {
LoggingLevel g_level = LoggingLevel::Debug;
}

LoggingLevel TLog::ActiveLevel() { return g_level; }
void TLog::SetActiveLevel(LoggingLevel level) { g_level = level; }

void TLog::LogError(std::string_view text) {
  if (g_level != LoggingLevel::Off) engine::Log::Error(text);
}

void TLog::LogWarning(std::string_view text) {
  if (g_level != LoggingLevel::Off) engine::Log::Warning(text);
}

void TLog::LogStatus(std::string_view text) {
  if (g_level == LoggingLevel::Status || g_level == LoggingLevel::Verbose) engine::Log::Info(text);
}

void TLog::LogInfo(std::string_view text) {
  if (g_level == LoggingLevel::Verbose) engine::Log::Info(text);
}

LoggingLevel TLog::IterateLoggingLevel() {
  static constexpr LoggingLevel order[] = {LoggingLevel::Off, LoggingLevel::Debug, LoggingLevel::Status,
                                           LoggingLevel::Verbose};
  // An unlisted level leaves -1, so the next one is Off; Verbose, at position 3, also wraps round
  // to Off.
  int position = -1;
  for (int i = 0; i < 4; ++i)
    if (order[i] == g_level) position = i;
  g_level = order[(position + 1) % 4];
  return g_level;
}

}  // namespace Talvik::Shared
