/*
 * Routes each log line to one kind of destination: the innermost live capture if there is one,
 * otherwise the installed sinks, otherwise stderr. Writers, sink changes and captures meet in one
 * shared state guarded by its mutex, and each capture guards its own lines with a second mutex.
 * Code that needs both takes the state mutex first.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::map<int, Log::Sink> sinks;
  int nextToken = 1;
  LogCapture* capture = nullptr;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

const char* ToString(LogType type) {
  switch (type) {
    case LogType::Info: return "Info";
    case LogType::Warning: return "Warning";
    case LogType::Error: return "Error";
  }
  // Reached only by a value outside the three enumerators.
  return "Info";
}

void Log::Write(LogType type, std::string_view text) {
  LogState& state = State();
  std::vector<Sink> sinks;
  {
    std::lock_guard lock(state.mutex);
    if (state.capture) {
      // The state mutex stays held during the append, so the capture's destructor, which needs it
      // too, cannot finish in between.
      std::lock_guard captureLock(state.capture->_mutex);
      state.capture->_lines.push_back({type, std::string(text)});
      return;
    }
    // Sinks are copied so they run after the lock is released; a sink may then log or add and
    // remove sinks without deadlocking on the non-recursive mutex.
    for (auto& [token, sink] : state.sinks) sinks.push_back(sink);
  }
  if (sinks.empty()) {
    // The view need not end in a null character, so the length is passed explicitly.
    std::fprintf(stderr, "[%s] %.*s\n", ToString(type), static_cast<int>(text.size()), text.data());
    return;
  }
  for (auto& sink : sinks) sink(type, text);
}

int Log::AddSink(Sink sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  int token = state.nextToken++;
  state.sinks.emplace(token, std::move(sink));
  return token;
}

void Log::RemoveSink(int token) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.sinks.erase(token);
}

LogCapture::LogCapture() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  _previous = state.capture;
  state.capture = this;
}

LogCapture::~LogCapture() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // Captures must end in reverse order of creation, because this restores whichever one was
  // current when this one began.
  state.capture = _previous;
}

std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(_mutex);
  return _lines;
}

std::vector<std::string> LogCapture::Texts() const {
  std::lock_guard lock(_mutex);
  std::vector<std::string> texts;
  for (const auto& line : _lines) texts.push_back(line.text);
  return texts;
}

std::vector<std::string> LogCapture::Texts(LogType type) const {
  std::lock_guard lock(_mutex);
  std::vector<std::string> texts;
  for (const auto& line : _lines)
    if (line.type == type) texts.push_back(line.text);
  return texts;
}

bool LogCapture::Contains(std::string_view text) const {
  std::lock_guard lock(_mutex);
  for (const auto& line : _lines)
    if (line.text == text) return true;
  return false;
}

bool LogCapture::ContainsSubstring(std::string_view part) const {
  std::lock_guard lock(_mutex);
  for (const auto& line : _lines)
    if (line.text.find(part) != std::string::npos) return true;
  return false;
}

void LogCapture::Clear() {
  std::lock_guard lock(_mutex);
  _lines.clear();
}

}  // namespace engine
