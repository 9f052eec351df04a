// golfhost: embeds the component through its C ABI only and plays the host's part.
// `inspect` alone reads hole archives with the component's C++ code (host/HoleListing.h).
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "host/DesktopWindow.h"
#include "host/FrameStamp.h"
#include "host/HostLog.h"
#include "host/HostOptions.h"
#include "host/HostScript.h"
#include "host/GroundListing.h"
#include "host/HoleListing.h"
#include "host/HoleView.h"
#include "host/JsonFile.h"
#include "host/KeyFile.h"
#include "host/NotificationPrinter.h"
#include "host/PluginAnswers.h"
#include "host/ScriptRunner.h"
#include "host/SimulateShot.h"
#include "host/UrlOpener.h"
#include "host/StringTable.h"
#include "host/WindowInput.h"
#include "talvik/component.h"

#include <GLFW/glfw3.h>

namespace {

constexpr int ExitFailed = 1;
// For problems found before the work starts: bad options, folders, scripts or key files.
// ExitFailed covers a command that got under way and then failed.
constexpr int ExitUsage = 2;

// The phone golfhost plays, in pixels and dots per inch.
constexpr int ScreenWidth = 1080;
constexpr int ScreenHeight = 2400;
constexpr float ScreenDpi = 420.0f;
// run --window: a landscape desktop window.
constexpr int WindowWidth = 1280;
constexpr int WindowHeight = 720;

// The host's own window and OpenGL 3.3 core context for run --window; none when it cannot be made.
GLFWwindow* OpenRunWindow(const std::string& title) {
  // On either failure nothing of GLFW is left running, so a caller that gets nullptr has nothing
  // to close.
  if (!glfwInit()) return nullptr;
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
  glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
  // Run measures the framebuffer once, before the component starts, and relies on that size
  // staying put.
  glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
  GLFWwindow* window = glfwCreateWindow(WindowWidth, WindowHeight, title.c_str(), nullptr, nullptr);
  if (!window) {
    glfwTerminate();
    return nullptr;
  }
  // The swap interval applies to the current context, so this comes first. The context stays
  // current for the component, which draws into it on this same thread.
  glfwMakeContextCurrent(window);
  glfwSwapInterval(1);  // the display paces the frames
  return window;
}

// Shows the frame just drawn; false once the window is closed or Esc is pressed.
bool ShowFrame(GLFWwindow* window) {
  glfwSwapBuffers(window);
  // GLFW delivers input callbacks from inside this call, so events gathered here reach the
  // component before its next frame.
  glfwPollEvents();
  return !glfwWindowShouldClose(window) && glfwGetKey(window, GLFW_KEY_ESCAPE) != GLFW_PRESS;
}

// For errors in the command line itself, hence the hint at --help; other failures go through Fail.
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
  // The error_code form lets a deleted or unreadable current folder end in a message instead of an
  // exception.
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
  // ResolvePaths sets code only when it fails, and it has already printed the reason by then.
  if (int code = 0; !ResolvePaths(options, cwd, paths, code)) return code;
  std::error_code error;
  if (!fs::is_directory(paths.packagedDir, error))
    return Fail(ExitUsage, "the packaged folder " + paths.packagedDir.string() + " does not exist");
  KeyFile keys;
  try {
    // A key file that was asked for must load, so its absence is an error. The default one may be
    // missing; keys then stays empty.
    if (paths.keysGiven || fs::exists(paths.keysFile, error)) keys = KeyFile::Load(paths.keysFile);
  } catch (const HostFileError& e) {
    return Fail(ExitUsage, e.what());
  }
  try {
    // Without ground points the whole hole is listed; with them only the ground at those (x, z)
    // positions is reported.
    if (options.ground.empty()) {
      InspectHole(options.hole, paths.packagedDir, keys, std::cout);
    } else {
      std::vector<GroundPoint> points;
      for (auto [x, z] : options.ground) points.push_back({x, z});
      InspectGround(options.hole, paths.packagedDir, keys, points, std::cout);
    }
  } catch (const std::exception& e) {
    // What was already listed is pushed out before the error goes to stderr, so the two appear in
    // order on a terminal.
    std::cout.flush();
    return Fail(ExitFailed, "inspect " + options.hole + ": " + InspectErrorText(e));
  }
  return 0;
}

// The current folder, paths and key file a hole command needs; false after reporting a failure.
bool PrepareHoleCommand(const golfhost::HostOptions& options, std::filesystem::path& cwd, golfhost::HostPaths& paths,
                        golfhost::KeyFile& keys, int& exitCode) {
  namespace fs = std::filesystem;
  using namespace golfhost;
  // exitCode is written only on failure, here by ResolvePaths and below by this function; callers
  // must read it only after false.
  if (!ResolvePaths(options, cwd, paths, exitCode)) return false;
  std::error_code error;
  if (!fs::is_directory(paths.packagedDir, error)) {
    exitCode = Fail(ExitUsage, "the packaged folder " + paths.packagedDir.string() + " does not exist");
    return false;
  }
  try {
    // As in Inspect, only an absent default key file is tolerated.
    if (paths.keysGiven || fs::exists(paths.keysFile, error)) keys = KeyFile::Load(paths.keysFile);
  } catch (const HostFileError& e) {
    exitCode = Fail(ExitUsage, e.what());
    return false;
  }
  return true;
}

// Turns the options into a SimulateRequest with absolute paths. The record goes to stdout and the
// component's log to stderr, so stdout can be piped on as JSON.
int Simulate(const golfhost::HostOptions& options) {
  using namespace golfhost;
  std::filesystem::path cwd;
  HostPaths paths;
  KeyFile keys;
  if (int code = 0; !PrepareHoleCommand(options, cwd, paths, keys, code)) return code;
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

int Load(const golfhost::HostOptions& options) {
  using namespace golfhost;
  std::filesystem::path cwd;
  HostPaths paths;
  KeyFile keys;
  if (int code = 0; !PrepareHoleCommand(options, cwd, paths, keys, code)) return code;
  // The options are const, so the screenshot path is made absolute in a copy.
  golfhost::HostOptions resolved = options;
  if (resolved.screenshot && resolved.screenshot->is_relative()) resolved.screenshot = cwd / *resolved.screenshot;
  // Every nonzero result is reduced to ExitFailed.
  return LoadAndView(resolved, paths.packagedDir, keys, std::cout) == 0 ? 0 : ExitFailed;
}

// Plays a script against the component. Inputs are checked first, then the optional window is
// opened, the helpers and callbacks are wired up, the component is started, the script is run and
// everything is taken down in reverse. The helpers are locals whose addresses the callbacks hold,
// so they must outlive the component's use of them.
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

  // Checked before any folder is created or window opened, so a refused script leaves nothing
  // behind.
  if (script.TakesWindowShots() && !options.window)
    return Fail(ExitUsage, options.script.string() + ": windowshot needs --window");
  if (!fs::is_directory(paths.packagedDir, error))
    return Fail(ExitUsage, "the packaged folder " + paths.packagedDir.string() + " does not exist");
  // An existing folder is not an error here; the check below also catches a path that is not a
  // folder.
  fs::create_directories(paths.dataDir, error);
  if (error || !fs::is_directory(paths.dataDir))
    return Fail(ExitUsage, "cannot create the data folder " + paths.dataDir.string());

  KeyFile keys;
  StringTable strings;
  std::unique_ptr<NotificationPrinter> printer;
  try {
    if (paths.keysGiven || fs::exists(paths.keysFile, error)) keys = KeyFile::Load(paths.keysFile);
    strings = StringTable::Load(paths.stringsFile);
    // Held by pointer because the constructor depends on the options, while the printer is needed
    // long after this try block.
    printer = paths.notificationsFile ? std::make_unique<NotificationPrinter>(*paths.notificationsFile)
                                      : std::make_unique<NotificationPrinter>();
  } catch (const HostFileError& e) {
    return Fail(ExitUsage, e.what());
  }

  GLFWwindow* window = nullptr;
  if (options.window) {
    // Opened only after every input file has loaded, so those early returns need no window
    // cleanup.
    window = OpenRunWindow("golfhost " + options.script.string());
    if (!window) return Fail(ExitFailed, "no window could be opened (is there a display?)");
  }
  int renderWidth = window ? WindowWidth : ScreenWidth;
  int renderHeight = window ? WindowHeight : ScreenHeight;
  // The component draws and measures in the window's pixels, more than its size on HiDPI screens.
  if (window) glfwGetFramebufferSize(window, &renderWidth, &renderHeight);
  // Zero tells the component that the density is unknown.
  float screenDpi = window ? 0.0f : ScreenDpi;
  // Headless, a screen line that opens the script sets the screen from the start; without one,
  // frames are drawn only for the pictures: draw at the first picture's size.
  bool screenSet = false;
  // If several leading screen commands exist, the last size wins. A negative dpi leaves the value
  // so far unchanged.
  for (std::size_t i = 0; !window && i < script.LeadingSetupCount(); ++i) {
    const ScriptCommand& command = script.Commands()[i];
    if (command.kind != ScriptCommand::Kind::Screen) continue;
    renderWidth = command.width;
    renderHeight = command.height;
    if (command.dpi >= 0) screenDpi = command.dpi;
    screenSet = true;
  }
  // Only the first screenshot counts. At 800x600 it makes the render size 800x600; with no size of
  // its own it ends the search and the default stays.
  for (const ScriptCommand& command : script.Commands()) {
    if (window || screenSet || command.kind != ScriptCommand::Kind::Screenshot) continue;
    if (command.width > 0) {
      renderWidth = command.width;
      renderHeight = command.height;
    }
    break;
  }

  // Declared before the log, printer and runner, which are given its address.
  FrameStamp stamp;
  HostLog log;
  if (options.frameStamps) {
    log.SetFrameStamp(&stamp);
    printer->SetFrameStamp(&stamp);
  }
  PluginAnswers* plugins = nullptr;  // made below, after the runner its notifications go to
  ScriptRunner::Settings settings;
  settings.stamp = &stamp;
  settings.screenDpi = screenDpi;
  settings.window = window != nullptr;
  settings.drawEveryFrame = window != nullptr || options.drawEveryFrame;
  // Captures the pointer variable by reference, so the assignment made further down is seen here.
  // The null check covers calls made before that.
  settings.onScreen = [&plugins](int width, int height) {
    if (plugins) plugins->SetScreenSize(width, height);
  };
  settings.dt = options.dt;
  settings.maxFrames = options.maxFrames;
  settings.scriptName = options.script.string();
  settings.strict = options.strict;
  settings.renderWidth = renderWidth;
  settings.renderHeight = renderHeight;
  if (window) {
    // ShowFrame's false, once the viewer closes the window or presses Esc, is handed to the runner
    // as the callback's result.
    settings.afterFrame = [window] { return ShowFrame(window); };
    settings.saveWindow = [](const std::string& path) { return SaveCurrentWindow(path); };
  }
  // settings is moved from here and must not be used afterwards. The runner has to exist before
  // answers, whose callback refers to it.
  ScriptRunner runner(std::move(settings), log);
  PluginAnswers answers(std::move(keys), std::move(strings), [&](const Notification& n) {
    // Printed before the runner is told, so the output shows a notification ahead of whatever the
    // script does in response. Unnamed ones are only printed.
    printer->Print(n);
    if (n.name) runner.OnNotification(*n.name);
  });
  plugins = &answers;
  // The size was taken from the script before answers existed, so it is passed on directly.
  if (screenSet) answers.SetScreenSize(renderWidth, renderHeight);

  // config keeps bare pointers into these two strings, so they stay as unmodified locals for the
  // rest of Run.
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
  // A lambda without captures converts to the C function pointer the ABI needs; its state arrives
  // through user.
  config.host_call = [](void* user, const talvik_call* call, talvik_call_result* result) {
    PluginAnswers::Callback(&static_cast<Context*>(user)->answers, call, result);
  };
  config.log = [](void* user, talvik_log_level level, const char* line) {
    HostLog::Callback(&static_cast<Context*>(user)->log, level, line);
  };

  // These settings come before talvik_start so that the start-up steps already run with the chosen
  // screen, clocks and logging level.
  talvik_set_screen(renderWidth, renderHeight, screenDpi);
  if (options.tlog) talvik_set_logging_level(*options.tlog);
  talvik_set_frame_clock(options.fixedClock ? 1 : 0);
  // Without a given time the first argument is 0, which selects the system clock and makes the
  // second irrelevant.
  talvik_set_wall_clock(options.now ? 1 : 0, options.now.value_or(0));
  UrlOpener urls(options.openUrls, stderr, [&log] { return log.StampPrefix(); });
  // The component now holds a pointer to urls, so both ways out below must remove the opener
  // before urls goes out of scope.
  talvik_set_url_opener(&UrlOpener::Callback, &urls);
  if (options.showCalls)
    answers.SetCallEcho([&log](const std::string& line) {
      std::fprintf(stderr, "%s%s\n", log.StampPrefix().c_str(), line.c_str());
      std::fflush(stderr);
    });
  // A desktop window has a mouse and no touchscreen.
  talvik_set_touchscreen(window || options.noTouchscreen ? 0 : 1);
  // The setup commands at the head of the script also take effect before the component starts.
  runner.ApplyLeadingSetup(script);
  // Does nothing when headless, so both exits can call it unconditionally.
  auto closeWindow = [&] {
    if (!window) return;
    glfwDestroyWindow(window);
    glfwTerminate();
  };
  if (talvik_start(&config) != 0) {
    talvik_set_url_opener(nullptr, nullptr);
    closeWindow();
    return Fail(ExitFailed, "the component did not start");
  }
  // The window's mouse and keys go to the component as a desktop host's do; events arrive
  // while frames are shown.
  WindowInput input({[](float x, float y) { talvik_mouse_move(x, y); },
                     [](int button, bool down) { talvik_mouse_button(button, down ? 1 : 0); },
                     [](float dx, float dy) { talvik_mouse_scroll(dx, dy); },
                     [](int key, bool down) { talvik_key_event(key, down ? 1 : 0); }},
                    options.showInput ? stderr : nullptr);
  std::unique_ptr<WindowEvents> events;
  if (window) {
    // Connected only after a successful start, so no input call reaches a component that is not
    // running.
    events = std::make_unique<WindowEvents>(window, input);
    // The two zeros select the window's default framebuffer and no texture. Failure only warns:
    // the script still runs, with the null device.
    if (talvik_render_host_context(renderWidth, renderHeight, 0, 0) != 0)
      std::fprintf(stderr, "golfhost: the window's OpenGL context is unusable; nothing will be drawn\n");
  } else if (script.TakesScreenshots()) {
    // Without screenshots no OpenGL context is requested and the null device stays in use, which
    // is enough for a script that only checks behaviour.
    talvik_render_offscreen(renderWidth, renderHeight);
  }
  int code = runner.Run(script);
  // The window stays until the viewer closes it, unless asked to close with the script.
  while (window && code == 0 && !options.closeAtEnd && ShowFrame(window)) {
    // The stamp advances before the frame, so lines logged during it carry the new frame's stamp,
    // not the previous one's.
    stamp.BeginFrame();
    talvik_frame(options.dt);
  }
  // The order matters. Input stops first, then the component, which needs the window's context
  // still current while it stops; the opener is removed while urls is alive, and the window goes
  // last.
  events.reset();
  talvik_stop();
  talvik_set_url_opener(nullptr, nullptr);
  closeWindow();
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
  // Help is answered before the command is looked at, so it wins over whatever else was given.
  if (options.help) {
    std::fputs(golfhost::HelpText(), stdout);
    return 0;
  }
  try {
    if (options.command == "inspect") return Inspect(options);
    if (options.command == "simulate") return Simulate(options);
    if (options.command == "load") return Load(options);
    // Any command other than the three above is treated as a run.
    return Run(options);
  } catch (const std::exception& e) {
    // Last stop for exceptions the commands do not handle, so they end in a message and an exit
    // code instead of terminating the process.
    return Fail(ExitFailed, e.what());
  }
}
