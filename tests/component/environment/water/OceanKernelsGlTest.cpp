// Each ocean kernel on GL compute against its C++ reference, fed the same inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/render/AsyncGPUReadback.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/GlFixture.h"
#include "engine/render/GraphicsBuffer.h"
#include "src/environment/water/OceanMaskKernels.h"

namespace Talvik::Features::Water {
namespace {

using namespace engine;
using engine::test::GlRenderTest;

// Side of the square textures in texels. Keep it a power of two: the jump steps halve from N / 2
// down to 1, and the dispatches use N / 8 groups each way.
constexpr int N = 256;
using Texels = std::vector<float>;

std::shared_ptr<RenderTexture> Make(RenderTextureFormat f, bool mips = false) {
  RenderTextureDescriptor d;
  d.width = N, d.height = N, d.colorFormat = f, d.enableRandomWrite = true, d.useMipMap = mips;
  auto rt = std::make_shared<RenderTexture>(d);
  // Reads past the border give the edge texel instead of wrapping round to the opposite coast.
  rt->SetWrapMode(TextureWrapMode::Clamp);
  rt->Create();
  return rt;
}

// Turns a land test into RGBA texels: red is 0.8 on land and 0 at sea, alpha is 1. The 0.8 lies
// far above the _IntensityThreshold of 0.01 set in SetUp.
Texels Mask(const std::function<bool(int, int)>& land) {
  Texels t(static_cast<std::size_t>(N) * N * 4, 0.0f);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      float v = land(x, y) ? 0.8f : 0.0f;
      float* p = &t[(static_cast<std::size_t>(y) * N + x) * 4];
      p[0] = v, p[3] = 1;
    }
  return t;
}

class OceanKernelsGlTest : public GlRenderTest {
 protected:
  void SetUp() override {
    GlRenderTest::SetUp();
    // A skip in the base SetUp ends only that function, so this one has to stop by itself before
    // it touches the device.
    if (IsSkipped()) return;
    if (!Graphics::device().compute()) GTEST_SKIP() << "no GL compute here";
    RegisterOceanKernels();
    cs = ComputeShader::Find(OceanMaskComputeName);
    // These values are set once and serve both back-ends, so a difference cannot come from the
    // parameters. _Step is set by the test, as it changes with each jump pass.
    cs->SetInt("_Width", N);
    cs->SetInt("_Height", N);
    cs->SetFloat("_IntensityThreshold", 0.01f);
    cs->SetFloat("_distanceBias", 6.0f);
    cs->SetInt("_BlurRadius", 1);
    cs->SetFloat("_BlurNear", 8.8f);
    cs->SetFloat("_BlurFar", 50.0f);
    cs->SetFloat("_BlurStrength", 10.0f);
  }

  // Runs one kernel on both back-ends from the same input texels; returns the largest difference
  // over the output and leaves the reference's output in `out`.
  float Compare(const char* kernel, std::vector<std::pair<std::string, std::pair<RenderTextureFormat, Texels>>> inputs,
                const std::string& outName, RenderTextureFormat outFormat, Texels& out) {
    int k = cs->FindKernel(kernel);
    Texels results[2];
    for (int pass = 0; pass < 2; ++pass) {
      // Pass 0 forces the C++ reference. Pass 1 lets the shader choose, and SetUp has already
      // skipped devices without compute. The shader is left on Auto afterwards.
      cs->SetBackend(pass == 0 ? ComputeBackend::Cpu : ComputeBackend::Auto);
      for (auto& [name, input] : inputs) {
        // Textures are made anew in each pass, so neither back-end can read what the other wrote.
        auto rt = Make(input.first);
        Graphics::device().WriteTexels(*rt, input.second);
        cs->SetTexture(k, name, rt);
      }
      auto target = Make(outFormat);
      cs->SetTexture(k, outName, target);
      EXPECT_TRUE(cs->Dispatch(k, N / 8, N / 8, 1));
      Graphics::device().ReadTexels(*target, results[pass]);
    }
    float worst = 0;
    for (std::size_t i = 0; i < results[0].size(); ++i) worst = std::max(worst, std::fabs(results[0][i] - results[1][i]));
    // Callers feed this into the next kernel. Since it comes from the reference, an error in one
    // GL kernel does not spread into the comparisons after it.
    out = results[0];
    return worst;
  }

  std::shared_ptr<ComputeShader> cs;
};

TEST_F(OceanKernelsGlTest, EveryKernelMatchesItsReferenceOverDiscStripEmptyAndFullMasks) {
  // The disc sits off centre in y, so an upside-down result would not match. The empty mask has no
  // land to measure from and the full one has no sea, which covers both extremes.
  struct Case {
    const char* name;
    std::function<bool(int, int)> land;
  } cases[] = {
      {"disc", [](int x, int y) { return (x - 128) * (x - 128) + (y - 100) * (y - 100) < 40 * 40; }},
      {"strip", [](int x, int) { return x < 60; }},
      {"empty", [](int, int) { return false; }},
      {"full", [](int, int) { return true; }},
  };
  using F = RenderTextureFormat;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Texels capture = Mask(c.land), mask, seeds, next, sdf, flow, blurred;
    // Thresholding, seeding and jumping must agree exactly, so their limit is 0; the later kernels
    // get a small tolerance for rounding.
    EXPECT_EQ(Compare("ThresholdBW", {{"_CameraMaskSrc", {F::R8, capture}}}, "_MaskOut", F::ARGB32, mask), 0.0f);
    EXPECT_EQ(Compare("InitSeeds", {{"_MaskOut", {F::ARGB32, mask}}}, "_SeedOut", F::RGHalf, seeds), 0.0f);
    // Jump flooding in eight passes, with steps 128, 64 and so on down to 1. The long jumps spread
    // seeds over the image and the short ones refine them, so each pass must read the output of
    // the one before.
    for (int step = N / 2; step >= 1; step /= 2) {
      cs->SetInt("_Step", step);
      EXPECT_EQ(Compare("JFAPass", {{"_SeedIn", {F::RGHalf, seeds}}}, "_SeedOut", F::RGHalf, next), 0.0f) << step;
      seeds = next;
    }
    // Takes the seeds left by the last pass, with step 1; seeds from an earlier pass would not be
    // final.
    EXPECT_LT(Compare("ComputeDistance", {{"_SeedIn", {F::RGHalf, seeds}}}, "_SDF", F::RHalf, sdf), 1e-3f);
    EXPECT_LT(Compare("GradientToFlow", {{"_SDFIn", {F::RHalf, sdf}}}, "_Flow", F::ARGBHalf, flow), 2e-3f);
    EXPECT_LT(Compare("BlurFlow",
                      {{"_Flow", {F::ARGBHalf, flow}}, {"_BlurMask", {F::R8, capture}}, {"_SDFIn", {F::RHalf, sdf}}},
                      "_FlowBlurred", F::ARGBHalf, blurred),
              2e-3f);
    if (std::string(c.name) == "strip") {
      // 20 texels off the straight coast the flow points away from the land (+x).
      const float* p = &blurred[(128u * N + 80) * 4];
      EXPECT_GT(p[0], 0.9f);
      EXPECT_NEAR(p[1], 0.5f, 0.02f);
    }
  }
}

TEST_F(OceanKernelsGlTest, SamplingKernelAndReadbackAgreeWithTheReference) {
  RegisterOceanKernels();
  auto sampler = ComputeShader::Find(FlowSamplerComputeName);
  int k = sampler->FindKernel("SampleWorldXZ");
  std::uint32_t x = 0, y = 0, z = 0;
  ASSERT_TRUE(sampler->GetKernelThreadGroupSizes(k, x, y, z));
  EXPECT_EQ(x, 64u);  // the compiled local size
  auto flow = Make(RenderTextureFormat::ARGBHalf, true);
  Texels t(static_cast<std::size_t>(N) * N * 4);
  for (int yy = 0; yy < N; ++yy)
    for (int xx = 0; xx < N; ++xx) {
      float* p = &t[(static_cast<std::size_t>(yy) * N + xx) * 4];
      // Red is a ramp from 0 to 255 / 256 along x, so the sampled value tells where the kernel
      // read. Green is 0.75 everywhere, which decodes to 0.75 * 2 - 1 = 0.5.
      p[0] = static_cast<float>(xx) / N, p[1] = 0.75f, p[2] = 0, p[3] = 1;
    }
  Graphics::device().WriteTexels(*flow, t);
  // With the scale and offset below, x = 0, 50 and -90 map to 0.5, 0.75 and 0.05, all inside the
  // texture.
  std::vector<Vector2> xz = {{0, 0}, {50, -20}, {-90, 10}};
  std::vector<Vector4> got[2];
  for (int pass = 0; pass < 2; ++pass) {
    sampler->SetBackend(pass == 0 ? ComputeBackend::Cpu : ComputeBackend::Auto);
    // Three elements of 8 bytes, two floats each; the output has four floats, hence 16.
    auto in = std::make_shared<GraphicsBuffer>(GraphicsBuffer::Target::Structured, 3, 8);
    auto out = std::make_shared<GraphicsBuffer>(GraphicsBuffer::Target::Structured, 3, 16);
    in->SetData(std::span<const Vector2>(xz));
    sampler->SetInt("SampleCount", 3);
    sampler->SetFloat("LOD", 0);
    sampler->SetInt("DecodeRG", 1);
    sampler->SetFloat("_oceanScale", 1.0f / 200.0f);
    const float offset[2] = {0.5f, 0.5f};
    sampler->SetFloats("_oceanOffset", offset);
    sampler->SetBuffer(k, "WorldXZ", in);
    sampler->SetBuffer(k, "OutColors", out);
    sampler->SetTexture(k, "FlowTex", flow);
    // One group of 64 is enough for the three points; SampleCount tells the kernel how many there
    // are.
    ASSERT_TRUE(sampler->Dispatch(k, 1, 1, 1));
    // The callback runs after the loop has moved on, so pass is captured by value. The results
    // array is captured by reference and must outlive the request.
    AsyncGPUReadback::Request(out, [&, pass](const AsyncGPUReadbackRequest& r) { got[pass] = r.GetData<Vector4>(); });
    out.reset();  // the request keeps its own copy
  }
  // Waits at most ten frames for both readbacks. If one never arrives, the size checks below fail
  // instead of the test hanging.
  for (int i = 0; i < 10 && (got[0].empty() || got[1].empty()); ++i) engine::test::CoreTest::Frames(1);
  ASSERT_EQ(got[0].size(), 3u);
  ASSERT_EQ(got[1].size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(got[0][i].x, got[1][i].x, 2e-3f) << i;
    EXPECT_NEAR(got[0][i].y, 0.5f, 1e-3f) << i;
    EXPECT_NEAR(got[0][i].z, got[1][i].z, 2e-3f) << i;
  }
  // Worked through: 50 / 200 + 0.5 = 0.75 on the ramp, decoded to 0.5. The tolerance of 0.01
  // leaves room for sampling at texel centres, which shifts the result by about 0.004.
  EXPECT_NEAR(got[1][1].x, (50.0f / 200.0f + 0.5f) * 2.0f - 1.0f, 0.01f);
  // Drops requests that are still pending, as their callbacks refer to locals of this test.
  AsyncGPUReadback::Clear();
}

}  // namespace
}  // namespace Talvik::Features::Water
