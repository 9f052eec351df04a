// golfhost: embeds the component through its C ABI only and plays the host's part.
// `inspect` alone reads hole archives with the component's C++ code (host/HoleListing.h).
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "host/HostLog.h"
#include "host/HostOptions.h"
#include "host/HostScript.h"
#include "host/GroundListing.h"
#include "host/HoleListing.h"
#include "host/JsonFile.h"
#include "host/KeyFile.h"
#include "host/NotificationPrinter.h"
#include "host/PluginAnswers.h"
#include "host/ScriptRunner.h"
#include "host/SimulateShot.h"
#include "host/StringTable.h"
#include "talvik/component.h"

namespace {

constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

// The phone golfhost plays, in pixels and dots per inch.
constexpr int ScreenWidth = 1080;
constexpr int ScreenHeight = 2400;
constexpr float ScreenDpi = 420.0f;

int Usage(const std::string& message) {
  std::fprintf(stderr, "golfhost: %s\nTry 'golfhost --help'.\n", message.c_str());
  return ExitUsage;
}

int Fail(int code, const std::string& message) {
  std::fprintf(stderr, "golfhost: %s\n", message.c_str());
  return code;
}

// The current folder and the paths the options name or default to; false after reporting a failure.
bool ResolvePaths(const golfhost::HostOptions& options, std::filesystem::path& cwd, golfhost::HostPaths& paths, int& exitCode) {
  std::error_code error;
  cwd = std::filesystem::current_path(error);
  if (error) {
    exitCode = Fail(ExitUsage, "cannot read the current folder: " + error.message());
    return false;
  }
  paths = golfhost::HostPaths::Resolve(options, cwd, TALVIK_SOURCE_DIR, TALVIK_DEFAULT_PACKAGED_DIR, TALVIK_DEFAULT_DATA_DIR);
  return true;
}

int Inspect(const golfhost::HostOptions& options) {
  namespace fs = std::filesystem;
  using namespace golfhost;
  fs::path cwd;
  HostPaths paths;
  if (int code = 0; !ResolvePaths(options, cwd, paths, code)) return code;
  std::error_code error;
  if (!fs::is_directory(paths.packagedDir, error))
    return Fail(ExitUsage, "the packaged folder " + paths.packagedDir.string() + " does not exist");
  KeyFile keys;
  try {
    if (paths.keysGiven || fs::exists(paths.keysFile, error)) keys = KeyFile::Load(paths.keysFile);
  } catch (const HostFileError& e) {
    return Fail(ExitUsage, e.what());
  }
  try {
    if (options.ground.empty()) {
      InspectHole(options.hole, paths.packagedDir, keys, std::cout);
    } else {
      std::vector<GroundPoint> points;
      for (auto [x, z] : options.ground) points.push_back({x, z});
      InspectGround(options.hole, paths.packagedDir, keys, points, std::cout);
    }
  } catch (const std::exception& e) {
    std::cout.flush();
    return Fail(ExitFailed, "inspect " + options.hole + ": " + InspectErrorText(e));
  }
  return 0;
}

int Simulate(const golfhost::HostOptions& options) {
  namespace fs = std::filesystem;
  using namespace golfhost;
  fs::path cwd;
  HostPaths paths;
  if (int code = 0; !ResolvePaths(options, cwd, paths, code)) return code;
  std::error_code error;
  if (!fs::is_directory(paths.packagedDir, error))
    return Fail(ExitUsage, "the packaged folder " + paths.packagedDir.string() + " does not exist");
  KeyFile keys;
  try {
    if (paths.keysGiven || fs::exists(paths.keysFile, error)) keys = KeyFile::Load(paths.keysFile);
  } catch (const HostFileError& e) {
    return Fail(ExitUsage, e.what());
  }
  SimulateRequest request;
  request.holeUrl = options.hole;
  request.shotFile = options.shot.is_absolute() ? options.shot : cwd / options.shot;
  request.ball = options.ball;
  request.target = options.target;
  if (options.trajectory) request.trajectory = options.trajectory->is_absolute() ? *options.trajectory : cwd / *options.trajectory;
  try {
    SimulateShot(request, paths.packagedDir, keys, std::cout, std::cerr);
  } catch (const SimulateError& e) {
    std::cout.flush();
    return Fail(ExitFailed, "simulate: " + std::string(e.what()));
  }
  return 0;
}

int Run(const golfhost::HostOptions& options) {
  namespace fs = std::filesystem;
  using namespace golfhost;
  fs::path cwd;
  HostPaths paths;
  if (int code = 0; !ResolvePaths(options, cwd, paths, code)) return code;
  std::error_code error;

  fs::path scriptPath = options.script.is_absolute() ? options.script : cwd / options.script;
  HostScript script;
  try {
    script = HostScript::Load(scriptPath, TALVIK_SOURCE_DIR);
  } catch (const ScriptError& e) {
    if (e.line() == 0) return Fail(ExitUsage, e.what());
    return Fail(ExitUsage, options.script.string() + ":" + std::to_string(e.line()) + ": " + e.what());
  }

  if (!fs::is_directory(paths.packagedDir, error))
    return Fail(ExitUsage, "the packaged folder " + paths.packagedDir.string() + " does not exist");
  fs::create_directories(paths.dataDir, error);
  if (error || !fs::is_directory(paths.dataDir))
    return Fail(ExitUsage, "cannot create the data folder " + paths.dataDir.string());

  KeyFile keys;
  StringTable strings;
  std::unique_ptr<NotificationPrinter> printer;
  try {
    if (paths.keysGiven || fs::exists(paths.keysFile, error)) keys = KeyFile::Load(paths.keysFile);
    strings = StringTable::Load(paths.stringsFile);
    printer = paths.notificationsFile ? std::make_unique<NotificationPrinter>(*paths.notificationsFile)
                                      : std::make_unique<NotificationPrinter>();
  } catch (const HostFileError& e) {
    return Fail(ExitUsage, e.what());
  }

  HostLog log;
  ScriptRunner runner({options.dt, options.maxFrames, options.script.string(), options.strict}, log);
  PluginAnswers answers(std::move(keys), std::move(strings), [&](const Notification& n) {
    printer->Print(n);
    if (n.name) runner.OnNotification(*n.name);
  });

  std::string packaged = paths.packagedDir.string();
  std::string data = paths.dataDir.string();
  talvik_config config{};
  config.packaged_dir = packaged.c_str();
  config.data_dir = data.c_str();
  // Both callbacks get the same user pointer, so route through one context.
  struct Context {
    PluginAnswers& answers;
    HostLog& log;
  } context{answers, log};
  config.user = &context;
  config.host_call = [](void* user, const talvik_call* call, talvik_call_result* result) {
    PluginAnswers::Callback(&static_cast<Context*>(user)->answers, call, result);
  };
  config.log = [](void* user, talvik_log_level level, const char* line) {
    HostLog::Callback(&static_cast<Context*>(user)->log, level, line);
  };

  runner.ApplyLeadingLog(script);
  talvik_set_screen(ScreenWidth, ScreenHeight, ScreenDpi);
  if (talvik_start(&config) != 0) return Fail(ExitFailed, "the component did not start");
  if (script.TakesScreenshots()) talvik_render_offscreen(ScreenWidth, ScreenHeight);
  int code = runner.Run(script);
  talvik_stop();
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  golfhost::HostOptions options;
  try {
    options = golfhost::HostOptions::Parse(args);
  } catch (const golfhost::UsageError& e) {
    return Usage(e.what());
  }
  if (options.help) {
    std::fputs(golfhost::HelpText(), stdout);
    return 0;
  }
  try {
    if (options.command == "inspect") return Inspect(options);
    if (options.command == "simulate") return Simulate(options);
    return Run(options);
  } catch (const std::exception& e) {
    return Fail(ExitFailed, e.what());
  }
}
