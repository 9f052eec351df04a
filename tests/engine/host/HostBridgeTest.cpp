/*
 * Exercises the traffic with the host in both directions. Incoming messages name an object, a
 * method and a text; they wait in a queue until the frame hook delivers them to components that
 * offer a message table. Outgoing calls reach an installed callback as a HostCall, and the
 * HostValue it returns becomes the result. URLs go through a replaceable opener in the same way.
 * Callback and opener are static and are reset after use.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "../core/CoreFixture.h"
#include "engine/core/Log.h"
#include "engine/host/Application.h"
#include "engine/host/HostMessages.h"
#include "engine/host/HostPlugin.h"

namespace engine::test {
namespace {

// Records deliveries as text, so one vector shows their order and arguments together.
struct Receiver : Behaviour {
  std::vector<std::string> received;
  void Set(const std::string& arg) { received.push_back("Set:" + arg); }
  // Throws so that a test can see whether the messages behind it still arrive.
  void Fail(const std::string&) { throw std::runtime_error("handler failed"); }
  void NoArg() { received.push_back("NoArg"); }
  const MessageTable* Messages() const override {
    // Built on the first call and shared by the Receiver objects, so the returned pointer stays
    // valid after the call.
    static const auto table = MessageTable::Of<Receiver>({{"Set", &Receiver::Set}, {"Fail", &Receiver::Fail}, {"NoArg", &Receiver::NoArg}});
    return &table;
  }
};

class HostBridgeTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // Without this hook a frame would not deliver the queue.
    HostMessages::InstallFrameHook();
  }
  void TearDown() override {
    // A test's callback captures its locals by reference, so it must not stay installed after the
    // test.
    HostPlugin::SetCallback(nullptr);
    CoreTest::TearDown();
  }
};

TEST_F(HostBridgeTest, MessagesQueuedFromAnyThreadArriveAtTheNextFrameInOrder) {
  auto* r = GameObject::Create("Target")->AddComponent<Receiver>();
  std::thread sender([] {
    HostMessages::Enqueue("Target", "Set", "1");
    HostMessages::Enqueue("Target", "NoArg", "ignored");
  });
  // Joining first fixes the order: the thread's two messages are queued before the main thread
  // adds its own.
  sender.join();
  HostMessages::Enqueue("Target", "Set", "2");
  EXPECT_TRUE(r->received.empty());
  Frames(1);
  EXPECT_EQ(r->received, (std::vector<std::string>{"Set:1", "NoArg", "Set:2"}));
}

TEST_F(HostBridgeTest, UnknownTargetsAndThrowingHandlersAreLoggedAndDeliveryGoesOn) {
  auto* r = GameObject::Create("Target")->AddComponent<Receiver>();
  LogCapture capture;
  // Three messages that fail in different ways, by object, by method and by exception, go ahead of
  // one that must still arrive.
  HostMessages::Enqueue("Nobody", "Set", "x");
  HostMessages::Enqueue("Target", "Unknown", "x");
  HostMessages::Enqueue("Target", "Fail", "x");
  HostMessages::Enqueue("Target", "Set", "after");
  Frames(1);
  EXPECT_TRUE(capture.Contains("SendMessage: object Nobody not found!"));
  EXPECT_TRUE(capture.Contains("SendMessage Unknown has no receiver!"));
  EXPECT_TRUE(capture.Contains("handler failed"));
  EXPECT_EQ(r->received, (std::vector<std::string>{"Set:after"}));
}

TEST_F(HostBridgeTest, InactiveObjectsDoNotReceive) {
  GameObject* go = GameObject::Create("Target");
  auto* r = go->AddComponent<Receiver>();
  go->SetActive(false);
  HostMessages::Enqueue("Target", "Set", "x");
  Frames(1);
  EXPECT_TRUE(r->received.empty());
}

TEST_F(HostBridgeTest, OutgoingCallsCarryClassMethodAndArgumentsAndFailWithoutAHost) {
  // With no callback installed the call throws instead of returning an empty object.
  EXPECT_THROW(HostPlugin::GetClass("com.example.Missing").CallStaticObject("getInstance"), HostCallException);
  std::vector<HostCall> calls;
  // Answers by method name with an object handle, a null or nothing, to cover the ways a result is
  // converted.
  HostPlugin::SetCallback([&](const HostCall& call) {
    calls.push_back(call);
    if (call.method == "getInstance") return HostValue::Object(7);
    if (call.method == "text") return HostValue::Null();
    return HostValue::Void();
  });
  HostObject plugin = HostPlugin::GetClass("com.example.Plugin").CallStaticObject("getInstance");
  plugin.CallVoid("post", {HostValue::String("name"), HostValue::Int(3)});
  // A null from the host becomes nullopt, which is distinct from an empty string.
  EXPECT_EQ(plugin.CallString("text"), std::nullopt);
  // GetClass makes no call of its own, so only the three method calls are recorded.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_TRUE(calls[0].isStatic);
  // The handle 7 that getInstance returned comes back as the instance of later calls.
  EXPECT_EQ(calls[1].instance, 7);
  EXPECT_EQ(calls[1].args[0].text, "name");
  EXPECT_EQ(calls[1].args[1].integer, 3);
  EXPECT_THROW(plugin.CallInt("post"), HostCallException);  // void where an int was expected
}

TEST(ApplicationTest, URLsGoToTheHostsOpenerOrAreDroppedWithAWarning) {
  LogCapture capture;
  Application::OpenURL("mailto:a@b.c");
  EXPECT_TRUE(capture.Contains("OpenURL: the host opens no URLs; the request is dropped"));
  std::vector<std::string> opened;
  Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
  Application::OpenURL("mailto:a@b.c?subject=KWP%20Shot%20Log%20Report");
  // An empty URL stops with a warning before the opener, so the list below has one entry.
  Application::OpenURL("");
  EXPECT_EQ(opened, std::vector<std::string>{"mailto:a@b.c?subject=KWP%20Shot%20Log%20Report"});
  EXPECT_TRUE(capture.Contains("OpenURL: no URL given"));
  // The opener refers to the local vector and must be removed before that goes out of scope.
  Application::SetUrlOpener(nullptr);
}

}  // namespace
}  // namespace engine::test
