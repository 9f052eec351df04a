/*
 * Reads and writes launch and putt records as JSON and pins both the values and the exact text.
 * CreateFromJSON turns text into a shared record, ToJSON writes it back, and JsonHelper reads the
 * same records from a list. Most checks go one way and then back, using the written text to
 * compare whole records. Sample shots come from the demo data folder, while edge cases are written
 * inline. Text that is JSON null gives no record and a warning, whereas rejected text throws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/JsonException.h"
#include "src/shared/records/FullLaunchDataDTO.h"
#include "src/shared/records/FullPuttDataDTO.h"
#include "src/shared/util/JsonHelper.h"

namespace Talvik::Test {
namespace {

using Shared::BaseFullShotDataDTO;
using Shared::FullLaunchDataDTO;
using Shared::FullPuttDataDTO;
using Shared::ShotResultsDTO;

std::string ReadSample(const std::string& name) {
  // A file that cannot be opened gives an empty string here, so a missing sample shows up only
  // when the text is read. Binary mode keeps line ends as they are.
  std::ifstream in(std::string(TALVIK_SOURCE_DIR) + "/data/demo/shots/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Comparing parsed values ignores key order and spacing, which a text comparison would not.
nlohmann::json Parsed(const std::string& text) { return nlohmann::json::parse(text); }

TEST(ShotRecordsTest, FreshRecordsWriteEveryFieldWithNullForAbsentValues) {
  // Comparing the whole text pins field order as well as content: absent strings and objects are
  // null, plain numbers are 0.
  EXPECT_EQ(FullPuttDataDTO().ToJSON(),
            R"({"clientShotKey":null,"clientSessionKey":null,"shotNumber":0,"shotId":0,"shotType":0,)"
            R"("videoClipPath":null,"backSwingTime":0,"downSwingTime":0,"clubId":0,"clubTypeId":0,"shotTag":0,)"
            R"("shotNotes":null,"unityShotDataDTO":null,"puttDataDTO":null})");
  nlohmann::json launch = Parsed(FullLaunchDataDTO().ToJSON());
  for (const char* key : {"ballDataDTO", "swingDataDTO", "clubDataDTO", "unityShotDataDTO", "clientShotKey"})
    EXPECT_TRUE(launch.at(key).is_null()) << key;
  // 13 fields shared with the putt record, plus ball, swing and club data.
  EXPECT_EQ(launch.size(), 16u);
}

TEST(ShotRecordsTest, TheSampleShotsRead) {
  for (const char* name : {"driver.json", "7iron.json", "wedge.json"}) {
    SCOPED_TRACE(name);
    std::shared_ptr<FullLaunchDataDTO> shot = FullLaunchDataDTO::CreateFromJSON(ReadSample(name));
    ASSERT_NE(shot, nullptr);
    // Asserted, not just expected, because the lines below reach into these optional parts and
    // doing so on an empty one is undefined.
    ASSERT_TRUE(shot->ballDataDTO && shot->swingDataDTO && shot->clubDataDTO);
    EXPECT_TRUE(shot->clientShotKey.has_value());
    EXPECT_GT(shot->ballDataDTO->ballSpeed, 30.0f);
    EXPECT_GT(shot->ballDataDTO->totalSpin, 2000.0f);
    // The shot list path reads the same records with exact names.
    auto list = Shared::JsonHelper::FromJson<FullLaunchDataDTO>("{\"Items\":[" + ReadSample(name) + "]}");
    ASSERT_EQ(list.size(), 1u);
    // The written text stands in for record equality, so every written field is compared at once.
    EXPECT_EQ(list[0].ToJSON(), shot->ToJSON());
  }
  auto driver = FullLaunchDataDTO::CreateFromJSON(ReadSample("driver.json"));
  EXPECT_EQ(driver->ballDataDTO->ballSpeed, 70.0f);
  EXPECT_EQ(driver->ballDataDTO->launchAngle, 11.0f);
  EXPECT_EQ(driver->ballDataDTO->totalSpin, 2500.0f);
  EXPECT_EQ(driver->clubTypeId, 1);
  EXPECT_EQ(driver->swingDataDTO->impactTime, 2090u);
  EXPECT_EQ(driver->clubDataDTO->clubHeadSpeed, 47.3f);

  auto wedge = FullLaunchDataDTO::CreateFromJSON(ReadSample("wedge.json"));
  // This sample carries no attack angle, and it must read as absent, not as 0.
  EXPECT_FALSE(wedge->clubDataDTO->attackAngle.has_value());

  auto putt = FullPuttDataDTO::CreateFromJSON(ReadSample("putt.json"));
  ASSERT_NE(putt, nullptr);
  ASSERT_TRUE(putt->puttDataDTO);
  EXPECT_EQ(putt->puttDataDTO->ballSpeed, 2.1f);
  EXPECT_EQ(putt->puttDataDTO->launchDirection, -0.6f);
  EXPECT_EQ(putt->clubTypeId, 23);
  EXPECT_EQ(*putt->clientShotKey, "demo-session-1-putt-1");
}

TEST(ShotRecordsTest, ASimulatedLaunchRecordGoesBackWithItsResultsAndUnchangedDeviceData) {
  auto shot = FullLaunchDataDTO::CreateFromJSON(ReadSample("driver.json"));
  ASSERT_NE(shot, nullptr);
  ShotResultsDTO results;
  results.carryDistance = 231.4f;
  results.totalDistance = 252.75f;
  results.apexHeight = 31.2f;
  results.carryDeviationAngle = 2.1f;
  results.carryDeviationDistance = 8.5f;
  results.totalDeviationAngle = 2.4f;
  results.totalDeviationDistance = 10.6f;
  results.targetLineAngle = 90;
  results.targetDistance = 250;
  results.proximity = 10.9f;
  // The results are copied into the record, so later changes to the local would not reach it.
  shot->unityShotDataDTO = results;

  // Written through the base, as the game mode holds it.
  const BaseFullShotDataDTO& base = *shot;
  // Called through the base reference, ToJSON must still write the launch fields; the swing data
  // check below would fail otherwise.
  nlohmann::json out = Parsed(base.ToJSON());
  const nlohmann::json& sent = out.at("unityShotDataDTO");
  // Results left unset are written as 0, not null. These three and the ten set above make up the
  // 13 counted below.
  for (const char* unfilled : {"backspin", "sidespin", "faceToPath"}) EXPECT_EQ(sent.at(unfilled), 0) << unfilled;
  // The parser holds numbers as doubles, and 231.4 as a double differs from 231.4f, so the value
  // is narrowed before comparing.
  EXPECT_EQ(sent.at("carryDistance").get<float>(), 231.4f);
  EXPECT_EQ(sent.at("targetLineAngle"), 90);
  EXPECT_EQ(sent.size(), 13u);
  EXPECT_EQ(out.at("swingDataDTO"), Parsed(ReadSample("driver.json")).at("swingDataDTO"));
  EXPECT_EQ(out.at("clientShotKey"), "demo-session-1-shot-1");

  // The host's next shot list carries the record back; it reads to the same record.
  auto back = FullLaunchDataDTO::CreateFromJSON(base.ToJSON());
  ASSERT_NE(back, nullptr);
  // Also shows that the filled results survive the trip, since they are part of the text.
  EXPECT_EQ(back->ToJSON(), base.ToJSON());
}

TEST(ShotRecordsTest, FloatsAndDoublesAreWrittenInTheirShortestRoundTripText) {
  FullLaunchDataDTO shot;
  // The ball data is absent in a fresh record, so it has to be created before its fields can be
  // set.
  shot.ballDataDTO.emplace();
  shot.ballDataDTO->ballSpeed = 70.1f;
  shot.ballDataDTO->totalSpin = 2500;
  shot.ballDataDTO->spinAxis = -0.3f;
  shot.ballDataDTO->launchAngle = 1e-7f;
  shot.backSwingTime = 0.82;
  // As a double this sum is not 0.3, and it takes 17 digits to read back to the same value.
  shot.downSwingTime = 0.1 + 0.2;
  shot.clubDataDTO.emplace();
  shot.clubDataDTO->clubHeadSpeed = 47.3f;
  const std::string text = shot.ToJSON();
  // Floats are written with float precision: 70.1f widened to double would print as
  // 70.0999984741211. Whole numbers carry no decimal point. The closing braces in two of the parts
  // also pin totalSpin and attackAngle as the last fields of their objects.
  for (const char* part :
       {R"("ballSpeed":70.1,)", R"("totalSpin":2500})", R"("spinAxis":-0.3,)", R"("backSwingTime":0.82,)",
        R"("downSwingTime":0.30000000000000004,)", R"("clubHeadSpeed":47.3,)", R"("attackAngle":null})"})
    EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
  EXPECT_EQ(text.find(' '), std::string::npos);
  auto back = FullLaunchDataDTO::CreateFromJSON(text);
  // The notation used for 1e-7 is left open; only its value after reading is fixed.
  EXPECT_EQ(back->ballDataDTO->launchAngle, 1e-7f);
  EXPECT_EQ(back->downSwingTime, 0.1 + 0.2);
}

// Where each reader finds a value: the launch reader ignores letter case, the putt reader
// does not; keys that name no field are ignored by both.
TEST(ShotRecordsTest, CaseRulesOfEachReader) {
  // Ignoring case applies at both levels, to the record's own keys and to those inside the ball
  // data.
  auto launch = FullLaunchDataDTO::CreateFromJSON(
      R"({"CLIENTSHOTKEY":"k","ShotNumber":7,"BallDataDTO":{"BallSpeed":61.5},"foo":{"bar":1}})");
  ASSERT_NE(launch, nullptr);
  EXPECT_EQ(launch->clientShotKey, "k");
  EXPECT_EQ(launch->shotNumber, 7);
  ASSERT_TRUE(launch->ballDataDTO);
  EXPECT_EQ(launch->ballDataDTO->ballSpeed, 61.5f);

  // The exact key wins over a case variant, wherever it stands.
  auto both = FullLaunchDataDTO::CreateFromJSON(R"({"ballDataDTO":{"BallSpeed":1,"ballSpeed":2}})");
  EXPECT_EQ(both->ballDataDTO->ballSpeed, 2.0f);

  auto putt = FullPuttDataDTO::CreateFromJSON(
      R"({"ClientShotKey":"k","shotNumber":7,"puttDataDTO":{"BallSpeed":3.5,"launchAngle":1.5},"foo":1})");
  ASSERT_NE(putt, nullptr);
  EXPECT_FALSE(putt->clientShotKey.has_value());
  EXPECT_EQ(putt->shotNumber, 7);
  ASSERT_TRUE(putt->puttDataDTO);
  // BallSpeed matches no field for this reader, so the speed keeps its default of 0 without an
  // error, while launchAngle beside it is read.
  EXPECT_EQ(putt->puttDataDTO->ballSpeed, 0.0f);
  EXPECT_EQ(putt->puttDataDTO->launchAngle, 1.5f);
  auto cased = FullPuttDataDTO::CreateFromJSON(R"({"PuttDataDTO":{"ballSpeed":3.5}})");
  // A miscased object key loses the whole part, not just one value.
  EXPECT_FALSE(cased->puttDataDTO.has_value());

  // The shot list reads exact names too.
  auto list = Shared::JsonHelper::FromJson<FullLaunchDataDTO>(R"({"Items":[{"ballDataDTO":{"BallSpeed":9}}]})");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].ballDataDTO->ballSpeed, 0.0f);
}

TEST(ShotRecordsTest, AbsentClubValuesStayAbsentAndAreWrittenAsNull) {
  // Three inputs to tell apart: an explicit null, a real 0 and a key left out. The first and last
  // both end up absent, but 0 stays a value.
  auto shot = FullLaunchDataDTO::CreateFromJSON(
      R"({"clubDataDTO":{"clubHeadSpeed":null,"clubAngleFace":1.5,"clubAnglePath":0}})");
  ASSERT_NE(shot, nullptr);
  EXPECT_FALSE(shot->clubDataDTO->clubHeadSpeed.has_value());
  // An empty optional never equals a number, so this also checks that the value is present.
  EXPECT_EQ(shot->clubDataDTO->clubAngleFace, 1.5f);
  EXPECT_EQ(shot->clubDataDTO->clubAnglePath, 0.0f);
  EXPECT_FALSE(shot->clubDataDTO->attackAngle.has_value());
  nlohmann::json club = Parsed(shot->ToJSON()).at("clubDataDTO");
  EXPECT_TRUE(club.at("clubHeadSpeed").is_null());
  EXPECT_TRUE(club.at("attackAngle").is_null());
  // Written as 0, so a measured zero is not mistaken for a missing value on the way back.
  EXPECT_EQ(club.at("clubAnglePath"), 0);
  // Records without their device data are accepted; what to do with them is the simulator's call.
  auto bare = FullLaunchDataDTO::CreateFromJSON(R"({"clientShotKey":"k"})");
  ASSERT_NE(bare, nullptr);
  EXPECT_FALSE(bare->ballDataDTO.has_value());
  // An empty object is still a record; only null text gives none.
  EXPECT_FALSE(FullPuttDataDTO::CreateFromJSON("{}")->puttDataDTO.has_value());
}

TEST(ShotRecordsTest, NullTextGivesNoRecordAndTheReaderWarning) {
  // Created before the reads so that it catches their warnings.
  engine::LogCapture capture;
  EXPECT_EQ(FullLaunchDataDTO::CreateFromJSON("null"), nullptr);
  // Spaces around null make no difference.
  EXPECT_EQ(FullPuttDataDTO::CreateFromJSON(" null "), nullptr);
  // Pins the order and the exact wording, which names the two records differently.
  EXPECT_EQ(capture.Texts(engine::LogType::Warning),
            (std::vector<std::string>{"Failed to parse FullLaunchData json", "Failed to parse FullPuttDataDTO json"}));
}

// Text the readers reject raises to the caller (the message dispatch logs it); nothing is
// returned and no warning of the reader is written.
TEST(ShotRecordsTest, RejectedTextRaisesTheReaderError) {
  struct Case {
    const char* text;
    // Picks the reader: true for launch, false for putt.
    bool launch;
  };
  // The limits behind the numbers: a short ends at 32767 and a float near 3.4e38. The last case
  // differs from the club values, where null is accepted because those fields are optional.
  const Case cases[] = {
      {"{\"ballDataDTO\":", true},                        // not JSON
      {"not json", false},                                //
      {"[1,2]", true},                                    // not an object
      {"[1,2]", false},                                   //
      {R"({"shotType":40000})", true},                    // short out of range
      {R"({"swingDataDTO":{"impactTime":-1}})", true},    // unsigned below 0
      {R"({"ballDataDTO":{"ballSpeed":1e39}})", true},    // beyond float
      {R"({"ballDataDTO":{"ballSpeed":"fast"}})", true},  // wrong kind
      {R"({"shotNumber":1.5})", false},                   // fraction for an integer
      {R"({"ballDataDTO":{"ballSpeed":null}})", true},    // null for a plain float
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A new capture for each case, so a stray message is reported under the text that caused it.
    engine::LogCapture capture;
    if (c.launch) {
      EXPECT_THROW(FullLaunchDataDTO::CreateFromJSON(c.text), engine::JsonException);
    } else {
      EXPECT_THROW(FullPuttDataDTO::CreateFromJSON(c.text), engine::JsonException);
    }
    EXPECT_TRUE(capture.Texts().empty());
  }
}

// The readers do not judge values: absurd but finite numbers travel on to the simulator,
// and the full ranges of the integer fields survive a round trip.
TEST(ShotRecordsTest, AbsurdFiniteValuesAndIntegerLimitsPassThrough) {
  // The integers sit at the ends of their types: the lowest 32-bit int, both ends of a short and
  // the highest unsigned 32-bit value. 3.4e38 lies just under the largest float.
  auto shot =
      FullLaunchDataDTO::CreateFromJSON(R"({"shotId":-2147483648,"shotTag":-32768,"shotType":32767,)"
                                        R"("ballDataDTO":{"ballSpeed":-5000,"totalSpin":3.4e38,"launchAngle":720},)"
                                        R"("swingDataDTO":{"endRecordingTime":4294967295}})");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->ballDataDTO->ballSpeed, -5000.0f);
  EXPECT_EQ(shot->ballDataDTO->totalSpin, 3.4e38f);
  EXPECT_EQ(shot->ballDataDTO->launchAngle, 720.0f);
  EXPECT_EQ(shot->swingDataDTO->endRecordingTime, 4294967295u);
  const std::string text = shot->ToJSON();
  for (const char* part : {R"("shotId":-2147483648,)", R"("shotTag":-32768,)", R"("shotType":32767,)",
                           R"("endRecordingTime":4294967295})", R"("totalSpin":3.4e+38)"})
    EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
  // Reading and writing again must give the same text, so nothing is rounded or clipped on either
  // pass.
  EXPECT_EQ(FullLaunchDataDTO::CreateFromJSON(text)->ToJSON(), text);
}

TEST(ShotRecordsTest, ThePuttRecordRoundTripsWithItsOwnFields) {
  auto putt = FullPuttDataDTO::CreateFromJSON(ReadSample("putt.json"));
  ASSERT_NE(putt, nullptr);
  // The results part must exist before one of its fields can be set; the others stay at their
  // defaults.
  putt->unityShotDataDTO = ShotResultsDTO{};
  putt->unityShotDataDTO->totalDistance = 3.25f;
  // Shares the same object rather than copying it, so ToJSON still runs as the putt record.
  std::shared_ptr<BaseFullShotDataDTO> base = putt;
  nlohmann::json out = Parsed(base->ToJSON());
  EXPECT_EQ(out.at("puttDataDTO"), Parsed(ReadSample("putt.json")).at("puttDataDTO"));
  // 3.25 is exact in binary, so the value survives any change of precision.
  EXPECT_EQ(out.at("unityShotDataDTO").at("totalDistance").get<float>(), 3.25f);
  EXPECT_FALSE(out.contains("ballDataDTO"));
  auto back = FullPuttDataDTO::CreateFromJSON(base->ToJSON());
  EXPECT_EQ(back->ToJSON(), base->ToJSON());
  // Code that holds only the base can tell putts from launches by a cast, which gives null for the
  // wrong kind.
  EXPECT_NE(std::dynamic_pointer_cast<FullPuttDataDTO>(base), nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<FullLaunchDataDTO>(base), nullptr);
}

}  // namespace
}  // namespace Talvik::Test
