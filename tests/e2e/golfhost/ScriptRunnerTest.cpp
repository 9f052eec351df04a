// The runner's own bookkeeping; with no component started talvik_frame does nothing.
#include "host/ScriptRunner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace golfhost {
namespace {

// A run's settings by the fields these tests vary.
ScriptRunner::Settings Settings(float dt, std::optional<long long> maxFrames, std::string name, bool strict = false) {
  // Fields not set here keep the defaults of ScriptRunner::Settings. A maxFrames of nullopt means
  // no cap on the number of frames.
  ScriptRunner::Settings settings;
  settings.dt = dt;
  settings.maxFrames = maxFrames;
  settings.scriptName = std::move(name);
  settings.strict = strict;
  return settings;
}

// Owns an unnamed temporary file that takes the place of an output stream. Declare it before the
// runner that writes to it, so that the runner is destroyed first and the file is still open until
// then.
struct Captured {
  std::FILE* file = std::tmpfile();
  ~Captured() { std::fclose(file); }
  std::string Text() {
    // The stream was last written to, and C asks for a flush or a reposition before it may be
    // read. Starting at the beginning means each call returns the whole text so far, not just what
    // is new.
    std::fflush(file);
    std::rewind(file);
    std::string text;
    // c is an int because EOF has to stay distinct from all byte values; a char could confuse the
    // two.
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    return text;
  }
};

// Postings are matched by name, not by arrival: the first wait takes a UnityInterfaceReady
// although TrainingModeSceneDidLoad was posted before it. The third wait takes the second
// UnityInterfaceReady, so the fourth finds none left and runs its 4 frames in vain.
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
  // The 4 after the script name is the script line of the wait that failed; the other 4 is the
  // number of frames it waited.
  EXPECT_EQ(errors.Text(), "golfhost: s.host:4: timed out after 4 frames waiting for notification \"UnityInterfaceReady\"\n");
}

TEST(ScriptRunnerTest, FramesAndTheFrameCap) {
  HostLog log;
  Captured errors;
  ScriptRunner uncapped(Settings(0.5f, std::nullopt, "s.host"), log, errors.file);
  // 3 + 0 + 2 gives 5 frames; a count of zero is valid and runs none.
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
  // A sent message is delivered by the next frame. If the script ends with one still pending, the
  // runner adds a single frame; commands that run no frame, such as log, and script comments don't
  // change that. In the third case 1 frame plus the added one gives 2, while in the second the
  // script's own 2 frames already deliver it.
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
    // The result is not checked, because the case with the wait ends in a timeout while the others
    // finish normally.
    runner.Run(HostScript::Parse(c.script, {}, {}));
    EXPECT_EQ(runner.FramesRun(), c.frames) << c.script;
  }
}

// Three runs share one log, and strict mode looks at the errors that log has counted, whichever
// run they came from. The order matters: the first strict run has to come before the error is
// written.
TEST(ScriptRunnerTest, StrictEndsTheRunOnAComponentErrorLine) {
  Captured quiet;
  HostLog log(quiet.file);
  log.SetLevel(LogLevel::None);  // counted even when not printed
  log.Write(TALVIK_LOG_WARNING, "only a warning");
  HostScript script = HostScript::Parse("frames 2\nsend A B\nframes 3\n", {}, {});
  Captured errors;
  ScriptRunner strict(Settings(1.0f / 60.0f, std::nullopt, "s.host", true), log, errors.file);
  // A warning does not count as an error, so the run completes. The message is delivered by the
  // first of the last 3 frames, hence 2 + 3 = 5 with no frame added.
  EXPECT_EQ(strict.Run(script), 0);
  EXPECT_EQ(strict.FramesRun(), 5);

  // This stays counted in the log for both runners below: the lenient one ignores it and finishes
  // with 0, the strict one stops with 1.
  log.Write(TALVIK_LOG_ERROR, "Scene 'X' couldn't be loaded");
  ScriptRunner lenient(Settings(1.0f / 60.0f, std::nullopt, "s.host", false), log, errors.file);
  EXPECT_EQ(lenient.Run(script), 0);
  ScriptRunner again(Settings(1.0f / 60.0f, std::nullopt, "s.host", true), log, errors.file);
  EXPECT_EQ(again.Run(script), 1);
  EXPECT_EQ(again.FramesRun(), 0) << "an error before the first command (start-up) ends it at once";
  // Only the last run prints anything. Its message has no script line number, since no command had
  // been started.
  EXPECT_EQ(errors.Text(), "golfhost: s.host: stopped: the component logged an error (--strict)\n");
}

// Each windowshot runs a frame of its own, then calls saveWindow, then afterFrame. Here frame 1 is
// only shown, frame 2 is saved and shown, and frame 3 fails to save, so the run returns 1 before
// showing it and the 5 remaining frames are not run.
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
    // Returning false for one chosen name plays a failed write without touching the disk.
    return path != "unwritable.png";
  };
  ScriptRunner runner(settings, log, errors.file);
  EXPECT_EQ(runner.Run(HostScript::Parse("frames 1\nwindowshot a.png\nwindowshot unwritable.png\nframes 5\n", {}, {})), 1);
  EXPECT_EQ(runner.FramesRun(), 3);
  EXPECT_EQ(events, (std::vector<std::string>{"show", "save a.png", "show", "save unwritable.png"}))
      << "the picture is read before the swap, and a failed one ends the run before showing";
  EXPECT_EQ(errors.Text(), "golfhost: s.host:3: cannot write the window picture unwritable.png\n");

  Captured headless;
  // With no saveWindow set, windowshot is refused before its frame runs, so the frame count stays
  // at 0.
  ScriptRunner noWindow({1.0f / 60.0f, std::nullopt, "s.host"}, log, headless.file);
  EXPECT_EQ(noWindow.Run(HostScript::Parse("windowshot a.png\n", {}, {})), 1);
  EXPECT_EQ(noWindow.FramesRun(), 0);
  EXPECT_EQ(headless.Text(), "golfhost: s.host:1: windowshot needs a window (--window)\n");
}

TEST(ScriptRunnerTest, LogCommandSetsTheLevel) {
  HostLog log;
  ScriptRunner runner({}, log);
  // The script has no frames, so the level is changed by the command itself, on the very log
  // object that was handed to the runner.
  EXPECT_EQ(runner.Run(HostScript::Parse("log error\n", {}, {})), 0);
  EXPECT_EQ(log.Level(), LogLevel::Error);
}

TEST(ScriptRunnerTest, OnlyOpeningLogCommandsApplyBeforeTheRun) {
  HostLog log;
  ScriptRunner runner({}, log);
  // Setup reading skips the script comment and applies both log lines in order, so the later one,
  // error, wins. It stops at the first command that is not setup, here frames 1, and log none is
  // not reached.
  runner.ApplyLeadingSetup(HostScript::Parse("# quiet start\nlog warning\nlog error\nframes 1\nlog none\n", {}, {}));
  EXPECT_EQ(log.Level(), LogLevel::Error);
  // This script opens with a frames command, so nothing is applied and the level is still the one
  // left by the call above.
  runner.ApplyLeadingSetup(HostScript::Parse("frames 1\nlog none\n", {}, {}));
  EXPECT_EQ(log.Level(), LogLevel::Error);
}

TEST(HostLogTest, PrefixesEveryLineAndFiltersByLevel) {
  Captured out;
  HostLog log(out.file);
  log.Write(TALVIK_LOG_INFO, "one");
  // A text with several lines gets the prefix on each of them. The closing \r\n adds neither an
  // empty line nor a stray \r to the output.
  log.Write(TALVIK_LOG_WARNING, "two\nthree\r\n");
  log.SetLevel(LogLevel::Warning);
  log.Write(TALVIK_LOG_INFO, "hidden");
  log.Write(TALVIK_LOG_ERROR, "four");
  log.SetLevel(LogLevel::None);
  log.Write(TALVIK_LOG_ERROR, "hidden");
  // A null message has to be tolerated. The level is None at this point, so the call must simply
  // return and add nothing to the file.
  HostLog::Callback(&log, TALVIK_LOG_ERROR, nullptr);
  EXPECT_EQ(out.Text(), "[Info] one\n[Warning] two\n[Warning] three\n[Error] four\n");
}

}  // namespace
}  // namespace golfhost

namespace golfhost {
namespace {

// Plays the component: records each ABI call a run makes with the frame it reaches (the frame
// that delivers it: the count of frames run so far, plus one).
struct RecordingComponent {
  struct Call {
    long long frame;
    std::string text;
  };
  // Keeps the coordinates as floats, so that the gesture tests can compare them within a
  // tolerance; the text form in calls is rounded.
  struct TouchCall {
    long long frame;
    int finger;
    talvik_touch_phase phase;
    float x, y;
  };
  // Counts drawn and unseen frames alike, so frame numbers don't depend on which frames the runner
  // chooses to draw.
  long long frames = 0;
  std::vector<long long> drawn;  // the frames run as talvik_frame; the others ran unseen
  // Runs inside the frame, after the count has moved on. A test can use it to act in a given
  // frame, such as posting a notification in frame 4.
  std::function<void(long long frame)> onFrame;
  std::vector<Call> calls;
  std::vector<TouchCall> touches;

  // The + 1 labels a call with the frame still to come: input sent before any frame reads as frame
  // 1. A call made after the last frame gets a number that is never run, for example a save
  // labelled 6 in a run of 5 frames.
  void Record(std::string text) { calls.push_back({frames + 1, std::move(text)}); }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Call& call : calls) texts.push_back("frame " + std::to_string(call.frame) + ": " + call.text);
    return texts;
  }

  // The callbacks capture this, so the component must stay at the same address and outlive the
  // runner that holds them.
  ComponentCalls Calls() {
    ComponentCalls c;
    c.frame = [this](float) {
      // Incremented first, so the list holds numbers that start at 1, the same numbering that
      // onFrame receives.
      drawn.push_back(++frames);
      if (onFrame) onFrame(frames);
    };
    c.frameUnseen = [this](float) {
      ++frames;
      if (onFrame) onFrame(frames);
    };
    c.touch = [this](std::int32_t id, talvik_touch_phase phase, float x, float y) {
      touches.push_back({frames + 1, id, phase, x, y});
      // Indexed by the phase itself, so the order must match the numeric values of
      // talvik_touch_phase, starting from 0.
      static const char* names[] = {"began", "moved", "stationary", "ended", "cancelled"};
      char text[96];
      std::snprintf(text, sizeof text, "touch %d %s %g %g", id, names[phase], x, y);
      Record(text);
    };
    // The cast to int drops any fraction, which keeps the expected texts short; the scripts here
    // use whole numbers.
    c.mouseMove = [this](float x, float y) { Record("mouse " + std::to_string(int(x)) + " " + std::to_string(int(y))); };
    c.mouseButton = [this](std::int32_t b, std::int32_t down) {
      Record("button " + std::to_string(b) + (down ? " down" : " up"));
    };
    c.mouseScroll = [this](float dx, float dy) { Record("scroll " + std::to_string(int(dx)) + " " + std::to_string(int(dy))); };
    c.keyEvent = [this](std::int32_t key, std::int32_t down) { Record("key " + std::to_string(key) + (down ? " down" : " up")); };
    c.setScreen = [this](std::int32_t w, std::int32_t h, float dpi) {
      Record("screen " + std::to_string(w) + "x" + std::to_string(h) + " " + std::to_string(int(dpi)));
    };
    c.setLoggingLevel = [this](std::int32_t level) { Record("tlog " + std::to_string(level)); };
    c.setTouchscreen = [this](std::int32_t on) { Record(on ? "touchscreen on" : "touchscreen off"); };
    c.renderResize = [this](std::int32_t w, std::int32_t h) { Record("resize " + std::to_string(w) + "x" + std::to_string(h)); };
    c.saveDisplayPng = [this](std::int32_t, const char* path) {
      Record(std::string("save ") + path);
      // 0 is the result the runner takes as success; the runs that take screenshots return 0 with
      // it.
      return 0;
    };
    c.saveTexturePng = [this](const char* name, const char* path) {
      Record(std::string("texture ") + name + " " + path);
      return 0;
    };
    return c;
  }
};

// Takes a reference because the callbacks in the result point back at this component. A test may
// still change other settings before it builds the runner.
ScriptRunner::Settings Recorded(RecordingComponent& component) {
  ScriptRunner::Settings settings;
  settings.scriptName = "s.host";
  settings.calls = component.Calls();
  return settings;
}

// The drag starts after 2 frames, so update i belongs to frame 3 + i: began in frame 3, nine moves
// in frames 4 to 12, ended in frame 13.
TEST(ScriptRunnerTest, ADragOfTenFramesBeginsMovesNineTimesAndEnds) {
  RecordingComponent component;
  HostLog log;
  ScriptRunner runner(Recorded(component), log);
  ASSERT_EQ(runner.Run(HostScript::Parse("frames 2\ndrag 100 200 190 20 10\nframes 1\n", {}, {})), 0);
  EXPECT_EQ(runner.FramesRun(), 2 + 11 + 1) << "ten frames of touch, then the one that delivers the end";
  ASSERT_EQ(component.touches.size(), 11u);
  for (std::size_t i = 0; i < component.touches.size(); ++i) {
    const auto& t = component.touches[i];
    const talvik_touch_phase phase = i == 0 ? TALVIK_TOUCH_BEGAN : i == 10 ? TALVIK_TOUCH_ENDED : TALVIK_TOUCH_MOVED;
    EXPECT_EQ(t.phase, phase) << i;
    EXPECT_EQ(t.frame, 3 + static_cast<long long>(i)) << "one update per frame, from the first frame after the line";
    EXPECT_EQ(t.finger, 0);
    // The 10 positions leave 9 gaps. Update 3 is a third of the way, at x = 100 + 30 = 130 and y =
    // 200 - 60 = 140. The end repeats the last position, 190 and 20.
    const float along = i == 10 ? 1.0f : static_cast<float>(i) / 9.0f;  // evenly spaced, the last move at the end
    EXPECT_NEAR(t.x, 100.0f + 90.0f * along, 1e-3f) << i;
    EXPECT_NEAR(t.y, 200.0f - 180.0f * along, 1e-3f) << i;
  }
}

TEST(ScriptRunnerTest, APinchMovesTwoFingersFromOneRadiusToTheOther) {
  RecordingComponent component;
  HostLog log;
  ScriptRunner runner(Recorded(component), log);
  ASSERT_EQ(runner.Run(HostScript::Parse("pinch 500 1000 100 300 5 90\n", {}, {})), 0);
  EXPECT_EQ(runner.FramesRun(), 6);
  ASSERT_EQ(component.touches.size(), 12u) << "two fingers, began + 4 moves + ended";
  // Updates arrive in pairs, finger 0 and then finger 1, so step k sits at 2k and 2k + 1. The
  // radius grows by 50 a step: at k = 2 it is 200 and the fingers are 400 apart. Step 5 is the
  // end, at the same place as step 4.
  for (std::size_t k = 0; k < 6; ++k) {
    const auto& a = component.touches[2 * k];
    const auto& b = component.touches[2 * k + 1];
    EXPECT_EQ(a.finger, 0);
    EXPECT_EQ(b.finger, 1);
    EXPECT_EQ(a.frame, static_cast<long long>(k) + 1);
    EXPECT_EQ(b.frame, a.frame) << "both fingers in the same frame";
    EXPECT_EQ(a.phase, b.phase);
    const float t = k == 5 ? 1.0f : static_cast<float>(k) / 4.0f;
    EXPECT_NEAR(std::hypot(a.x - 500.0f, a.y - 1000.0f), 100.0f + 200.0f * t, 1e-2f) << k;
    // The centre is the midpoint of the two fingers, so their coordinates add up to twice 500 and
    // twice 1000.
    EXPECT_NEAR(a.x + b.x, 1000.0f, 1e-2f) << "opposite each other about the centre";
    EXPECT_NEAR(a.y + b.y, 2000.0f, 1e-2f);
    EXPECT_NEAR(std::hypot(a.x - b.x, a.y - b.y), 2.0f * (100.0f + 200.0f * t), 2e-2f);
  }
  EXPECT_NEAR(component.touches[0].x, 600.0f, 1e-3f) << "the first finger starts to the centre's right";
  // Index 10 is finger 0 at its end: a radius of 300, turned from the x axis towards larger y,
  // gives 500 and 1300.
  EXPECT_NEAR(component.touches[10].x, 500.0f, 1e-2f) << "and has turned by 90 degrees at the end";
  EXPECT_NEAR(component.touches[10].y, 1300.0f, 1e-2f);
}

TEST(ScriptRunnerTest, InputLinesReachTheComponentInTheirFrames) {
  RecordingComponent component;
  HostLog log;
  ScriptRunner::Settings settings = Recorded(component);
  // This value appears in none of the recorded calls: the opening screen line sets the DPI to 0,
  // and the later line without one keeps that 0.
  settings.screenDpi = 420.0f;
  settings.renderWidth = 1080;
  settings.renderHeight = 2400;
  std::vector<std::string> screens;
  settings.onScreen = [&](int w, int h) { screens.push_back(std::to_string(w) + "x" + std::to_string(h)); };
  ScriptRunner runner(settings, log);
  HostScript script = HostScript::Parse(
      "tlog status\nscreen 1080x2400 0\ntouchscreen off\n"
      "tap 10 20\ntouch 4 began 1 2\nmouse 3 4\nclick 5 6 right\nwheel -2\nkey space down\nkey space up\n"
      "screen 640x360\nscreenshot a.png 320x180\ntouchscreen on\n",
      {}, {});
  // Applies the three opening lines ahead of the run. Run is given the same script and must not
  // send them again, which is why each appears once in the expected list.
  runner.ApplyLeadingSetup(script);
  EXPECT_EQ(component.frames, 0);
  ASSERT_EQ(runner.Run(script), 0);
  // The tap uses frames 1 and 2, its end being delivered by the second. The click is pressed in
  // frame 3 and released for frame 4. Frame 5 delivers the wheel, the keys and the new screen size
  // and is drawn at 320x180 for the screenshot, after which the picture is saved and the size
  // restored.
  EXPECT_EQ(component.Texts(), (std::vector<std::string>{
                                   "frame 1: tlog 2",
                                   "frame 1: screen 1080x2400 0",
                                   "frame 1: touchscreen off",
                                   "frame 1: touch 0 began 10 20",
                                   "frame 2: touch 0 ended 10 20",
                                   "frame 3: touch 4 began 1 2",
                                   "frame 3: mouse 3 4",
                                   "frame 3: mouse 5 6",
                                   "frame 3: button 1 down",
                                   "frame 4: button 1 up",
                                   "frame 5: scroll 0 -2",
                                   "frame 5: key 0 down",
                                   "frame 5: key 0 up",
                                   "frame 5: screen 640x360 0",
                                   "frame 5: resize 320x180",
                                   "frame 6: save a.png",
                                   "frame 6: resize 640x360",
                                   "frame 6: touchscreen on",
                               }))
      << "the leading setup lines once, before any frame; a screen line without DPI keeps the run's (0 here); "
         "a screenshot returns to the screen's size";
  // The closing touchscreen line is not input that needs delivering, so no sixth frame is added.
  EXPECT_EQ(runner.FramesRun(), 5);
  // onScreen hears of the opening screen line and the later one, once each, but not of the
  // temporary size used for the screenshot.
  EXPECT_EQ(screens, (std::vector<std::string>{"1080x2400", "640x360"}));
}

TEST(ScriptRunnerTest, InputFedAfterTheLastFrameGetsOneMoreFrame) {
  // One script for each kind of input. None contains a frame, so the single frame counted is the
  // one added to deliver it.
  for (const char* script : {"touch 0 began 1 2\n", "mouse 1 2\n", "wheel 1\n", "key w down\n"}) {
    RecordingComponent component;
    HostLog log;
    ScriptRunner runner(Recorded(component), log);
    ASSERT_EQ(runner.Run(HostScript::Parse(script, {}, {})), 0);
    EXPECT_EQ(runner.FramesRun(), 1) << script;
  }
}

TEST(ScriptRunnerTest, AScreenLineInAWindowIsIgnoredWithANote) {
  RecordingComponent component;
  HostLog log;
  Captured errors;
  ScriptRunner::Settings settings = Recorded(component);
  settings.window = true;
  ScriptRunner runner(settings, log, errors.file);
  // An ignored line is not a failure: the run still returns 0, and the note goes to the error file
  // with the script line number.
  ASSERT_EQ(runner.Run(HostScript::Parse("frames 1\nscreen 1080x2400 0\n", {}, {})), 0);
  EXPECT_TRUE(component.calls.empty());
  EXPECT_EQ(errors.Text(), "golfhost: s.host:2: screen ignored: the window's size is the screen\n");
}

TEST(ScriptRunnerTest, FrameStampsCountTheFramesBegun) {
  RecordingComponent component;
  Captured out;
  HostLog log(out.file);
  FrameStamp stamp;
  // The log reads the same stamp that the runner advances through settings.stamp; with two
  // separate objects the printed number would stay at 0.
  log.SetFrameStamp(&stamp);
  ScriptRunner::Settings settings = Recorded(component);
  settings.stamp = &stamp;
  // Both kinds of frame are replaced, since without a picture to take the runner may run them
  // unseen, and the line has to be logged either way.
  settings.calls.frame = settings.calls.frameUnseen = [&](float) {
    log.Write(TALVIK_LOG_INFO, "in frame\nsecond line");
  };
  log.Write(TALVIK_LOG_WARNING, "starting");
  ScriptRunner runner(settings, log);
  ASSERT_EQ(runner.Run(HostScript::Parse("frames 2\n", {}, {})), 0);
  log.Write(TALVIK_LOG_ERROR, "between frames");
  // The stamp moves on as a frame begins: 0 before the run, 1 and 2 inside the frames, and still 2
  // for the line written afterwards. Each line of a longer text carries it.
  EXPECT_EQ(out.Text(),
            "[frame 0] [Warning] starting\n[frame 1] [Info] in frame\n[frame 1] [Info] second line\n"
            "[frame 2] [Info] in frame\n[frame 2] [Info] second line\n[frame 2] [Error] between frames\n");
}

// Only the frames a picture reads are drawn: a sized screenshot's own frame, the last frame
// before a screenshot without a size, and every frame of a wait that may be that last one.
TEST(ScriptRunnerTest, OnlyTheFramesAPictureReadsAreDrawn) {
  struct Case {
    const char* script;
    std::vector<long long> drawn;
  };
  // An unsized screenshot reads the frame already run, so after frames 3 only frame 3 is drawn. A
  // sized one runs its own, the third after frames 2. Gestures count their delivery frame: a drag
  // of 3 takes 4. Before the wait, frame 2 is drawn too, as the wait might need no frame; with
  // frames 1 after the wait, only frame 5 matters. A screenshot with no frame before it draws
  // none.
  const Case cases[] = {
      {"frames 3\nscreenshot a.png\nframes 2\n", {3}},
      {"frames 2\nscreenshot a.png 64x32\nframes 1\n", {3}},
      {"frames 2\nsend A B\nkey w down\ntexture _T t.png\nscreenshot a.png\nscreenshot b.png display 1\n", {2}},
      {"frames 2\nscreenshot a.png 64x32\nscreenshot b.png display 1\n", {3}},
      {"drag 1 2 3 4 3\nscreenshot a.png\n", {4}},
      {"pinch 500 1000 100 300 2\nframes 0\nscreenshot a.png\n", {3}},
      {"click 1 2\nscreenshot a.png\n", {2}},
      {"frames 2\nwait Soon 5\nscreenshot a.png\n", {2, 3, 4}},  // posted in frame 4
      {"frames 2\nwait Soon 5\nframes 1\nscreenshot a.png\n", {5}},
      {"screenshot a.png\nframes 2\n", {}},
      {"frames 5\n", {}},
  };
  for (const Case& c : cases) {
    RecordingComponent component;
    HostLog log;
    ScriptRunner runner(Recorded(component), log);
    // Can be set after the runner is built, because the frame callbacks look up onFrame each time
    // they run.
    component.onFrame = [&](long long frame) {
      if (frame == 4) runner.OnNotification("Soon");
    };
    ASSERT_EQ(runner.Run(HostScript::Parse(c.script, {}, {})), 0) << c.script;
    EXPECT_EQ(component.drawn, c.drawn) << c.script;
  }

  RecordingComponent component;
  HostLog log;
  ScriptRunner::Settings settings = Recorded(component);
  // Overrides the selection: frames 1 and 3 are drawn as well, though no picture reads them.
  settings.drawEveryFrame = true;
  ScriptRunner everyFrame(settings, log);
  ASSERT_EQ(everyFrame.Run(HostScript::Parse("frames 2\nscreenshot a.png\nframes 1\n", {}, {})), 0);
  EXPECT_EQ(component.drawn, (std::vector<long long>{1, 2, 3}));
}

}  // namespace
}  // namespace golfhost
