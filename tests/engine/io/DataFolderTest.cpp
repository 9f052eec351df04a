/*
 * Exercises file access below a settable root, using a new temporary folder for each fixture test.
 * The fixture sets the root before a test body and clears it afterwards, because the static calls
 * share that one setting. One test takes files through writing, replacing, listing and deletion,
 * the next tries paths that climb out of the root, and the last checks that writing with no root
 * set raises.
 */
#include "engine/io/DataFolder.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/IoException.h"
#include "tests/fixtures/TempDir.h"

namespace {

using engine::DataFolder;

class DataFolderTest : public testing::Test {
 protected:
  void SetUp() override { DataFolder::SetRoot(_root.Path()); }
  // Runs before _root is destroyed, so the shared root does not go on naming this test's folder in
  // later tests.
  void TearDown() override { DataFolder::SetRoot({}); }
  fixtures::TempDir _root;
};

TEST_F(DataFolderTest, WritesReadsListsAndDeletesFiles) {
  DataFolder::CreateDirectory("Cache/Shots");
  EXPECT_TRUE(DataFolder::Exists("Cache/Shots"));
  DataFolder::WriteAllText("Cache/Shots/b.json", "{\"b\":1}");
  DataFolder::WriteAllBytes("Cache/Shots/a.bin", {1, 2, 3});
  DataFolder::WriteAllText("Cache/Shots/b.json", "{\"b\":2}");  // replaces

  EXPECT_EQ(DataFolder::ReadAllText("Cache/Shots/b.json"), "{\"b\":2}");
  EXPECT_EQ(DataFolder::ReadAllBytes("Cache/Shots/a.bin"), (std::vector<std::uint8_t>{1, 2, 3}));
  // Only the two files: no temporary file is left behind by the atomic writes.
  EXPECT_EQ(DataFolder::ListFiles("Cache/Shots"), (std::vector<std::string>{"a.bin", "b.json"}));
  // Cache holds just the subfolder Shots, so the empty list shows that folders are not listed and
  // that listing does not descend. A missing folder also gives an empty list, not an exception.
  EXPECT_EQ(DataFolder::ListFiles("Cache"), std::vector<std::string>{});
  EXPECT_EQ(DataFolder::ListFiles("Nowhere"), std::vector<std::string>{});
  EXPECT_EQ(DataFolder::Join("Cache/Shots/a.bin"), _root.Path() / "Cache/Shots/a.bin");

  EXPECT_TRUE(DataFolder::Delete("Cache/Shots/a.bin"));
  EXPECT_FALSE(DataFolder::Delete("Cache/Shots/a.bin"));
  EXPECT_FALSE(DataFolder::Exists("Cache/Shots/a.bin"));
  EXPECT_THROW(DataFolder::ReadAllBytes("Cache/Shots/a.bin"), engine::IoException);
  EXPECT_THROW(DataFolder::ReadAllBytes("Cache"), engine::IoException);
}

TEST_F(DataFolderTest, RefusesPathsThatLeaveTheFolder) {
  engine::LogCapture cap;
  EXPECT_FALSE(DataFolder::Exists("../x"));
  // A query outside the root answers false with one warning, while the writes and the deletion
  // below throw.
  EXPECT_EQ(cap.Texts(engine::LogType::Warning).size(), 1u);
  EXPECT_THROW(DataFolder::WriteAllText("../escaped.txt", "x"), engine::IoException);
  EXPECT_THROW(DataFolder::WriteAllText("/tmp/escaped.txt", "x"), engine::IoException);
  // The depth goes 1, 0, -1, so this path leaves the root although it starts inside it.
  EXPECT_THROW(DataFolder::Delete("a/../../b"), engine::IoException);
  EXPECT_FALSE(std::filesystem::exists(_root.Path().parent_path() / "escaped.txt"));
}

TEST(DataFolderUnset, RaisesInsteadOfUsingTheWorkingDirectory) {
  DataFolder::SetRoot({});
  EXPECT_FALSE(DataFolder::IsSet());
  EXPECT_THROW(DataFolder::WriteAllText("x.txt", "x"), engine::IoException);
}

}  // namespace
