/*
 * Checks which messages pass at each logging level and how the level is stepped. Debug lets
 * warnings and errors through, Status adds status messages, Verbose adds info and Off silences
 * them all. IterateLoggingLevel walks them in that order and wraps from Off to Debug.
 */
#include "src/shared/util/TLog.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace Talvik::Shared {
namespace {

class TLogTest : public ::testing::Test {
 protected:
  // The level is static, so it is saved and pinned to Debug; otherwise a level left by other code
  // would decide the results.
  void SetUp() override { _saved = TLog::ActiveLevel(); TLog::SetActiveLevel(LoggingLevel::Debug); }
  void TearDown() override { TLog::SetActiveLevel(_saved); }

 private:
  LoggingLevel _saved = LoggingLevel::Debug;
};

TEST_F(TLogTest, DefaultLevelWritesOnlyWarningsAndErrorsUnchanged) {
  engine::LogCapture cap;
  TLog::LogInfo("info");
  TLog::LogStatus("status");
  TLog::LogWarning("warning");
  TLog::LogError("error");
  ASSERT_EQ(cap.Lines().size(), 2u);
  EXPECT_EQ(cap.Texts(engine::LogType::Warning), std::vector<std::string>{"warning"});
  EXPECT_EQ(cap.Texts(engine::LogType::Error), std::vector<std::string>{"error"});
}

TEST_F(TLogTest, IterateWalksLevelsAndWraps) {
  // The call moves the active level and returns the new one, so the blocks below depend on this
  // order.
  EXPECT_EQ(TLog::IterateLoggingLevel(), LoggingLevel::Status);
  {
    engine::LogCapture cap;
    TLog::LogStatus("status");
    TLog::LogInfo("info");
    EXPECT_EQ(cap.Texts(), std::vector<std::string>{"status"});
  }
  EXPECT_EQ(TLog::IterateLoggingLevel(), LoggingLevel::Verbose);
  {
    engine::LogCapture cap;
    TLog::LogInfo("info");
    EXPECT_EQ(cap.Texts(engine::LogType::Info), std::vector<std::string>{"info"});
  }
  EXPECT_EQ(TLog::IterateLoggingLevel(), LoggingLevel::Off);
  {
    engine::LogCapture cap;
    TLog::LogError("error");
    TLog::LogWarning("warning");
    EXPECT_TRUE(cap.Lines().empty());
  }
  EXPECT_EQ(TLog::IterateLoggingLevel(), LoggingLevel::Debug);
}

TEST_F(TLogTest, IterateFromAValueThatIsNoMemberGivesOff) {
  // A scoped enum can hold any value of its underlying type. Stepping from 7 must land on a real
  // member, not on 8.
  TLog::SetActiveLevel(static_cast<LoggingLevel>(7));
  EXPECT_EQ(TLog::IterateLoggingLevel(), LoggingLevel::Off);
}

}  // namespace
}  // namespace Talvik::Shared
