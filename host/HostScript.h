#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/HostLog.h"

namespace golfhost {

// One line of a host script.
struct ScriptCommand {
  enum class Kind { Send, Wait, Frames, Log, Screenshot, External, Scene, WindowShot };
  Kind kind = Kind::Frames;
  int line = 0;
  std::string object;        // Send
  std::string method;        // Send
  std::string argument;      // Send: the text after METHOD, or the content of its @file
  std::string notification;  // Wait
  std::string path;          // Screenshot, WindowShot: PNG file, relative to the current folder
  int display = 0;           // Screenshot: which display (1: the external one)
  int width = 0, height = 0; // Screenshot: picture size (0: the size the component renders at); External: the display's size, 0 x 0 disconnects it
  std::string scene;         // Scene: the scene to load
  int frames = 0;            // Wait: timeout; Frames: count
  LogLevel level = LogLevel::Info;
};

// A script error: which line and what is wrong with it.
class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, const std::string& message) : std::runtime_error(message), _line(line) {}
  int line() const { return _line; }

 private:
  int _line;
};

// A parsed host script; every line is checked and every @file read before anything runs.
class HostScript {
 public:
  static constexpr int DefaultWaitFrames = 600;

  // Throws ScriptError (line 0 when the script itself cannot be read).
  static HostScript Load(const std::filesystem::path& path, const std::filesystem::path& repoRoot);
  // @file arguments are looked for in scriptDir, then in repoRoot.
  static HostScript Parse(const std::string& text, const std::filesystem::path& scriptDir,
                          const std::filesystem::path& repoRoot);

  const std::vector<ScriptCommand>& Commands() const { return _commands; }
  // A screenshot needs the component to render for real.
  bool TakesScreenshots() const;
  // A window picture needs a window (--window).
  bool TakesWindowShots() const;

 private:
  std::vector<ScriptCommand> _commands;
};

}  // namespace golfhost
