#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/HostLog.h"

namespace golfhost {

// One line of a host script.
struct ScriptCommand {
  enum class Kind {
    Send, Wait, Frames, Log, Screenshot, External, Scene, WindowShot,
    Touch, Drag, Pinch, Mouse, Click, Wheel, Key, Screen, TLog, Touchscreen, Texture
  };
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
  int frames = 0;            // Wait: timeout; Frames: count; Drag, Pinch: frames from first touch to last move
  LogLevel level = LogLevel::Info;
  // Touch: finger, phase (a talvik_touch_phase), position. Drag (tap: a drag of one frame in place):
  // from (x, y) to (x2, y2). Pinch: centre (x, y), radius r1 to r2, turning by degrees. Mouse,
  // Click: (x, y). Wheel: dy.
  int finger = 0;
  int phase = 0;
  float x = 0, y = 0, x2 = 0, y2 = 0;
  float r1 = 0, r2 = 0, degrees = 0;
  float dy = 0;
  int button = 0;    // Click: 0 left, 1 right, 2 middle
  int key = 0;       // Key: a talvik_key
  bool on = false;   // Key: down; Touchscreen: present
  float dpi = 0;     // Screen: width, height and dots per inch (0: unknown)
  int loggingLevel = 0;  // TLog: a talvik_logging_level
  std::string texture;   // Texture: the global texture's shader name (path: its PNG)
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
  // A screenshot (or a texture picture) needs the component to render for real.
  bool TakesScreenshots() const;
  // A window picture needs a window (--window).
  bool TakesWindowShots() const;
  // The lines that open the script and set up the run (log, tlog, screen, touchscreen): applied
  // before the component starts, so they also cover start-up.
  std::size_t LeadingSetupCount() const;

 private:
  std::vector<ScriptCommand> _commands;
};

}  // namespace golfhost
