// Plays host through the C ABI alone, as an embedding application would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "talvik/component.h"

namespace {

// Compared as a whole with the class name of an incoming call.
constexpr const char* NotificationClass = "com.talvik.unity.apps.golf.NotificationUnityPlugin";

// Keeps its own copy of the text, so it stays readable after the log callback has returned.
struct LoggedLine {
  talvik_log_level level;
  std::string text;
};

// A minimal host: hands out one object per getInstance, records notifications and log lines,
// and refuses everything else the way a missing Java method would.
struct RecordingHost {
  std::vector<std::string> noValueNotifications;
  // Guards the log alone; the notifications and the handle counter are used without it.
  std::mutex logMutex;
  std::vector<LoggedLine> log;
  // Counts up from 1, so a handed-out object is never 0 and no two are the same.
  int64_t nextHandle = 1;

  // The result is cleared first, so a path that sets nothing more leaves answered at 0, which is
  // how a refusal looks to the component.
  static void Call(void* user, const talvik_call* call, talvik_call_result* result) {
    auto& host = *static_cast<RecordingHost*>(user);
    *result = talvik_call_result{};
    std::string method = call->method;
    // Tested before the class name, so a static getInstance on any class gets an object.
    if (method == "getInstance" && call->is_static) {
      result->answered = 1;
      result->value.type = TALVIK_OBJECT;
      result->value.object = host.nextHandle++;
      return;
    }
    // A prefix test: any method of this class starting with postNotification counts as answered,
    // while just the form with a single string argument is recorded.
    if (std::strcmp(call->class_name, NotificationClass) == 0 && method.rfind("postNotification", 0) == 0) {
      if (method == "postNotificationNoValue" && call->arg_count == 1 && call->args[0].type == TALVIK_STRING)
        host.noValueNotifications.emplace_back(call->args[0].string);
      result->answered = 1;
      result->value.type = TALVIK_VOID;
      return;
    }
    // answered stays 0 here. The text is a literal, so the pointer remains valid after the return.
    result->error = "not answered by the test host";
  }

  static void Log(void* user, talvik_log_level level, const char* line) {
    auto& host = *static_cast<RecordingHost*>(user);
    // Takes the lock because lines may arrive from a thread other than the one reading them.
    std::lock_guard lock(host.logMutex);
    host.log.push_back({level, line ? line : ""});
  }

  // Matches the whole line, unlike LoggedContaining, which looks for a part.
  bool Logged(const std::string& text) {
    std::lock_guard lock(logMutex);
    return std::any_of(log.begin(), log.end(), [&](const LoggedLine& l) { return l.text == text; });
  }

  bool LoggedContaining(const std::string& part, talvik_log_level atLeast) {
    std::lock_guard lock(logMutex);
    // Relies on the levels being numbered by rising severity: asking for warnings also accepts
    // errors.
    return std::any_of(log.begin(), log.end(),
                       [&](const LoggedLine& l) { return l.level >= atLeast && l.text.find(part) != std::string::npos; });
  }

  long ReadyCount() const {
    return std::count(noValueNotifications.begin(), noValueNotifications.end(), "UnityInterfaceReady");
  }
};

// Gives each test an empty data folder named after it and stops the component afterwards, so that
// neither files nor a running component carry over to the next test.
class ComponentAbiTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    _data = std::filesystem::path(TALVIK_BINARY_DIR) / "abi-data" / info->name();
    // Clears what an earlier run left behind, so the component starts without old data.
    std::filesystem::remove_all(_data);
    std::filesystem::create_directories(_data);
    _dataText = _data.string();
  }

  void TearDown() override { talvik_stop(); }

  // The configuration borrows its pointers: data_dir points into _dataText, which therefore has to
  // be a member and not a temporary string.
  talvik_config Config(RecordingHost& host) {
    talvik_config config{};
    config.packaged_dir = TALVIK_PACKAGED_DIR;
    config.data_dir = _dataText.c_str();
    config.host_call = &RecordingHost::Call;
    config.log = &RecordingHost::Log;
    config.user = &host;
    return config;
  }

  // Zero frames is allowed and starts the component without running it. A failed assertion leaves
  // this helper alone; the calling test carries on.
  void StartAndRun(RecordingHost& host, int frames) {
    talvik_config config = Config(host);
    ASSERT_EQ(talvik_start(&config), 0);
    Frames(frames);
  }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) talvik_frame(1.0f / 60.0f);
  }

  std::filesystem::path _data;
  std::string _dataText;
};

TEST_F(ComponentAbiTest, PostsReadyExactlyOnceAfterStarting) {
  RecordingHost host;
  // Ready needs far fewer frames than 30; the rest give a second post time to show up.
  StartAndRun(host, 30);
  EXPECT_EQ(host.ReadyCount(), 1);
  EXPECT_TRUE(host.Logged("postNotificationNoValue. name: UnityInterfaceReady"));
}

TEST_F(ComponentAbiTest, DevMessageReachesItsReceiver) {
  RecordingHost host;
  StartAndRun(host, 2);
  // Sending just queues the message. The receiver runs inside the next talvik_frame, which the two
  // checks around Frames(1) pin down.
  talvik_send_message("Dev", "SetGolfSimDevUIEnabled", "1");
  EXPECT_FALSE(host.Logged("Received SetGolfSimDevUIEnabled message. value = 1")) << "delivered before the next frame";
  Frames(1);
  EXPECT_TRUE(host.Logged("Received SetGolfSimDevUIEnabled message. value = 1"));
}

TEST_F(ComponentAbiTest, UnknownObjectIsLoggedAndTheComponentGoesOn) {
  RecordingHost host;
  StartAndRun(host, 2);
  talvik_send_message("NoSuchObject", "DoSomething", "x");
  // A known object with an unknown method and a null text, which must be survived as well.
  talvik_send_message("Dev", "NoSuchMethod", nullptr);
  Frames(2);
  EXPECT_TRUE(host.LoggedContaining("NoSuchObject", TALVIK_LOG_WARNING));
  // An ordinary message afterwards shows that the bad ones did not block delivery.
  talvik_send_message("Dev", "SetGolfSimDevUIEnabled", "1");
  Frames(1);
  EXPECT_TRUE(host.Logged("Received SetGolfSimDevUIEnabled message. value = 1"));
}

TEST_F(ComponentAbiTest, ATextOverTheCapIsRefusedWithALineNamingObjectAndMethod) {
  RecordingHost host;
  StartAndRun(host, 2);
  // The limit is 1048576 bytes without the closing zero, so these lie exactly on it and one byte
  // over. Nothing but opening brackets makes the text one very deep JSON array.
  const std::string atCap(1024 * 1024, '['), overCap(1024 * 1024 + 1, '[');
  talvik_send_message("ShotDetector", "OnShotProcessed", overCap.c_str());
  EXPECT_TRUE(host.Logged("SendMessage ShotDetector.OnShotProcessed refused: its text of 1048577 bytes is over the "
                          "limit of 1048576 bytes"))
      << "refused where it comes in, before the frame";
  talvik_send_message("ShotDetector", "OnShotProcessed", atCap.c_str());
  Frames(1);
  EXPECT_TRUE(host.LoggedContaining("The JSON is nested too deeply.", TALVIK_LOG_WARNING))
      << "one at the cap is delivered, and its reader stops at the depth limit";
  talvik_send_message("Dev", "SetGolfSimDevUIEnabled", "1");
  Frames(1);
  EXPECT_TRUE(host.Logged("Received SetGolfSimDevUIEnabled message. value = 1"));
}

TEST_F(ComponentAbiTest, MessageSentFromAnotherThreadIsDeliveredOnTheNextFrame) {
  RecordingHost host;
  StartAndRun(host, 2);
  std::thread sender([] { talvik_send_message("Dev", "SetGolfSimDevUIEnabled", "1"); });
  // Joined before the frame runs, so the message is surely queued by then; otherwise the frame
  // could come first.
  sender.join();
  Frames(1);
  EXPECT_TRUE(host.Logged("Received SetGolfSimDevUIEnabled message. value = 1"));
}

TEST_F(ComponentAbiTest, StopsAndStartsAgain) {
  RecordingHost first;
  StartAndRun(first, 5);
  EXPECT_EQ(first.ReadyCount(), 1);
  talvik_stop();
  talvik_frame(1.0f / 60.0f);  // stopped: nothing runs, nothing crashes

  // A fresh host takes the second start, so its counts cannot mix with those of the first.
  RecordingHost second;
  StartAndRun(second, 5);
  EXPECT_EQ(second.ReadyCount(), 1);
  EXPECT_EQ(first.ReadyCount(), 1) << "the first host's callbacks must not be called after stop";
  talvik_send_message("Dev", "SetGolfSimDevUIEnabled", "1");
  Frames(1);
  EXPECT_TRUE(second.Logged("Received SetGolfSimDevUIEnabled message. value = 1"));
}

TEST_F(ComponentAbiTest, RefusesAnIncompleteConfigurationAndStartsWithAGoodOne) {
  RecordingHost host;
  talvik_config config = Config(host);
  config.host_call = nullptr;
  // Any value but 0 means refused; here just the call callback is absent.
  EXPECT_NE(talvik_start(&config), 0);
  EXPECT_NE(talvik_start(nullptr), 0);
  // A refused start must leave nothing behind that stands in the way of a proper one.
  StartAndRun(host, 2);
  EXPECT_EQ(host.ReadyCount(), 1);
}

TEST_F(ComponentAbiTest, UnansweredNotificationPluginDoesNotCrash) {
  // A host without the notification plug-in: the first post fails inside the component.
  RecordingHost host;
  talvik_config config = Config(host);
  // Captures nothing, so it converts to the plain function pointer the C struct needs. It refuses
  // even getInstance.
  config.host_call = [](void*, const talvik_call*, talvik_call_result* result) {
    *result = talvik_call_result{};
    result->error = "no plug-ins in this host";
  };
  ASSERT_EQ(talvik_start(&config), 0);
  Frames(5);
  // The host's own error text must come back through the log callback, at error level.
  EXPECT_TRUE(host.LoggedContaining("no plug-ins in this host", TALVIK_LOG_ERROR));
}

}  // namespace

namespace {

// The clock and logging settings belong to the process and outlast a stop, so they are put back
// here for the tests that follow.
class ComponentClockAbiTest : public ComponentAbiTest {
 protected:
  void TearDown() override {
    ComponentAbiTest::TearDown();
    talvik_set_wall_clock(0, 0);
    talvik_set_frame_clock(0);
    talvik_set_logging_level(TALVIK_LOGGING_DEBUG);
  }
};

TEST_F(ComponentClockAbiTest, AFixedWallClockHoldsStillAtItsTime) {
  RecordingHost host;
  const int64_t start = 1767225600;  // 2026-01-01T00:00:00Z
  talvik_set_wall_clock(1, start);  // before start: it holds from talvik_start
  talvik_set_frame_clock(1);
  StartAndRun(host, 0);
  EXPECT_EQ(talvik_wall_clock(), start);
  for (int i = 0; i < 12; ++i) talvik_frame(0.25f);
  EXPECT_EQ(talvik_wall_clock(), start) << "three seconds of frames later";
  talvik_stop();
  StartAndRun(host, 0);
  EXPECT_EQ(talvik_wall_clock(), start) << "the fixed clock holds across a stop and starts again";
  talvik_set_wall_clock(0, 0);
  // Allows five seconds, as the two clocks are read one after the other in whole seconds.
  EXPECT_LE(std::llabs(talvik_wall_clock() - static_cast<int64_t>(std::time(nullptr))), 5) << "the system clock again";
}

TEST_F(ComponentClockAbiTest, TheLoggingLevelFiltersTheComponentsOwnLines) {
  RecordingHost host;
  talvik_set_logging_level(TALVIK_LOGGING_OFF);
  StartAndRun(host, 2);
  // Not a number, so the receiver answers with a warning line, which serves as the probe for the
  // level.
  talvik_send_message("Dev", "SetGolfSimDevUIEnabled", "x");
  Frames(1);
  EXPECT_FALSE(host.Logged("Cannot set dev mode : Invalid integer value.")) << "off: not even its warnings";
  // Outside the known levels, so the setting stays off, as the still missing line shows.
  talvik_set_logging_level(99);  // ignored
  talvik_send_message("Dev", "SetGolfSimDevUIEnabled", "x");
  Frames(1);
  EXPECT_FALSE(host.Logged("Cannot set dev mode : Invalid integer value."));
  talvik_set_logging_level(TALVIK_LOGGING_DEBUG);
  talvik_send_message("Dev", "SetGolfSimDevUIEnabled", "x");
  Frames(1);
  // The same message now leaves its line, so the silence before came from the level and not from a
  // lost message.
  EXPECT_TRUE(host.Logged("Cannot set dev mode : Invalid integer value."));
}

}  // namespace
