#include "engine/io/FileIo.h"

#include <gtest/gtest.h>

namespace {

using engine::FileIo::IsContainedRelativePath;
using engine::FileIo::SplitLines;

TEST(FileIo, ContainedRelativePaths) {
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
  EXPECT_EQ(SplitLines("a\r\nb\rc\nd"), (Lines{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitLines("\n\nx"), (Lines{"", "", "x"}));
  EXPECT_EQ(SplitLines("a\r\n\r\n"), (Lines{"a", ""}));
}

}  // namespace
