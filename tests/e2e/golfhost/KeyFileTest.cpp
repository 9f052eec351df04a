/*
 * Checks that KeyFile loads a JSON object of URL and password pairs, finds them by exact text, and
 * reports a bad entry by its URL without quoting a password.
 */
#include "host/KeyFile.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "host/JsonFile.h"

namespace golfhost {
namespace {

TEST(KeyFileTest, FindsPasswordsByExactUrl) {
  auto dir = test::TempFolder();
  test::WriteFile(dir / "keys.json", R"({"assets://A/Hole01.zip": "pw-a", "/data/B.zip": ""})");
  KeyFile keys = KeyFile::Load(dir / "keys.json");
  EXPECT_EQ(keys.Count(), 2u);
  EXPECT_EQ(keys.Find("assets://A/Hole01.zip"), "pw-a");
  EXPECT_EQ(keys.Find("/data/B.zip"), "") << "an empty password is still an answer";
  // Lookup is case-sensitive, and a miss is nullopt, which keeps it distinct from an empty
  // password.
  EXPECT_EQ(keys.Find("assets://a/hole01.zip"), std::nullopt);
  EXPECT_EQ(keys.Find(""), std::nullopt);
}

TEST(KeyFileTest, TheDemoKeysLoad) {
  KeyFile keys = KeyFile::Load(std::filesystem::path(TALVIK_SOURCE_DIR) / "data/demo/keys.json");
  EXPECT_GT(keys.Count(), 0u);
}

TEST(KeyFileTest, ErrorsNeverShowAPassword) {
  auto dir = test::TempFolder();
  test::WriteFile(dir / "keys.json", R"({"assets://A.zip": "top-secret", "assets://B.zip": ["top-secret-2"]})");
  try {
    KeyFile::Load(dir / "keys.json");
    FAIL();
  } catch (const HostFileError& e) {
    std::string text = e.what();
    EXPECT_NE(text.find("\"assets://B.zip\" is not a string"), std::string::npos) << text;
    // "top-secret" is also the start of "top-secret-2", so this one search covers both values.
    EXPECT_EQ(text.find("top-secret"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace golfhost
