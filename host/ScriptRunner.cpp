#include "host/ScriptRunner.h"

#include <algorithm>

#include "talvik/component.h"

namespace golfhost {

void ScriptRunner::Report(const ScriptCommand& command, const std::string& message) {
  std::fprintf(_errors, "golfhost: %s:%d: %s\n", _settings.scriptName.c_str(), command.line, message.c_str());
  std::fflush(_errors);
}

// True when the run must end: strict, and the component has logged an error line.
bool ScriptRunner::StrictStop(const ScriptCommand* command) {
  if (!_settings.strict || _log.ErrorCount() == 0) return false;
  std::string message = "stopped: the component logged an error (--strict)";
  if (command) {
    Report(*command, message);
  } else {
    std::fprintf(_errors, "golfhost: %s: %s\n", _settings.scriptName.c_str(), message.c_str());
    std::fflush(_errors);
  }
  return true;
}

bool ScriptRunner::Frame(const ScriptCommand& command, const std::string* windowShot) {
  if (_settings.maxFrames && _framesRun >= *_settings.maxFrames) {
    Report(command, "stopped at the limit of " + std::to_string(*_settings.maxFrames) + " frames (--max-frames)");
    return false;
  }
  talvik_frame(_settings.dt);
  ++_framesRun;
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

// Consumes the oldest unconsumed posting of name, so two waits need two postings.
bool ScriptRunner::TakePending(const std::string& name) {
  auto it = std::find(_pending.begin(), _pending.end(), name);
  if (it == _pending.end()) return false;
  _pending.erase(it);
  return true;
}

void ScriptRunner::ApplyLeadingLog(const HostScript& script) {
  for (const ScriptCommand& command : script.Commands()) {
    if (command.kind != ScriptCommand::Kind::Log) return;
    _log.SetLevel(command.level);
  }
}

int ScriptRunner::Run(const HostScript& script) {
  if (StrictStop(nullptr)) return 1;  // an error during start-up
  const ScriptCommand* unsent = nullptr;  // the last send no frame has delivered yet
  long long framesBefore = 0;
  for (const ScriptCommand& command : script.Commands()) {
    framesBefore = _framesRun;
    switch (command.kind) {
      case ScriptCommand::Kind::Send:
        talvik_send_message(command.object.c_str(), command.method.c_str(), command.argument.c_str());
        unsent = &command;
        break;
      case ScriptCommand::Kind::Frames:
        for (int i = 0; i < command.frames; ++i)
          if (!Frame(command)) return 1;
        break;
      case ScriptCommand::Kind::External:
        talvik_set_external_display(command.width, command.height);
        break;
      case ScriptCommand::Kind::Log:
        _log.SetLevel(command.level);
        break;
      case ScriptCommand::Kind::Scene:
        if (talvik_load_scene(command.scene.c_str()) != 0) {
          Report(command, "no scene named '" + command.scene + "'");
          return 1;
        }
        break;
      case ScriptCommand::Kind::Screenshot:
        if (command.width > 0) {
          // One frame drawn at the asked size, then back to the run's own size.
          talvik_render_resize(command.width, command.height);
          const bool ran = Frame(command);
          if (ran && talvik_save_display_png(command.display, command.path.c_str()) != 0) {
            Report(command, "cannot write the screenshot " + command.path);
            return 1;
          }
          if (_settings.renderWidth > 0) talvik_render_resize(_settings.renderWidth, _settings.renderHeight);
          if (!ran) return 1;
          break;
        }
        if (talvik_save_display_png(command.display, command.path.c_str()) != 0) {
          Report(command, "cannot write the screenshot " + command.path);
          return 1;
        }
        break;
      case ScriptCommand::Kind::WindowShot:
        // The picture is read from the window before the frame is shown: one more frame.
        if (!_settings.saveWindow) {
          Report(command, "windowshot needs a window (--window)");
          return 1;
        }
        if (!Frame(command, &command.path)) return 1;
        break;
      case ScriptCommand::Kind::Wait: {
        bool seen = TakePending(command.notification);
        for (int i = 0; !seen && i < command.frames; ++i) {
          if (!Frame(command)) return 1;
          seen = TakePending(command.notification);
        }
        if (!seen) {
          Report(command, "timed out after " + std::to_string(command.frames) + " frames waiting for notification \"" +
                              command.notification + "\"");
          return 1;
        }
        break;
      }
    }
    if (_framesRun != framesBefore) unsent = nullptr;
  }
  if (unsent && !Frame(*unsent)) return 1;
  return 0;
}

}  // namespace golfhost
