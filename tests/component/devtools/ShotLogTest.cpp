/*
 * Checks the shot logger from a playback to the text, file, mail link and QR code made from it.
 * The fixture fixes the clock, air and wind, creates the playback provider and the logger, and
 * lets one frame pass; each Play then starts a playback that the logger turns into an entry. Later
 * tests read those entries through the logger's outputs. One test switches the global locales,
 * because the vector text must read back to the same floats under any number format.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <ctime>
#include <filesystem>
#include <locale>

#include "component/ComponentFixture.h"
#include "component/environment/layout/TestHoleMap.h"
#include "engine/core/GameObject.h"
#include "engine/io/DataFolder.h"
#include "engine/io/JsonText.h"
#include "engine/io/UriEscape.h"
#include "fixtures/TempDir.h"
#include "src/ballflight/playback/SimPlaybackEngineProvider.h"
#include "src/ballflight/sim/PuttShotConditions.h"
#include "src/devtools/ShotLogger.h"
#include "src/environment/holemap/HoleInfo.h"
#include "src/environment/holemap/HoleMapProvider.h"
#include "src/shared/settings/EnvironmentSettings.h"

namespace Talvik::Test {
namespace {

using Developer::LaunchLogEntry;
using Developer::ShotLogEntry;
using Developer::ShotLogger;
using namespace Features::ShotSim;

// Builds a finished drive without running the simulator. The launch values show up again in the
// expected log line, and the start position becomes its ballPosition. The three snapshots, 0.02 s
// apart, give the playback something to play.
std::shared_ptr<SimulationResult> DriveResult(float speed) {
  auto launch = std::make_shared<LaunchParameters>();
  launch->BallSpeed_mps = speed;
  launch->TargetHeading_deg = 12.5f;
  launch->TargetHeading_distance = 180.25f;
  launch->RelativeHeading_deg = -1.5f;
  launch->ElevationAngle_deg = 11.1f;
  launch->SpinAxis_deg = 3.25f;
  launch->SpinRate_rpm = 2700;
  auto conditions = std::make_shared<DriveShotConditions>();
  conditions->LaunchData = launch;
  auto result = std::make_shared<SimulationResult>();
  result->ShotConditions = conditions;
  result->Metrics->StartPosition = engine::Vector3(1.5f, 0.1f, -2.25f);
  for (int i = 0; i < 3; ++i) {
    SimulationSnapshot s;
    s.Time = 0.02f * i;
    s.Position = engine::Vector3(0, 0.1f, static_cast<float>(i));
    result->Snapshots.push_back(s);
  }
  return result;
}

class ShotLogTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    engine::DataFolder::SetRoot(data.Path());
    FixLocalWallClock(2025, 12, 3, 14, 25, 1);
    // Both settings are copied into the log line, so they need known values; the wind's -3.0 is
    // expected there as -3.
    Shared::EnvironmentSettings::SetAirDensity(1.225f);
    Shared::EnvironmentSettings::SetWindVelocity(engine::Vector3(0.5f, 0, -3.0f));
    playbacks = engine::GameObject::Create("Playbacks")->AddComponent<SimPlaybackEngineProvider>();
    ball = engine::GameObject::Create("Ball")->transform();
    logger = engine::GameObject::Create("ShotLogger")->AddComponent<ShotLogger>();
    logger->EmailAddress = "dev@example.com";
    Frames(1);
  }
  // The frame after the start gives the provider and the logger time to react before a test looks
  // at the entries.
  void Play(std::shared_ptr<SimulationResult> result) {
    playbacks->PlayOneShot(std::move(result), ball);
    Frames(1);
  }
  fixtures::TempDir data;
  SimPlaybackEngineProvider* playbacks = nullptr;
  engine::Transform* ball = nullptr;
  ShotLogger* logger = nullptr;
};

TEST_F(ShotLogTest, EachDrivePlaybackLogsOneLineWithTheKeysInOrder) {
  Features::HoleMap::HoleInfo info;
  info.GlobalId = 10283;
  info.HoleNumber = 7;
  auto* map = engine::GameObject::Create("HoleMap");
  map->AddComponent<TestHoleMap>()->holeInfo = &info;
  map->AddComponent<Features::HoleMap::HoleMapProvider>();
  auto* target = engine::GameObject::Create("Marker");
  target->SetTag("ShotTarget");
  target->transform()->SetPosition({0.1f, 0, 150});
  EXPECT_EQ(logger->GenerateShotLogText(), "No shots logged yet.");
  EXPECT_EQ(logger->GenerateQRPayload(), "No shots logged yet.");

  Play(DriveResult(60.5f));
  Play(DriveResult(60.5f));  // a replay of the same shot logs again
  ASSERT_EQ(logger->Entries().size(), 2u);
  // The comparison is on the whole text, so key order counts as well as the values. Floats appear
  // in their shortest form: 11.1f as 11.1 and 2700 without a decimal point.
  const std::string line =
      "{\"ballSpeed_mps\":60.5,\"targetHeading_deg\":12.5,\"targetHeading_distance\":180.25,"
      "\"relativeHeading_deg\":-1.5,\"elevationAngle_deg\":11.1,\"spinAxis_deg\":3.25,\"totalSpin_rpm\":2700,"
      "\"globalId\":10283,\"holeNumber\":7,\"ballPosition\":\"1.5, 0.1, -2.25\",\"targetPosition\":\"0.1, 0, 150\","
      "\"airDensity\":1.225,\"windVelocity_mps\":\"0.5, 0, -3\"}";
  EXPECT_EQ(logger->GenerateShotLogText(), line + "\n" + line + "\n");
  // The QR payload is the last entry alone, without the line break that ends each entry in the
  // full log.
  EXPECT_EQ(logger->GenerateQRPayload(), line);
}

TEST_F(ShotLogTest, WithoutHoleOrTargetTheFieldsStayZeroOrNull) {
  Play(DriveResult(40));
  ASSERT_EQ(logger->Entries().size(), 1u);
  // Parsed instead of compared as text, so that a missing target has to be a real JSON null and
  // not a quoted word.
  const auto node = engine::JsonText::Parse(logger->Entries()[0]->GetLog());
  ASSERT_TRUE(node);
  EXPECT_EQ((*node)["globalId"], 0);
  EXPECT_EQ((*node)["holeNumber"], 0);
  EXPECT_TRUE((*node)["targetPosition"].is_null());
}

TEST_F(ShotLogTest, PuttsAndPlaybacksWithoutASimulationAreNotLogged) {
  engine::LogCapture log;
  auto putt = DriveResult(3);
  // Only the type of the conditions changes, so that type is what makes the logger refuse the
  // shot.
  putt->ShotConditions = std::make_shared<PuttShotConditions>();
  Play(putt);
  EXPECT_TRUE(log.Contains("ShotLogger currently only supports DriveShotConditions."));
  // The event is raised directly, since a null playback cannot be reached through Play.
  playbacks->OnCurrentPlaybackChanged.Raise(nullptr);
  EXPECT_TRUE(log.ContainsSubstring("without a simulation"));
  EXPECT_TRUE(logger->Entries().empty());
}

// A ',' decimal separator would break the ',' split of the vector text.
TEST_F(ShotLogTest, VectorTextIgnoresTheLocaleAndReadsBackExactly) {
  // The values cover the hard cases: a fraction that binary floats cannot hold exactly, a number
  // long enough for a thousands separator, and the largest float, which needs an exponent.
  const engine::Vector3 v(0.1f, -1234.5678f, 3.4028235e38f);
  // A German number format for the C library (when installed) and for C++ streams.
  struct Comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The byte value 3 asks for groups of three digits, so a stream using this locale would write
    // 1234 as 1.234.
    std::string do_grouping() const override { return "\3"; }
  };
  // Copied into a string because the returned pointer may refer to storage that the next setlocale
  // call overwrites.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  // If this locale is not installed the call fails and changes nothing; the C++ locale set next
  // still tests the streams.
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  // The locale takes ownership of the facet, so it must not be deleted here.
  const std::locale old = std::locale::global(std::locale(std::locale::classic(), new Comma));
  const std::string text = ShotLogEntry::VectorText(v);
  const std::string line = [&] {
    LaunchLogEntry entry;
    entry.ballSpeed_mps = 61.25f;
    entry.ballPosition = ShotLogEntry::VectorText(v);
    return entry.GetLog();
  }();
  // Both texts are finished by now, so the old locales return before an expectation can fail and
  // print numbers in the wrong format.
  std::locale::global(old);
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_NE(line.find("\"ballSpeed_mps\":61.25,"), std::string::npos) << line;
  // The fraction ends in 5677 although the source says 5678: both round to the same float, and the
  // printed one is closer to it. That is why the values read back exactly.
  EXPECT_EQ(text, "0.1, -1234.5677, 3.4028235e+38");
  const auto back = ShotLogEntry::ParseVectorText(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->x, v.x);
  EXPECT_EQ(back->y, v.y);
  EXPECT_EQ(back->z, v.z);
  // Spaces around a part are dropped, and parts after the third are not looked at, not even one
  // that is no number.
  EXPECT_EQ(ShotLogEntry::ParseVectorText(" 1 ,2, 3 ,9, x"), engine::Vector3(1, 2, 3));
  EXPECT_FALSE(ShotLogEntry::ParseVectorText("1, 2"));
  EXPECT_FALSE(ShotLogEntry::ParseVectorText("1, two, 3"));
}

TEST_F(ShotLogTest, SavingWritesTheLogUnderTheLocalTimeAndReportsAFailureWithItsReason) {
  Play(DriveResult(50));
  engine::LogCapture log;
  logger->OnGenerateLogButtonClicked();
  const auto file = data.Path() / "ShotLog20251203_142501.txt";
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(engine::DataFolder::ReadAllText("ShotLog20251203_142501.txt"), logger->GenerateShotLogText());
  EXPECT_TRUE(log.Contains("Shot log saved to: " + file.string()));
  // The same second replaces the file.
  Play(DriveResult(51));
  logger->OnGenerateLogButtonClicked();
  // The log has two entries now, and the file must equal that text; appending would have left
  // three lines.
  EXPECT_EQ(engine::DataFolder::ReadAllText("ShotLog20251203_142501.txt"), logger->GenerateShotLogText());

  // A folder where the file should go: the write fails and says why.
  log.Clear();
  // A different time gives a new file name, so the folder made below does not collide with the
  // file already saved.
  engine::Time::SetWallClock([] { return std::chrono::system_clock::from_time_t(0); });
  // The name is worked out in local time as the logger does it, because the epoch falls on
  // different dates in different time zones.
  const std::string blocked = "ShotLog" + [] {
    const std::time_t t = 0;
    std::tm local = *std::localtime(&t);
    char s[32];
    std::strftime(s, sizeof s, "%Y%m%d_%H%M%S", &local);
    return std::string(s);
  }() + ".txt";
  // The inner folder keeps the blocking one from being empty, so it cannot simply be removed or
  // replaced by a file.
  std::filesystem::create_directories(data.Path() / blocked / "inside");
  logger->OnGenerateLogButtonClicked();
  EXPECT_TRUE(log.Texts(engine::LogType::Info).empty());
  ASSERT_EQ(log.Texts(engine::LogType::Error).size(), 1u);
  EXPECT_NE(log.Texts(engine::LogType::Error)[0].find("Shot log not saved: "), std::string::npos);
}

TEST_F(ShotLogTest, TheMailCarriesTheWholeLogAndTheQrCodeTheLastEntry) {
  EXPECT_EQ(logger->MailUrl(), "mailto:dev@example.com?subject=KWP%20Shot%20Log%20Report&body=No%20shots%20logged%20yet.");
  Play(DriveResult(50));
  Play(DriveResult(52));
  const std::string mail = logger->MailUrl();
  // The 6 skips the marker "&body=" itself, leaving only the escaped text.
  const auto body = mail.substr(mail.find("&body=") + 6);
  // A raw character from this set could cut the body short or start another field of the link.
  EXPECT_EQ(body.find_first_of(" &?#\n,:\"{}"), std::string::npos);
  EXPECT_EQ(engine::UnescapeDataString(body), logger->GenerateShotLogText());
  const std::string qr = logger->QrCodeMailUrl();
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // subject writes the day first, with its colons escaped.
  EXPECT_EQ(qr.rfind("mailto:dev@example.com?subject=KWP%20Report%3A%2003-12-2025%2014%3A25%3A01&body=", 0), 0u) << qr;
  EXPECT_EQ(engine::UnescapeDataString(qr.substr(qr.find("&body=") + 6)), logger->Entries().back()->GetLog());

  logger->OnGenerateQrCodeButtonClicked();
  // No image component is set in this test, and the PNG bytes must be kept all the same.
  EXPECT_FALSE(logger->LastQrCodePng().empty());
}

TEST_F(ShotLogTest, AQrPayloadOverCapacityLogsAnErrorAndKeepsTheImageHidden) {
  auto* imageObject = engine::GameObject::Create("QR");
  logger->_qrCodeImage = imageObject->AddComponent<engine::Image>();
  // The address is part of the encoded link, and 3000 characters alone exceed the 2953 bytes that
  // the largest QR code can hold.
  logger->EmailAddress = std::string(3000, 'a') + "@example.com";
  engine::LogCapture log;
  logger->OnGenerateQrCodeButtonClicked();
  EXPECT_FALSE(log.Texts(engine::LogType::Error).empty());
  EXPECT_FALSE(imageObject->activeSelf());
  EXPECT_TRUE(logger->LastQrCodePng().empty());
  logger->EmailAddress = "dev@example.com";
  // A later success has to show the image again, so the failure must not leave the logger stuck.
  logger->OnGenerateQrCodeButtonClicked();
  EXPECT_TRUE(imageObject->activeSelf());
}

}  // namespace
}  // namespace Talvik::Test
