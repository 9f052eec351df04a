/*
 * Exercises the process-wide PackagedFiles root against a temporary folder: reading a file as
 * text, lines, bytes or a stream, refusing paths that lead outside, and keeping the first root
 * until Shutdown. The root is static state, so the fixture sets it before each test and drops it
 * afterwards.
 */
#include "engine/io/PackagedFiles.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/IoException.h"
#include "tests/fixtures/TempDir.h"

namespace {

using engine::PackagedFiles;

class PackagedFilesTest : public testing::Test {
 protected:
  void SetUp() override {
    // Initialise keeps a root that is already set, so one left from earlier must go first.
    PackagedFiles::Shutdown();
    // Starts with a UTF-8 byte order mark. The literal is split because the f of "first" would
    // otherwise be read as part of the hex escape.
    _root.Write("TargetRange/17/notes.txt", "\xEF\xBB\xBF" "first\r\nsecond\nthird\n");
    // The explicit length keeps the zero byte and what follows it.
    _root.Write("top.bin", std::string("a\0b", 3));
    PackagedFiles::Initialise(_root.Path());
  }
  void TearDown() override { PackagedFiles::Shutdown(); }

  fixtures::TempDir _root;
};

TEST_F(PackagedFilesTest, ReadsFilesBelowTheRoot) {
  EXPECT_TRUE(PackagedFiles::IsInitialised());
  EXPECT_TRUE(PackagedFiles::Exists("TargetRange/17/notes.txt"));
  EXPECT_TRUE(PackagedFiles::Exists("./top.bin"));
  EXPECT_FALSE(PackagedFiles::Exists("TargetRange/17"));  // a folder is not a file
  EXPECT_FALSE(PackagedFiles::Exists("missing.txt"));

  // The byte order mark is gone but \r\n stays. ReadAllLines drops both kinds of line ending and
  // adds no empty line after the last one.
  EXPECT_EQ(PackagedFiles::ReadAllText("TargetRange/17/notes.txt"), "first\r\nsecond\nthird\n");
  EXPECT_EQ(PackagedFiles::ReadAllLines("TargetRange/17/notes.txt"),
            (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(PackagedFiles::ReadAllBytes("top.bin"), (std::vector<std::uint8_t>{'a', 0, 'b'}));
  auto stream = PackagedFiles::Open("top.bin");
  std::string content((std::istreambuf_iterator<char>(*stream)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, std::string("a\0b", 3));
  EXPECT_THROW(PackagedFiles::Open("missing.txt"), engine::IoException);
}

TEST_F(PackagedFilesTest, RefusesPathsThatLeaveTheRoot) {
  // A file beside the root that a ".." path would reach.
  fixtures::TempDir outside;
  outside.Write("secret.txt", "x");
  const std::string escape = "../" + outside.Path().filename().string() + "/secret.txt";
  // The last path has a zero byte after top.bin: cut off there, it would name an existing file.
  for (const std::string& path : {escape, std::string("TargetRange/../../x"), (outside / "secret.txt").string(),
                                  std::string("..\\x"), std::string(""), std::string("top.bin\0x", 9)}) {
    SCOPED_TRACE(path);
    engine::LogCapture cap;
    EXPECT_FALSE(PackagedFiles::Exists(path));
    EXPECT_FALSE(cap.Texts(engine::LogType::Warning).empty());
    EXPECT_THROW(PackagedFiles::Open(path), engine::IoException);
    EXPECT_THROW(PackagedFiles::ReadAllText(path), engine::IoException);
  }
}

TEST_F(PackagedFilesTest, KeepsTheFirstRootUntilShutdown) {
  fixtures::TempDir other;
  engine::LogCapture cap;
  PackagedFiles::Initialise(other.Path());
  EXPECT_EQ(PackagedFiles::Root(), _root.Path());
  EXPECT_EQ(cap.Texts(engine::LogType::Warning).size(), 1u);

  PackagedFiles::Shutdown();
  EXPECT_FALSE(PackagedFiles::IsInitialised());
  EXPECT_FALSE(PackagedFiles::Exists("top.bin"));
  PackagedFiles::Initialise(other.Path());
  EXPECT_EQ(PackagedFiles::Root(), other.Path());
}

}  // namespace
