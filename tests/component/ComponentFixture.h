/*
 * Gives component tests a fresh engine state, a fake host and a temporary folder of packaged
 * files. SetUp resets the shared state, prepares the folder and installs the recorder; TearDown
 * resets again and deletes the folder. A derived fixture that overrides SetUp must call this one
 * before it creates its own objects, because the reset shuts the runtime down.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/host/HostMessages.h"
#include "engine/host/HostPlugin.h"
#include "engine/io/PackagedFiles.h"
#include "src/shared/host/DecryptionPlugin.h"
#include "src/shared/host/LocalizationPlugin.h"
#include "src/shared/host/NotificationPlugin.h"

namespace Talvik::Test {

// The host at the boundary: answers getInstance with a handle and records every call.
class HostDouble {
 public:
  std::vector<engine::HostCall> calls;

  void Install() {
    // The callback holds a pointer to this object, so it must be cleared before the object goes;
    // Reset does that in TearDown.
    engine::HostPlugin::SetCallback([this](const engine::HostCall& call) { return Answer(call); });
  }

  // Notification names posted, in order ("name" or "name=value").
  std::vector<std::string> Notifications() const {
    std::vector<std::string> out;
    for (const auto& c : calls) {
      // A match at index 0 means the method name starts with the text, so longer names with this
      // prefix count too.
      if (c.method.rfind("postNotification", 0) != 0) continue;
      std::string entry = c.args.empty() ? "" : c.args[0].text;
      if (c.args.size() > 1) entry += "=" + c.args[1].text;
      out.push_back(entry);
    }
    return out;
  }

 private:
  engine::HostValue Answer(const engine::HostCall& call) {
    calls.push_back(call);
    // The call has just been recorded, so the handle is its place in the record: 1 for the first
    // call, 3 for the third, never 0.
    if (call.method == "getInstance" || call.method == "<init>") return engine::HostValue::Object(static_cast<std::int64_t>(calls.size()));
    if (call.expected == engine::HostValue::Type::String) return engine::HostValue::Null();
    return engine::HostValue::Void();
  }
};

// A clean engine, a recording host and a scratch packaged-files folder per test.
class ComponentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    // Process id and test name keep test processes that run side by side out of each other's
    // folders.
    packaged = std::filesystem::temp_directory_path() /
               ("talvik-test-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(packaged);
    std::filesystem::create_directories(packaged);
    engine::PackagedFiles::Initialise(packaged);
    host.Install();
    engine::HostMessages::InstallFrameHook();
  }

  // Holds the wall clock at a local date and time, as golfhost's --now does.
  static void FixLocalWallClock(int year, int month, int day, int hour, int minute, int second) {
    std::tm local{};
    // std::tm counts years from 1900 and months from 0: March 2024 becomes 124 and 2.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving time applies.
    local.tm_isdst = -1;
    engine::Time::FixWallClock(std::chrono::system_clock::from_time_t(std::mktime(&local)));
  }

  void TearDown() override {
    Reset();
    std::filesystem::remove_all(packaged);
  }

  void WritePackaged(const std::string& relative, const std::string& text) {
    auto path = packaged / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  static void Frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) engine::Runtime::Frame(dt);
  }

  // This state is static and would outlast a test, hence the call at both ends.
  static void Reset() {
    engine::Runtime::Shutdown();
    engine::Runtime::ClearStartupHooks();
    engine::SceneManager::ClearRegistry();
    engine::Resources::Clear();
    engine::HostMessages::Clear();
    engine::HostPlugin::SetCallback(nullptr);
    engine::PackagedFiles::Shutdown();
    engine::Time::Reset();
    Shared::NotificationPlugin::Reset();
    Shared::DecryptionPlugin::Reset();
    Shared::LocalizationPlugin::Reset();
  }

  std::filesystem::path packaged;
  HostDouble host;
};

}  // namespace Talvik::Test
