#pragma once

#include <utility>

#include <filesystem>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace golfhost {

// A command line that cannot be used.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct HostOptions {
  bool help = false;
  std::string command;  // "run", "inspect", "load" or "simulate"
  std::filesystem::path script;
  std::string hole;  // inspect: a path or an "assets://" url inside the packaged folder
  std::vector<std::pair<float, float>> ground;  // inspect --ground X,Z: world x and z, in order
  std::filesystem::path shot;                     // simulate: the launch or putt record
  std::optional<std::pair<float, float>> ball;    // simulate --ball X,Z
  std::optional<std::pair<float, float>> target;  // simulate --target X,Z
  std::optional<std::filesystem::path> trajectory;  // simulate --trajectory OUT.csv
  std::optional<std::filesystem::path> packagedDir;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> keysFile;
  std::optional<std::filesystem::path> stringsFile;
  std::optional<std::filesystem::path> notificationsFile;
  float dt = 1.0f / 60.0f;
  std::optional<long long> maxFrames;
  bool strict = false;
  // load: where the picture goes, its size, an optional camera (position, yaw, pitch) and a window.
  std::optional<std::filesystem::path> screenshot;
  int width = 1280;
  int height = 720;
  struct Camera {
    float x, y, z, yaw, pitch;
  };
  std::optional<Camera> camera;
  std::optional<std::pair<int, int>> external;  // load: the external display's size (a second window)
  bool window = false;
  bool showInput = false;   // with --window: print each mouse and key call made to the component
  bool closeAtEnd = false;  // run --window: close the window once the script ends
  std::optional<std::filesystem::path> windowShots;  // load --window: the folder for the windows' pictures
  bool frameStamps = false;    // run: notification and log lines carry the frame they came in
  std::optional<int> tlog;     // run: the component's logging level (a talvik_logging_level)
  bool noTouchscreen = false;  // run: the component sees no touchscreen
  std::optional<std::int64_t> now;  // run --now: the fixed wall clock, seconds since 1970 UTC
  bool fixedClock = false;          // run: real time advances by exactly dt per frame
  bool drawEveryFrame = false;      // run: draw every frame, not only those a picture reads
  bool showCalls = false;           // run: print the plug-in calls
  bool openUrls = false;            // run: really open the URLs the component asks to open

  bool RunOnlyOptionGiven() const;

  // Throws UsageError.
  static HostOptions Parse(const std::vector<std::string>& args);
};

// The folders and files a run uses once the defaults are filled in.
struct HostPaths {
  std::filesystem::path packagedDir;
  std::filesystem::path dataDir;
  std::filesystem::path keysFile;
  bool keysGiven = false;  // a missing default key file counts as empty; a named one must exist
  std::filesystem::path stringsFile;
  std::optional<std::filesystem::path> notificationsFile;

  // Relative paths resolve against cwd; the data/demo defaults fall back to sourceDir.
  static HostPaths Resolve(const HostOptions& options, const std::filesystem::path& cwd,
                           const std::filesystem::path& sourceDir, const std::filesystem::path& defaultPackaged,
                           const std::filesystem::path& defaultData);
};

// "YYYY-MM-DDTHH:MM:SS" as local time in the process's time zone (TZ), in seconds since 1970
// UTC; throws UsageError for another form or a time that does not exist there (31 April, 25:00,
// an hour skipped by a daylight-saving change).
std::int64_t ParseLocalTime(const std::string& text);

const char* HelpText();

}  // namespace golfhost
