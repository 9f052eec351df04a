/*
 * Drives the shot detector's native interface by queueing named messages with JSON text, and
 * checks what reaches the shared channel and the log. The fixture starts the first scene, moves on
 * to an empty one and then subscribes to the channel, so messages go to an object that has come
 * through a scene change. Send queues one message, runs a frame to deliver it and returns the
 * lines logged meanwhile, while the listener collects published shots in a vector.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/host/HostMessages.h"
#include "src/ballflight/detector/ShotDetectorChannelSO.h"
#include "src/ballflight/detector/ShotDetectorNativeInterface.h"
#include "src/scenes/Scenes.h"
#include "tests/component/ComponentFixture.h"

namespace Talvik::Test {
namespace {

using Features::ShotDetector::ShotDetectorChannel;
using Features::ShotDetector::ShotDetectorChannelSO;
using Features::ShotDetector::ShotDetectorNativeInterface;

// Key spellings differ in case from the fields they fill, such as launchangle for launchAngle, and
// the processed-shot test expects the values to be read all the same.
constexpr const char* Launch =
    R"({"CLIENTSHOTKEY":"k1","clubTypeId":16,"BallDataDTO":{"ballSpeed":60.5,"launchangle":12.0}})";
// puttDataDTO and PuttDataDTO differ only in case. If putts were matched without regard to case,
// the empty second object could replace the first and lose the 2.5 ball speed.
constexpr const char* Putt = R"({"clientShotKey":"p1","ClubTypeId":20,"puttDataDTO":{"ballSpeed":2.5},"PuttDataDTO":{}})";

// The first scene's "ShotDetector" object, then a scene change, with a listener on the channel.
class ShotMessagesTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    Scenes::RegisterAll();
    ASSERT_TRUE(engine::Runtime::Start(Scenes::FirstSceneName));
    // The next scene creates nothing, so a detector found after the load must have come from the
    // first scene.
    engine::SceneManager::RegisterScene("NextScene", [](engine::Scene&) {});
    Frames(1);
    engine::SceneManager::LoadScene("NextScene");
    Frames(2);
    // The lambda captures this fixture, so the token is kept for TearDown to remove the listener
    // before the fixture goes away.
    token = ShotDetectorChannelSO::Asset()->OnShot.Add(
        [this](const std::shared_ptr<Shared::BaseFullShotDataDTO>& shot) { shots.push_back(shot); });
  }
  void TearDown() override {
    ShotDetectorChannelSO::Asset()->OnShot.Remove(token);
    ComponentTest::TearDown();
  }

  // The capture is open from before the message is queued until its frame has run. Tests that
  // compare the whole result therefore also prove that no extra line was logged.
  std::vector<std::string> Send(const std::string& method, const std::string& argument) {
    engine::LogCapture log;
    engine::HostMessages::Enqueue(ShotDetectorNativeInterface::ObjectName, method, argument);
    Frames(1);
    return log.Texts();
  }

  engine::EventToken token;
  std::vector<std::shared_ptr<Shared::BaseFullShotDataDTO>> shots;
};

TEST_F(ShotMessagesTest, TheObjectOutlivesSceneChangesAndPublishesTheChannel) {
  auto* object = engine::GameObject::Find("ShotDetector");
  ASSERT_NE(object, nullptr);
  EXPECT_NE(object->GetComponent<ShotDetectorNativeInterface>(), nullptr);
  EXPECT_EQ(ShotDetectorChannel::Instance(), ShotDetectorChannelSO::Asset());
}

TEST_F(ShotMessagesTest, ProcessedShotReachesTheChannelWithKeysOfAnyCase) {
  auto lines = Send("OnShotProcessed", Launch);
  EXPECT_EQ(lines, (std::vector<std::string>{std::string("Received OnShotProcessed message. Json: ") + Launch}));
  ASSERT_EQ(shots.size(), 1u);
  auto launch = std::dynamic_pointer_cast<Shared::FullLaunchDataDTO>(shots[0]);
  ASSERT_NE(launch, nullptr);
  EXPECT_EQ(launch->clientShotKey, "k1");
  ASSERT_TRUE(launch->ballDataDTO);
  EXPECT_FLOAT_EQ(launch->ballDataDTO->ballSpeed, 60.5f);
  EXPECT_FLOAT_EQ(launch->ballDataDTO->launchAngle, 12.0f);
}

TEST_F(ShotMessagesTest, ProcessedPuttMatchesNamesExactly) {
  auto lines = Send("OnPuttProcessed", Putt);
  EXPECT_EQ(lines, (std::vector<std::string>{std::string("Received OnPuttProcessed message. json: ") + Putt}));
  ASSERT_EQ(shots.size(), 1u);
  auto putt = std::dynamic_pointer_cast<Shared::FullPuttDataDTO>(shots[0]);
  ASSERT_NE(putt, nullptr);
  EXPECT_EQ(putt->clientShotKey, "p1");
  EXPECT_EQ(putt->clubTypeId, 0);  // "ClubTypeId" is not the field's name
  ASSERT_TRUE(putt->puttDataDTO);
  EXPECT_FLOAT_EQ(putt->puttDataDTO->ballSpeed, 2.5f);
}

TEST_F(ShotMessagesTest, ShotDetectedOnlyLogs) {
  EXPECT_EQ(Send("OnShotDetected", "anything"), (std::vector<std::string>{"Received OnShotDetected message."}));
  EXPECT_TRUE(shots.empty());
}

TEST_F(ShotMessagesTest, MessagesWithoutARecordEndWithTheirWarningAndRaiseNothing) {
  struct Case {
    const char* method;
    const char* json;
    std::vector<std::string> tail;  // the lines after the received line; "*" matches any text
  };
  // Null and empty text must give two exact warnings. Malformed or wrongly typed JSON must give
  // one further line, whose wording is left open.
  const std::vector<Case> cases{
      {"OnShotProcessed", "null", {"Failed to parse FullLaunchData json", "Received invalid processed shot."}},
      {"OnShotProcessed", "", {"Failed to parse FullLaunchData json", "Received invalid processed shot."}},
      {"OnPuttProcessed", "null", {"Failed to parse FullPuttDataDTO json", "Received invalid processed putt."}},
      {"OnShotProcessed", "{not json", {"*"}},
      {"OnShotProcessed", "[1,2]", {"*"}},
      {"OnShotProcessed", R"({"ballDataDTO":"fast"})", {"*"}},
      {"OnPuttProcessed", "{\"clientShotKey\":", {"*"}},
      {"OnPuttProcessed", "42", {"*"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.json);
    auto lines = Send(c.method, c.json);
    // The extra one is the received line, which comes first: a "null" case gives 1 + 2 = 3 lines,
    // a "*" case 1 + 1 = 2.
    ASSERT_EQ(lines.size(), c.tail.size() + 1) << ::testing::PrintToString(lines);
    for (std::size_t i = 0; i < c.tail.size(); ++i) {
      if (c.tail[i] != "*") {
        EXPECT_EQ(lines[i + 1], c.tail[i]);
      }
    }
    // The vector is not cleared between cases, so one shot published by mistake fails this check
    // for the later cases too; the trace names the first culprit.
    EXPECT_TRUE(shots.empty());
  }
  Send("OnShotProcessed", Launch);  // a later good message is unaffected
  EXPECT_EQ(shots.size(), 1u);
}

TEST_F(ShotMessagesTest, ShotWithoutListenersIsLoggedAndDropped) {
  // TearDown removes the same token again, so Remove has to accept one that is already gone.
  ShotDetectorChannelSO::Asset()->OnShot.Remove(token);
  auto lines = Send("OnShotProcessed", Launch);
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_TRUE(shots.empty());
}

}  // namespace
}  // namespace Talvik::Test
