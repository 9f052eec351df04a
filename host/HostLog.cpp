/*
 * Filters the component's log lines by level and writes them to a C stream, each with a level
 * prefix. Lines enter through Callback, which turns the user pointer back into a HostLog and calls
 * Write. One mutex guards the level and keeps the pieces of a message together, while the error
 * count is atomic and read without it.
 */
#include "host/HostLog.h"

namespace golfhost {
namespace {

const char* Prefix(talvik_log_level level) {
  switch (level) {
    case TALVIK_LOG_WARNING: return "[Warning] ";
    case TALVIK_LOG_ERROR: return "[Error] ";
    default: return "[Info] ";
  }
}

LogLevel FromComponent(talvik_log_level level) {
  switch (level) {
    case TALVIK_LOG_WARNING: return LogLevel::Warning;
    case TALVIK_LOG_ERROR: return LogLevel::Error;
    default: return LogLevel::Info;
  }
}

}  // namespace

// Names must match exactly, in lower case.
std::optional<LogLevel> ParseLogLevel(std::string_view text) {
  if (text == "info") return LogLevel::Info;
  if (text == "warning") return LogLevel::Warning;
  if (text == "error") return LogLevel::Error;
  if (text == "none") return LogLevel::None;
  return std::nullopt;
}

std::string HostLog::StampPrefix() const {
  if (!_stamp) return {};
  return "[frame " + std::to_string(_stamp->Current()) + "] ";
}

void HostLog::SetLevel(LogLevel level) {
  std::lock_guard lock(_mutex);
  _level = level;
}

LogLevel HostLog::Level() const {
  std::lock_guard lock(_mutex);
  return _level;
}

void HostLog::Write(talvik_log_level level, std::string_view text) {
  // Counted before the filter, so hidden errors count too.
  if (level == TALVIK_LOG_ERROR) ++_errors;
  std::lock_guard lock(_mutex);
  if (_level == LogLevel::None || FromComponent(level) < _level) return;
  // A line with embedded breaks becomes several, so every stderr line carries its level.
  const std::string prefix = StampPrefix() + Prefix(level);
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('\n', start);
    std::string_view part = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!part.empty() && part.back() == '\r') part.remove_suffix(1);
    std::fprintf(_out, "%s%.*s\n", prefix.c_str(), static_cast<int>(part.size()), part.data());
    // A final break adds no empty line: "a\n" prints one line, "a\n\nb" three, and empty text a
    // bare prefix.
    if (end == std::string_view::npos || end + 1 == text.size()) break;
    start = end + 1;
  }
  std::fflush(_out);
}

void HostLog::Callback(void* user, talvik_log_level level, const char* line) {
  if (!user) return;
  // A string_view must not be built from a null pointer, so null becomes empty text.
  static_cast<HostLog*>(user)->Write(level, line ? std::string_view(line) : std::string_view());
}

}  // namespace golfhost
