#include "host/HostScript.h"

#include "host/JsonFile.h"

#include <algorithm>
#include <cerrno>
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
  text = TrimBlanks(text.substr(end));
  return word;
}

int ReadCount(std::string_view word, int line, const char* what) {
  int value = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size() || value < 0)
    throw ScriptError(line, std::string(what) + " must be a whole number from 0 to " +
                                std::to_string(std::numeric_limits<int>::max()) + ", not '" + std::string(word) + "'");
  return value;
}

// On failure ok is false and the text is the operating system's reason.
std::string ReadWhole(const std::filesystem::path& path, bool& ok) {
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in) && std::filesystem::is_regular_file(path);
  if (!ok) return FileErrorReason(path, errno);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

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
    if (!rest.empty() && rest.front() == '@') command.argument = ReadArgumentFile(rest.substr(1), line, scriptDir, repoRoot);
    else command.argument = rest;
  } else if (word == "shot") {
    // A shot record goes to the shot-message object as the launch monitor would send it.
    std::string_view file = NextWord(rest);
    if (file.empty() || !rest.empty()) throw ScriptError(line, "usage: shot FILE");
    command.kind = ScriptCommand::Kind::Send;
    command.object = "ShotDetector";
    command.argument = ReadArgumentFile(file, line, scriptDir, repoRoot);
    const nlohmann::json record = nlohmann::json::parse(command.argument, nullptr, false);
    command.method = record.is_object() && record.contains("puttDataDTO") ? "OnPuttProcessed" : "OnShotProcessed";
  } else if (word == "wait") {
    command.kind = ScriptCommand::Kind::Wait;
    command.notification = NextWord(rest);
    if (command.notification.empty()) throw ScriptError(line, "usage: wait NOTIFICATION [TIMEOUT_FRAMES]");
    std::string_view timeout = NextWord(rest);
    command.frames = timeout.empty() ? HostScript::DefaultWaitFrames : ReadCount(timeout, line, "the timeout");
    if (!rest.empty()) throw ScriptError(line, "usage: wait NOTIFICATION [TIMEOUT_FRAMES]");
  } else if (word == "frames") {
    command.kind = ScriptCommand::Kind::Frames;
    std::string_view count = NextWord(rest);
    if (count.empty() || !rest.empty()) throw ScriptError(line, "usage: frames N");
    command.frames = ReadCount(count, line, "the frame count");
  } else if (word == "screenshot") {
    command.kind = ScriptCommand::Kind::Screenshot;
    command.path = NextWord(rest);
    const char* usage = "usage: screenshot FILE.png [WxH] [display N]";
    if (command.path.empty()) throw ScriptError(line, usage);
    for (std::string_view option = NextWord(rest); !option.empty(); option = NextWord(rest)) {
      if (option == "display") {
        std::string_view n = NextWord(rest);
        if (n.empty()) throw ScriptError(line, usage);
        command.display = ReadCount(n, line, "the display");
        if (command.display > 1) throw ScriptError(line, "the display is 0 or 1");
        continue;
      }
      const std::size_t x = option.find('x');
      if (command.width != 0 || x == std::string_view::npos)
        throw ScriptError(line, "the picture size must be WxH, not '" + std::string(option) + "'");
      command.width = ReadCount(option.substr(0, x), line, "the picture width");
      command.height = ReadCount(option.substr(x + 1), line, "the picture height");
      if (command.width < 1 || command.height < 1 || command.width > MaxPictureSide || command.height > MaxPictureSide)
        throw ScriptError(line, "the picture size must be from 1x1 to " + std::to_string(MaxPictureSide) + "x" +
                                    std::to_string(MaxPictureSide) + ", not '" + std::string(option) + "'");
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
  } else {
    throw ScriptError(line, "unknown command '" + std::string(word) + "'");
  }
  return command;
}

}  // namespace

bool HostScript::TakesScreenshots() const {
  return std::any_of(_commands.begin(), _commands.end(),
                     [](const ScriptCommand& c) { return c.kind == ScriptCommand::Kind::Screenshot; });
}

bool HostScript::TakesWindowShots() const {
  return std::any_of(_commands.begin(), _commands.end(),
                     [](const ScriptCommand& c) { return c.kind == ScriptCommand::Kind::WindowShot; });
}

HostScript HostScript::Load(const std::filesystem::path& path, const std::filesystem::path& repoRoot) {
  bool ok = false;
  std::string text = ReadWhole(path, ok);
  if (!ok) throw ScriptError(0, "cannot read the script " + path.string() + ": " + text);
  return Parse(text, path.parent_path(), repoRoot);
}

HostScript HostScript::Parse(const std::string& text, const std::filesystem::path& scriptDir,
                             const std::filesystem::path& repoRoot) {
  HostScript script;
  std::string_view all(text);
  int line = 0;
  std::size_t start = 0;
  while (start <= all.size()) {
    std::size_t end = all.find('\n', start);
    if (end == std::string_view::npos) end = all.size();
    ++line;
    std::string_view content = TrimBlanks(all.substr(start, end - start));
    start = end + 1;
    // Only whole-line comments: arguments such as colours may contain '#'.
    if (content.empty() || content.front() == '#') continue;
    script._commands.push_back(ParseLine(content, line, scriptDir, repoRoot));
  }
  return script;
}

}  // namespace golfhost
