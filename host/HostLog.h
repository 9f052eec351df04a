#pragma once

#include <atomic>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "talvik/component.h"

namespace golfhost {

// The minimum level of component log lines that reach stderr.
enum class LogLevel { Info = 0, Warning = 1, Error = 2, None = 3 };

std::optional<LogLevel> ParseLogLevel(std::string_view text);

// Prints the component's log lines, one per line, each prefixed with its level.
class HostLog {
 public:
  explicit HostLog(std::FILE* out = stderr) : _out(out) {}

  void SetLevel(LogLevel level);
  LogLevel Level() const;
  void Write(talvik_log_level level, std::string_view text);
  // Error lines seen so far, printed or not (--strict ends a run on the first).
  long long ErrorCount() const { return _errors.load(); }

  // The talvik_config.log callback; user is the HostLog.
  static void Callback(void* user, talvik_log_level level, const char* line);

 private:
  std::FILE* _out;
  mutable std::mutex _mutex;  // the component may log from worker threads
  LogLevel _level = LogLevel::Info;
  std::atomic<long long> _errors{0};
};

}  // namespace golfhost
