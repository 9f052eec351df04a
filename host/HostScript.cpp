/*
 * Turns the text of a host script into a list of ScriptCommand values, one for each line that is
 * neither blank nor a '#' comment. Load reads the file and hands its text to Parse, which cuts it
 * into lines and gives each to ParseLine; that takes the first word as the command and reads the
 * rest with the small helpers above it. Argument files are read during parsing. The first bad line
 * ends it with a ScriptError that carries the line number, so a caller gets a whole script or
 * none. Words are views into the script's text, so what a command keeps is copied into its own
 * strings.
 */
#include "host/HostScript.h"

#include "host/JsonFile.h"
#include "talvik/component.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <optional>
#include <charconv>
#include <fstream>
#include <limits>
#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>

namespace golfhost {
namespace {

// Larger pictures than a big monitor's are a typing mistake, and would need gigabytes.
constexpr int MaxPictureSide = 8192;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A carriage return is dropped only at the end, so a script with CRLF line ends parses like one
// with LF. The result is a view into the caller's text and must not outlive it.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// Splits off the first blank-separated word of text; text keeps the rest, blanks trimmed.
std::string_view NextWord(std::string_view& text) {
  text = TrimBlanks(text);
  std::size_t end = 0;
  while (end < text.size() && !IsBlank(text[end])) ++end;
  std::string_view word = text.substr(0, end);
  // Trimming the rest here lets callers test rest.empty() to learn that no words are left. From
  // "wait  Ready 30" the first call returns "wait" and leaves "Ready 30"; on an empty text the
  // word is empty too.
  text = TrimBlanks(text.substr(end));
  return word;
}

// The word must be used up whole: from_chars stops at the first character it cannot use, so "12px"
// parses as 12 but fails the end check. An empty word, "+5" and a number too big for int fail
// through ec, and "-5" parses and is caught by the sign test. The text in what opens the error
// message.
int ReadCount(std::string_view word, int line, const char* what) {
  int value = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size() || value < 0)
    throw ScriptError(line, std::string(what) + " must be a whole number from 0 to " +
                                std::to_string(std::numeric_limits<int>::max()) + ", not '" + std::string(word) + "'");
  return value;
}

// A gesture's frames: at least one.
int ReadFrames(std::string_view word, int line) {
  int frames = ReadCount(word, line, "the frame count");
  if (frames < 1) throw ScriptError(line, "a gesture needs at least 1 frame");
  return frames;
}

// A finite number, the whole word.
float ReadNumber(std::string_view word, int line, const char* what) {
  float value = 0.0f;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The isfinite test is needed because from_chars accepts "inf" and "nan" as floats.
  if (word.empty() || ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
    throw ScriptError(line, std::string(what) + " must be a finite number, not '" + std::string(word) + "'");
  return value;
}

// The blank-separated words of a line after its command; exactly `count` of them, else the usage.
std::vector<std::string_view> Words(std::string_view rest, std::size_t min, std::size_t max, int line, const char* usage) {
  std::vector<std::string_view> words;
  // NextWord trims before it cuts, so an empty word can only mean that the text is used up.
  for (std::string_view word = NextWord(rest); !word.empty(); word = NextWord(rest)) words.push_back(word);
  // Both limits are inclusive; a command with an optional last word passes two different ones, as
  // click does with 2 and 3.
  if (words.size() < min || words.size() > max) throw ScriptError(line, std::string("usage: ") + usage);
  return words;
}

// "WxH" with both sides from 1 to MaxPictureSide.
void ReadSize(std::string_view size, int line, const char* what, int& width, int& height);

// Pairs a word of the script language with the number that a command stores for it.
struct Name {
  const char* text;
  int value;
};

// The array's length is deduced, so a table can grow without a count to keep in step. The match is
// exact, case included, and a miss is left to the caller, which knows what message to give.
template <std::size_t N>
std::optional<int> Lookup(const Name (&names)[N], std::string_view word) {
  for (const Name& name : names)
    if (word == name.text) return name.value;
  return std::nullopt;
}

constexpr Name TouchPhases[] = {{"began", TALVIK_TOUCH_BEGAN}, {"moved", TALVIK_TOUCH_MOVED},
                                {"stationary", TALVIK_TOUCH_STATIONARY}, {"ended", TALVIK_TOUCH_ENDED},
                                {"cancelled", TALVIK_TOUCH_CANCELLED}};
constexpr Name Buttons[] = {{"left", 0}, {"right", 1}, {"middle", 2}};
// The digits are counted up from TALVIK_KEY_0, which relies on the ten digit codes being
// consecutive.
constexpr Name KeyNames[] = {
    {"space", TALVIK_KEY_SPACE}, {"0", TALVIK_KEY_0}, {"1", TALVIK_KEY_0 + 1}, {"2", TALVIK_KEY_0 + 2},
    {"3", TALVIK_KEY_0 + 3}, {"4", TALVIK_KEY_0 + 4}, {"5", TALVIK_KEY_0 + 5}, {"6", TALVIK_KEY_0 + 6},
    {"7", TALVIK_KEY_0 + 7}, {"8", TALVIK_KEY_0 + 8}, {"9", TALVIK_KEY_0 + 9}, {"a", TALVIK_KEY_A},
    {"d", TALVIK_KEY_D}, {"e", TALVIK_KEY_E}, {"q", TALVIK_KEY_Q}, {"r", TALVIK_KEY_R}, {"s", TALVIK_KEY_S},
    {"w", TALVIK_KEY_W}, {"left_alt", TALVIK_KEY_LEFT_ALT}, {"right_alt", TALVIK_KEY_RIGHT_ALT},
    {"left_ctrl", TALVIK_KEY_LEFT_CTRL}, {"right_ctrl", TALVIK_KEY_RIGHT_CTRL},
    {"left_shift", TALVIK_KEY_LEFT_SHIFT}, {"right_shift", TALVIK_KEY_RIGHT_SHIFT},
    {"escape", TALVIK_KEY_ESCAPE}, {"return", TALVIK_KEY_RETURN}};
constexpr Name LoggingLevels[] = {{"off", TALVIK_LOGGING_OFF}, {"debug", TALVIK_LOGGING_DEBUG},
                                  {"status", TALVIK_LOGGING_STATUS}, {"verbose", TALVIK_LOGGING_VERBOSE}};

// On failure ok is false and the text is the operating system's reason.
std::string ReadWhole(const std::filesystem::path& path, bool& ok) {
  // Cleared first, so that a value left by an earlier call is not reported as the reason for this
  // failure.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  // The file type is tested as well because on some systems a stream opens on a directory without
  // an error.
  ok = static_cast<bool>(in) && std::filesystem::is_regular_file(path);
  if (!ok) return FileErrorReason(path, errno);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// An absolute name is tried as it stands. A relative one is tried in the script's folder and then,
// if a repository root is given, there: "shots/a.json" with the folders /s and /r is looked for as
// /s/shots/a.json, then /r/shots/a.json. The first file that can be read wins, even when it is
// empty.
std::string ReadArgumentFile(std::string_view name, int line, const std::filesystem::path& scriptDir,
                             const std::filesystem::path& repoRoot) {
  if (name.empty()) throw ScriptError(line, "'@' needs a file name");
  std::filesystem::path file(name);
  std::vector<std::filesystem::path> candidates;
  if (file.is_absolute()) {
    candidates.push_back(file);
  } else {
    candidates.push_back(scriptDir / file);
    if (!repoRoot.empty()) candidates.push_back(repoRoot / file);
  }
  std::string reason;
  for (const auto& candidate : candidates) {
    bool ok = false;
    std::string text = ReadWhole(candidate, ok);
    if (ok) return text;
    if (reason.empty()) reason = text;  // the first place looked is the one the script names
  }
  throw ScriptError(line, "cannot read argument file '" + std::string(name) + "': " + reason);
}

// Cuts at the first 'x': "1920x1080" gives 1920 and 1080, while "10x20x30" leaves "20x30" for the
// height, which ReadCount refuses. The sides are written before the range test, so they count only
// when the call returns normally.
void ReadSize(std::string_view size, int line, const char* what, int& width, int& height) {
  const std::size_t x = size.find('x');
  if (x == std::string_view::npos)
    throw ScriptError(line, std::string(what) + " size must be WxH, not '" + std::string(size) + "'");
  width = ReadCount(size.substr(0, x), line, (std::string(what) + " width").c_str());
  height = ReadCount(size.substr(x + 1), line, (std::string(what) + " height").c_str());
  if (width < 1 || height < 1 || width > MaxPictureSide || height > MaxPictureSide)
    throw ScriptError(line, std::string(what) + " size must be from 1x1 to " + std::to_string(MaxPictureSide) + "x" +
                                std::to_string(MaxPictureSide) + ", not '" + std::string(size) + "'");
}

// Each branch sets the kind and fills the fields that its command uses; the others keep the
// defaults from ScriptCommand. A branch that finds a fault throws, and the half-filled command is
// lost with it. On entry rest is the trimmed line, and after the first NextWord it holds only the
// arguments.
ScriptCommand ParseLine(std::string_view rest, int line, const std::filesystem::path& scriptDir,
                        const std::filesystem::path& repoRoot) {
  ScriptCommand command;
  command.line = line;
  std::string_view word = NextWord(rest);
  if (word == "send") {
    command.kind = ScriptCommand::Kind::Send;
    command.object = NextWord(rest);
    command.method = NextWord(rest);
    if (command.object.empty() || command.method.empty()) throw ScriptError(line, "usage: send OBJECT METHOD [ARG...]");
    // What is left after the method is taken as one text, inner blanks included: "send Ball Move 1
    // 2" gives the argument "1  2". After '@' the whole remainder is the file name, so it may
    // contain blanks. With nothing left the argument is empty.
    if (!rest.empty() && rest.front() == '@') command.argument = ReadArgumentFile(rest.substr(1), line, scriptDir, repoRoot);
    else command.argument = rest;
  } else if (word == "shot") {
    // A shot record goes to the shot-message object as the launch monitor would send it.
    std::string_view file = NextWord(rest);
    // The file name is a single word here, so unlike a name after '@' it cannot contain blanks.
    if (file.empty() || !rest.empty()) throw ScriptError(line, "usage: shot FILE");
    command.kind = ScriptCommand::Kind::Send;
    command.object = "ShotDetector";
    command.argument = ReadArgumentFile(file, line, scriptDir, repoRoot);
    // With exceptions switched off, text that is not JSON gives a discarded value, for which
    // is_object() is false. Such a record is still sent unchanged, as OnShotProcessed.
    const nlohmann::json record = nlohmann::json::parse(command.argument, nullptr, false);
    command.method = record.is_object() && record.contains("puttDataDTO") ? "OnPuttProcessed" : "OnShotProcessed";
  } else if (word == "wait") {
    command.kind = ScriptCommand::Kind::Wait;
    command.notification = NextWord(rest);
    if (command.notification.empty()) throw ScriptError(line, "usage: wait NOTIFICATION [TIMEOUT_FRAMES]");
    std::string_view timeout = NextWord(rest);
    // A written 0 is kept as 0; only a missing timeout gives the default of 600 frames.
    command.frames = timeout.empty() ? HostScript::DefaultWaitFrames : ReadCount(timeout, line, "the timeout");
    if (!rest.empty()) throw ScriptError(line, "usage: wait NOTIFICATION [TIMEOUT_FRAMES]");
  } else if (word == "frames") {
    command.kind = ScriptCommand::Kind::Frames;
    std::string_view count = NextWord(rest);
    if (count.empty() || !rest.empty()) throw ScriptError(line, "usage: frames N");
    // Zero is accepted here, unlike in the gestures, whose counts go through ReadFrames.
    command.frames = ReadCount(count, line, "the frame count");
  } else if (word == "screenshot") {
    command.kind = ScriptCommand::Kind::Screenshot;
    command.path = NextWord(rest);
    const char* usage = "usage: screenshot FILE.png [WxH] [display N]";
    if (command.path.empty()) throw ScriptError(line, usage);
    // The options may come in either order: "a.png display 1 800x600" and "a.png 800x600 display
    // 1" give the same command.
    for (std::string_view option = NextWord(rest); !option.empty(); option = NextWord(rest)) {
      if (option == "display") {
        std::string_view n = NextWord(rest);
        if (n.empty()) throw ScriptError(line, usage);
        command.display = ReadCount(n, line, "the display");
        if (command.display > 1) throw ScriptError(line, "the display is 0 or 1");
        continue;
      }
      // ReadSize accepts no side below 1, so a width other than 0 means that a size was already
      // read and this word is one too many.
      if (command.width != 0) throw ScriptError(line, "the picture size must be WxH, not '" + std::string(option) + "'");
      ReadSize(option, line, "the picture", command.width, command.height);
    }
  } else if (word == "windowshot") {
    command.kind = ScriptCommand::Kind::WindowShot;
    command.path = NextWord(rest);
    if (command.path.empty() || !rest.empty()) throw ScriptError(line, "usage: windowshot FILE.png");
  } else if (word == "external") {
    command.kind = ScriptCommand::Kind::External;
    std::string_view size = NextWord(rest);
    const char* usage = "usage: external WxH|none";
    if (size.empty() || !rest.empty()) throw ScriptError(line, usage);
    // For "none" both sides stay 0, the mark for disconnecting. A written size must therefore have
    // sides of at least 1, or "0x0" would mean the same.
    if (size != "none") {
      auto x = size.find('x');
      if (x == std::string_view::npos) throw ScriptError(line, usage);
      command.width = ReadCount(size.substr(0, x), line, "the width");
      command.height = ReadCount(size.substr(x + 1), line, "the height");
      if (command.width < 1 || command.height < 1) throw ScriptError(line, usage);
    }
  } else if (word == "scene") {
    command.kind = ScriptCommand::Kind::Scene;
    command.scene = NextWord(rest);
    if (command.scene.empty() || !rest.empty()) throw ScriptError(line, "usage: scene NAME");
  } else if (word == "log") {
    command.kind = ScriptCommand::Kind::Log;
    std::string_view level = NextWord(rest);
    auto parsed = ParseLogLevel(level);
    if (!parsed || !rest.empty()) throw ScriptError(line, "usage: log info|warning|error|none");
    command.level = *parsed;
  } else if (word == "touch") {
    const char* usage = "touch ID began|moved|stationary|ended|cancelled X Y";
    // Words throws unless there are exactly four, so w[0] to w[3] exist. The branches below index
    // w on the same ground.
    auto w = Words(rest, 4, 4, line, usage);
    command.kind = ScriptCommand::Kind::Touch;
    command.finger = ReadCount(w[0], line, "the touch id");
    auto phase = Lookup(TouchPhases, w[1]);
    if (!phase) throw ScriptError(line, "the touch phase must be began, moved, stationary, ended or cancelled, not '" + std::string(w[1]) + "'");
    command.phase = *phase;
    command.x = ReadNumber(w[2], line, "x");
    command.y = ReadNumber(w[3], line, "y");
  } else if (word == "tap") {
    auto w = Words(rest, 2, 2, line, "tap X Y");
    command.kind = ScriptCommand::Kind::Drag;
    // A tap is stored as a drag that ends where it starts, so it needs no kind of its own: "tap
    // 100 200" gives the same command as "drag 100 200 100 200 1".
    command.x = command.x2 = ReadNumber(w[0], line, "x");
    command.y = command.y2 = ReadNumber(w[1], line, "y");
    command.frames = 1;
  } else if (word == "drag") {
    auto w = Words(rest, 5, 5, line, "drag X1 Y1 X2 Y2 FRAMES");
    command.kind = ScriptCommand::Kind::Drag;
    command.x = ReadNumber(w[0], line, "x1");
    command.y = ReadNumber(w[1], line, "y1");
    command.x2 = ReadNumber(w[2], line, "x2");
    command.y2 = ReadNumber(w[3], line, "y2");
    command.frames = ReadFrames(w[4], line);
  } else if (word == "pinch") {
    auto w = Words(rest, 5, 6, line, "pinch X Y R1 R2 FRAMES [DEGREES]");
    command.kind = ScriptCommand::Kind::Pinch;
    command.x = ReadNumber(w[0], line, "x");
    command.y = ReadNumber(w[1], line, "y");
    command.r1 = ReadNumber(w[2], line, "r1");
    command.r2 = ReadNumber(w[3], line, "r2");
    // A radius of 0 is allowed, so a pinch can start or end at its centre.
    if (command.r1 < 0 || command.r2 < 0) throw ScriptError(line, "the radii must not be negative");
    command.frames = ReadFrames(w[4], line);
    // Without the sixth word degrees stays 0 and the pinch does not turn.
    if (w.size() == 6) command.degrees = ReadNumber(w[5], line, "the rotation");
  } else if (word == "mouse") {
    auto w = Words(rest, 2, 2, line, "mouse X Y");
    command.kind = ScriptCommand::Kind::Mouse;
    command.x = ReadNumber(w[0], line, "x");
    command.y = ReadNumber(w[1], line, "y");
  } else if (word == "click") {
    auto w = Words(rest, 2, 3, line, "click X Y [left|right|middle]");
    command.kind = ScriptCommand::Kind::Click;
    command.x = ReadNumber(w[0], line, "x");
    command.y = ReadNumber(w[1], line, "y");
    // Without a third word the button stays 0, which is the left one in Buttons.
    if (w.size() == 3) {
      auto button = Lookup(Buttons, w[2]);
      if (!button) throw ScriptError(line, "the button must be left, right or middle, not '" + std::string(w[2]) + "'");
      command.button = *button;
    }
  } else if (word == "wheel") {
    auto w = Words(rest, 1, 1, line, "wheel DY");
    command.kind = ScriptCommand::Kind::Wheel;
    command.dy = ReadNumber(w[0], line, "the wheel steps");
  } else if (word == "key") {
    auto w = Words(rest, 2, 2, line, "key NAME down|up");
    command.kind = ScriptCommand::Kind::Key;
    auto key = Lookup(KeyNames, w[0]);
    if (!key) throw ScriptError(line, "unknown key '" + std::string(w[0]) + "' (golfhost --help lists the keys)");
    command.key = *key;
    // Tested before the flag is set, because the comparison below would take every word other than
    // "down" for a release.
    if (w[1] != "down" && w[1] != "up") throw ScriptError(line, "usage: key NAME down|up");
    command.on = w[1] == "down";
  } else if (word == "screen") {
    auto w = Words(rest, 1, 2, line, "screen WxH [DPI]");
    command.kind = ScriptCommand::Kind::Screen;
    ReadSize(w[0], line, "the screen", command.width, command.height);
    command.dpi = -1;  // keeps the run's
    if (w.size() == 2) {
      command.dpi = ReadNumber(w[1], line, "the dpi");
      // Refusing negative values keeps -1 free as the mark for "no dpi given", distinct from a
      // written 0.
      if (command.dpi < 0) throw ScriptError(line, "the dpi must not be negative (0: unknown)");
    }
  } else if (word == "tlog") {
    auto w = Words(rest, 1, 1, line, "tlog off|debug|status|verbose");
    command.kind = ScriptCommand::Kind::TLog;
    auto level = Lookup(LoggingLevels, w[0]);
    if (!level) throw ScriptError(line, "usage: tlog off|debug|status|verbose");
    command.loggingLevel = *level;
  } else if (word == "texture") {
    auto w = Words(rest, 2, 2, line, "texture NAME FILE.png");
    command.kind = ScriptCommand::Kind::Texture;
    command.texture = w[0];
    command.path = w[1];
  } else if (word == "touchscreen") {
    auto w = Words(rest, 1, 1, line, "touchscreen on|off");
    if (w[0] != "on" && w[0] != "off") throw ScriptError(line, "usage: touchscreen on|off");
    command.kind = ScriptCommand::Kind::Touchscreen;
    command.on = w[0] == "on";
  } else {
    throw ScriptError(line, "unknown command '" + std::string(word) + "'");
  }
  return command;
}

}  // namespace

bool HostScript::TakesScreenshots() const {
  return std::any_of(_commands.begin(), _commands.end(),
                     [](const ScriptCommand& c) {
                       return c.kind == ScriptCommand::Kind::Screenshot || c.kind == ScriptCommand::Kind::Texture;
                     });
}

bool HostScript::TakesWindowShots() const {
  return std::any_of(_commands.begin(), _commands.end(),
                     [](const ScriptCommand& c) { return c.kind == ScriptCommand::Kind::WindowShot; });
}

// Counting stops at the first command of another kind, so a later log line is not included: log,
// screen, wait, log gives 2. The result is also the index of the first command that is not set-up,
// or the size of the list when there is none.
std::size_t HostScript::LeadingSetupCount() const {
  using Kind = ScriptCommand::Kind;
  std::size_t count = 0;
  while (count < _commands.size()) {
    const Kind kind = _commands[count].kind;
    if (kind != Kind::Log && kind != Kind::TLog && kind != Kind::Screen && kind != Kind::Touchscreen) break;
    ++count;
  }
  return count;
}

HostScript HostScript::Load(const std::filesystem::path& path, const std::filesystem::path& repoRoot) {
  bool ok = false;
  std::string text = ReadWhole(path, ok);
  if (!ok) throw ScriptError(0, "cannot read the script " + path.string() + ": " + text);
  // A script named without a folder has an empty parent path, so its argument files are then
  // looked for relative to the current folder.
  return Parse(text, path.parent_path(), repoRoot);
}

HostScript HostScript::Parse(const std::string& text, const std::filesystem::path& scriptDir,
                             const std::filesystem::path& repoRoot) {
  HostScript script;
  std::string_view all(text);
  int line = 0;
  std::size_t start = 0;
  // The test is <= so that an empty text still makes one pass, harmlessly. For "a\nb", of size 3,
  // start goes 0, 2, 4 and the loop ends after two lines. A newline at the very end adds one empty
  // line, which is skipped.
  while (start <= all.size()) {
    std::size_t end = all.find('\n', start);
    if (end == std::string_view::npos) end = all.size();
    // Counted before blank lines and comments are skipped, so that error messages give the number
    // an editor shows, starting from 1.
    ++line;
    std::string_view content = TrimBlanks(all.substr(start, end - start));
    // Moved on before the skip below; otherwise a blank line would be read again without end.
    start = end + 1;
    // Only whole-line comments: arguments such as colours may contain '#'.
    if (content.empty() || content.front() == '#') continue;
    script._commands.push_back(ParseLine(content, line, scriptDir, repoRoot));
  }
  return script;
}

}  // namespace golfhost
