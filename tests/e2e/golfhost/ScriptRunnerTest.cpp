// The runner's own bookkeeping; with no component started talvik_frame does nothing.
#include "host/ScriptRunner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace golfhost {
namespace {

// A run's settings by the fields these tests vary.
ScriptRunner::Settings Settings(float dt, std::optional<long long> maxFrames, std::string name, bool strict = false) {
  ScriptRunner::Settings settings;
  settings.dt = dt;
  settings.maxFrames = maxFrames;
  settings.scriptName = std::move(name);
  settings.strict = strict;
  return settings;
}

struct Captured {
  std::FILE* file = std::tmpfile();
  ~Captured() { std::fclose(file); }
  std::string Text() {
    std::fflush(file);
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    return text;
  }
};

TEST(ScriptRunnerTest, AWaitConsumesOnePostingEach) {
  HostLog log;
  Captured errors;
  ScriptRunner runner(Settings(1.0f / 60.0f, std::nullopt, "s.host"), log, errors.file);
  runner.OnNotification("TrainingModeSceneDidLoad");
  runner.OnNotification("UnityInterfaceReady");
  runner.OnNotification("UnityInterfaceReady");
  HostScript script = HostScript::Parse(
      "wait UnityInterfaceReady 0\nwait TrainingModeSceneDidLoad 0\nwait UnityInterfaceReady 0\n"
      "wait UnityInterfaceReady 4\n",
      {}, {});
  EXPECT_EQ(runner.Run(script), 1);
  EXPECT_EQ(runner.FramesRun(), 4) << "found postings need no frame; the last wait runs out its timeout";
  EXPECT_EQ(errors.Text(), "golfhost: s.host:4: timed out after 4 frames waiting for notification \"UnityInterfaceReady\"\n");
}

TEST(ScriptRunnerTest, FramesAndTheFrameCap) {
  HostLog log;
  Captured errors;
  ScriptRunner uncapped(Settings(0.5f, std::nullopt, "s.host"), log, errors.file);
  EXPECT_EQ(uncapped.Run(HostScript::Parse("frames 3\nframes 0\nframes 2\n", {}, {})), 0);
  EXPECT_EQ(uncapped.FramesRun(), 5);

  ScriptRunner capped(Settings(0.5f, 4, "s.host"), log, errors.file);
  EXPECT_EQ(capped.Run(HostScript::Parse("frames 3\nwait Never 10\n", {}, {})), 1);
  EXPECT_EQ(capped.FramesRun(), 4);
  EXPECT_EQ(errors.Text(), "golfhost: s.host:2: stopped at the limit of 4 frames (--max-frames)\n");
}

TEST(ScriptRunnerTest, MessagesSentAfterTheLastFrameGetOneMoreFrame) {
  struct Case {
    const char* script;
    long long frames;
  };
  const Case cases[] = {
      {"send A B x\n", 1},
      {"send A B x\nframes 2\n", 2},
      {"frames 1\nsend A B\nlog error\n# done\n", 2},
      {"send A B\nwait Never 3\n", 3},  // the wait's frames delivered it (and then timed out)
      {"frames 2\n", 2},
  };
  for (const Case& c : cases) {
    HostLog log;
    Captured errors;
    ScriptRunner runner({}, log, errors.file);
    runner.Run(HostScript::Parse(c.script, {}, {}));
    EXPECT_EQ(runner.FramesRun(), c.frames) << c.script;
  }
}

TEST(ScriptRunnerTest, StrictEndsTheRunOnAComponentErrorLine) {
  Captured quiet;
  HostLog log(quiet.file);
  log.SetLevel(LogLevel::None);  // counted even when not printed
  log.Write(TALVIK_LOG_WARNING, "only a warning");
  HostScript script = HostScript::Parse("frames 2\nsend A B\nframes 3\n", {}, {});
  Captured errors;
  ScriptRunner strict(Settings(1.0f / 60.0f, std::nullopt, "s.host", true), log, errors.file);
  EXPECT_EQ(strict.Run(script), 0);
  EXPECT_EQ(strict.FramesRun(), 5);

  log.Write(TALVIK_LOG_ERROR, "Scene 'X' couldn't be loaded");
  ScriptRunner lenient(Settings(1.0f / 60.0f, std::nullopt, "s.host", false), log, errors.file);
  EXPECT_EQ(lenient.Run(script), 0);
  ScriptRunner again(Settings(1.0f / 60.0f, std::nullopt, "s.host", true), log, errors.file);
  EXPECT_EQ(again.Run(script), 1);
  EXPECT_EQ(again.FramesRun(), 0) << "an error before the first command (start-up) ends it at once";
  EXPECT_EQ(errors.Text(), "golfhost: s.host: stopped: the component logged an error (--strict)\n");
}

TEST(ScriptRunnerTest, AWindowPictureIsTakenFromOneMoreFrameBeforeItIsShown) {
  HostLog log;
  Captured errors;
  std::vector<std::string> events;
  ScriptRunner::Settings settings = Settings(1.0f / 60.0f, std::nullopt, "s.host");
  settings.afterFrame = [&] {
    events.push_back("show");
    return true;
  };
  settings.saveWindow = [&](const std::string& path) {
    events.push_back("save " + path);
    return path != "unwritable.png";
  };
  ScriptRunner runner(settings, log, errors.file);
  EXPECT_EQ(runner.Run(HostScript::Parse("frames 1\nwindowshot a.png\nwindowshot unwritable.png\nframes 5\n", {}, {})), 1);
  EXPECT_EQ(runner.FramesRun(), 3);
  EXPECT_EQ(events, (std::vector<std::string>{"show", "save a.png", "show", "save unwritable.png"}))
      << "the picture is read before the swap, and a failed one ends the run before showing";
  EXPECT_EQ(errors.Text(), "golfhost: s.host:3: cannot write the window picture unwritable.png\n");

  Captured headless;
  ScriptRunner noWindow({1.0f / 60.0f, std::nullopt, "s.host"}, log, headless.file);
  EXPECT_EQ(noWindow.Run(HostScript::Parse("windowshot a.png\n", {}, {})), 1);
  EXPECT_EQ(noWindow.FramesRun(), 0);
  EXPECT_EQ(headless.Text(), "golfhost: s.host:1: windowshot needs a window (--window)\n");
}

TEST(ScriptRunnerTest, LogCommandSetsTheLevel) {
  HostLog log;
  ScriptRunner runner({}, log);
  EXPECT_EQ(runner.Run(HostScript::Parse("log error\n", {}, {})), 0);
  EXPECT_EQ(log.Level(), LogLevel::Error);
}

TEST(ScriptRunnerTest, OnlyOpeningLogCommandsApplyBeforeTheRun) {
  HostLog log;
  ScriptRunner runner({}, log);
  runner.ApplyLeadingLog(HostScript::Parse("# quiet start\nlog warning\nlog error\nframes 1\nlog none\n", {}, {}));
  EXPECT_EQ(log.Level(), LogLevel::Error);
  runner.ApplyLeadingLog(HostScript::Parse("frames 1\nlog none\n", {}, {}));
  EXPECT_EQ(log.Level(), LogLevel::Error);
}

TEST(HostLogTest, PrefixesEveryLineAndFiltersByLevel) {
  Captured out;
  HostLog log(out.file);
  log.Write(TALVIK_LOG_INFO, "one");
  log.Write(TALVIK_LOG_WARNING, "two\nthree\r\n");
  log.SetLevel(LogLevel::Warning);
  log.Write(TALVIK_LOG_INFO, "hidden");
  log.Write(TALVIK_LOG_ERROR, "four");
  log.SetLevel(LogLevel::None);
  log.Write(TALVIK_LOG_ERROR, "hidden");
  HostLog::Callback(&log, TALVIK_LOG_ERROR, nullptr);
  EXPECT_EQ(out.Text(), "[Info] one\n[Warning] two\n[Warning] three\n[Error] four\n");
}

}  // namespace
}  // namespace golfhost
