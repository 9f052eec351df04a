/*
 * Checks relative-path screening, line splitting and atomic writes directly on the file system.
 * The first two are pure functions tested by tables of input and result. The write tests use a
 * temporary folder and look at both the target and the folder listing, since a failed write must
 * keep the old content and also leave no extra file behind.
 */
#include "engine/io/FileIo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/IoException.h"
#include "fixtures/FileSizeLimit.h"
#include "fixtures/TempDir.h"

namespace {

using engine::FileIo::IsContainedRelativePath;
using engine::FileIo::SplitLines;

TEST(FileIo, ContainedRelativePaths) {
  // Two dots count only as a whole path component, so "a..b/c" and "..." pass. "a/../b" is refused
  // although it resolves to b inside the folder. The backslash counts as a separator too, and the
  // string with a NUL needs its explicit length of 3 to keep the bytes after it.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"a.txt", true},       {"a/b/c.zip", true},   {"./a", true},         {"a..b/c", true},
      {"...", true},         {"", false},           {"/etc/passwd", false}, {"\\x", false},
      {"..", false},         {"../a", false},       {"a/../b", false},     {"a/..", false},
      {"a\\..\\b", false},   {std::string("a\0b", 3), false},
  };
  for (const auto& [path, contained] : cases) EXPECT_EQ(IsContainedRelativePath(path), contained) << path;
}

TEST(FileIo, SplitLinesAtEveryLineBreakKind) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(SplitLines(""), Lines{});
  EXPECT_EQ(SplitLines("one"), Lines{"one"});
  EXPECT_EQ(SplitLines("one\n"), Lines{"one"});
  // "\r\n" is one break, not two, and a lone "\r" also ends a line. A final break adds no empty
  // last line.
  EXPECT_EQ(SplitLines("a\r\nb\rc\nd"), (Lines{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitLines("\n\nx"), (Lines{"", "", "x"}));
  EXPECT_EQ(SplitLines("a\r\n\r\n"), (Lines{"a", ""}));
}

std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& item : std::filesystem::directory_iterator(folder)) names.push_back(item.path().filename().string());
  return names;
}

TEST(FileIo, AWriteInterruptedAfterSomeBytesLeavesTheOldFileAndSaysWhy) {
  fixtures::TempDir dir;
  const auto path = dir.Write("prefs.json", "{\"old\": true}");
  const std::string large(64 * 1024, 'x');
  {
    // The text is 65536 bytes, so the write fails once 4096 bytes are reached. The inner scope
    // ends the limit before the same write is repeated below, where it has to succeed.
    fixtures::FileSizeLimit limit(4096);
    try {
      engine::FileIo::WriteAllBytesAtomic(path, large.data(), large.size());
      ADD_FAILURE() << "the write went past the limit";
    } catch (const engine::IoException& e) {
      EXPECT_EQ(std::string(e.what()), "Could not write " + path.string() + ": File too large");
    }
  }
  EXPECT_EQ(engine::FileIo::ReadAllText(path), "{\"old\": true}");
  EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"prefs.json"}) << "the temporary is gone";

  engine::FileIo::WriteAllBytesAtomic(path, large.data(), large.size());
  EXPECT_EQ(engine::FileIo::ReadAllText(path), large);
}

TEST(FileIo, AWriteIntoAMissingFolderSaysWhyAndLeavesNothing) {
  fixtures::TempDir dir;
  const auto path = dir / "missing" / "a.png";
  try {
    engine::FileIo::WriteAllBytesAtomic(path, "x", 1);
    ADD_FAILURE() << "wrote into a missing folder";
  } catch (const engine::IoException& e) {
    EXPECT_EQ(std::string(e.what()), "Could not write " + path.string() + ": No such file or directory");
  }
  EXPECT_TRUE(FilesIn(dir.Path()).empty());
}

TEST(FileIo, AFileNameAtTheLengthLimitIsWritten) {
  fixtures::TempDir dir;
  // A temporary name made by adding a suffix to this one would go past 255 bytes, so the write
  // must succeed without such a name.
  const std::string name = std::string(250, 'n') + ".json";  // 255 bytes, the common limit
  engine::FileIo::WriteAllBytesAtomic(dir / name, "x", 1);
  EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{name});
}

}  // namespace
