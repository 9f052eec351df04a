// A hole the builder makes, seen straight down: a fairway edge laid at a slant across the
// grid draws as a straight line, not as the grid's stairs.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/render/GlFixture.h"
#include "engine/render/ScreenCapture.h"
#include "src/environment/terrain/DracoLoader.h"
#include "tests/fixtures/SampleHoleScene.h"
#include "tools/holebuilder/HoleBuilder.h"
#include "tools/holebuilder/HoleDescription.h"

namespace engine::test {
namespace {

// A flat 40 m square of rough with a fairway strip turned 20 degrees across the grid.
nlohmann::json SlantedFairway() {
  return nlohmann::json::parse(R"({
    "hole": {"GlobalId": 5},
    "tees": [{"sets": [1], "at": [0, -15]}],
    "doglegs": [{"id": 5, "points": [[0, -15], [0, 15]]}],
    "terrain": {
      "grid": {"min": [-20, -20], "max": [20, 20], "spacing": 1},
      "height": [{"type": "flat", "height": 0}],
      "surfaces": [
        {"layer": "Fairway", "shape": {"type": "rect", "center": [3, 0], "size": [12, 80], "rotation": 20}},
        {"layer": "Teebox", "shape": {"type": "rect", "center": [0, -15], "size": [4, 2]}}
      ]
    }
  })");
}

class BuiltHoleEdgesTest : public GlRenderTest {
 protected:
  // Where along row y the rough (left) gives way to the fairway, to a fraction of a pixel:
  // the count of rough pixels, each blended pixel counted by how much rough it shows.
  static double EdgeInRow(const Picture& p, int y, double rough, double fairway) {
    double position = 0;
    for (int x = 0; x < p.width; ++x) {
      const double share = std::clamp((p.At(x, y).g - rough) / (fairway - rough), 0.0, 1.0);
      if (share > 0.999 && position > 0) break;  // wholly fairway: the edge is behind
      position += 1 - share;
    }
    return position;
  }
};

TEST_F(BuiltHoleEdgesTest, SlantedFairwayEdgeIsAStraightLine) {
  using namespace Talvik::Tools;
  std::vector<talvik_fixtures::SampleLayer> layers;
  for (const ArchiveEntry& entry : HoleBuilder::BuildEntries(HoleDescription::FromJson(SlantedFairway()))) {
    if (entry.name != "Rough.drc" && entry.name != "Fairway.drc") continue;
    layers.push_back(
        {entry.name, Talvik::Features::HoleMap::DracoLoader::DecodeDracoMesh(entry.data, entry.name, true, false)});
  }
  ASSERT_EQ(layers.size(), 2u);
  talvik_fixtures::BuildSampleScene(layers, true);
  RenderSettings::fog = false;
  Graphics::device().SetDisplaySize(320, 320);
  Screen::SetSize(320, 320, 0);
  auto* cam = MakeCamera();
  cam->transform()->SetPosition({0, 10, 0});
  cam->transform()->SetEulerAngles({90, 0, 0});
  cam->orthographic = true;
  cam->orthographicSize = 8;  // 20 pixels a metre: the grid's cells would be 20-pixel stairs
  Picture p = RenderAndRead();
  ASSERT_TRUE(ScreenCapture::SaveRenderTexture(nullptr, (std::filesystem::path(TALVIK_BINARY_DIR) /
                                                         "built-hole-slanted-fairway.png").string()));

  const double rough = p.At(5, 160).g, fairway = p.At(250, 160).g;
  ASSERT_GT(fairway, rough + 50) << "rough on the left, fairway on the right";
  // Least-squares line through the edge's place in every row, and how far rows stray from it.
  std::vector<double> ys, xs;
  for (int y = 10; y < p.height - 10; ++y) ys.push_back(y), xs.push_back(EdgeInRow(p, y, rough, fairway));
  const double n = static_cast<double>(ys.size());
  double sy = 0, sx = 0, syy = 0, sxy = 0;
  for (size_t i = 0; i < ys.size(); ++i) sy += ys[i], sx += xs[i], syy += ys[i] * ys[i], sxy += ys[i] * xs[i];
  const double slope = (n * sxy - sy * sx) / (n * syy - sy * sy);
  const double offset = (sx - slope * sy) / n;
  double worst = 0, squares = 0;
  for (size_t i = 0; i < ys.size(); ++i) {
    const double off = xs[i] - (slope * ys[i] + offset);
    worst = std::max(worst, std::abs(off));
    squares += off * off;
  }
  // The edge runs 20 degrees off the picture's columns.
  EXPECT_NEAR(std::abs(slope), std::tan(20 * 3.14159265 / 180), 0.01);
  EXPECT_LT(std::sqrt(squares / n), 0.25) << "pixels off the line, root mean square";
  EXPECT_LT(worst, 0.75) << "pixels off the line at worst";
}

}  // namespace
}  // namespace engine::test
