// The whole ocean pipeline on the seaside sample hole with GL compute: the published flow map
// points out to sea off the straight coast, and the C++ reference draws the same map.
#include <gtest/gtest.h>

#include <cmath>

#include "bench/SeasideHole.h"
#include "engine/core/Resources.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/GlFixture.h"
#include "src/environment/water/OceanMaskGenerator.h"
#include "src/environment/water/WaterTemplates.h"

namespace Talvik::Features::Water {
namespace {

using engine::test::GlRenderTest;

class SeasideFlowGlTest : public GlRenderTest {};

// The flow direction at world (x, z), in degrees from +x.
float FlowAngle(const std::vector<float>& texels, int size, OceanMaskGenerator& g, float x, float z) {
  int u = static_cast<int>((x * g.oceanScale() + g.oceanOffset().x) * size);
  int v = static_cast<int>((z * g.oceanScale() + g.oceanOffset().y) * size);
  const float* p = &texels[(static_cast<std::size_t>(v) * size + u) * 4];
  return std::atan2(p[1] * 2 - 1, p[0] * 2 - 1) * 57.29578f;
}

TEST_F(SeasideFlowGlTest, OffAStraightCoastTheFlowPointsOutToSeaOnBothBackEnds) {
  if (!engine::Graphics::device().compute()) GTEST_SKIP() << "no GL compute here";
  ASSERT_TRUE(seaside::LoadTerrain(TALVIK_PACKAGED_DIR, TALVIK_SOURCE_DIR)) << "build talvik_sample_holes";
  WaterTemplates::RegisterAll();
  auto* g = engine::Instantiate(engine::Resources::Load(WaterTemplates::OceanMaskGeneratorPath))
                ->GetComponent<OceanMaskGenerator>();
  std::vector<float> texels[2];
  for (int pass = 0; pass < 2; ++pass) {
    engine::ComputeShader::ForceCpuReference(pass == 1);
    engine::LogCapture log;
    g->GenerateOceanMask();
    EXPECT_FALSE(log.ContainsSubstring("[OceanMaskGenerator]"));
    ASSERT_TRUE(g->flowTexture());
    engine::Graphics::device().ReadTexels(*g->flowTexture(), texels[pass]);
  }
  engine::ComputeShader::ForceCpuReference(false);
  // The coast runs along z at x 70, land to the west: 20 m out the flow points east (+x).
  for (float z : {40.0f, 90.0f, 150.0f}) {
    EXPECT_NEAR(FlowAngle(texels[0], 256, *g, 90, z), 0.0f, 20.0f) << z;
    EXPECT_NEAR(FlowAngle(texels[1], 256, *g, 90, z), FlowAngle(texels[0], 256, *g, 90, z), 2.0f) << z;
  }
  float worst = 0;
  for (std::size_t i = 0; i < texels[0].size(); ++i) worst = std::max(worst, std::fabs(texels[0][i] - texels[1][i]));
  EXPECT_LT(worst, 0.05f);
}

}  // namespace
}  // namespace Talvik::Features::Water
