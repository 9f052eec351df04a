#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Info, Warning, Error };

const char* ToString(LogType type);

struct LogLine {
  LogType type;
  std::string text;
};

// The engine log. Every line goes to the installed sinks in order; with no sink
// installed lines go to stderr so nothing is lost before the host attaches.
class Log {
 public:
  using Sink = std::function<void(LogType, std::string_view)>;

  static void Info(std::string_view text) { Write(LogType::Info, text); }
  static void Warning(std::string_view text) { Write(LogType::Warning, text); }
  static void Error(std::string_view text) { Write(LogType::Error, text); }
  static void Write(LogType type, std::string_view text);

  // Returns a token for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int token);
};

// Collects every line written while it lives (tests assert exact texts).
// Captured lines are not passed on to other sinks.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> Lines() const;
  std::vector<std::string> Texts() const;
  std::vector<std::string> Texts(LogType type) const;
  bool Contains(std::string_view text) const;           // exact line
  bool ContainsSubstring(std::string_view part) const;  // anywhere in a line
  void Clear();

 private:
  mutable std::mutex _mutex;
  std::vector<LogLine> _lines;
  LogCapture* _previous;
  friend class Log;
};

}  // namespace engine
