/*
 * Checks that Preferences keeps string pairs in one JSON file in the data folder, survives
 * unreadable files and still works in memory without a folder. Both DataFolder and Preferences are
 * process-wide, so the fixture points them at a temporary folder and resets them after each test;
 * Reload drops the values in memory and so stands in for a restart.
 */
#include "engine/io/Preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "tests/fixtures/TempDir.h"

namespace {

using engine::DataFolder;
using engine::Preferences;

class PreferencesTest : public testing::Test {
 protected:
  void SetUp() override {
    DataFolder::SetRoot(_root.Path());
    Preferences::Reload();
  }
  void TearDown() override {
    DataFolder::SetRoot({});
    Preferences::Reload();
  }
  // Reads the raw bytes; a missing file gives an empty string.
  std::string File(const std::string& name = Preferences::FileName) const {
    std::ifstream in(_root.Path() / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void WriteFile(const std::string& text) const {
    std::ofstream(_root.Path() / Preferences::FileName, std::ios::binary) << text;
  }
  fixtures::TempDir _root;
};

TEST_F(PreferencesTest, ValuesOutliveTheProcessAndDeletesStick) {
  EXPECT_FALSE(Preferences::HasKey("a"));
  EXPECT_EQ(Preferences::GetString("a", "none"), "none");
  EXPECT_TRUE(Preferences::SetString("a", "{\"x\":[1,2]}"));
  EXPECT_TRUE(Preferences::SetString("b\"quoted\"", "line\nbreak"));
  EXPECT_TRUE(Preferences::SetString("a", "second"));
  EXPECT_EQ(File(), "{\"a\":\"second\",\"b\\\"quoted\\\"\":\"line\\nbreak\"}");
  Preferences::Reload();  // as a new process would
  EXPECT_EQ(Preferences::GetString("a"), "second");
  EXPECT_EQ(Preferences::GetString("b\"quoted\""), "line\nbreak");
  EXPECT_TRUE(Preferences::DeleteKey("a"));
  Preferences::Reload();
  EXPECT_FALSE(Preferences::HasKey("a"));
  EXPECT_TRUE(Preferences::HasKey("b\"quoted\""));
  // Only the file itself: the atomic writes leave no temporary behind.
  EXPECT_EQ(DataFolder::ListFiles(), std::vector<std::string>{Preferences::FileName});
}

TEST_F(PreferencesTest, UnreadableFileIsKeptAsideAndReadAsEmpty) {
  // Broken syntax, a root that is no object, and a value that is no string.
  for (const char* text : {"{not json", "[\"a\"]", "{\"a\": 1}"}) {
    SCOPED_TRACE(text);
    WriteFile(text);
    std::filesystem::remove(_root.Path() / "Preferences.json.unreadable");
    Preferences::Reload();
    // Capturing starts after Reload, so the expected error must come from HasKey: the file is read
    // on first use.
    engine::LogCapture capture;
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_EQ(capture.Texts(engine::LogType::Error).size(), 1u);
    EXPECT_EQ(File(), text);  // reading alone changes nothing
    // The first write moves the old text aside before the new file takes its name.
    EXPECT_TRUE(Preferences::SetString("k", "v"));
    EXPECT_EQ(File("Preferences.json.unreadable"), text);
    EXPECT_EQ(File(), "{\"k\":\"v\"}");
  }
}

TEST_F(PreferencesTest, WithoutADataFolderValuesStayInMemory) {
  DataFolder::SetRoot({});
  engine::LogCapture capture;
  // False means not saved, yet the value is held. Two unsaved writes give a single warning.
  EXPECT_FALSE(Preferences::SetString("a", "1"));
  EXPECT_FALSE(Preferences::SetString("a", "2"));
  EXPECT_EQ(Preferences::GetString("a"), "2");
  EXPECT_EQ(capture.Texts(engine::LogType::Warning).size(), 1u);
  DataFolder::SetRoot(_root.Path());  // another folder: its own values
  // No Reload in between: the change of root alone must drop the "2" held in memory.
  EXPECT_FALSE(Preferences::HasKey("a"));
}

}  // namespace
