/*
 * Turns the command line into checked options and the options into file paths. HostOptions::Parse
 * reads the arguments once, leaning on small parsers that throw UsageError on text they cannot
 * take in full, and then checks which options go together with the command. The order of those
 * checks decides which message a user sees when several things are wrong. HostPaths::Resolve works
 * on the parsed result and settles each path against the given current folder or a default.
 * HelpText is plain text kept by hand, so a change to an option or a default here has to be
 * repeated there.
 */
#include "host/HostOptions.h"

#include <charconv>
#include <tuple>
#include <vector>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "talvik/component.h"

namespace golfhost {
namespace {

// Reads the text with strtof and accepts it only if the number uses all of it, so "0.02" passes
// and "0.02s" does not.
float ParseSeconds(const std::string& text) {
  char* end = nullptr;
  float value = std::strtof(text.c_str(), &end);
  // isfinite is needed beside the comparison: strtof also reads "inf" and "nan", and nan <= 0 is
  // false. A number too large for a float becomes infinity and is refused the same way.
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value) || value <= 0.0f)
    throw UsageError("--dt needs a number of seconds above 0, not '" + text + "'");
  return value;
}

// Zero is allowed. A number too large for long long is refused through ec rather than cut down.
long long ParseFrames(const std::string& text) {
  long long value = 0;
  // from_chars skips no blanks and takes no plus sign, so " 5" and "+5" are refused. For "12x" it
  // stops at the x, which the comparison of end with the text's end catches.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 0)
    throw UsageError("--max-frames needs a whole number of frames, not '" + text + "'");
  return value;
}

// "X,Z": two finite numbers, the whole text.
std::pair<float, float> ParsePoint(const std::string& option, const std::string& text) {
  // Only the first comma splits. "1,2,3" leaves "2,3" for z, and that fails because strtof stops
  // at the second comma. "12.5,-3" gives {12.5, -3}.
  const std::size_t comma = text.find(',');
  auto number = [&](const std::string& part, float& out) {
    char* end = nullptr;
    out = std::strtof(part.c_str(), &end);
    return !part.empty() && end == part.c_str() + part.size() && std::isfinite(out);
  };
  float x = 0.0f, z = 0.0f;
  // The test for a missing comma must come first: npos + 1 wraps to 0, so the second substr would
  // take the whole text as z.
  if (comma == std::string::npos || !number(text.substr(0, comma), x) || !number(text.substr(comma + 1), z))
    throw UsageError(option + " needs X,Z (two numbers), not '" + text + "'");
  return {x, z};
}

// True when part is one finite number and nothing else; out is written either way. The empty check
// matters because strtof then leaves end at the start, which is also the end of an empty text.
bool Finite(const std::string& part, float& out) {
  char* end = nullptr;
  out = std::strtof(part.c_str(), &end);
  return !part.empty() && end == part.c_str() + part.size() && std::isfinite(out);
}

// "WxH": two whole numbers from 16 to 8192.
std::pair<int, int> ParseSize(const std::string& text, const char* option = "--size") {
  // The separator is a lower-case x, so "1280x720" gives {1280, 720} and "1280X720" is refused.
  const std::size_t x = text.find('x');
  int w = 0, h = 0;
  auto whole = [](const std::string& part, int& out) {
    // The range applies to each side alone: 16 and 8192 pass, 15 and 8193 do not. In "1280x720x2"
    // the second part is "720x2", which fails because the reading stops at the x.
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
    return !part.empty() && ec == std::errc() && end == part.data() + part.size() && out >= 16 && out <= 8192;
  };
  if (x == std::string::npos || !whole(text.substr(0, x), w) || !whole(text.substr(x + 1), h))
    throw UsageError(std::string(option) + " needs WxH (whole numbers of pixels from 16 to 8192), not '" + text + "'");
  return {w, h};
}

// "X,Y,Z:YAW,PITCH": five finite numbers.
HostOptions::Camera ParseCamera(const std::string& text) {
  // For "1,2,3:90,10" the part before the colon must hold three numbers and the part after it two,
  // which gives the position (1, 2, 3), yaw 90 and pitch 10.
  const std::size_t colon = text.find(':');
  std::vector<float> numbers;
  // Appends count numbers from part to the shared list, or returns false as soon as one is missing
  // or malformed.
  auto split = [&](const std::string& part, std::size_t count) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < count; ++i) {
      // Every number but the last ends at the next comma, and the last takes the rest of the text.
      // With count 3, "1,2" fails for want of a second comma, and "1,2,3,4" fails because its last
      // piece is "3,4".
      const std::size_t comma = i + 1 < count ? part.find(',', start) : part.size();
      float value = 0.0f;
      if (comma == std::string::npos || !Finite(part.substr(start, comma - start), value)) return false;
      numbers.push_back(value);
      start = comma + 1;
    }
    // The last piece ends at part.size(), so start stands one past that when the text is used up.
    return start == part.size() + 1;
  };
  // The left side is split first, which fixes the order of the list. Both calls must succeed
  // before the five indices below may be read; after a failure the partly filled list is abandoned
  // with the exception.
  if (colon == std::string::npos || !split(text.substr(0, colon), 3) || !split(text.substr(colon + 1), 2))
    throw UsageError("--camera needs X,Y,Z:YAW,PITCH (five numbers), not '" + text + "'");
  return {numbers[0], numbers[1], numbers[2], numbers[3], numbers[4]};
}

int ParseLoggingLevel(const std::string& text) {
  // Pairs the words of the command line with the component's constants. The match is exact and in
  // lower case, and a new level also needs its word in the message below.
  const std::pair<const char*, int> levels[] = {{"off", TALVIK_LOGGING_OFF}, {"debug", TALVIK_LOGGING_DEBUG},
                                                {"status", TALVIK_LOGGING_STATUS}, {"verbose", TALVIK_LOGGING_VERBOSE}};
  for (const auto& [name, level] : levels)
    if (text == name) return level;
  throw UsageError("--tlog needs off, debug, status or verbose, not '" + text + "'");
}

// A relative path is joined to the cwd passed in, not to the process's own current folder. The
// result is as absolute as cwd is, and parts such as ".." are left in place.
std::filesystem::path Absolute(const std::filesystem::path& path, const std::filesystem::path& cwd) {
  return path.is_absolute() ? path : cwd / path;
}

// A data/demo default: the one under cwd if it is there, else the repository's own.
std::filesystem::path DemoDefault(const char* relative, const std::filesystem::path& cwd,
                                  const std::filesystem::path& sourceDir) {
  // The local file comes first, so a user's own data/demo folder overrides the repository's.
  std::filesystem::path local = cwd / relative;
  std::error_code error;
  // The error_code form keeps exists from throwing, so a folder that cannot be looked into counts
  // as having no such file. With an empty sourceDir there is nothing to fall back on, and the
  // local path is returned whether or not it exists.
  if (std::filesystem::exists(local, error) || sourceDir.empty()) return local;
  return sourceDir / relative;
}

}  // namespace

// Works in two passes: the loop collects options and positional arguments in whatever order they
// come, and the checks after it judge the combination. args starts with the command, without the
// program's name. A repeated option keeps its last value, except --ground, which adds a point each
// time.
HostOptions HostOptions::Parse(const std::vector<std::string>& args) {
  HostOptions options;
  std::vector<std::string> positional;
  bool hasHole = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    // Help ends the parse at once, so later arguments and the combination checks are skipped. A
    // bad argument before it has already thrown, and in "--hole --help" the second word is taken
    // as the value of --hole.
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      return options;
    }
    // rfind with position 0 tests only the start of the text. A lone "--" comes in here too and is
    // refused below as an unknown option, so it does not mark the end of options.
    if (arg.rfind("--", 0) != 0 || arg == "--") {
      // A single "-" is let through as a positional argument, while "-x" is refused.
      if (arg.rfind("-", 0) == 0 && arg.size() > 1) throw UsageError("unknown option '" + arg + "'");
      positional.push_back(arg);
      continue;
    }
    // The plain switches are compared before the split at '=', so "--strict=1" matches none of
    // them and ends as an unknown option.
    if (arg == "--strict") {
      options.strict = true;
      continue;
    }
    if (arg == "--window") {
      options.window = true;
      continue;
    }
    if (arg == "--show-input") {
      options.showInput = true;
      continue;
    }
    if (arg == "--close-at-end") {
      options.closeAtEnd = true;
      continue;
    }
    if (arg == "--frame-stamps") {
      options.frameStamps = true;
      continue;
    }
    if (arg == "--no-touchscreen") {
      options.noTouchscreen = true;
      continue;
    }
    if (arg == "--fixed-clock") {
      options.fixedClock = true;
      continue;
    }
    if (arg == "--draw-every-frame") {
      options.drawEveryFrame = true;
      continue;
    }
    if (arg == "--show-calls") {
      options.showCalls = true;
      continue;
    }
    if (arg == "--open-urls") {
      options.openUrls = true;
      continue;
    }
    std::string value;
    bool hasValue = false;
    // Only the first '=' splits, so a value may hold more of them: "--hole=a?b=c" gives the option
    // "--hole" and the value "a?b=c".
    if (auto eq = arg.find('='); eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      hasValue = true;
    }
    // Gives the value after '=' if there was one, else uses up the next argument by advancing the
    // loop's index. It must therefore be called once per option at most.
    auto take = [&]() -> std::string {
      if (hasValue) return value;
      if (i + 1 >= args.size()) throw UsageError("option '" + arg + "' needs a value");
      // The next argument is taken whatever it starts with, which lets "--ball -5,10" pass a
      // negative number.
      return args[++i];
    };
    // From here on arg is the bare option name, also when it came as --option=VALUE, so messages
    // name the option without its value.
    if (arg == "--packaged") options.packagedDir = take();
    else if (arg == "--data") options.dataDir = take();
    else if (arg == "--keys") options.keysFile = take();
    else if (arg == "--hole") {
      options.hole = take();
      hasHole = true;
    }
    else if (arg == "--ground") options.ground.push_back(ParsePoint(arg, take()));
    else if (arg == "--shot") options.shot = take();
    else if (arg == "--ball") options.ball = ParsePoint(arg, take());
    else if (arg == "--target") options.target = ParsePoint(arg, take());
    else if (arg == "--trajectory") options.trajectory = take();
    else if (arg == "--screenshot") options.screenshot = take();
    else if (arg == "--size") std::tie(options.width, options.height) = ParseSize(take());
    else if (arg == "--external") options.external = ParseSize(take(), "--external");
    else if (arg == "--camera") options.camera = ParseCamera(take());
    else if (arg == "--strings") options.stringsFile = take();
    else if (arg == "--notifications") options.notificationsFile = take();
    else if (arg == "--dt") options.dt = ParseSeconds(take());
    else if (arg == "--max-frames") options.maxFrames = ParseFrames(take());
    else if (arg == "--window-shots") options.windowShots = take();
    else if (arg == "--tlog") options.tlog = ParseLoggingLevel(take());
    else if (arg == "--now") options.now = ParseLocalTime(take());
    else throw UsageError("unknown option '" + arg + "'");
    // Catches an empty inline value such as "--keys=", which take() hands over as it is. Options
    // with a parser of their own have refused it by then with a more exact message.
    if (hasValue && value.empty()) throw UsageError("option '" + arg + "' needs a value");
  }
  // An empty command line ends here, so positional[0] exists in all the checks that follow.
  if (positional.empty()) throw UsageError("missing command (run, inspect, load or simulate)");
  options.command = positional[0];
  // The command itself is not verified yet, so an unknown command given with one of these options
  // is reported for the option first.
  if (options.command != "run" && options.RunOnlyOptionGiven())
    throw UsageError("options '--frame-stamps', '--tlog', '--no-touchscreen', '--now', '--fixed-clock', "
                     "'--draw-every-frame', '--show-calls' and '--open-urls' are only for run");
  if (options.showInput && !options.window) throw UsageError("option '--show-input' needs --window");
  // Both conditions are needed: run without a window has nothing to close, and load with a window
  // ends in another way.
  if (options.closeAtEnd && (options.command != "run" || !options.window))
    throw UsageError("option '--close-at-end' is only for run --window");
  // The window pictures belong to the view that load opens, so run with --window is refused as
  // well.
  if (options.windowShots && (options.command != "load" || !options.window))
    throw UsageError("option '--window-shots' is only for load --window");
  if (options.external && options.command != "load") throw UsageError("option '--external' is only for load");
  // Worked out before the branches but used after the simulate one, where it refuses these options
  // for the other commands.
  const bool simulateOptions = !options.shot.empty() || options.ball || options.target || options.trajectory;
  // Each command's branch returns by itself, so the checks further down apply only to the commands
  // not yet handled.
  if (options.command == "simulate") {
    if (!hasHole) throw UsageError("simulate needs --hole URL");
    if (options.shot.empty()) throw UsageError("simulate needs --shot FILE");
    // A window is refused here because simulate only computes and prints; the options for pictures
    // and views are left to load.
    if (options.screenshot || options.camera || options.window)
      throw UsageError("options '--screenshot', '--size', '--camera' and '--window' are only for load");
    if (!options.ground.empty()) throw UsageError("option '--ground' is only for inspect");
    // positional[0] is the command, so a second entry is already one too many.
    if (positional.size() > 1) throw UsageError("unexpected argument '" + positional[1] + "'");
    return options;
  }
  if (simulateOptions) throw UsageError("options '--shot', '--ball', '--target' and '--trajectory' are only for simulate");
  // Returns before the picture and window checks below, since load is the command those options
  // are meant for.
  if (options.command == "load") {
    if (!hasHole) throw UsageError("load needs --hole URL");
    if (!options.ground.empty()) throw UsageError("option '--ground' is only for inspect");
    if (positional.size() > 1) throw UsageError("unexpected argument '" + positional[1] + "'");
    return options;
  }
  // run is treated apart from the next check because it may have --window, which the others may
  // not.
  if (options.command == "run" && (options.screenshot || options.camera))
    throw UsageError("options '--screenshot', '--size' and '--camera' are only for load");
  // Only inspect and unknown commands can still fail here: simulate and load have returned, and
  // run is excluded.
  if (options.command != "run" && (options.screenshot || options.camera || options.window))
    throw UsageError("options '--screenshot', '--size', '--camera' and '--window' are only for load");
  // Ground points are not checked in this branch, as inspect is the one command that takes them.
  if (options.command == "inspect") {
    if (!hasHole) throw UsageError("inspect needs --hole URL");
    if (positional.size() > 1) throw UsageError("unexpected argument '" + positional[1] + "'");
    return options;
  }
  // Past this line the command is run, and the remaining checks are about its script.
  if (options.command != "run") throw UsageError("unknown command '" + options.command + "'");
  if (hasHole) throw UsageError("option '--hole' is only for inspect, load and simulate");
  if (!options.ground.empty()) throw UsageError("option '--ground' is only for inspect");
  // run needs two positional arguments, the command and the script, so "run a.txt b.txt" is
  // refused and the message names "b.txt".
  if (positional.size() < 2) throw UsageError("run needs a SCRIPT");
  if (positional.size() > 2) throw UsageError("unexpected argument '" + positional[2] + "'");
  options.script = positional[1];
  return options;
}

// Parse refuses these for other commands through this one test. A further option of that kind has
// to be added here and to the message in Parse.
bool HostOptions::RunOnlyOptionGiven() const {
  return frameStamps || tlog || noTouchscreen || now || fixedClock || drawEveryFrame || showCalls || openUrls;
}

// Checks in three steps, each relying on the one before: the shape of the text, the ranges of the
// calendar, and whether the local time zone has such a time. The result is in seconds as mktime
// counts them.
std::int64_t ParseLocalTime(const std::string& text) {
  const std::string usage = "--now needs a local date and time YYYY-MM-DDTHH:MM:SS, not '" + text + "'";
  // Digits at fixed places, separators between.
  const char* shape = "dddd-dd-ddTdd:dd:dd";
  // Equal lengths let the loop below use one index for both texts.
  if (text.size() != std::strlen(shape)) throw UsageError(usage);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    // Where the shape has a 'd' the text needs a digit; elsewhere it needs that very character, so
    // a blank or a small t instead of "T" is refused.
    if (shape[i] == 'd' ? !digit : text[i] != shape[i]) throw UsageError(usage);
  }
  // The shape check has left only digits at these places, four at most, so stoi can neither fail
  // nor overflow. It reads in base 10, so "08" is 8.
  auto number = [&](std::size_t at, std::size_t length) { return std::stoi(text.substr(at, length)); };
  const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
  const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
  // By this rule 2024 and 2000 are leap years and 2100 is not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int days[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const std::string missing = "--now: there is no such time as " + text;
  if (year < 1970) throw UsageError("--now needs a date from 1970 on, not '" + text + "'");
  // The month is tested before the day because it indexes the table. For 2023-02-29 days[1] is 28
  // and the date is refused, while for 2024 it is 29 and passes. 24:00 and a second of 60 are
  // refused too.
  if (month < 1 || month > 12 || day < 1 || day > days[month - 1] || hour > 23 || minute > 59 || second > 59)
    throw UsageError(missing);
  std::tm local{};
  // tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;  // the time zone's rule decides
  // mktime converts the time and also rewrites local with what it settled on, which the comparison
  // below uses. Where clocks jump from 02:00 to 03:00, a time of 02:30 comes back with another
  // hour and is refused. An hour that occurs twice in autumn is accepted, and the C library picks
  // one of the two.
  const std::time_t seconds = std::mktime(&local);
  // mktime moves a time inside a daylight-saving gap; such a time never shows on a clock there.
  if (seconds == static_cast<std::time_t>(-1) || local.tm_year != year - 1900 || local.tm_mon != month - 1 ||
      local.tm_mday != day || local.tm_hour != hour || local.tm_min != minute || local.tm_sec != second)
  {
    // Whether a time exists depends on the zone, so the message names TZ when it is set to
    // something.
    const char* zone = std::getenv("TZ");
    throw UsageError(missing + (zone && *zone ? " in the time zone TZ=" + std::string(zone) : " in the local time zone"));
  }
  return static_cast<std::int64_t>(seconds);
}

// Touches the file system only to look for the demo defaults. A path given by option is not
// checked for existence.
HostPaths HostPaths::Resolve(const HostOptions& options, const std::filesystem::path& cwd,
                             const std::filesystem::path& sourceDir, const std::filesystem::path& defaultPackaged,
                             const std::filesystem::path& defaultData) {
  HostPaths paths;
  // The two default folders are used exactly as passed in; only paths from the command line are
  // joined to cwd.
  paths.packagedDir = options.packagedDir ? Absolute(*options.packagedDir, cwd) : defaultPackaged;
  paths.dataDir = options.dataDir ? Absolute(*options.dataDir, cwd) : defaultData;
  // Remembers whether the user named the key file, because a missing default counts as empty while
  // a missing named file is an error.
  paths.keysGiven = options.keysFile.has_value();
  // Without the option the file under cwd wins, then the one under sourceDir. The strings file
  // below follows the same order.
  paths.keysFile = options.keysFile ? Absolute(*options.keysFile, cwd) : DemoDefault("data/demo/keys.json", cwd, sourceDir);
  paths.stringsFile =
      options.stringsFile ? Absolute(*options.stringsFile, cwd) : DemoDefault("data/demo/strings.json", cwd, sourceDir);
  // Left unset without the option, as the notifications then go to stdout and there is no default
  // path.
  if (options.notificationsFile) paths.notificationsFile = Absolute(*options.notificationsFile, cwd);
  return paths;
}

// Returns a string literal, so the pointer stays valid for the whole run and must not be freed.
const char* HelpText() {
  // In this raw string quotes and backslashes stand as typed, and the text ends at the first
  // closing bracket followed directly by a double quote, so that pair must not occur inside it.
  return R"(golfhost: runs the golf component as its host application would, headless.

Usage:
  golfhost run SCRIPT [options]
  golfhost inspect --hole URL [--keys FILE] [--packaged DIR] [--ground X,Z]...
  golfhost load --hole URL [--keys FILE] [--packaged DIR] [--screenshot FILE.png]
                [--size WxH] [--camera X,Y,Z:YAW,PITCH]
                [--window [--external WxH] [--max-frames N] [--window-shots DIR]]
  golfhost simulate --hole URL --shot FILE [--keys FILE] [--packaged DIR]
                    [--ball X,Z] [--target X,Z] [--trajectory OUT.csv]
  golfhost --help

Options of run:
  --packaged DIR        the component's read-only packaged files
                        (default: the build's packaged folder)
  --data DIR            the writable data folder, created when missing
                        (default: host-data in the build folder)
  --keys FILE           archive passwords: a JSON object {"archive url": "password"}
                        (default: data/demo/keys.json; a missing default file counts
                        as empty, a named file must exist)
  --strings FILE        localized texts: a JSON object {"key": "text"}; texts may hold
                        %s %d %f %.1f %1$s %% for the parameters
                        (default: data/demo/strings.json)
  --notifications FILE  append notification lines to FILE instead of stdout
  --dt SECONDS          time step of one frame (default 1/60)
  --max-frames N        stop with exit code 1 once N frames have run
  --strict              stop with exit code 1 once the component logs an error line
                        (printed or not)
  --window              also show the run in a 1280x720 window (OpenGL 3.3); it
                        stays open after the script until closed or Esc. The
                        window's mouse and keys reach the component as a desktop
                        host's do (pixels of the picture, origin bottom-left)
  --close-at-end        with --window: close the window once the script ends
  --show-input          with --window: print each mouse and key call made to the
                        component on stderr, as lines "golfhost: input: CALL"
  --frame-stamps        each notification line gains a last member "frame":N and
                        each log line on stderr (and golfhost's call and open-url
                        lines) a prefix "[frame N] ": N is the count of frames
                        begun, 0 during start-up
  --tlog LEVEL          the component's own logging level, from the start: off
                        (not even its errors and warnings), debug (its default:
                        errors and warnings), status (and its status lines) or
                        verbose (and its info lines)
  --no-touchscreen      the component sees no touchscreen (a desktop); --window
                        implies it
  --now YYYY-MM-DDTHH:MM:SS
                        fix the wall clock (what names files and dates reports):
                        it reads this local time (time zone from TZ) and holds
                        still there for the whole run. A time that does not
                        exist there (30 February, 24:00, an hour skipped by a
                        daylight-saving change) is refused
  --fixed-clock         real time (what throttled and real-time behaviour reads)
                        advances by exactly dt per frame, so every run is the same
  --draw-every-frame    draw every frame, as a host showing them would; without a
                        window only the frames a picture reads are drawn (the
                        others run as talvik_frame_unseen), which is faster and
                        gives the same pictures
  --show-calls          print on stderr one line per plug-in call other than the
                        notification plug-in's (a key request shows its archive,
                        never the password), before it is
                        answered, as golfhost: call CLASS.METHOD(ARGS), with
                        texts quoted as JSON, e.g.
                        golfhost: call com.talvik.unity.apps.golf.ClubTrackFragment.onUnityInitialized("")
  --open-urls           really open the URLs the component asks to open (with
                        xdg-open, URLs with a scheme only). Without it every URL is
                        only printed on stderr as "golfhost: open-url URL" (blanks
                        and control characters percent-encoded)
  Options also take the form --option=VALUE. Relative paths resolve against the
  current folder; the data/demo defaults fall back to the repository's own.

Script: plain text, one command per line; blank lines and lines starting with '#'
are ignored.
  send OBJECT METHOD [ARG...]  queue a message; the rest of the line after METHOD
                               (blanks around it dropped) is the argument and may be
                               empty. "@FILE" as the whole argument sends FILE's
                               content, found beside the script, then in the
                               repository root.
  shot FILE                    send a shot record file (found as for "@FILE") to
                               "ShotDetector": OnPuttProcessed when it holds
                               "puttDataDTO", else OnShotProcessed.
  wait NOTIFICATION [FRAMES]   run frames until NOTIFICATION is posted; a posting
                               not yet consumed by an earlier wait counts at once,
                               and each wait consumes one posting. Default timeout
                               600 frames; on timeout: a message and exit code 1.
  frames N                     run N frames.
  screenshot FILE.png [WxH] [display N]
                               write the last frame as a PNG (the script then renders
                               offscreen with OpenGL where it can); with WxH, one
                               more frame is drawn at that size for the picture;
                               display 1 is the external display. A relative FILE
                               is in the current folder.
  texture NAME FILE.png        write the global shader texture NAME (as the shaders
                               name it) as it stands after the last frame as a PNG,
                               relative to the current folder (the script then
                               renders offscreen, as for screenshot). Float and half
                               channels are clamped to 0..1 and scaled to 0..255;
                               channels the format lacks read 0 (alpha 255). An
                               unknown name or an unreadable texture: a message and
                               exit code 1.
  windowshot FILE.png          with --window: draw one more frame and write what the
                               window shows (read before it is shown) as a PNG.
  external WxH|none            connect the external display with that size in pixels,
                               or disconnect it.
  scene NAME                   load the named scene at the end of the next frame,
                               e.g. "PlaybackScene" (the shot playback test scene).
  log LEVEL                    the least level of component log lines printed:
                               info (default), warning, error or none.
  tlog LEVEL                   the component's own logging level, as --tlog: off,
                               debug, status or verbose.
  screen WxH [DPI]             the component's screen: size in pixels (the picture
                               is drawn at it) and dots per inch, 0 for unknown, as
                               many desktop hosts report it (without DPI: 420, or 0
                               with --window); the UI plug-in's screen size follows.
                               Ignored with a note in a window (its size is the
                               screen). Default 1080x2400 at 420 dpi headless.
  touchscreen on|off           whether the component sees a touchscreen (default on;
                               off with --window or --no-touchscreen).
  Input (positions in the component's pixels, origin bottom-left; a touch, mouse or
  key update is delivered by the next frame, and by one more frame at the script's
  end; gestures run their own frames):
  touch ID began|moved|stationary|ended|cancelled X Y
                               one touch update of finger ID (0 or more).
  tap X Y                      finger 0 down, one frame, up, one frame (a drag of 1
                               frame in place).
  drag X1 Y1 X2 Y2 FRAMES      finger 0: began at X1 Y1, then FRAMES-1 evenly spaced
                               moves, the last at X2 Y2, then ended there; one update
                               per frame: FRAMES+1 frames (a drag of 10 frames: began,
                               9 moves, ended).
  pinch X Y R1 R2 FRAMES [DEGREES]
                               fingers 0 and 1 opposite each other about the centre
                               X Y (finger 0 starts to its right), at radius R1 going
                               to R2 and turning by DEGREES (default 0; positive
                               counter-clockwise), with the frames of a drag.
  mouse X Y                    move the mouse.
  click X Y [left|right|middle]
                               move there, button down, one frame, up, one frame
                               (default left).
  wheel DY                     scroll the mouse wheel by DY steps (positive up).
  key NAME down|up             a key: space, 0-9, a d e q r s w, left_alt right_alt
                               left_ctrl right_ctrl left_shift right_shift escape
                               return.
  The log, tlog, screen and touchscreen lines that open the script apply before the
  component starts, so they also cover start-up.
The whole script is checked before the component starts: a bad line is reported
with its line number and exit code 2. Messages sent after the last frame are
delivered by one more frame; then the component is stopped.

Output:
  stdout  one JSON line per notification:
          {"name":"...","type":"none|string|int|float","value":...}
          (value null when posted without one)
  stderr  the component's log lines as "[Info] ...", "[Warning] ...", "[Error] ...",
          and golfhost's own messages as "golfhost: ...", among them each URL the
          component asks to open, as "golfhost: open-url URL".
  With --frame-stamps, {"name":...,"type":...,"value":...,"frame":N} and
  "[frame N] [Info] ...".

Plug-in calls answered (package com.talvik.unity.apps.golf):
  NotificationUnityPlugin        getInstance, postNotificationNoValue/StringValue/
                                 IntValue/FloatValue
  DecryptionUnityPlugin          getInstance, getDecryptionKey and
                                 getGreenContoursEncryptionKey from the key file
                                 (null for an unknown url; passwords are never printed)
  StringLocalizationUnityPlugin  getInstance, getLocalizedString* from the strings
                                 file (an unknown key answers the key itself)
  UIUnityPlugin                  getInstance, getSafeArea, getSystemGestureArea,
                                 getScreenSize of a 1080 x 2400 portrait phone
  TemperatureUnityPlugin         static getTemperature: 20
  ClubTrackFragment              constructor, onUnityInitialized
Any other call is refused with a text naming the class and method.

inspect: opens a hole archive and prints what it holds, without starting the
component.
  --hole URL            the archive: a file path, or "assets://PATH" for a file in
                        the packaged folder (--packaged)
  --keys FILE           as for run; the password is the one given for URL exactly as
                        written (none when the file has no such url) and is never
                        printed
  Prints on stdout the two records, "Holemap.json" and "hole.json", as indented
  JSON (the hole record in world coordinates), then one block per archive entry in
  archive order: its name and size, and for each ".drc" entry as the component
  decodes it: vertex and index counts, index format (16/32-bit), each sub-mesh's
  topology (triangles/points), the vertex attributes present (normals, tangents,
  colours, uv sets), the position bounds and, for the feature point clouds
  (Tree, Foliage, Rock, ExpandedRock, GenericFeatures), the number of instances.
  A missing file, a wrong password (the zip reader's error), unusable records or
  Draco data that does not decode: a message on stderr and exit code 1.
  --ground X,Z          (repeatable) instead of the listing, build the archive's
                        terrain layers and print for each world point (x, z): the
                        ground height, surface normal, slope in degrees, surface
                        type, and whether it is water, out of bounds or a hazard

load: loads the hole as the component does (biome look, terrain, backplate, dogleg
lines, tee boxes, pins), headless on an offscreen GL context (the null device, with
a warning, where none can be made), and prints "finished" or "failed: REASON".
  --screenshot FILE.png the 3D view from behind the first tee box along the first
                        dogleg (or from --camera) as a PNG
  --size WxH            the picture's size in pixels (default 1280x720)
  --camera X,Y,Z:YAW,PITCH  world position and the view's yaw and pitch in degrees
  --window              opens the hole in a window with a free-fly camera: hold the
                        right mouse button to look, W A S D to move, Q E down and
                        up, shift to go faster, Esc to close; the mouse and keys
                        also reach the component's input. With --external WxH a
                        second window shows the external display (it takes no
                        input: that display is a screen to watch)
  --max-frames N        with --window: close the window after N frames
  --show-input          with --window: print each mouse and key event passed on
  --window-shots DIR    with --window: when the view ends, draw one more frame and
                        write what the windows show as DIR/window.png and, with
                        --external, DIR/external-window.png

simulate: loads the hole through the component's load sequence, places the ball on
the first tee box aimed at the active pin and simulates one shot record as the
range modes do (no power penalty, 4000 steps at the fixed step).
  --hole URL            the archive, as for inspect
  --shot FILE           a launch record (with "ballDataDTO") or a putt record (with
                        "puttDataDTO"), as the host sends them
  --ball X,Z            the ball at world (x, z) on the ground instead of the tee
  --target X,Z          aim at world (x, z) on the ground instead of the pin
  --trajectory OUT.csv  one row per snapshot: time, x, y, z, physics mode
  Prints on stdout the record JSON with "unityShotDataDTO" filled, exactly as it is
  posted with "ShotSimulationDidFinish" or "PuttSimulationDidFinish".

Pictures written by screenshot and texture lines can be checked with pngstat
(built beside golfhost, in tools/pngstat): size, a pixel's colour, pixels near a
colour in a rectangle, the difference of two pictures (pngstat --help).

Exit codes: 0 done; 1 a wait timed out, the frame limit was reached, the
component logged an error with --strict, the component did not start, inspect
failed or simulate could not load the hole or simulate the record; 2 bad command line, script or host file (messages give the system's
reason when a file cannot be read).
)";
}

}  // namespace golfhost
