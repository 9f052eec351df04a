/*
 * Exercises two ways to obtain a decryption key: asking the host plugin, played here by a
 * recording fake, and looking a URL up in a local HoleUrlMap.json. The host tests install an
 * answer function, request keys and then inspect the order and shape of the recorded calls. The
 * map tests write JSON into a folder of their own and point the static download folder at it. On
 * both routes a key that is merely absent gives an empty result, while a failing host or malformed
 * JSON raises an exception.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "component/ComponentFixture.h"
#include "component/shared/host/AnsweringHost.h"
#include "engine/io/JsonException.h"
#include "src/shared/host/DecryptionPlugin.h"
#include "src/shared/host/HoleMapDecryption.h"

namespace Talvik::Test {
namespace {

using Shared::DecryptionPlugin;
using Shared::HoleMapDecryption;

const std::string Password = "s3cret-Pa55";

class DecryptionPluginTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    // The plugin keeps its host instance between calls, so it is reset here to make getInstance
    // the first call each test records.
    DecryptionPlugin::Reset();
    // A URL containing "unknown" is answered with null and other URLs with the password. Returning
    // nullopt for the remaining methods lets AnsweringHost hand out the getInstance handle itself.
    answering.Install([](const engine::HostCall& call) -> std::optional<engine::HostValue> {
      if (call.method == "getDecryptionKey" || call.method == "getGreenContoursEncryptionKey") {
        const std::string& url = call.args.at(0).text;
        if (url.find("unknown") != std::string::npos) return engine::HostValue::Null();
        return engine::HostValue::String(Password);
      }
      return std::nullopt;
    });
  }
  void TearDown() override {
    DecryptionPlugin::Reset();
    ComponentTest::TearDown();
  }

  // The installed callback points back at this object, and as a fixture member it outlives the
  // test body and TearDown.
  AnsweringHost answering;
};

TEST_F(DecryptionPluginTest, EveryOpenAsksTheHostAndNothingIsLogged) {
  engine::LogCapture capture;
  // The same URL is opened twice to show that a key is not cached: both rounds must reach the
  // host.
  for (int i = 0; i < 2; ++i) {
    Shared::SecretString key = HoleMapDecryption::GetHoleMapDecryptionKey("assets://holes/target-range.zip");
    ASSERT_TRUE(key.HasValue());
    EXPECT_EQ(key.View(), Password);
  }
  Shared::SecretString contours = DecryptionPlugin::GreenContoursDecryptionKey("https://cdn/greens/12.bin");
  EXPECT_EQ(contours.View(), Password);
  // A null answer from the host becomes an empty SecretString, not an exception.
  EXPECT_FALSE(DecryptionPlugin::DecryptionKey("unknown.zip").HasValue());

  // One getInstance at index 0, two opens at 1 and 2, the contours at 3 and the unknown URL at 4.
  ASSERT_EQ(answering.calls.size(), 5u);
  EXPECT_EQ(answering.calls[0].method, "getInstance");
  EXPECT_EQ(answering.calls[0].className, "com.talvik.unity.apps.golf.DecryptionUnityPlugin");
  EXPECT_TRUE(answering.calls[0].isStatic);
  for (std::size_t i : {1u, 2u, 4u}) {
    EXPECT_EQ(answering.calls[i].method, "getDecryptionKey");
    EXPECT_FALSE(answering.calls[i].isStatic);
    EXPECT_EQ(answering.calls[i].expected, engine::HostValue::Type::String);
  }
  EXPECT_EQ(answering.calls[1].args.size(), 1u);
  EXPECT_EQ(answering.calls[1].args[0].text, "assets://holes/target-range.zip");
  EXPECT_EQ(answering.calls[3].method, "getGreenContoursEncryptionKey");
  EXPECT_EQ(answering.calls[3].args[0].text, "https://cdn/greens/12.bin");
  EXPECT_TRUE(capture.Texts().empty());
}

TEST_F(DecryptionPluginTest, HostFailuresReachTheCaller) {
  // Without a callback no host can answer, so the very first call throws.
  engine::HostPlugin::SetCallback(nullptr);
  EXPECT_THROW(HoleMapDecryption::GetHoleMapDecryptionKey("a.zip"), engine::HostCallException);
  DecryptionPlugin::Reset();
  answering.Install([](const engine::HostCall& call) -> std::optional<engine::HostValue> {
    // Only the key request fails; getInstance still gets its handle, so the exception comes from
    // the second call.
    if (call.method == "getDecryptionKey") throw engine::HostCallException("key service down");
    return std::nullopt;
  });
  engine::LogCapture capture;
  EXPECT_THROW(DecryptionPlugin::DecryptionKey("a.zip"), engine::HostCallException);
  EXPECT_TRUE(capture.Texts().empty());
}

class LocalKeyMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep parallel runs and neighbouring tests out of each other's
    // folders.
    root = std::filesystem::temp_directory_path() / ("talvik-keymap-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    folder = (root / "Documents" / "KWP").string();
    std::filesystem::create_directories(folder);
    HoleMapDecryption::SetLocalHolesDownloadFolder(folder);
  }
  void TearDown() override {
    HoleMapDecryption::SetLocalHolesDownloadFolder("");
    std::filesystem::remove_all(root);
  }
  // Opening truncates the old map, and the temporary stream closes at the end of the statement, so
  // the text is on disk before the next lookup.
  void WriteMap(const std::string& text) { std::ofstream(std::filesystem::path(folder) / "HoleUrlMap.json") << text; }

  std::filesystem::path root;
  std::string folder;
};

TEST_F(LocalKeyMapTest, TheUrlIsLookedUpWithoutTheFolderTextAndNamesMatchExactly) {
  // The first entry spells its members "URL" and "DecryptionKey", the second in lower camel case;
  // both must be read. The URLs themselves are case-sensitive, so hole2.zip does not find
  // Hole2.zip.
  WriteMap(R"({"/course1/hole1.zip":{"URL":"x","environment":"prod","DecryptionKey":"pw-1"},)"
           R"("/course1/Hole2.zip":{"url":"y","decryptionKey":"pw-2"},)"
           R"("/course1/hole3.zip":{"url":"z"},)"
           R"("/course1/hole4.zip":null})");
  engine::LogCapture capture;
  // Removing the folder text leaves "/course1/hole1.zip", which is the key in the map.
  EXPECT_EQ(HoleMapDecryption::GetLocalDecryptionKey(folder + "/course1/hole1.zip").View(), "pw-1");
  // Every occurrence of the folder text goes, the separator after it stays.
  EXPECT_EQ(HoleMapDecryption::GetLocalDecryptionKey(folder + folder + "/course1/hole1.zip").View(), "pw-1");
  EXPECT_EQ(HoleMapDecryption::GetLocalDecryptionKey("/course1/hole1.zip").View(), "pw-1");
  EXPECT_FALSE(HoleMapDecryption::GetLocalDecryptionKey(folder + "/course1/hole2.zip").HasValue());
  EXPECT_EQ(HoleMapDecryption::GetLocalDecryptionKey(folder + "/course1/Hole2.zip").View(), "pw-2");
  // An entry without a key and an entry that is null both count as no key, not as errors.
  EXPECT_FALSE(HoleMapDecryption::GetLocalDecryptionKey(folder + "/course1/hole3.zip").HasValue());
  EXPECT_FALSE(HoleMapDecryption::GetLocalDecryptionKey(folder + "/course1/hole4.zip").HasValue());
  // With no separator after the folder, "course1/hole1.zip" remains and matches no entry.
  EXPECT_FALSE(HoleMapDecryption::GetLocalDecryptionKey(folder + "course1/hole1.zip").HasValue());
  // Read anew on every call.
  WriteMap(R"({"/course1/hole1.zip":{"decryptionKey":"pw-new"}})");
  EXPECT_EQ(HoleMapDecryption::GetLocalDecryptionKey(folder + "/course1/hole1.zip").View(), "pw-new");
  EXPECT_TRUE(capture.Texts().empty());
}

TEST_F(LocalKeyMapTest, AMissingFileGivesNothingAndABrokenOneRaises) {
  engine::LogCapture capture;
  EXPECT_FALSE(HoleMapDecryption::GetLocalDecryptionKey(folder + "/a.zip").HasValue());
  // A file holding just null is treated like a missing file.
  WriteMap("null");
  EXPECT_FALSE(HoleMapDecryption::GetLocalDecryptionKey(folder + "/a.zip").HasValue());
  EXPECT_TRUE(capture.Texts().empty());
  // Three kinds of bad content must raise: an object cut off before its closing braces, an array
  // in place of the map, and a number where the key text belongs.
  WriteMap(R"({"/a.zip":{"decryptionKey":"pw")");
  EXPECT_THROW(HoleMapDecryption::GetLocalDecryptionKey(folder + "/a.zip"), engine::JsonException);
  WriteMap(R"(["/a.zip"])");
  EXPECT_THROW(HoleMapDecryption::GetLocalDecryptionKey(folder + "/a.zip"), engine::JsonException);
  WriteMap(R"({"/a.zip":{"decryptionKey":42}})");
  EXPECT_THROW(HoleMapDecryption::GetLocalDecryptionKey(folder + "/a.zip"), engine::JsonException);
}

TEST(HoleMapDecryptionFolderTest, TheDownloadFolderIsKwpInTheDocumentsFolder) {
  HoleMapDecryption::SetLocalHolesDownloadFolder("");
  const std::filesystem::path folder = HoleMapDecryption::LocalHolesDownloadFolder();
  EXPECT_EQ(folder.filename(), "KWP");
  // The full path is compared only if HOME is set and XDG_DOCUMENTS_DIR is not, because the
  // environment could otherwise place the documents folder elsewhere.
  if (const char* home = std::getenv("HOME"); home && *home && !std::getenv("XDG_DOCUMENTS_DIR")) {
    EXPECT_EQ(folder, std::filesystem::path(home) / "Documents" / "KWP");
  }
  HoleMapDecryption::SetLocalHolesDownloadFolder("/elsewhere/KWP");
  EXPECT_EQ(HoleMapDecryption::LocalHolesDownloadFolder(), "/elsewhere/KWP");
  HoleMapDecryption::SetLocalHolesDownloadFolder("");
}

}  // namespace
}  // namespace Talvik::Test
