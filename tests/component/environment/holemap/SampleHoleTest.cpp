/*
 * Opens the two bundled sample archives with passwords that come through the host plugin. The
 * fixture plays the host: it loads the passwords by archive url from a key file, answers the
 * plugin's calls and records their names. The tests then check the unpacked records, the number of
 * host calls and the result of a wrong password.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "component/ComponentFixture.h"
#include "engine/io/ZipException.h"
#include "src/environment/holemap/HoleMapUtil.h"
#include "src/scenes/Scenes.h"

namespace Talvik::Test {
namespace {

using Features::HoleMap::HoleMapUtil;

// The bundled sample holes, opened the way the component opens them: the password comes
// from the host's getDecryptionKey for the archive's url.
class SampleHoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PackagedFiles::Shutdown();
    engine::PackagedFiles::Initialise(TALVIK_PACKAGED_DIR);
    // Drops a plugin instance kept from an earlier test, so that the single getInstance call
    // counted below is made within this test.
    Shared::DecryptionPlugin::Reset();
    Scenes::RegisterAll();
    std::ifstream keys(std::string(TALVIK_SOURCE_DIR) + "/data/demo/keys.json");
    _keys = nlohmann::json::parse(keys);
    engine::HostPlugin::SetCallback([this](const engine::HostCall& call) {
      _methods.push_back(call.method);
      if (call.method == "getInstance") return engine::HostValue::Object(1);
      if (call.method == "getDecryptionKey") {
        std::string url = call.args.at(0).text;
        if (_wrongPassword) return engine::HostValue::String("not-the-password");
        // An unknown url is answered with null. The contains check comes first because indexing a
        // mutable json object with a missing key would insert a null, and reading that as a string
        // would throw.
        return _keys.contains(url) ? engine::HostValue::String(_keys[url].get<std::string>()) : engine::HostValue::Null();
      }
      return engine::HostValue::Void();
    });
  }
  void TearDown() override {
    // The callback points to this fixture and must be gone before the fixture is destroyed.
    engine::HostPlugin::SetCallback(nullptr);
    Shared::DecryptionPlugin::Reset();
    engine::PackagedFiles::Shutdown();
  }

  nlohmann::json _keys;
  std::vector<std::string> _methods;
  // Read on every key request, so a test can set it after SetUp has run.
  bool _wrongPassword = false;
};

TEST_F(SampleHoleTest, BothSampleArchivesOpenWithTheHostsPassword) {
  for (const char* url : {"assets://TargetRange/Sample/Hole01.zip", "assets://DistanceRange/Sample/Hole01.zip"}) {
    std::unique_ptr<engine::ZipArchive> zip;
    engine::LogCapture capture;
    auto [holemap, hole] = HoleMapUtil::UnpackHoleZipFile(url, zip, false);
    EXPECT_TRUE(holemap.has_value()) << url;
    EXPECT_TRUE(hole.has_value()) << url;
    ASSERT_NE(zip, nullptr);
    for (const auto& line : capture.Texts()) EXPECT_EQ(line.find(_keys[url].get<std::string>()), std::string::npos);
  }
  // Two archives need two keys, but the host object is fetched once and reused for the second.
  EXPECT_EQ(std::count(_methods.begin(), _methods.end(), "getDecryptionKey"), 2);
  EXPECT_EQ(std::count(_methods.begin(), _methods.end(), "getInstance"), 1);
}

// The host does answer here, only with the wrong text, so the failure surfaces when the encrypted
// entries are read.
TEST_F(SampleHoleTest, AWrongPasswordFailsWithTheZipReadersErrorAndLeavesNoArchive) {
  _wrongPassword = true;
  for (const char* url : {"assets://TargetRange/Sample/Hole01.zip", "assets://DistanceRange/Sample/Hole01.zip"}) {
    std::unique_ptr<engine::ZipArchive> zip;
    EXPECT_THROW(HoleMapUtil::UnpackHoleZipFile(url, zip, false), engine::ZipException) << url;
    EXPECT_EQ(zip, nullptr);
  }
}

}  // namespace
}  // namespace Talvik::Test
