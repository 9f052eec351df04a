// Whole distance-range practices through the C ABI alone, with the recording host.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "talvik/component.h"
#include "tests/e2e/RecordingHost.h"

namespace {

constexpr const char* Range = "assets://DistanceRange/Sample/Hole01.zip";

using TalvikTest::Posted;
using TalvikTest::ReadText;
using TalvikTest::RecordingHost;

class DistanceRangeAbiTest : public testing::Test {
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
    talvik_set_logging_level(TALVIK_LOGGING_STATUS);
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
  // Runs frames until the notification has been posted `count` times in all; false after `limit`.
  bool RunUntil(const std::string& name, int limit, int count = 1) {
    for (int i = 0; i < limit; ++i) {
      if (Count(name) >= count) return true;
      Frames(1);
    }
    return Count(name) >= count;
  }
  int Count(const std::string& name) const {
    return static_cast<int>(std::count_if(host.posted.begin(), host.posted.end(),
                                          [&](const Posted& p) { return p.name == name; }));
  }
  // The frame of the first log line holding the text after frame `after`; -1 when none.
  int LineFrame(const std::string& text, int after = 0) const {
    for (const auto& [frame, line] : host.lines)
      if (frame > after && line.find(text) != std::string::npos) return frame;
    return -1;
  }
  // Runs frames until a log line holds the text; false after `limit` frames.
  bool WaitForLine(const std::string& text, int limit) {
    const int from = host.frame - 1;
    for (int i = 0; i < limit; ++i) {
      if (LineFrame(text, from) >= 0) return true;
      Frames(1);
    }
    return LineFrame(text, from) >= 0;
  }
  bool StartRange() {
    talvik_send_message("TrainingMode", "StartDistanceRange", Range);
    return RunUntil("TrainingModeSceneDidLoad", 900);
  }
  static std::string Shot(const std::string& file, const std::string& key) {
    auto record = nlohmann::json::parse(ReadText(std::filesystem::path(TALVIK_SOURCE_DIR) / "data/demo/shots" / file));
    record["clientShotKey"] = key;
    return record.dump();
  }
  void SendShot(const std::string& file, const std::string& key) {
    const std::string json = Shot(file, key);
    const bool putt = json.find("\"puttDataDTO\":{") != std::string::npos;
    talvik_send_message("ShotDetector", putt ? "OnPuttProcessed" : "OnShotProcessed", json.c_str());
  }
  static nlohmann::json Results(const Posted& p) { return nlohmann::json::parse(p.value)["unityShotDataDTO"]; }

  RecordingHost host{TALVIK_DEMO_KEYS};
  std::filesystem::path _data;
  std::string _dataText;
};

}  // namespace

namespace {

constexpr const char* Finished = "DistanceRangeInRoundState: playback of shot ";

std::vector<std::string> Tail(std::vector<std::string> names, std::size_t from) {
  return {names.begin() + static_cast<std::ptrdiff_t>(std::min(from, names.size())), names.end()};
}

TEST_F(DistanceRangeAbiTest, EachShotIsAnsweredInItsOwnFrameAndAShotInTheFrameAfterACompletionGetsItsOwnBall) {
  ASSERT_TRUE(StartRange());
  EXPECT_EQ(host.Names(), (std::vector<std::string>{"TrainingModeSceneDidLoad"}));
  Frames(30);
  // The reference: one drive from the player's position, played to its end.
  SendShot("driver-short.json", "a");
  const int sentA = host.frame + 1;
  Frames(1);
  EXPECT_EQ(Tail(host.Names(), 1), (std::vector<std::string>{"TrainingModeShotProcessedStart", "ShotSimulationDidFinish",
                                                              "TrainingModeShotProcessedEnd"}));
  for (const auto& p : host.posted) {
    if (p.name == "UnityInterfaceReady" || p.name == "TrainingModeSceneDidLoad") continue;
    EXPECT_EQ(p.frame, sentA) << p.name;
  }
  ASSERT_TRUE(WaitForLine(std::string(Finished) + "a finished.", 2400));
  const int finishedA = host.frame;
  // The same drive again; the next one arrives in the frame after its playback completes,
  // before the finished step of that frame has removed the last ball.
  Frames(10);
  SendShot("driver-short.json", "b");
  Frames(finishedA - sentA);
  SendShot("driver-short.json", "c");
  Frames(1);
  EXPECT_EQ(LineFrame(std::string(Finished) + "b finished."), host.frame) << "not the race frame";
  // It flew from a ball of its own at the player's position (not from where the last ball
  // lay), and that ball stays in play to the end of its playback.
  auto results = host.Results();
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(Results(*results[1]), Results(*results[0]));
  EXPECT_EQ(Results(*results[2]), Results(*results[0])) << "the racing shot did not start at the player";
  EXPECT_TRUE(WaitForLine(std::string(Finished) + "c finished.", 2400));
  EXPECT_EQ(LineFrame("_ball is null"), -1);
  // And the range is ready again as after any shot.
  SendShot("driver-short.json", "d");
  Frames(1);
  results = host.Results();
  ASSERT_EQ(results.size(), 4u);
  EXPECT_EQ(Results(*results[3]), Results(*results[0]));
  EXPECT_EQ(Count("TrainingModeCameraStateChange"), 0);
}

TEST_F(DistanceRangeAbiTest, APuttIsReportedAndPlayedUnlistedAndTheRangeIsReadyAgain) {
  ASSERT_TRUE(StartRange());
  SendShot("driver-short.json", "first");
  Frames(1);
  ASSERT_TRUE(WaitForLine(std::string(Finished) + "first finished.", 2400));
  SendShot("putt.json", "putt");
  Frames(1);
  EXPECT_EQ(Tail(host.Names(), 4), (std::vector<std::string>{"TrainingModeShotProcessedStart", "PuttSimulationDidFinish",
                                                              "TrainingModeShotProcessedEnd"}));
  ASSERT_TRUE(WaitForLine(std::string(Finished) + "putt finished.", 2400));
  // The putt never entered the list, so the cache folder has no line for it.
  EXPECT_FALSE(std::filesystem::exists(_data / "ShotLineCache" / "putt.json"));
  EXPECT_TRUE(std::filesystem::exists(_data / "ShotLineCache" / "first.json"));
  SendShot("driver-short.json", "second");
  Frames(1);
  const auto results = host.Results();
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(Results(*results[2]), Results(*results[0])) << "the drive after the putt was not hit from the player";
}

TEST_F(DistanceRangeAbiTest, RecordsWithoutLaunchDataOrKeyNeitherStopTheRangeNorReachTheList) {
  ASSERT_TRUE(StartRange());
  const std::size_t before = host.Names().size();
  // No launch data: no conditions, so nothing is posted and the ball stays.
  talvik_send_message("ShotDetector", "OnShotProcessed", R"({"clientShotKey":"empty","ballDataDTO":null})");
  Frames(1);
  EXPECT_EQ(host.Names().size(), before);
  EXPECT_GE(LineFrame("Unrecognized ShotData: "), 0);
  // No key: reported and played, but kept out of the list (and so out of the cache).
  nlohmann::json keyless = nlohmann::json::parse(Shot("driver-short.json", "x"));
  keyless.erase("clientShotKey");
  talvik_send_message("ShotDetector", "OnShotProcessed", keyless.dump().c_str());
  Frames(1);
  EXPECT_EQ(Tail(host.Names(), before), (std::vector<std::string>{"TrainingModeShotProcessedStart",
                                                                   "ShotSimulationDidFinish",
                                                                   "TrainingModeShotProcessedEnd"}));
  ASSERT_TRUE(WaitForLine(std::string(Finished) + " finished.", 2400));
  EXPECT_FALSE(std::filesystem::exists(_data / "ShotLineCache" / ".json"));
  SendShot("driver-short.json", "after");
  Frames(1);
  ASSERT_EQ(host.Results().size(), 2u);
  EXPECT_EQ(Results(*host.Results()[1]), Results(*host.Results()[0]));
}

TEST_F(DistanceRangeAbiTest, ARejectedListBurstDoesNotLoseTheNextList) {
  ASSERT_TRUE(StartRange());
  talvik_send_message("TrainingMode", "UpdateTrainingModeShots", R"({"Items":[{"clientShotKey":5}]})");
  Frames(4);
  const std::string good = nlohmann::json{{"Items", {nlohmann::json::parse(Shot("driver-short.json", "listed"))}}}.dump();
  talvik_send_message("TrainingMode", "UpdateTrainingModeShots", good.c_str());
  Frames(4);
  // The good list reached the shot list: its shot has a line in the cache.
  EXPECT_TRUE(std::filesystem::exists(_data / "ShotLineCache" / "listed.json"));
}

TEST_F(DistanceRangeAbiTest, ARangeStartedTwiceAnswersAShotOnce) {
  ASSERT_TRUE(StartRange());
  // The first scene is replaced without a stop; its state must not hear the shot.
  talvik_send_message("TrainingMode", "StartDistanceRange", Range);
  ASSERT_TRUE(RunUntil("TrainingModeSceneDidLoad", 900, 2));
  Frames(5);
  const std::size_t before = host.Names().size();
  SendShot("driver-short.json", "once");
  Frames(1);
  EXPECT_EQ(Tail(host.Names(), before), (std::vector<std::string>{"TrainingModeShotProcessedStart",
                                                                   "ShotSimulationDidFinish",
                                                                   "TrainingModeShotProcessedEnd"}));
  talvik_send_message("TrainingMode", "StopTrainingMode", "");
  Frames(2);
  EXPECT_EQ(host.Names().back(), "TrainingModeDidStop");
}

TEST_F(DistanceRangeAbiTest, AMissingArchiveTellsTheHostOnce) {
  talvik_send_message("TrainingMode", "StartDistanceRange", "assets://DistanceRange/Missing/Hole01.zip");
  ASSERT_TRUE(RunUntil("TrainingModeSceneDidFailToLoad", 900));
  Frames(60);
  EXPECT_EQ(host.Names(), (std::vector<std::string>{"TrainingModeSceneDidFailToLoad"}));
  // No state was entered: a shot finds no range to answer it.
  SendShot("driver-short.json", "lost");
  Frames(2);
  EXPECT_EQ(host.Names().size(), 1u);
}

}  // namespace
