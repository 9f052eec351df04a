/*
 * Checks how the golfhost command line becomes settings: HostOptions::Parse turns the words into
 * typed options or throws a UsageError, and HostPaths::Resolve then turns those options into the
 * folders and files to use. The tests hold the accepted spellings, the defaults, the exact error
 * texts and which options belong to which command. ParseLocalTime reads its text in the process's
 * time zone, so the tests that depend on it set TZ first. Nothing here starts the component; its
 * header supplies the logging level constant that one parsed value is compared with.
 */
#include "host/HostOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "talvik/component.h"

#include <cmath>

#include "TempFolder.h"

namespace golfhost {
namespace {

// Each group parses its own command line, because an option valid for one command is refused for
// another. Values are given both as a separate word and after an equals sign, and the two forms
// must mean the same.
TEST(HostOptionsTest, ReadsEveryOption) {
  HostOptions o = HostOptions::Parse({"run", "s.host", "--packaged", "p", "--data=d", "--keys", "k.json", "--strings",
                                      "s.json", "--notifications", "n.jsonl", "--dt", "0.02", "--max-frames", "500"});
  EXPECT_FALSE(o.help);
  EXPECT_EQ(o.command, "run");
  EXPECT_EQ(o.script, "s.host");
  EXPECT_EQ(o.packagedDir, "p");
  EXPECT_EQ(o.dataDir, "d");
  EXPECT_EQ(o.keysFile, "k.json");
  EXPECT_EQ(o.stringsFile, "s.json");
  EXPECT_EQ(o.notificationsFile, "n.jsonl");
  EXPECT_FLOAT_EQ(o.dt, 0.02f);
  EXPECT_EQ(o.maxFrames, 500);

  HostOptions defaults = HostOptions::Parse({"--max-frames", "3", "run", "s.host"});
  // No --dt was given, so the step falls back to one sixtieth of a second.
  EXPECT_FLOAT_EQ(defaults.dt, 1.0f / 60.0f);
  EXPECT_EQ(defaults.maxFrames, 3) << "options may come before the command";
  // An option left out stays empty rather than becoming an empty path, which lets
  // HostPaths::Resolve tell it apart from a given one and put in its default.
  EXPECT_FALSE(defaults.packagedDir.has_value());

  HostOptions inspect = HostOptions::Parse({"--keys", "k.json", "inspect", "--hole=assets://A/Hole01.zip"});
  EXPECT_EQ(inspect.command, "inspect");
  EXPECT_EQ(inspect.hole, "assets://A/Hole01.zip");
  EXPECT_EQ(inspect.keysFile, "k.json");
  EXPECT_TRUE(inspect.ground.empty());

  // --ground may be repeated and the points are kept in order. Numbers may be negative or have an
  // exponent: "0,2e2" becomes the pair 0 and 200.
  HostOptions ground = HostOptions::Parse({"inspect", "--hole", "h.zip", "--ground", "1.5,-30", "--ground=0,2e2"});
  EXPECT_EQ(ground.ground, (std::vector<std::pair<float, float>>{{1.5f, -30.0f}, {0.0f, 200.0f}}));

  HostOptions simulate = HostOptions::Parse({"simulate", "--hole", "h.zip", "--shot", "d.json", "--ball", "1,-2",
                                             "--target=3,150", "--trajectory", "t.csv"});
  EXPECT_EQ(simulate.command, "simulate");
  EXPECT_EQ(simulate.hole, "h.zip");
  EXPECT_EQ(simulate.shot, "d.json");
  EXPECT_EQ(simulate.ball, std::make_pair(1.0f, -2.0f));
  EXPECT_EQ(simulate.target, std::make_pair(3.0f, 150.0f));
  EXPECT_EQ(simulate.trajectory, "t.csv");
  // Without --ball the optional is empty, so a start position left out differs from one given as
  // 0,0.
  EXPECT_FALSE(HostOptions::Parse({"simulate", "--hole", "h.zip", "--shot", "d.json"}).ball);

  // The camera text is a position, a colon and two angles: "1,2.5,-3:90,-10" gives z -3, yaw 90
  // and pitch -10.
  HostOptions load = HostOptions::Parse(
      {"load", "--hole", "h.zip", "--screenshot", "a.png", "--size=640x360", "--camera", "1,2.5,-3:90,-10", "--window"});
  EXPECT_EQ(load.command, "load");
  EXPECT_EQ(load.screenshot, "a.png");
  EXPECT_EQ(load.width, 640);
  EXPECT_EQ(load.height, 360);
  // ASSERT rather than EXPECT, because the next lines dereference the optional and must not run
  // when it is empty.
  ASSERT_TRUE(load.camera);
  EXPECT_FLOAT_EQ(load.camera->z, -3.0f);
  EXPECT_FLOAT_EQ(load.camera->pitch, -10.0f);
  EXPECT_TRUE(load.window);
  EXPECT_FALSE(load.external);
  HostOptions external = HostOptions::Parse({"load", "--hole", "h.zip", "--window", "--external", "1920x1080"});
  ASSERT_TRUE(external.external);
  EXPECT_EQ(*external.external, std::make_pair(1920, 1080));
  // --size is optional for load, and the width is then 1280.
  EXPECT_EQ(HostOptions::Parse({"load", "--hole", "h.zip"}).width, 1280);

  HostOptions runWindow = HostOptions::Parse({"run", "s.host", "--window", "--show-input", "--close-at-end"});
  EXPECT_TRUE(runWindow.window) << "run shows its frames in a window too";
  EXPECT_TRUE(runWindow.showInput);
  EXPECT_TRUE(runWindow.closeAtEnd);
  HostOptions loadWindow = HostOptions::Parse(
      {"load", "--hole", "h.zip", "--window", "--external", "640x360", "--window-shots", "shots", "--max-frames", "30"});
  EXPECT_EQ(loadWindow.windowShots, "shots");
  EXPECT_EQ(loadWindow.maxFrames, 30);
  EXPECT_FALSE(loadWindow.showInput);

  // Help wins over what is missing: neither the absent command here nor the absent script after
  // run throws.
  EXPECT_TRUE(HostOptions::Parse({"--help"}).help);
  EXPECT_TRUE(HostOptions::Parse({"run", "-h"}).help);
}

TEST(HostOptionsTest, RejectsBadCommandLines) {
  // One command line with the complete text of the error it must produce.
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Some values look like numbers and are still refused: nan and inf, "0.1s" for its trailing
  // letter, and "1e3" for --max-frames, although --ground takes exponents. A size such as "0x480"
  // is well formed but below the minimum of 16. "--data=" counts as having no value, just like
  // "--data" at the end. The word after --dt is taken as its value even when it starts with a
  // dash, so "-1" gives the message about seconds and not one about an unknown option.
  const Case cases[] = {
      {{}, "missing command (run, inspect, load or simulate)"},
      {{"simulate", "--shot", "s.json"}, "simulate needs --hole URL"},
      {{"simulate", "--hole", "h.zip"}, "simulate needs --shot FILE"},
      {{"simulate", "--hole", "h.zip", "--shot", "s.json", "--ball", "1"}, "--ball needs X,Z (two numbers), not '1'"},
      {{"simulate", "--hole", "h.zip", "--shot", "s.json", "--ground", "1,2"}, "option '--ground' is only for inspect"},
      {{"inspect", "--hole", "h.zip", "--shot", "s.json"},
       "options '--shot', '--ball', '--target' and '--trajectory' are only for simulate"},
      {{"simulate", "--hole", "h.zip", "--shot", "s.json", "--window"},
       "options '--screenshot', '--size', '--camera' and '--window' are only for load"},
      {{"inspect"}, "inspect needs --hole URL"},
      {{"inspect", "--hole"}, "option '--hole' needs a value"},
      {{"inspect", "--hole", "h.zip", "extra"}, "unexpected argument 'extra'"},
      {{"run", "s.host", "--hole", "h.zip"}, "option '--hole' is only for inspect, load and simulate"},
      {{"load"}, "load needs --hole URL"},
      {{"load", "--hole", "h.zip", "--size", "640"}, "--size needs WxH (whole numbers of pixels from 16 to 8192), not '640'"},
      {{"load", "--hole", "h.zip", "--size", "8x8"}, "--size needs WxH (whole numbers of pixels from 16 to 8192), not '8x8'"},
      {{"load", "--hole", "h.zip", "--external", "0x480"},
       "--external needs WxH (whole numbers of pixels from 16 to 8192), not '0x480'"},
      {{"run", "s.txt", "--external", "640x360"}, "option '--external' is only for load"},
      {{"load", "--hole", "h.zip", "--camera", "1,2,3:4"}, "--camera needs X,Y,Z:YAW,PITCH (five numbers), not '1,2,3:4'"},
      {{"load", "--hole", "h.zip", "--camera", "1,2,3,4:5,6"},
       "--camera needs X,Y,Z:YAW,PITCH (five numbers), not '1,2,3,4:5,6'"},
      {{"load", "--hole", "h.zip", "--camera", "1,2,inf:4,5"},
       "--camera needs X,Y,Z:YAW,PITCH (five numbers), not '1,2,inf:4,5'"},
      {{"run", "s.host", "--screenshot", "a.png"}, "options '--screenshot', '--size' and '--camera' are only for load"},
      {{"run", "s.host", "--ground", "1,2"}, "option '--ground' is only for inspect"},
      {{"inspect", "--hole", "h.zip", "--ground", "1"}, "--ground needs X,Z (two numbers), not '1'"},
      {{"inspect", "--hole", "h.zip", "--ground", "1,nan"}, "--ground needs X,Z (two numbers), not '1,nan'"},
      {{"inspect", "--hole", "h.zip", "--ground", "1,2,3"}, "--ground needs X,Z (two numbers), not '1,2,3'"},
      {{"play", "s.host"}, "unknown command 'play'"},
      {{"run"}, "run needs a SCRIPT"},
      {{"run", "a.host", "b.host"}, "unexpected argument 'b.host'"},
      {{"run", "s.host", "--bogus"}, "unknown option '--bogus'"},
      {{"run", "s.host", "-x"}, "unknown option '-x'"},
      {{"run", "s.host", "--data"}, "option '--data' needs a value"},
      {{"run", "s.host", "--data="}, "option '--data' needs a value"},
      {{"run", "s.host", "--dt", "0"}, "--dt needs a number of seconds above 0, not '0'"},
      {{"run", "s.host", "--dt", "-1"}, "--dt needs a number of seconds above 0, not '-1'"},
      {{"run", "s.host", "--dt", "nan"}, "--dt needs a number of seconds above 0, not 'nan'"},
      {{"run", "s.host", "--dt", "inf"}, "--dt needs a number of seconds above 0, not 'inf'"},
      {{"run", "s.host", "--dt", "0.1s"}, "--dt needs a number of seconds above 0, not '0.1s'"},
      {{"run", "s.host", "--max-frames", "-1"}, "--max-frames needs a whole number of frames, not '-1'"},
      {{"run", "s.host", "--max-frames", "1e3"}, "--max-frames needs a whole number of frames, not '1e3'"},
      {{"run", "s.host", "--show-input"}, "option '--show-input' needs --window"},
      {{"load", "--hole", "h.zip", "--show-input"}, "option '--show-input' needs --window"},
      {{"run", "s.host", "--close-at-end"}, "option '--close-at-end' is only for run --window"},
      {{"load", "--hole", "h.zip", "--window", "--close-at-end"}, "option '--close-at-end' is only for run --window"},
      {{"load", "--hole", "h.zip", "--window-shots", "d"}, "option '--window-shots' is only for load --window"},
      {{"run", "s.host", "--window", "--window-shots", "d"}, "option '--window-shots' is only for load --window"},
      {{"inspect", "--hole", "h.zip", "--window"}, "options '--screenshot', '--size', '--camera' and '--window' are only for load"},
  };
  for (const Case& c : cases) {
    try {
      HostOptions::Parse(c.args);
      // Reached only when Parse accepted the line. The failure is not fatal, so the remaining
      // cases still run, and the message tells which case it was.
      ADD_FAILURE() << c.message;
    } catch (const UsageError& e) {
      // The whole text is compared, so a reworded message in the parser needs the same change in
      // the table.
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// Resolve takes the current folder, the repository, and the fallback packaged and data folders as
// arguments, so the test can build its own small tree instead of depending on where it is run.
TEST(HostOptionsTest, DemoDefaultsPreferTheCurrentFolderThenTheRepository) {
  auto root = test::TempFolder();
  auto cwd = root / "work";
  auto repo = root / "repo";
  // Only strings.json is put in the current folder. The keys file is created in neither place, so
  // the two defaults must be looked up one by one and end in different folders.
  test::WriteFile(cwd / "data/demo/strings.json", "{}");
  HostOptions o = HostOptions::Parse({"run", "s.host"});
  HostPaths p = HostPaths::Resolve(o, cwd, repo, "/pkg", "/scratch");
  EXPECT_EQ(p.packagedDir, "/pkg");
  EXPECT_EQ(p.dataDir, "/scratch");
  EXPECT_EQ(p.stringsFile, cwd / "data/demo/strings.json");
  // Not found in the current folder, so the repository's path is the answer, even though no such
  // file was created there either.
  EXPECT_EQ(p.keysFile, repo / "data/demo/keys.json");
  // Records whether the keys path was named by the user or is only the default.
  EXPECT_FALSE(p.keysGiven);
  EXPECT_FALSE(p.notificationsFile.has_value());

  HostOptions named = HostOptions::Parse({"run", "s.host", "--keys", "k.json", "--data", "/abs/data", "--packaged", "pk",
                                          "--notifications", "out/n.jsonl"});
  HostPaths q = HostPaths::Resolve(named, cwd, repo, "/pkg", "/scratch");
  EXPECT_EQ(q.keysFile, cwd / "k.json") << "named files resolve against the current folder only";
  EXPECT_TRUE(q.keysGiven);
  // An absolute path is kept as it is; the relative ones around it are joined to the current
  // folder.
  EXPECT_EQ(q.dataDir, "/abs/data");
  EXPECT_EQ(q.packagedDir, cwd / "pk");
  EXPECT_EQ(q.notificationsFile, cwd / "out/n.jsonl");
}

// Looks only for pieces of text, so the layout of the help may change freely. The list also holds
// script commands such as "tap X Y" and "wheel DY", which Parse never sees in these tests; a new
// option or command is covered only once it is added here.
TEST(HostOptionsTest, HelpNamesEveryOptionAndCommand) {
  std::string help = HelpText();
  for (const char* word : {"run SCRIPT", "--packaged", "--data", "--keys", "--strings", "--notifications", "--dt",
                           "--max-frames", "--ground", "simulate --hole", "--shot", "--ball", "--target", "--trajectory",
                           "send OBJECT METHOD", "wait NOTIFICATION", "frames N", "log LEVEL", "@FILE",
                           "--frame-stamps", "--tlog LEVEL", "--no-touchscreen", "--now YYYY-MM-DDTHH:MM:SS",
                           "--fixed-clock", "--draw-every-frame", "--show-calls", "--open-urls",
                           "golfhost: open-url URL", "touch ID",
                           "tap X Y", "drag X1 Y1 X2 Y2 FRAMES", "pinch X Y R1 R2 FRAMES [DEGREES]", "mouse X Y",
                           "click X Y [left|right|middle]", "wheel DY", "key NAME down|up", "screen WxH [DPI]",
                           "tlog LEVEL", "touchscreen on|off", "texture NAME FILE.png", "pngstat"})
    EXPECT_NE(help.find(word), std::string::npos) << word;
}

TEST(HostOptionsTest, ReadsTheRunsClockLoggingAndInputOptions) {
  // --now is a local time, so the expected number of seconds below holds only in a known zone.
  // tzset makes the C library take up the changed variable.
  setenv("TZ", "UTC0", 1);
  tzset();
  HostOptions o = HostOptions::Parse({"run", "s.host", "--frame-stamps", "--tlog", "status", "--no-touchscreen",
                                      "--now", "2026-02-28T23:59:59", "--fixed-clock", "--draw-every-frame", "--show-calls",
                                      "--open-urls"});
  EXPECT_TRUE(o.frameStamps);
  EXPECT_EQ(o.tlog, TALVIK_LOGGING_STATUS);
  EXPECT_TRUE(o.noTouchscreen);
  // The last second of February 2026 in UTC: 1 March begins at 1772323200, one second later.
  EXPECT_EQ(o.now, 1772323199);
  EXPECT_TRUE(o.fixedClock);
  EXPECT_TRUE(o.drawEveryFrame);
  EXPECT_TRUE(o.showCalls);
  EXPECT_TRUE(o.openUrls);
  HostOptions plain = HostOptions::Parse({"run", "s.host"});
  // now and tlog are optionals, so this asks whether they were set at all; a start time of 0 would
  // count as set too.
  EXPECT_FALSE(plain.now || plain.tlog || plain.frameStamps || plain.fixedClock || plain.drawEveryFrame ||
               plain.showCalls);
}

// Covers both ways a time can be refused, a text of the wrong shape and a well-formed text that no
// clock ever shows, along with the limit at 1970.
TEST(HostOptionsTest, NowIsALocalTimeThatExists) {
  struct Case {
    const char* zone;
    const char* text;
    // -1 can't clash with a real result, because times before 1970 are refused and the earliest
    // accepted one is 0.
    std::int64_t seconds;  // -1: refused with the message
    const char* message;
  };
  // In the summer time case 12:00 is 09:00 UTC, which gives 1780304400. On 29 March 2026 that
  // zone's clocks jump from 03:00 to 04:00, so 03:30 is skipped, and only this message names the
  // zone, since the same text is valid elsewhere. 29 February passes in 2024 and fails in 2026.
  // Rolling such values over to the next day or hour, as mktime does, would wrongly accept them.
  const Case cases[] = {
      {"UTC0", "2024-02-29T12:00:00", 1709208000, ""},
      {"UTC0", "1970-01-01T00:00:00", 0, ""},
      {"EET-2EEST,M3.5.0/3,M10.5.0/4", "2026-06-01T12:00:00", 1780304400, ""},  // summer time, three hours east
      {"UTC0", "2026-02-29T12:00:00", -1, "--now: there is no such time as 2026-02-29T12:00:00"},
      {"UTC0", "2026-04-31T00:00:00", -1, "--now: there is no such time as 2026-04-31T00:00:00"},
      {"UTC0", "2026-13-01T00:00:00", -1, "--now: there is no such time as 2026-13-01T00:00:00"},
      {"UTC0", "2026-01-01T24:00:00", -1, "--now: there is no such time as 2026-01-01T24:00:00"},
      {"UTC0", "2026-01-01T23:60:00", -1, "--now: there is no such time as 2026-01-01T23:60:00"},
      {"UTC0", "2026-01-00T10:00:00", -1, "--now: there is no such time as 2026-01-00T10:00:00"},
      {"EET-2EEST,M3.5.0/3,M10.5.0/4", "2026-03-29T03:30:00", -1,
       "--now: there is no such time as 2026-03-29T03:30:00 in the time zone TZ=EET-2EEST,M3.5.0/3,M10.5.0/4"},
      {"UTC0", "1969-12-31T23:59:59", -1, "--now needs a date from 1970 on, not '1969-12-31T23:59:59'"},
      {"UTC0", "2026-1-01T00:00:00", -1, "--now needs a local date and time YYYY-MM-DDTHH:MM:SS, not '2026-1-01T00:00:00'"},
      {"UTC0", "2026-01-01 00:00:00", -1, "--now needs a local date and time YYYY-MM-DDTHH:MM:SS, not '2026-01-01 00:00:00'"},
      {"UTC0", "2026-01-01T00:00:00Z", -1, "--now needs a local date and time YYYY-MM-DDTHH:MM:SS, not '2026-01-01T00:00:00Z'"},
      {"UTC0", "", -1, "--now needs a local date and time YYYY-MM-DDTHH:MM:SS, not ''"},
  };
  for (const Case& c : cases) {
    // The zone belongs to the whole process, so every case sets its own before parsing and does
    // not depend on the one before it.
    setenv("TZ", c.zone, 1);
    tzset();
    try {
      EXPECT_EQ(ParseLocalTime(c.text), c.seconds) << c.text;
      // Fails when a text that should be refused was parsed, and says so more plainly than the
      // comparison with -1 above.
      EXPECT_GE(c.seconds, 0) << c.text << " was accepted";
    } catch (const UsageError& e) {
      // Fails when a good time was refused; the parser's own message is added to show why.
      EXPECT_EQ(c.seconds, -1) << c.text << ": " << e.what();
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  // Leaves a fixed zone for tests that run later in the same process, whichever case comes last in
  // the table.
  setenv("TZ", "UTC0", 1);
  tzset();
}

TEST(HostOptionsTest, RunOnlyOptionsAreRefusedElsewhere) {
  // Each line has the --hole and, for simulate, the --shot that its command needs, so the refusal
  // can't come from a missing one.
  const std::vector<std::vector<std::string>> lines = {
      {"load", "--hole", "h.zip", "--frame-stamps"}, {"inspect", "--hole", "h.zip", "--tlog", "verbose"},
      {"simulate", "--hole", "h.zip", "--shot", "s.json", "--now", "2026-01-01T00:00:00"},
      {"load", "--hole", "h.zip", "--show-calls"}, {"load", "--hole", "h.zip", "--open-urls"},
      {"load", "--hole", "h.zip", "--fixed-clock"}, {"load", "--hole", "h.zip", "--no-touchscreen"}};
  // Only the exception type is checked here, not its text. The last word of the line identifies
  // the case in the output.
  for (const auto& args : lines) EXPECT_THROW(HostOptions::Parse(args), UsageError) << args.back();
  // run does take --tlog, so here it is the level name that is refused.
  EXPECT_THROW(HostOptions::Parse({"run", "s.host", "--tlog", "loud"}), UsageError);
}

}  // namespace
}  // namespace golfhost
