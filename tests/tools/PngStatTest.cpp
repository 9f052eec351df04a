// pngstat's four answers on small pictures written here.
#include "tools/pngstat/PngStat.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pngstat {
namespace {

std::filesystem::path Folder() {
  auto folder = std::filesystem::temp_directory_path() /
                ("pngstat-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
  // An existing folder is fine here; a later run simply writes over the files left in it.
  std::filesystem::create_directories(folder);
  return folder;
}

// A 4x3 picture: black, with a red 2x2 block at the top-left and one near-red pixel at (3, 2).
std::string Write(const std::filesystem::path& path, std::vector<std::uint8_t> change = {}) {
  // Four bytes per pixel, rows from the top down: pixel (3, 2) starts at byte (2 * 4 + 3) * 4 = 44
  // of 48.
  std::vector<std::uint8_t> rgba(4 * 3 * 4, 0);
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  auto set = [&](int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::uint8_t* p = rgba.data() + (y * 4 + x) * 4;
    p[0] = r, p[1] = g, p[2] = b;
  };
  set(0, 0, 255, 0, 0), set(1, 0, 255, 0, 0), set(0, 1, 255, 0, 0), set(1, 1, 255, 0, 0);
  set(3, 2, 250, 6, 0);
  // The list holds pairs of byte offset and new value, applied after the picture is painted so
  // that they win. Comparing i + 1 with the size copes with an empty list and ignores an unpaired
  // last entry.
  for (std::size_t i = 0; i + 1 < change.size(); i += 2) rgba[change[i]] = change[i + 1];
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 4;
  image.height = 3;
  image.format = PNG_FORMAT_RGBA;
  // A row stride of 0 lets libpng work it out from the width and format. EXPECT is used because
  // ASSERT cannot return from a function that yields a value.
  EXPECT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr)) << image.message;
  return path.string();
}

struct Answer {
  int code;
  std::string out, err;
};

Answer Ask(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int code = Run(args, out, err);
  return {code, out.str(), err.str()};
}

TEST(PngStatTest, AnswersSizePixelCountAndDiff) {
  const auto folder = Folder();
  const std::string a = Write(folder / "a.png");
  // b: (2, 0)'s green raised by 3 and (0, 2)'s blue by 40.
  const std::string b = Write(folder / "b.png", {(0 * 4 + 2) * 4 + 1, 3, (2 * 4 + 0) * 4 + 2, 40});
  struct Case {
    std::vector<std::string> args;
    // 0 stands for an answered question and 1 for a diff that found pixels beyond the tolerance;
    // the other test expects 2 for refusals.
    int code;
    const char* out;
  };
  // The tolerance is a limit per channel: 250 6 0 is off from pure red by 5 and 6, so it counts at
  // 6 but not at 0. Region 1 1 3 2 spans columns 1 to 3 and rows 1 to 2, six pixels less one red
  // and one near-red, hence 4 black. With --bottom-left, row 0 is the picture's last row. In diff,
  // the largest difference is reported even when the tolerance covers it.
  const Case cases[] = {
      {{"size", a}, 0, "4x3\n"},
      {{"pixel", a, "0", "0"}, 0, "255 0 0 255\n"},
      {{"pixel", a, "3", "2"}, 0, "250 6 0 255\n"},
      {{"--bottom-left", "pixel", a, "3", "0"}, 0, "250 6 0 255\n"},
      {{"--bottom-left", "pixel", a, "0", "2"}, 0, "255 0 0 255\n"},
      {{"count", a, "255,0,0", "0"}, 0, "4 of 12\n"},
      {{"count", a, "255,0,0", "6"}, 0, "5 of 12\n"},
      {{"count", a, "255,0,0,255", "6"}, 0, "5 of 12\n"},
      {{"count", a, "255,0,0,0", "6"}, 0, "0 of 12\n"},
      {{"count", a, "0,0,0", "0", "1", "1", "3", "2"}, 0, "4 of 6\n"},
      {{"count", a, "255,0,0", "10", "-5", "-5", "6", "6"}, 0, "1 of 1\n"},  // clipped to the picture
      {{"--bottom-left", "count", a, "255,0,0", "0", "0", "1", "2", "2"}, 0, "4 of 4\n"},
      {{"--bottom-left", "count", a, "255,0,0", "10", "0", "0", "4", "1"}, 0, "1 of 4\n"},
      {{"diff", a, a}, 0, "differing 0 largest 0\n"},
      {{"diff", a, b}, 1, "differing 2 largest 40\n"},
      {{"diff", a, b, "3"}, 1, "differing 1 largest 40\n"},
      {{"diff", a, b, "40"}, 0, "differing 0 largest 40\n"},
  };
  for (const Case& c : cases) {
    const Answer answer = Ask(c.args);
    // The joined arguments tell which row failed, as the loop goes on after a failure.
    std::string line;
    for (const auto& arg : c.args) line += arg + " ";
    EXPECT_EQ(answer.code, c.code) << line << answer.err;
    EXPECT_EQ(answer.out, c.out) << line;
  }
}

TEST(PngStatTest, RefusesBadQuestionsAndUnreadablePictures) {
  const auto folder = Folder();
  const std::string a = Write(folder / "a.png");
  {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 2;
    image.format = PNG_FORMAT_GRAY;
    const std::uint8_t grey[4] = {0, 64, 128, 255};
    // ASSERT stops the test here, since the next expectations need this file.
    ASSERT_TRUE(png_image_write_to_file(&image, (folder / "grey.png").c_str(), 0, grey, 0, nullptr));
  }
  EXPECT_EQ(Ask({"diff", a, (folder / "grey.png").string()}).out, "sizes differ: 4x3 2x2\n");
  EXPECT_EQ(Ask({"pixel", (folder / "grey.png").string(), "1", "0"}).out, "64 64 64 255\n") << "grey is read as RGBA";
  // The stream written next is a temporary, so the file is flushed and closed before the tool
  // opens it.
  std::filesystem::path notPng = folder / "not.png";
  { std::ofstream(notPng) << "not a picture"; }
  struct Case {
    std::vector<std::string> args;
    // Null asks only for the "cannot read" prefix, an empty string leaves the message unchecked,
    // and other text must match exactly.
    const char* err;
  };
  const Case cases[] = {
      {{}, ""},
      {{"size"}, "pngstat: usage: pngstat size FILE.png\n"},
      {{"colour", a}, "pngstat: unknown question 'colour' (size, pixel, count or diff)\n"},
      {{"pixel", a, "4", "0"}, "pngstat: (4, 0) is outside the 4x3 picture\n"},
      {{"pixel", a, "x", "0"}, "pngstat: x must be a whole number from -1000000 to 1000000, not 'x'\n"},
      {{"count", a, "255,0", "0"}, "pngstat: the colour must be R,G,B or R,G,B,A, not '255,0'\n"},
      {{"count", a, "256,0,0", "0"}, "pngstat: a colour channel must be a whole number from 0 to 255, not '256'\n"},
      {{"count", a, "255,0,0", "-1"}, "pngstat: the tolerance must be a whole number from 0 to 255, not '-1'\n"},
      {{"count", a, "255,0,0", "0", "1", "2"}, "pngstat: usage: pngstat count FILE.png R,G,B[,A] TOLERANCE [X Y W H]\n"},
      {{"size", (folder / "missing.png").string()}, nullptr},
      {{"size", notPng.string()}, nullptr},
      {{"--bottom-left", "diff", a, a}, "pngstat: --bottom-left has no use with diff\n"},
  };
  for (const Case& c : cases) {
    const Answer answer = Ask(c.args);
    // The first case has no arguments, so args[0] may be read only after the empty check.
    EXPECT_EQ(answer.code, 2) << (c.args.empty() ? "" : c.args[0]);
    EXPECT_EQ(answer.out, "");
    if (!c.err) {
      // Searching backwards from position 0 can match only at the start, which makes this a prefix
      // test.
      EXPECT_EQ(answer.err.rfind("pngstat: cannot read ", 0), 0u) << answer.err;
    } else if (*c.err) {
      EXPECT_EQ(answer.err, c.err);
    }
  }
  EXPECT_NE(Ask({"--help"}).out.find("pngstat diff A.png B.png [TOLERANCE]"), std::string::npos);
}

}  // namespace
}  // namespace pngstat
