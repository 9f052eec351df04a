// Whole target-range practices through the C ABI alone, with a host that records every
// notification with the frame it came in.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/RecordingHost.h"

namespace {

using TalvikTest::Posted;
using TalvikTest::ReadText;
using TalvikTest::RecordingHost;
using Names = std::vector<std::string>;

constexpr const char* Range = "assets://TargetRange/Sample/Hole01.zip";
const Names Shot = {"TrainingModeShotProcessedStart", "ShotSimulationDidFinish", "TrainingModeCameraStateChange"};

std::string ShotJson(const char* file) {
  return ReadText(std::filesystem::path(TALVIK_SOURCE_DIR) / "data/demo/shots" / file);
}

Names Concat(std::initializer_list<Names> parts) {
  Names out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

class TargetRangeAbiTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    _data = std::filesystem::path(TALVIK_BINARY_DIR) / "abi-data" / info->name();
    std::filesystem::remove_all(_data);
    std::filesystem::create_directories(_data);
    _dataText = _data.string();
    talvik_config config{};
    config.packaged_dir = TALVIK_PACKAGED_DIR;
    config.data_dir = _dataText.c_str();
    config.host_call = &RecordingHost::Call;
    config.log = &RecordingHost::Log;
    config.user = &host;
    ASSERT_EQ(talvik_start(&config), 0);
    Frames(5);
  }
  void TearDown() override { talvik_stop(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      ++host.frame;
      talvik_frame(1.0f / 60.0f);
    }
  }
  // Frames until the notification has been posted `count` times in all; false after `limit`.
  bool RunUntil(const std::string& name, int limit, int count = 1) {
    for (int i = 0; i < limit && host.Count(name) < count; ++i) Frames(1);
    return host.Count(name) >= count;
  }
  void Send(const char* object, const char* method, const std::string& arg) { talvik_send_message(object, method, arg.c_str()); }
  // A launch record as the launch monitor sends it; delivered in the next frame.
  void Strike(const std::string& json, const char* method = "OnShotProcessed") { Send("ShotDetector", method, json); }
  void StartRange() {
    Send("TrainingMode", "StartTargetRange", Range);
    const bool ready = RunUntil("TrainingModeShotProcessedEnd", 900);
    if (!ready)
      for (const auto& [frame, line] : host.lines) std::fprintf(stderr, "[%d] %s\n", frame, line.c_str());
    ASSERT_TRUE(ready);
  }
  // The frames of the notifications posted from index `from` on.
  std::vector<int> FramesFrom(std::size_t from) const {
    std::vector<int> frames;
    for (std::size_t i = from; i < host.posted.size(); ++i) frames.push_back(host.posted[i].frame);
    return frames;
  }

  RecordingHost host{TALVIK_DEMO_KEYS};
  std::filesystem::path _data;
  std::string _dataText;
};

TEST_F(TargetRangeAbiTest, AShotIsAnsweredInItsFrameAndTheNextBallComesAfterItsPlayback) {
  StartRange();
  EXPECT_EQ(host.Names(), (Names{"TrainingModeSceneDidLoad", "TrainingModeShotProcessedEnd"}));
  EXPECT_EQ(host.posted[1].frame, host.posted[2].frame);  // the playing state is entered in the load's call
  const std::size_t from = host.posted.size();
  Strike(ShotJson("driver.json"));
  Frames(1);
  ASSERT_EQ(host.Names(from), Shot);
  const std::vector<int> frames = FramesFrom(from);
  EXPECT_EQ(frames[0], frames[2]);
  EXPECT_EQ(host.posted.back().value, "Perspective");
  const nlohmann::json record = nlohmann::json::parse(host.posted[from + 1].value);
  EXPECT_EQ(record["clientShotKey"], "demo-session-1-shot-1");
  EXPECT_GT(record["unityShotDataDTO"]["carryDistance"].get<double>(), 100.0);
  EXPECT_GT(record["unityShotDataDTO"]["targetDistance"].get<double>(), 10.0);
  // Nothing more until the drive has played out and waited its 2 s.
  Frames(300);
  EXPECT_EQ(host.Names(from).size(), 3u);
  ASSERT_TRUE(RunUntil("TrainingModeShotProcessedEnd", 1800, 2));
  EXPECT_EQ(host.Names(from), Concat({Shot, {"TrainingModeShotProcessedEnd"}}));
  Send("TrainingMode", "StopTrainingMode", "");
  Frames(1);
  EXPECT_EQ(host.posted.back().name, "TrainingModeDidStop");
}

TEST_F(TargetRangeAbiTest, OverlappingShotsEachAnswerAndShareOneNextBall) {
  StartRange();
  const std::size_t from = host.posted.size();
  Strike(ShotJson("7iron.json"));
  Frames(60);
  Strike(ShotJson("wedge.json"));
  Frames(1);
  ASSERT_TRUE(RunUntil("TrainingModeShotProcessedEnd", 2400, 2));
  Frames(300);  // no second End for the pair
  EXPECT_EQ(host.Names(from), Concat({Shot, Shot, {"TrainingModeShotProcessedEnd"}}));
}

TEST_F(TargetRangeAbiTest, ADoubleStartGivesOneRangeAndOneSetOfNotificationsPerShot) {
  Send("TrainingMode", "StartTargetRange", Range);
  Frames(1);
  Send("TrainingMode", "StartTargetRange", Range);  // the first range is replaced without a stop
  Frames(3);
  Send("TrainingMode", "StartTargetRange", Range);
  Send("TrainingMode", "StartTargetRange", Range);  // two in one frame: one scene
  ASSERT_TRUE(RunUntil("TrainingModeShotProcessedEnd", 900));
  Frames(10);
  const std::size_t from = host.posted.size();
  const int loads = host.Count("TrainingModeSceneDidLoad");
  EXPECT_LE(loads, 3);
  EXPECT_EQ(host.Count("TrainingModeShotProcessedEnd"), loads);
  Strike(ShotJson("driver.json"));
  Frames(1);
  EXPECT_EQ(host.Names(from), Shot);
}

TEST_F(TargetRangeAbiTest, ShotsThatCannotBeListedOrFlownStillEndWithANewBall) {
  StartRange();
  // A hit the simulator refuses: Start, no results, and the range is ready again at once.
  nlohmann::json refused = nlohmann::json::parse(ShotJson("driver.json"));
  refused["ballDataDTO"]["ballSpeed"] = 0.0;
  std::size_t from = host.posted.size();
  Strike(refused.dump());
  Frames(1);
  EXPECT_EQ(host.Names(from), (Names{"TrainingModeShotProcessedStart", "TrainingModeShotProcessedEnd"}));
  // A putt: reported and played, not listed; the next ball after it.
  from = host.posted.size();
  Strike(ShotJson("putt.json"), "OnPuttProcessed");
  Frames(1);
  EXPECT_EQ(host.Names(from),
            (Names{"TrainingModeShotProcessedStart", "PuttSimulationDidFinish", "TrainingModeCameraStateChange"}));
  ASSERT_TRUE(RunUntil("TrainingModeShotProcessedEnd", 1800, 3));
  // A record without its key: reported, played unlisted, and the next ball after it.
  nlohmann::json keyless = nlohmann::json::parse(ShotJson("wedge.json"));
  keyless.erase("clientShotKey");
  from = host.posted.size();
  Strike(keyless.dump());
  Frames(1);
  EXPECT_EQ(host.Names(from), Shot);
  EXPECT_TRUE(host.Logged("clientShotKey"));
  ASSERT_TRUE(RunUntil("TrainingModeShotProcessedEnd", 1800, 4));
  EXPECT_EQ(host.Names(from), Concat({Shot, {"TrainingModeShotProcessedEnd"}}));
}

TEST_F(TargetRangeAbiTest, AMissingArchiveTellsTheHostOnce) {
  Send("TrainingMode", "StartTargetRange", "/no/such/range.zip");
  ASSERT_TRUE(RunUntil("TrainingModeSceneDidFailToLoad", 300));
  Frames(60);
  EXPECT_EQ(host.Names(), (Names{"TrainingModeSceneDidFailToLoad"}));
  Send("TrainingMode", "StopTrainingMode", "");
  Frames(1);
  EXPECT_EQ(host.Names(), (Names{"TrainingModeSceneDidFailToLoad", "TrainingModeDidStop"}));
}

}  // namespace
