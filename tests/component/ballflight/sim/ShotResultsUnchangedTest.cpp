// The shipped demo shots simulated on the bundled target range give the result records kept
// beside this test: work that makes the simulation cheaper must not change what it computes.
// TALVIK_WRITE_SHOT_RESULTS=1 writes the records afresh instead of comparing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "SimFixture.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "src/ballflight/ball/GolfBall.h"
#include "src/ballflight/sim/ShotSimUtility.h"
#include "src/shared/records/FullLaunchDataDTO.h"
#include "src/shared/records/FullPuttDataDTO.h"

namespace Talvik::Test {
namespace {

using nlohmann::json;

// Built from the source directory, so the test finds the file whatever its working directory is.
const std::string kRecords = std::string(TALVIK_SOURCE_DIR) + "/tests/component/ballflight/sim/ShotResults.json";

// A file that cannot be opened gives an empty string and no error of its own; the callers notice
// it when they parse the text.
std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Returns the centre of a ball resting on the terrain at x, z. The ground height is sampled first
// because the resting height is worked out from a point on the surface. The terrain has to be
// loaded by then.
Vector3 PutDown(float x, float z) {
  const float ground = Shared::TerrainUtil::SampleTerrainHeight(Vector3(x, 0, z), 0.0f);
  return Vector3(x, Features::Ball::GolfBall::RestingHeightOnTerrain(Vector3(x, ground, z)), z);
}

json Point(const Vector3& p) { return json::array({p.x, p.y, p.z}); }

// What a result says: every snapshot's time, position, physics and events, and the metrics.
json Record(const SimulationResult& r) {
  // Events are stored as type and collider name, with "-" when there is no collider, because names
  // can be compared between runs and pointers cannot. The metrics are dereferenced further down,
  // so the result must come from a finished run.
  json snapshots = json::array();
  for (const auto& s : r.Snapshots) {
    json events = json::array();
    for (const auto& e : s.PhysicsEvents)
      events.push_back(std::string(engine::EnumName(e.EventType)) + ":" +
                       (e.OtherCollider ? e.OtherCollider->gameObject()->name() : std::string("-")));
    snapshots.push_back({{"t", s.Time}, {"p", Point(s.Position)}, {"m", engine::EnumName(s.PhysicsSource)},
                         {"e", events}});
  }
  const auto& m = *r.Metrics;
  return {{"snapshots", snapshots},
          {"carry", m.CarryDistance},
          {"total", m.TotalDistance},
          {"apex", m.ApexHeight},
          {"carryAngle", m.CarryDeviationAngle},
          {"totalAngle", m.TotalDeviationAngle},
          {"stop", Point(m.StopPosition)}};
}

class ShotResultsUnchangedTest : public SimTest {};

TEST_F(ShotResultsUnchangedTest, TheShippedShotsGiveTheKeptResultRecords) {
  // Has to come first, since PutDown samples this terrain for each start position.
  SampleRange();
  json now = json::object();
  const char* drives[] = {"driver", "driver-short", "7iron", "wedge", "slice", "topped"};
  for (const char* name : drives) {
    auto record = Shared::FullLaunchDataDTO::CreateFromJSON(
        Read(std::string(TALVIK_SOURCE_DIR) + "/data/demo/shots/" + name + ".json"));
    auto shot = ShotSimUtility::GetShotConditions(record.get(), PutDown(0, 0), Vector3(-18, 1.66f, 113.58f),
                                                  Shared::ShotPowerPenalty::None);
    // The shot's name is the key under which its kept record is looked up later.
    now[name] = Record(*Run(shot));
  }
  for (const char* name : {"putt", "putt-long", "putt-breaking"}) {
    auto record = Shared::FullPuttDataDTO::CreateFromJSON(
        Read(std::string(TALVIK_SOURCE_DIR) + "/data/demo/shots/" + name + ".json"));
    auto shot = ShotSimUtility::GetShotConditions(record.get(), PutDown(-23, 109), Vector3(-18, 1.66f, 113.58f),
                                                  Shared::ShotPowerPenalty::None);
    now[name] = Record(*Run(shot));
  }
  // Setting the variable to anything, even an empty text, selects writing. The test then reports
  // itself as skipped, so a writing run cannot pass for a comparison.
  if (std::getenv("TALVIK_WRITE_SHOT_RESULTS")) {
    std::ofstream(kRecords) << now.dump() << "\n";
    GTEST_SKIP() << "wrote " << kRecords;
  }
  // With exceptions turned off, missing or malformed text gives a discarded value, which the next
  // line reports together with the path.
  const json kept = json::parse(Read(kRecords), nullptr, false);
  ASSERT_TRUE(kept.is_object()) << kRecords;
  auto near = [](const json& a, const json& b, float tolerance) {
    for (int k = 0; k < 3; ++k)
      if (std::fabs(a[k].get<float>() - b[k].get<float>()) > tolerance) return false;
    return true;
  };
  // The kept records decide what is compared, so a newly added shot is checked only once the
  // records have been written afresh.
  for (const auto& [name, was] : kept.items()) {
    SCOPED_TRACE(name);
    // Needed before the lookup below: reading an absent key from a constant json object is
    // undefined.
    ASSERT_TRUE(now.contains(name));
    const json& is = now[name];
    // Equal counts make the shared index i valid for both lists.
    ASSERT_EQ(is["snapshots"].size(), was["snapshots"].size());
    for (std::size_t i = 0; i < was["snapshots"].size(); ++i) {
      const json& a = is["snapshots"][i];
      const json& b = was["snapshots"][i];
      // Positions may differ by 1 mm per axis, while physics source, events and time must match
      // exactly.
      ASSERT_TRUE(near(a["p"], b["p"], 0.001f)) << "snapshot " << i << ": " << a["p"] << " was " << b["p"];
      ASSERT_EQ(a["m"], b["m"]) << "snapshot " << i;
      ASSERT_EQ(a["e"], b["e"]) << "snapshot " << i;
      ASSERT_EQ(a["t"], b["t"]) << "snapshot " << i;
    }
    for (const char* metric : {"carry", "total", "apex"})
      EXPECT_NEAR(is[metric].get<float>(), was[metric].get<float>(), 0.001f) << metric;
    // Angles get a wider limit because a small shift turns them noticeably on short shots: 1 mm
    // sideways at 6 m is already about 0.0095 degrees.
    for (const char* angle : {"carryAngle", "totalAngle"})
      EXPECT_NEAR(is[angle].get<float>(), was[angle].get<float>(), 0.01f) << angle;
    EXPECT_TRUE(near(is["stop"], was["stop"], 0.001f));
  }
}

}  // namespace
}  // namespace Talvik::Test
