/*
 * Pins down the text format of host scripts: the tests feed text to HostScript::Parse, or a file
 * to HostScript::Load, and check either the ScriptCommand list or the ScriptError that comes back.
 * Bad words, numbers out of range and unreadable argument files are reported while parsing, so a
 * script that parses already holds its file contents as plain arguments. Tests that need files
 * build them below test::TempFolder and pass folders in to resolve relative names. Error texts are
 * compared in full, so rewording a message in the parser means changing the tables here too.
 */
#include "host/HostScript.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "talvik/component.h"

namespace golfhost {
namespace {

using Kind = ScriptCommand::Kind;

TEST(HostScriptTest, ParsesEveryCommand) {
  // The text also mixes line shapes on purpose: trailing blanks before a carriage return, an
  // indented command, and a last line without a newline.
  HostScript script = HostScript::Parse(
      "# a comment\n"
      "\n"
      "   \t\n"
      "send TrainingMode StartTargetRange {\"a\": \"#fff\"}  \r\n"
      "send Dev SetTimeScale\n"
      "  wait UnityInterfaceReady\n"
      "wait TrainingModeSceneDidLoad 120\n"
      "frames 0\n"
      "frames 30\n"
      "log warning\n"
      "log none",
      {}, {});
  const auto& c = script.Commands();
  ASSERT_EQ(c.size(), 8u);
  EXPECT_EQ(c[0].kind, Kind::Send);
  EXPECT_EQ(c[0].line, 4);
  EXPECT_EQ(c[0].object, "TrainingMode");
  EXPECT_EQ(c[0].method, "StartTargetRange");
  // The argument is the rest of the line, not one word: the blank inside the JSON survives, while
  // the two trailing blanks and the carriage return are cut off.
  EXPECT_EQ(c[0].argument, "{\"a\": \"#fff\"}") << "a '#' inside an argument is not a comment";
  EXPECT_EQ(c[1].argument, "") << "an argument may be empty";
  EXPECT_EQ(c[2].kind, Kind::Wait);
  EXPECT_EQ(c[2].notification, "UnityInterfaceReady");
  EXPECT_EQ(c[2].frames, HostScript::DefaultWaitFrames);
  EXPECT_EQ(c[3].frames, 120);
  EXPECT_EQ(c[4].kind, Kind::Frames);
  // Zero frames is a valid count here, unlike in the gesture commands, which need at least one.
  EXPECT_EQ(c[4].frames, 0);
  EXPECT_EQ(c[5].frames, 30);
  EXPECT_EQ(c[6].kind, Kind::Log);
  EXPECT_EQ(c[6].level, LogLevel::Warning);
  EXPECT_EQ(c[7].level, LogLevel::None);
  // The eleventh line has no newline after it, so this also shows that the final line is not
  // dropped.
  EXPECT_EQ(c[7].line, 11);
}

// "external WxH" and "external none" share one kind, and none is stored as width 0. The parser
// refuses "external 0x480", so a zero width cannot come from a typed size.
TEST(HostScriptTest, ExternalDisplayAndItsScreenshot) {
  HostScript script = HostScript::Parse("external 640x360\nscreenshot b.png display 1\nscreenshot a.png\nexternal none", {}, {});
  const auto& c = script.Commands();
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0].kind, Kind::External);
  EXPECT_EQ(c[0].width, 640);
  EXPECT_EQ(c[0].height, 360);
  // The display clause may follow the file name directly, with no size between them; without the
  // clause the display is 0.
  EXPECT_EQ(c[1].display, 1);
  EXPECT_EQ(c[1].path, "b.png");
  EXPECT_EQ(c[2].display, 0);
  EXPECT_EQ(c[3].width, 0);
  EXPECT_TRUE(script.TakesScreenshots());
  EXPECT_FALSE(script.TakesWindowShots());
}

// Window shots and screenshots are tracked by separate flags, so a script with just one of them
// must leave the other flag false.
TEST(HostScriptTest, WindowShotNamesItsFile) {
  HostScript script = HostScript::Parse("frames 2\nwindowshot out/window.png\n", {}, {});
  const auto& c = script.Commands();
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[1].kind, Kind::WindowShot);
  EXPECT_EQ(c[1].path, "out/window.png");
  EXPECT_TRUE(script.TakesWindowShots());
  EXPECT_FALSE(script.TakesScreenshots()) << "a window picture needs no offscreen rendering";
}

TEST(HostScriptTest, ScreenshotSizeAndScene) {
  HostScript script = HostScript::Parse("screenshot a.png\nscreenshot out/b.png 1280x720\nscene PlaybackScene\n", {}, {});
  const auto& c = script.Commands();
  ASSERT_EQ(c.size(), 3u);
  // Width 0 stands for "no size given". It cannot clash with a typed size, because sizes below 1x1
  // are rejected.
  EXPECT_EQ(c[0].width, 0) << "no size: the size the component renders at";
  EXPECT_EQ(c[1].path, "out/b.png");
  EXPECT_EQ(c[1].width, 1280);
  EXPECT_EQ(c[1].height, 720);
  EXPECT_EQ(c[2].kind, Kind::Scene);
  EXPECT_EQ(c[2].scene, "PlaybackScene");
  EXPECT_TRUE(script.TakesScreenshots());
}

// Each bad line is placed third, after a command and a comment, so the expected line number 3 also
// proves that comment lines are counted.
TEST(HostScriptTest, RejectsBadLinesWithTheirLineNumber) {
  struct Case {
    const char* line;
    const char* message;
  };
  // Some rows differ only in which check stops them. "640x" splits into 640 and an empty height,
  // which fails the number check; "0x360" passes that check, since 0 is a whole number, and fails
  // the 1 to 8192 range. 99999999999 is all digits but exceeds 2147483647, so it must be refused
  // rather than wrapped. The last row ends in the system's own text for a missing file.
  const Case cases[] = {
      {"jump 3", "unknown command 'jump'"},
      {"Send Dev X", "unknown command 'Send'"},
      {"send", "usage: send OBJECT METHOD [ARG...]"},
      {"send Dev", "usage: send OBJECT METHOD [ARG...]"},
      {"wait", "usage: wait NOTIFICATION [TIMEOUT_FRAMES]"},
      {"wait A 10 extra", "usage: wait NOTIFICATION [TIMEOUT_FRAMES]"},
      {"wait A ten", "the timeout must be a whole number from 0 to 2147483647, not 'ten'"},
      {"wait A -1", "the timeout must be a whole number from 0 to 2147483647, not '-1'"},
      {"frames", "usage: frames N"},
      {"frames 1 2", "usage: frames N"},
      {"frames 1.5", "the frame count must be a whole number from 0 to 2147483647, not '1.5'"},
      {"frames 99999999999", "the frame count must be a whole number from 0 to 2147483647, not '99999999999'"},
      {"log verbose", "usage: log info|warning|error|none"},
      {"log", "usage: log info|warning|error|none"},
      {"screenshot", "usage: screenshot FILE.png [WxH] [display N]"},
      {"screenshot a.png b.png", "the picture size must be WxH, not 'b.png'"},
      {"screenshot a.png 640x360 b", "the picture size must be WxH, not 'b'"},
      {"screenshot a.png 640x360 display 1 10x10", "the picture size must be WxH, not '10x10'"},
      {"screenshot a.png 640x", "the picture height must be a whole number from 0 to 2147483647, not ''"},
      {"screenshot a.png 0x360", "the picture size must be from 1x1 to 8192x8192, not '0x360'"},
      {"screenshot a.png 9000x10", "the picture size must be from 1x1 to 8192x8192, not '9000x10'"},
      {"screenshot a.png display", "usage: screenshot FILE.png [WxH] [display N]"},
      {"screenshot a.png display 2", "the display is 0 or 1"},
      {"windowshot", "usage: windowshot FILE.png"},
      {"windowshot a.png 640x360", "usage: windowshot FILE.png"},
      {"external", "usage: external WxH|none"},
      {"external 640", "usage: external WxH|none"},
      {"external 0x480", "usage: external WxH|none"},
      {"external 640xten", "the height must be a whole number from 0 to 2147483647, not 'ten'"},
      {"scene", "usage: scene NAME"},
      {"scene A B", "usage: scene NAME"},
      {"send Dev X @", "'@' needs a file name"},
      {"send Dev X @missing.json", "cannot read argument file 'missing.json': No such file or directory"},
  };
  for (const Case& c : cases) {
    try {
      HostScript::Parse(std::string("frames 1\n# note\n") + c.line + "\nframes 1\n", {}, {});
      // ADD_FAILURE does not leave the test, so one wrongly accepted line does not hide the
      // results of the rows after it.
      ADD_FAILURE() << c.line << " was accepted";
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.line(), 3) << c.line;
      EXPECT_STREQ(e.what(), c.message) << c.line;
    }
  }
}

// Both folders hold a shots/drive.json with different text, so reading the wrong one shows up in
// the comparison. shared.json exists only below the repository root and exercises the fallback.
TEST(HostScriptTest, ArgumentFilesComeFromTheScriptFolderThenTheRepositoryRoot) {
  auto root = test::TempFolder();
  test::WriteFile(root / "scripts/shots/drive.json", "{\"ballSpeed\": 70}\n");
  test::WriteFile(root / "repo/data/shared.json", "[1, 2]");
  test::WriteFile(root / "repo/shots/drive.json", "the repository's copy");
  test::WriteFile(root / "scripts/run.host",
                  "send TrainingMode Shot @shots/drive.json\n"
                  "send TrainingMode Shot @data/shared.json\n"
                  "send TrainingMode Shot @" + (root / "repo/data/shared.json").string() + "\n");
  // Load is given no script folder, it derives it from the script's own path: "@shots/drive.json"
  // in scripts/run.host becomes scripts/shots/drive.json. The second parameter is the root tried
  // next.
  HostScript script = HostScript::Load(root / "scripts/run.host", root / "repo");
  ASSERT_EQ(script.Commands().size(), 3u);
  EXPECT_EQ(script.Commands()[0].argument, "{\"ballSpeed\": 70}\n") << "the script's folder wins, content verbatim";
  EXPECT_EQ(script.Commands()[1].argument, "[1, 2]");
  EXPECT_EQ(script.Commands()[2].argument, "[1, 2]") << "an absolute path is read as it is";
}

// On Linux a folder can be opened for reading and fails only once it is read, so a successful open
// alone does not make something an argument file.
TEST(HostScriptTest, AFolderIsNotAnArgumentFile) {
  auto root = test::TempFolder();
  std::filesystem::create_directories(root / "shots");
  EXPECT_THROW(HostScript::Parse("send A B @shots\n", root, {}), ScriptError);
}

TEST(HostScriptTest, MissingScriptIsAnErrorWithoutALine) {
  try {
    HostScript::Load("/nonexistent/golfhost/script.host", {});
    FAIL();
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.line(), 0);
    EXPECT_STREQ(e.what(), "cannot read the script /nonexistent/golfhost/script.host: No such file or directory");
  }
}

}  // namespace
}  // namespace golfhost

namespace golfhost {
namespace {

// "shot FILE" is shorthand for a send to ShotDetector, with the file's text as the argument. The
// method depends on the content: the record with puttDataDTO goes to OnPuttProcessed, while the
// one with ballDataDTO and the text that is not JSON go to OnShotProcessed.
TEST(HostScriptTest, ShotSendsTheRecordAsItsKind) {
  auto root = test::TempFolder();
  test::WriteFile(root / "drive.json", "{\"clientShotKey\":\"d\",\"ballDataDTO\":{}}");
  test::WriteFile(root / "putt.json", "{\"clientShotKey\":\"p\",\"puttDataDTO\":{}}");
  test::WriteFile(root / "broken.json", "{not json");
  HostScript script = HostScript::Parse("shot drive.json\nshot putt.json\nshot broken.json\n", root, {});
  ASSERT_EQ(script.Commands().size(), 3u);
  struct Expected {
    const char* method;
  };
  const Expected expected[] = {{"OnShotProcessed"}, {"OnPuttProcessed"}, {"OnShotProcessed"}};  // the component judges bad records
  for (std::size_t i = 0; i < 3; ++i) {
    const ScriptCommand& c = script.Commands()[i];
    EXPECT_EQ(c.kind, ScriptCommand::Kind::Send);
    EXPECT_EQ(c.object, "ShotDetector");
    EXPECT_EQ(c.method, expected[i].method);
  }
  EXPECT_EQ(script.Commands()[1].argument, "{\"clientShotKey\":\"p\",\"puttDataDTO\":{}}");
  // Broken JSON is passed on, but a wrong number of file names or a file that cannot be read still
  // fails at parse time.
  EXPECT_THROW(HostScript::Parse("shot\n", root, {}), ScriptError);
  EXPECT_THROW(HostScript::Parse("shot a.json b.json\n", root, {}), ScriptError);
  EXPECT_THROW(HostScript::Parse("shot missing.json\n", root, {}), ScriptError);
}

}  // namespace
}  // namespace golfhost

namespace golfhost {
namespace {

// Positions in the command list equal the positions of the script lines, as there are no comments
// or blank lines here; inserting a line shifts the indexes below it.
TEST(HostScriptTest, ParsesTheInputScreenAndLoggingLines) {
  HostScript script = HostScript::Parse(
      "screen 1080x2400 0\n"
      "tlog verbose\n"
      "touchscreen off\n"
      "touch 3 began 10.5 -2\n"
      "tap 540 1200\n"
      "drag 1 2 3 4 10\n"
      "pinch 540 1200 100 300 12\n"
      "pinch 540 1200 300 100 1 -90\n"
      "mouse 5 6\n"
      "click 7 8\n"
      "click 7 8 middle\n"
      "wheel -2.5\n"
      "key left_shift down\n"
      "key 7 up\n"
      "screen 640x360\n",
      {}, {});
  const auto& c = script.Commands();
  ASSERT_EQ(c.size(), 15u);
  // Only the unbroken run at the start counts. The closing "screen 640x360" is a setup line too,
  // but it comes after input lines, so the result is 3 and not 4.
  EXPECT_EQ(script.LeadingSetupCount(), 3u) << "the screen, tlog and touchscreen lines that open the script";
  EXPECT_EQ(c[0].kind, Kind::Screen);
  EXPECT_EQ(c[0].width, 1080);
  EXPECT_EQ(c[0].height, 2400);
  EXPECT_EQ(c[0].dpi, 0.0f) << "0: an unknown density";
  EXPECT_EQ(c[1].kind, Kind::TLog);
  EXPECT_EQ(c[1].loggingLevel, TALVIK_LOGGING_VERBOSE);
  EXPECT_EQ(c[2].kind, Kind::Touchscreen);
  EXPECT_FALSE(c[2].on);
  EXPECT_EQ(c[3].kind, Kind::Touch);
  EXPECT_EQ(c[3].finger, 3);
  EXPECT_EQ(c[3].phase, TALVIK_TOUCH_BEGAN);
  // Exact float comparison works here because values such as 10.5 and -2 have an exact binary
  // form; use such values when adding rows.
  EXPECT_EQ(c[3].x, 10.5f);
  EXPECT_EQ(c[3].y, -2.0f);
  EXPECT_EQ(c[4].kind, Kind::Drag) << "a tap is a drag of one frame in place";
  EXPECT_EQ(c[4].frames, 1);
  // The end point repeats the start point 540, 1200, which is what makes the one-frame drag stay
  // in place.
  EXPECT_EQ(c[4].x2, 540.0f);
  EXPECT_EQ(c[4].y2, 1200.0f);
  EXPECT_EQ(c[5].x, 1.0f);
  EXPECT_EQ(c[5].y2, 4.0f);
  EXPECT_EQ(c[5].frames, 10);
  EXPECT_EQ(c[6].kind, Kind::Pinch);
  EXPECT_EQ(c[6].r1, 100.0f);
  EXPECT_EQ(c[6].r2, 300.0f);
  EXPECT_EQ(c[6].degrees, 0.0f);
  // The rotation is the optional sixth word of a pinch; the line before left it out and got 0.
  EXPECT_EQ(c[7].degrees, -90.0f);
  EXPECT_EQ(c[8].kind, Kind::Mouse);
  EXPECT_EQ(c[9].kind, Kind::Click);
  EXPECT_EQ(c[9].button, 0) << "left unless named";
  EXPECT_EQ(c[10].button, 2);
  EXPECT_EQ(c[11].kind, Kind::Wheel);
  EXPECT_EQ(c[11].dy, -2.5f);
  EXPECT_EQ(c[12].key, TALVIK_KEY_LEFT_SHIFT);
  EXPECT_TRUE(c[12].on);
  // Digit keys are computed as an offset from TALVIK_KEY_0, so "7" is TALVIK_KEY_0 + 7. This
  // relies on the ten digit constants being consecutive.
  EXPECT_EQ(c[13].key, TALVIK_KEY_0 + 7);
  EXPECT_FALSE(c[13].on);
  // A missing density is -1 and a typed 0 means unknown, so the two must stay distinct. Negative
  // densities are refused in a script, which keeps -1 free for this use.
  EXPECT_EQ(c[14].dpi, -1.0f) << "no DPI: the run keeps its own";
}

// Uses the same third-line placement as the other rejection test, for the lines that carry
// coordinates, keys and settings.
TEST(HostScriptTest, RejectsBadInputScreenAndLoggingLines) {
  struct Case {
    const char* line;
    const char* message;
  };
  // The standard float parsers accept "nan" and "inf" and stop early at "2x", so the parser has to
  // check separately that a value is finite and that the whole word was used. The word count comes
  // before the values: "touch 0 began 1" gives the usage text, "touch 0 pressed 1 2" the phase
  // error. In the same way "-1080x2400" fails as a number, but "0x2400" gets through to the size
  // range.
  const Case cases[] = {
      {"touch 0 began 1", "usage: touch ID began|moved|stationary|ended|cancelled X Y"},
      {"touch 0 pressed 1 2", "the touch phase must be began, moved, stationary, ended or cancelled, not 'pressed'"},
      {"touch -1 began 1 2", "the touch id must be a whole number from 0 to 2147483647, not '-1'"},
      {"touch 0 began nan 2", "x must be a finite number, not 'nan'"},
      {"touch 0 began 1 inf", "y must be a finite number, not 'inf'"},
      {"tap 1", "usage: tap X Y"},
      {"tap 1 2 3", "usage: tap X Y"},
      {"tap 1 2x", "y must be a finite number, not '2x'"},
      {"drag 1 2 3 4", "usage: drag X1 Y1 X2 Y2 FRAMES"},
      {"drag 1 2 3 4 0", "a gesture needs at least 1 frame"},
      {"drag 1 2 3 4 2.5", "the frame count must be a whole number from 0 to 2147483647, not '2.5'"},
      {"pinch 1 2 3 4", "usage: pinch X Y R1 R2 FRAMES [DEGREES]"},
      {"pinch 1 2 -3 4 5", "the radii must not be negative"},
      {"pinch 1 2 3 4 0", "a gesture needs at least 1 frame"},
      {"pinch 1 2 3 4 5 nan", "the rotation must be a finite number, not 'nan'"},
      {"pinch 1 2 3 4 5 6 7", "usage: pinch X Y R1 R2 FRAMES [DEGREES]"},
      {"mouse 1", "usage: mouse X Y"},
      {"click 1 2 side", "the button must be left, right or middle, not 'side'"},
      {"click", "usage: click X Y [left|right|middle]"},
      {"wheel", "usage: wheel DY"},
      {"wheel 1 2", "usage: wheel DY"},
      {"wheel -inf", "the wheel steps must be a finite number, not '-inf'"},
      {"key F1 down", "unknown key 'F1' (golfhost --help lists the keys)"},
      {"key space pressed", "usage: key NAME down|up"},
      {"key space", "usage: key NAME down|up"},
      {"screen", "usage: screen WxH [DPI]"},
      {"screen 1080", "the screen size must be WxH, not '1080'"},
      {"screen -1080x2400", "the screen width must be a whole number from 0 to 2147483647, not '-1080'"},
      {"screen 0x2400", "the screen size must be from 1x1 to 8192x8192, not '0x2400'"},
      {"screen 1080x2400 -1", "the dpi must not be negative (0: unknown)"},
      {"screen 1080x2400 nan", "the dpi must be a finite number, not 'nan'"},
      {"screen 1080x2400 420 1", "usage: screen WxH [DPI]"},
      {"tlog loud", "usage: tlog off|debug|status|verbose"},
      {"tlog", "usage: tlog off|debug|status|verbose"},
      {"touchscreen yes", "usage: touchscreen on|off"},
      {"touchscreen", "usage: touchscreen on|off"},
  };
  for (const Case& c : cases) {
    try {
      HostScript::Parse(std::string("frames 1\n# note\n") + c.line + "\nframes 1\n", {}, {});
      ADD_FAILURE() << c.line << " was accepted";
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.line(), 3) << c.line;
      EXPECT_STREQ(e.what(), c.message) << c.line;
    }
  }
}

}  // namespace
}  // namespace golfhost
