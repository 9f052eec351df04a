#pragma once

#include <atomic>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "host/FrameStamp.h"
#include "talvik/component.h"

namespace golfhost {

// The minimum level of component log lines that reach stderr.
enum class LogLevel { Info = 0, Warning = 1, Error = 2, None = 3 };

std::optional<LogLevel> ParseLogLevel(std::string_view text);

// Prints the component's log lines, one per line, each prefixed with its level (and, with a
// frame stamp, "[frame N] " before that).
class HostLog {
 public:
  explicit HostLog(std::FILE* out = stderr) : _out(out) {}

  void SetLevel(LogLevel level);
  void SetFrameStamp(const FrameStamp* stamp) { _stamp = stamp; }
  // "[frame N] " with a frame stamp, else nothing: for golfhost's own lines about the run.
  std::string StampPrefix() const;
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
  const FrameStamp* _stamp = nullptr;
  std::atomic<long long> _errors{0};
};

}  // namespace golfhost
