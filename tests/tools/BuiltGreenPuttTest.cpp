// Putts on a flat green made by the hole builder, through the component's terrain loader: the
// green's mesh is decoded from Draco as a shipped hole's is.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "component/ballflight/sim/SimFixture.h"
#include "engine/io/ZipArchive.h"
#include "tools/holebuilder/HoleArchiveWriter.h"
#include "tools/holebuilder/HoleBuilder.h"
#include "tools/holebuilder/HoleDescription.h"

namespace Talvik::Test {
namespace {

constexpr const char* kPassword = "green-Pa55";

class BuiltGreenPuttTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    _path = std::filesystem::temp_directory_path() / ("built-green-" + std::to_string(::getpid()) + ".zip");
  }
  void TearDown() override {
    std::filesystem::remove(_path);
    SimTest::TearDown();
  }

  // A flat 40 x 40 m hole at 1 m spacing placed as a course map places it, green over its
  // middle, loaded as the loader does.
  void LoadFlatGreen() {
    const auto description = nlohmann::json::parse(R"({
      "holemap": {"mapOffset": [400, 0, 120]},
      "hole": {"GlobalId": 7, "HoleNumber": 1, "Biome": "Grassland"},
      "tees": [{"sets": [1], "at": [0, -18]}],
      "doglegs": [{"id": 7, "points": [[0, -18], [0, 0]]}],
      "terrain": {
        "grid": {"min": [-20, -20], "max": [20, 20], "spacing": 1},
        "height": [{"type": "flat", "height": 0}],
        "surfaces": [
          {"layer": "Rough", "shape": {"type": "rect", "center": [0, 0], "size": [40, 40]}},
          {"layer": "Teebox", "shape": {"type": "rect", "center": [0, -18], "size": [4, 2]}},
          {"layer": "Green", "shape": {"type": "ellipse", "center": [0, 0], "radii": [16, 16]}}
        ]
      }
    })");
    Tools::HoleArchiveWriter::Write(_path.string(),
                                    Tools::HoleBuilder::BuildEntries(Tools::HoleDescription::FromJson(description)),
                                    kPassword, Tools::ZipEncryption::TraditionalPkware);
    auto zip = engine::ZipArchive::OpenFile(_path.string());
    zip->SetPassword(kPassword);
    ASSERT_TRUE(Scenes::BuildTerrainLayers()->LoadTerrain(*zip, {}));
  }

  std::filesystem::path _path;
};

// How far a putt rolls, and the longest time its ball stood still before it came to rest.
struct Roll {
  float distance = 0;
  float longestStill = 0;
};

Roll RollOf(const SimulationResult& r) {
  Roll roll;
  roll.distance = r.Metrics->TotalDistance;
  float still = 0;
  const std::size_t last = r.Snapshots.size() - 1;
  for (std::size_t i = 1; i + 1 < last; ++i) {
    const Vector3 d = r.Snapshots[i].Position - r.Snapshots[i - 1].Position;
    still = std::sqrt(d.x * d.x + d.z * d.z) < 1e-4f ? still + (r.Snapshots[i].Time - r.Snapshots[i - 1].Time) : 0.0f;
    roll.longestStill = std::max(roll.longestStill, still);
  }
  return roll;
}

// On a flat green every putt of one pace rolls as far, whatever its line and wherever it
// starts, and none stops dead on the way.
TEST_F(BuiltGreenPuttTest, PuttsOfOnePaceRollAsFarOnAFlatBuiltGreenAndNeverStall) {
  LoadFlatGreen();
  for (const float speed : {2.0f, 4.0f, 6.0f}) {
    std::vector<float> distances;
    for (int i = 0; i < 14; ++i) {
      const float heading = static_cast<float>(i) * 25.7f;
      const float h = heading * 0.017453292f;
      // Starts scattered over the green, each rolling back across its middle.
      const Vector3 start = OnGround(-std::sin(h) * 8.0f + 0.37f * static_cast<float>(i % 3),
                                     -std::cos(h) * 8.0f + 0.21f * static_cast<float>(i % 4));
      SCOPED_TRACE(testing::Message() << speed << " m/s toward " << heading << " degrees");
      auto result = Run(Putt(speed, 0, start, heading));
      ASSERT_TRUE(result);
      const Roll roll = RollOf(*result);
      EXPECT_LT(roll.longestStill, 0.1f) << "stood still on the way";
      distances.push_back(roll.distance);
    }
    const auto [least, most] = std::minmax_element(distances.begin(), distances.end());
    EXPECT_LT(*most - *least, 0.03f * *most) << speed << " m/s";
  }
}

}  // namespace
}  // namespace Talvik::Test
