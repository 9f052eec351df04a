#pragma once

#include <cstdio>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/ComponentCalls.h"
#include "host/FrameStamp.h"
#include "host/HostLog.h"
#include "host/HostScript.h"

namespace golfhost {

// Runs a host script against the started component through the C ABI.
class ScriptRunner {
 public:
  struct Settings {
    float dt = 1.0f / 60.0f;
    std::optional<long long> maxFrames;  // a cap on all frames of the run
    std::string scriptName = "script";   // for messages
    bool strict = false;                 // a component error line ends the run with exit code 1
    int renderWidth = 0, renderHeight = 0;  // the picture size the run renders at
    float screenDpi = 0.0f;                 // the screen's density; a screen line without DPI keeps it
    bool window = false;                    // the window's size is the screen: screen lines are ignored
    // Every frame is drawn (a window shows each); otherwise only those a picture reads.
    bool drawEveryFrame = false;
    // A screen line changed the screen (the UI plug-in's screen size follows).
    std::function<void(int width, int height)> onScreen;
    FrameStamp* stamp = nullptr;  // counts the frames begun, for --frame-stamps
    ComponentCalls calls;
    // After every frame (a window shows it and reads its events); false ends the run.
    std::function<bool()> afterFrame;
    // Writes the window's picture of the frame just drawn, before it is shown; false when it
    // could not be written. None without a window.
    std::function<bool(const std::string& path)> saveWindow;
  };

  ScriptRunner(Settings settings, HostLog& log, std::FILE* errors = stderr)
      : _settings(std::move(settings)), _log(log), _errors(errors) {}

  // Called for every notification the component posts; a wait consumes them.
  void OnNotification(const std::string& name) { _pending.push_back(name); }

  // Applies the setup lines that open the script (log, tlog, screen, touchscreen), so they
  // also cover start-up; Run then starts after them.
  void ApplyLeadingSetup(const HostScript& script);

  // Returns the exit code: 0 when every command ran, 1 when a wait timed out, the frame cap
  // was reached or, strict, the component logged an error. Messages sent after the last frame
  // are delivered by one more frame once the script ends.
  int Run(const HostScript& script);

  long long FramesRun() const { return _framesRun; }

 private:
  // Which of a command's frames are drawn, when not every frame is.
  enum class Drawn { None, Last, All };
  // seen: a picture reads this frame, so it is drawn.
  bool Frame(const ScriptCommand& command, bool seen = false, const std::string* windowShot = nullptr);
  // Applies one setup line (log, tlog, screen, touchscreen).
  void Setup(const ScriptCommand& command);
  // A gesture of fingers: touches(t) gives each finger's position at t from 0 (first touch) to
  // 1 (last move); began, frames - 1 moves, ended, one frame each.
  bool Gesture(const ScriptCommand& command, bool lastSeen, const std::vector<int>& fingers,
               const std::function<std::vector<std::pair<float, float>>(float t)>& touches);
  // A screenshot without a size reads the last frame run before it; marks the frames that may be it.
  void MarkDrawnFrames(const std::vector<ScriptCommand>& commands);
  bool Seen(std::size_t index, bool lastOfCommand) const;
  bool StrictStop(const ScriptCommand* command);
  bool TakePending(const std::string& name);
  void Report(const ScriptCommand& command, const std::string& message);

  Settings _settings;
  HostLog& _log;
  std::FILE* _errors;
  std::deque<std::string> _pending;  // posted and not yet consumed by a wait, oldest first
  long long _framesRun = 0;
  std::size_t _setupApplied = 0;  // leading setup lines already applied before start
  std::vector<Drawn> _drawn;      // per command of the running script
};

}  // namespace golfhost
