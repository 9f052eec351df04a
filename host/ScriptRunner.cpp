/*
 * Drives the component from a list of script commands. Run turns each command into ABI calls, and
 * the frames that carry them out all pass through Frame, which holds the checks that can end a
 * run. Before the first command, one pass over the list settles which frames have to be drawn, and
 * Seen answers from that table as the frames come. Notifications queue up in _pending from outside
 * until a wait takes them. When Frame returns false it has already written the reason, so callers
 * just pass the stop upwards until Run returns 1.
 */
#include "host/ScriptRunner.h"

#include <algorithm>
#include <cmath>

namespace golfhost {

void ScriptRunner::Report(const ScriptCommand& command, const std::string& message) {
  std::fprintf(_errors, "golfhost: %s:%d: %s\n", _settings.scriptName.c_str(), command.line, message.c_str());
  std::fflush(_errors);
}

// True when the run must end: strict, and the component has logged an error line.
bool ScriptRunner::StrictStop(const ScriptCommand* command) {
  // The count is compared with zero, not with an earlier reading, so an error logged between two
  // frames is caught by the next Frame.
  if (!_settings.strict || _log.ErrorCount() == 0) return false;
  std::string message = "stopped: the component logged an error (--strict)";
  // Without a command, at start-up, there is no script line to name.
  if (command) {
    Report(*command, message);
  } else {
    std::fprintf(_errors, "golfhost: %s: %s\n", _settings.scriptName.c_str(), message.c_str());
    std::fflush(_errors);
  }
  return true;
}

// Runs one frame and returns false when the run must end. The order matters: cap, component frame,
// window picture, afterFrame, strict check.
bool ScriptRunner::Frame(const ScriptCommand& command, bool seen, const std::string* windowShot) {
  // Tested before the frame runs: with a cap of 100, frame 100 still runs and the request for one
  // more stops the run.
  if (_settings.maxFrames && _framesRun >= *_settings.maxFrames) {
    Report(command, "stopped at the limit of " + std::to_string(*_settings.maxFrames) + " frames (--max-frames)");
    return false;
  }
  if (_settings.stamp) _settings.stamp->BeginFrame();
  if (seen || _settings.drawEveryFrame) _settings.calls.frame(_settings.dt);
  else _settings.calls.frameUnseen(_settings.dt);
  // Counted before the checks below, so a frame that ends the run is still part of FramesRun.
  ++_framesRun;
  // Has to come before afterFrame, which shows the frame; the picture is read while the frame is
  // drawn but not yet shown.
  if (windowShot && !_settings.saveWindow(*windowShot)) {
    Report(command, "cannot write the window picture " + *windowShot);
    return false;
  }
  if (_settings.afterFrame && !_settings.afterFrame()) {
    Report(command, "stopped: the window was closed");
    return false;
  }
  return !StrictStop(&command);
}

// Walks back from each screenshot without a size to the frames it may read. For "frames 10, wait,
// screenshot" the wait becomes All, since it may end after any of its frames, and the walk goes on
// to mark the tenth frame of "frames 10" as Last, in case the wait runs none.
void ScriptRunner::MarkDrawnFrames(const std::vector<ScriptCommand>& commands) {
  using Kind = ScriptCommand::Kind;
  _drawn.assign(commands.size(), Drawn::None);
  for (std::size_t picture = 0; picture < commands.size(); ++picture) {
    // A screenshot with a size draws a frame of its own, so it needs no mark on earlier ones.
    if (commands[picture].kind != Kind::Screenshot || commands[picture].width > 0) continue;
    // Back to the last command sure to run a frame; any frame of a wait on the way may be the
    // last one (a wait whose posting has come runs none).
    for (std::size_t j = picture; j-- > 0;) {
      const ScriptCommand& c = commands[j];
      if (c.kind == Kind::Wait) {
        _drawn[j] = Drawn::All;
        continue;
      }
      // "frames 0" runs nothing, so the walk goes past it to an earlier command.
      const bool runsFrames = (c.kind == Kind::Frames && c.frames > 0) || c.kind == Kind::Drag ||
                              c.kind == Kind::Pinch || c.kind == Kind::Click || c.kind == Kind::WindowShot ||
                              (c.kind == Kind::Screenshot && c.width > 0);
      if (!runsFrames) continue;
      if (_drawn[j] == Drawn::None) _drawn[j] = Drawn::Last;
      break;
    }
  }
}

// Callers that pass lastOfCommand as false, such as a wait or the press of a click, get a drawn
// frame only under All. An index outside the table counts as None.
bool ScriptRunner::Seen(std::size_t index, bool lastOfCommand) const {
  const Drawn drawn = index < _drawn.size() ? _drawn[index] : Drawn::None;
  return drawn == Drawn::All || (drawn == Drawn::Last && lastOfCommand);
}

// Consumes the oldest unconsumed posting of name, so two waits need two postings.
bool ScriptRunner::TakePending(const std::string& name) {
  // With A, B, A pending, a wait for A removes the first and leaves B, A for later waits.
  auto it = std::find(_pending.begin(), _pending.end(), name);
  if (it == _pending.end()) return false;
  _pending.erase(it);
  return true;
}

// Shared by ApplyLeadingSetup and Run, so a setup line acts the same before start-up and in
// mid-script. Other kinds are ignored.
void ScriptRunner::Setup(const ScriptCommand& command) {
  switch (command.kind) {
    case ScriptCommand::Kind::Log:
      _log.SetLevel(command.level);
      break;
    case ScriptCommand::Kind::TLog:
      _settings.calls.setLoggingLevel(command.loggingLevel);
      break;
    case ScriptCommand::Kind::Touchscreen:
      _settings.calls.setTouchscreen(command.on ? 1 : 0);
      break;
    case ScriptCommand::Kind::Screen:
      // Reported but not an error: the script goes on with the window's size.
      if (_settings.window) {
        Report(command, "screen ignored: the window's size is the screen");
        break;
      }
      // A negative dpi stands for a screen line without one.
      if (command.dpi >= 0) _settings.screenDpi = command.dpi;
      // Kept because a screenshot with its own size goes back to these values afterwards.
      _settings.renderWidth = command.width;
      _settings.renderHeight = command.height;
      _settings.calls.setScreen(command.width, command.height, _settings.screenDpi);
      if (_settings.onScreen) _settings.onScreen(command.width, command.height);
      break;
    default:
      break;
  }
}

void ScriptRunner::ApplyLeadingSetup(const HostScript& script) {
  // Run skips this many commands, so it must be given the same script.
  _setupApplied = script.LeadingSetupCount();
  for (std::size_t i = 0; i < _setupApplied; ++i) Setup(script.Commands()[i]);
}

// Runs command.frames + 1 frames. With frames = 4 the touch begins at t = 0, moves at 1/3, 2/3 and
// 1, and ends at 1. With frames = 1 the loop is skipped, so the division by frames - 1 never meets
// zero. touches must return a position for each finger.
bool ScriptRunner::Gesture(const ScriptCommand& command, bool lastSeen, const std::vector<int>& fingers,
                           const std::function<std::vector<std::pair<float, float>>(float t)>& touches) {
  auto feed = [&](talvik_touch_phase phase, float t) {
    const auto positions = touches(t);
    for (std::size_t i = 0; i < fingers.size(); ++i)
      _settings.calls.touch(fingers[i], phase, positions[i].first, positions[i].second);
  };
  feed(TALVIK_TOUCH_BEGAN, 0.0f);
  if (!Frame(command)) return false;
  for (int k = 1; k < command.frames; ++k) {
    feed(TALVIK_TOUCH_MOVED, static_cast<float>(k) / static_cast<float>(command.frames - 1));
    if (!Frame(command)) return false;
  }
  feed(TALVIK_TOUCH_ENDED, 1.0f);
  // Only this closing frame can be the one a later screenshot reads, so only it gets lastSeen.
  return Frame(command, lastSeen);
}

int ScriptRunner::Run(const HostScript& script) {
  if (StrictStop(nullptr)) return 1;  // an error during start-up
  const ScriptCommand* undelivered = nullptr;  // the last message or input no frame has delivered yet
  long long framesBefore = 0;
  const auto& commands = script.Commands();
  ComponentCalls& abi = _settings.calls;
  MarkDrawnFrames(commands);
  for (std::size_t index = std::min(_setupApplied, commands.size()); index < commands.size(); ++index) {
    const ScriptCommand& command = commands[index];
    // Compared after the switch to tell whether this command ran a frame.
    framesBefore = _framesRun;
    switch (command.kind) {
      case ScriptCommand::Kind::Send:
        abi.sendMessage(command.object.c_str(), command.method.c_str(), command.argument.c_str());
        undelivered = &command;
        break;
      case ScriptCommand::Kind::Frames:
        for (int i = 0; i < command.frames; ++i)
          if (!Frame(command, Seen(index, i == command.frames - 1))) return 1;
        break;
      case ScriptCommand::Kind::External:
        abi.setExternalDisplay(command.width, command.height);
        break;
      case ScriptCommand::Kind::Log:
      case ScriptCommand::Kind::TLog:
      case ScriptCommand::Kind::Screen:
      case ScriptCommand::Kind::Touchscreen:
        Setup(command);
        break;
      case ScriptCommand::Kind::Touch:
        abi.touch(command.finger, static_cast<talvik_touch_phase>(command.phase), command.x, command.y);
        undelivered = &command;
        break;
      case ScriptCommand::Kind::Drag:
        if (!Gesture(command, Seen(index, true), {0}, [&](float t) {
              return std::vector<std::pair<float, float>>{
                  {command.x + (command.x2 - command.x) * t, command.y + (command.y2 - command.y) * t}};
            }))
          return 1;
        break;
      case ScriptCommand::Kind::Pinch:
        // Two fingers opposite each other about the centre, the first starting to its right.
        if (!Gesture(command, Seen(index, true), {0, 1}, [&](float t) {
              const float radius = command.r1 + (command.r2 - command.r1) * t;
              // Degrees to radians, growing with t. For r1 = 100, r2 = 200 and 90 degrees, t = 0.5
              // gives radius 150 at 45 degrees: the fingers lie about 106 either side of the
              // centre on both axes.
              const float angle = command.degrees * t * 3.14159265358979f / 180.0f;
              const float dx = radius * std::cos(angle), dy = radius * std::sin(angle);
              return std::vector<std::pair<float, float>>{{command.x + dx, command.y + dy},
                                                          {command.x - dx, command.y - dy}};
            }))
          return 1;
        break;
      case ScriptCommand::Kind::Mouse:
        abi.mouseMove(command.x, command.y);
        undelivered = &command;
        break;
      case ScriptCommand::Kind::Click:
        // The pointer moves first so the press lands at the asked place. Press and release get a
        // frame each; in a single frame the component would receive both at once.
        abi.mouseMove(command.x, command.y);
        abi.mouseButton(command.button, 1);
        if (!Frame(command, Seen(index, false))) return 1;
        abi.mouseButton(command.button, 0);
        if (!Frame(command, Seen(index, true))) return 1;
        break;
      case ScriptCommand::Kind::Wheel:
        abi.mouseScroll(0.0f, command.dy);
        undelivered = &command;
        break;
      case ScriptCommand::Kind::Key:
        abi.keyEvent(command.key, command.on ? 1 : 0);
        undelivered = &command;
        break;
      case ScriptCommand::Kind::Scene:
        if (abi.loadScene(command.scene.c_str()) != 0) {
          Report(command, "no scene named '" + command.scene + "'");
          return 1;
        }
        break;
      case ScriptCommand::Kind::Screenshot:
        if (command.width > 0) {
          // One frame drawn at the asked size, then back to the run's own size.
          abi.renderResize(command.width, command.height);
          const bool ran = Frame(command, true);
          if (ran && abi.saveDisplayPng(command.display, command.path.c_str()) != 0) {
            Report(command, "cannot write the screenshot " + command.path);
            return 1;
          }
          // Done before ran is looked at, so a frame that stopped the run still restores the size.
          // A width of 0 means the run has no size to return to.
          if (_settings.renderWidth > 0) abi.renderResize(_settings.renderWidth, _settings.renderHeight);
          if (!ran) return 1;
          break;
        }
        // Runs no frame: it saves the last one, which MarkDrawnFrames had drawn. Input sent since
        // then does not show in the picture.
        if (abi.saveDisplayPng(command.display, command.path.c_str()) != 0) {
          Report(command, "cannot write the screenshot " + command.path);
          return 1;
        }
        break;
      case ScriptCommand::Kind::Texture:
        if (abi.saveTexturePng(command.texture.c_str(), command.path.c_str()) != 0) {
          Report(command, "cannot write the texture " + command.texture + " as " + command.path);
          return 1;
        }
        break;
      case ScriptCommand::Kind::WindowShot:
        // The picture is read from the window before the frame is shown: one more frame.
        if (!_settings.saveWindow) {
          Report(command, "windowshot needs a window (--window)");
          return 1;
        }
        if (!Frame(command, true, &command.path)) return 1;
        break;
      case ScriptCommand::Kind::Wait: {
        // A posting that came before the wait satisfies it without a frame. Otherwise the queue is
        // checked after each frame, so one posted during the last allowed frame still counts.
        bool found = TakePending(command.notification);
        for (int i = 0; !found && i < command.frames; ++i) {
          if (!Frame(command, Seen(index, false))) return 1;
          found = TakePending(command.notification);
        }
        if (!found) {
          Report(command, "timed out after " + std::to_string(command.frames) + " frames waiting for notification \"" +
                              command.notification + "\"");
          return 1;
        }
        break;
      }
    }
    // One frame delivers all input given before it, so nothing is left owing.
    if (_framesRun != framesBefore) undelivered = nullptr;
  }
  // Reports from this extra frame name the line whose input it delivers.
  if (undelivered && !Frame(*undelivered)) return 1;
  return 0;
}

}  // namespace golfhost
