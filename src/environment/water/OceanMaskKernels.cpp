// C++ references of data/shaders/Talvik/OceanMask.compute and FlowSampler.compute: the same
// arithmetic in the same order, so the two back-ends agree to the texel formats' precision.
#include "src/environment/water/OceanMaskKernels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/ComputeShader.h"

namespace Talvik::Features::Water {

namespace {

using engine::CpuImage;
using engine::CpuKernelContext;
using engine::Vector4;
using Id = std::array<int, 3>;

// Distance in texels for a texel that no seed reached. It only has to be large: at width 256 and
// bias 6 it gives (10000 - 6) / 256, about 39, far beyond the 0.5 at which GradientToFlow fades
// the flow to zero.
constexpr float NoSeedDistance = 10000.0f;

// Grid size shared by the image kernels. Outside rejects ids past the edge, which occur when a
// size is not a multiple of the 8 by 8 group; Cx and Cy instead repeat the edge texel for
// neighbour reads.
struct Size {
  int w, h;
  explicit Size(const CpuKernelContext& c) : w(c.Int("_Width")), h(c.Int("_Height")) {}
  bool Outside(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h; }
  int Cx(int x) const { return std::clamp(x, 0, w - 1); }
  int Cy(int y) const { return std::clamp(y, 0, h - 1); }
};

void ThresholdBW(const CpuKernelContext& c, Id id) {
  Size s(c);
  CpuImage *src = c.Image("_CameraMaskSrc"), *out = c.Image("_MaskOut");
  if (s.Outside(id[0], id[1]) || !src || !out) return;
  // The comparison is strict, so a texel exactly at the threshold counts as water.
  float land = src->Load(id[0], id[1]).x > c.Float("_IntensityThreshold") ? 1.0f : 0.0f;
  out->Store(id[0], id[1], {land, land, land, 1});
}

void InitSeeds(const CpuKernelContext& c, Id id) {
  Size s(c);
  CpuImage *mask = c.Image("_MaskOut"), *out = c.Image("_SeedOut");
  if (s.Outside(id[0], id[1]) || !mask || !out) return;
  bool land = mask->Load(id[0], id[1]).x > 0.5f;
  // A land texel is its own seed and stores its coordinates. Real coordinates are never negative,
  // so -1 can mean "no seed", and later passes test x alone.
  float x = land ? static_cast<float>(id[0]) : -1.0f, y = land ? static_cast<float>(id[1]) : -1.0f;
  out->Store(id[0], id[1], {x, y, 0, 1});
}

// One jump flooding round: each texel takes the nearest seed known to itself and its eight
// neighbours _Step texels away. A seed travels at most one step per round, so covering the grid
// takes several rounds, each reading what the previous one wrote.
void JFAPass(const CpuKernelContext& c, Id id) {
  Size s(c);
  CpuImage *in = c.Image("_SeedIn"), *out = c.Image("_SeedOut");
  if (s.Outside(id[0], id[1]) || !in || !out) return;
  int step = c.Int("_Step");
  float bx = -1, by = -1, bestD = 1e30f;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      int qx = id[0] + dx * step, qy = id[1] + dy * step;
      if (s.Outside(qx, qy)) continue;
      Vector4 seed = in->Load(qx, qy);
      if (seed.x < 0.0f) continue;
      float ex = seed.x - static_cast<float>(id[0]), ey = seed.y - static_cast<float>(id[1]);
      float d2 = ex * ex + ey * ey;
      // On equal distances the first seed found stays, so the loop order, dy outside dx, decides
      // ties and is part of the result.
      if (d2 < bestD) bestD = d2, bx = seed.x, by = seed.y;
    }
  out->Store(id[0], id[1], {bx, by, 0, 1});
}

void ComputeDistance(const CpuKernelContext& c, Id id) {
  Size s(c);
  CpuImage *in = c.Image("_SeedIn"), *out = c.Image("_SDF");
  if (s.Outside(id[0], id[1]) || !in || !out) return;
  Vector4 seed = in->Load(id[0], id[1]);
  float ex = seed.x - static_cast<float>(id[0]), ey = seed.y - static_cast<float>(id[1]);
  float dist = seed.x < 0.0f ? NoSeedDistance : std::sqrt(ex * ex + ey * ey);
  // Stored in texture widths, negative within the bias. With width 256 and bias 6, a seed 3 and 4
  // texels away gives (5 - 6) / 256, about -0.004, and a land texel gives -6 / 256.
  out->Store(id[0], id[1], {(dist - c.Float("_distanceBias")) / static_cast<float>(s.w), 0, 0, 1});
}

// The flow follows the rising distance, so it points away from land. It is packed from -1..1 into
// 0..1, with 0.5 meaning no flow, and the distance rides along in z.
void GradientToFlow(const CpuKernelContext& c, Id id) {
  Size s(c);
  CpuImage *in = c.Image("_SDFIn"), *out = c.Image("_Flow");
  if (s.Outside(id[0], id[1]) || !in || !out) return;
  auto sdfAt = [&](int x, int y) { return in->Load(s.Cx(x), s.Cy(y)).x; };
  int x = id[0], y = id[1];
  float sdf = sdfAt(x, y);
  float gx = sdfAt(x + 1, y) - sdfAt(x - 1, y), gy = sdfAt(x, y + 1) - sdfAt(x, y - 1);
  float len = std::sqrt(gx * gx + gy * gy);
  // Undoes the scaling of ComputeDistance to get texels again. Land is 0 and the closest water
  // texel is 1, so 0.5 separates them; both kernels must be given the same bias.
  bool land = sdf * static_cast<float>(s.w) + c.Float("_distanceBias") < 0.5f;
  // Full strength up to the bias distance, half at 0.25 widths and none from 0.5 widths on. The
  // length check also keeps a flat field from dividing by zero below.
  float strength = land || len < 1e-6f ? 0.0f : std::clamp(1.0f - std::max(sdf, 0.0f) * 2.0f, 0.0f, 1.0f);
  float fx = len < 1e-6f ? 0.0f : gx / len * strength, fy = len < 1e-6f ? 0.0f : gy / len * strength;
  out->Store(x, y, {0.5f + 0.5f * fx, 0.5f + 0.5f * fy, sdf, 0});
}

// Averages a 5 by 5 grid of flow samples whose spacing grows with distance from land, from
// _BlurNear to _BlurFar. Texels over the mask threshold are copied unchanged and left out of their
// neighbours' averages.
void BlurFlow(const CpuKernelContext& c, Id id) {
  Size s(c);
  CpuImage *flow = c.Image("_Flow"), *out = c.Image("_FlowBlurred"), *mask = c.Image("_BlurMask"),
           *sdfIn = c.Image("_SDFIn");
  if (s.Outside(id[0], id[1]) || !flow || !out || !mask || !sdfIn) return;
  float threshold = c.Float("_IntensityThreshold");
  Vector4 centre = flow->Load(id[0], id[1]);
  if (mask->Load(id[0], id[1]).x > threshold) {
    out->Store(id[0], id[1], centre);
    return;
  }
  float sdf = sdfIn->Load(id[0], id[1]).x;
  float nearW = c.Float("_BlurNear"), farW = c.Float("_BlurFar");
  float t = std::clamp(std::max(sdf, 0.0f) * c.Float("_BlurStrength"), 0.0f, 1.0f);
  float width = nearW + (farW - nearW) * t;
  // The five samples span four spacings, so at radius 1 they cover the whole width: width 8 gives
  // offsets -4, -2, 0, 2 and 4.
  float spacing = width * 0.25f * static_cast<float>(std::max(c.Int("_BlurRadius"), 1));
  float sx = 0, sy = 0, count = 0;
  for (int j = -2; j <= 2; ++j)
    for (int i = -2; i <= 2; ++i) {
      int qx = s.Cx(id[0] + static_cast<int>(std::floor(static_cast<float>(i) * spacing + 0.5f)));
      int qy = s.Cy(id[1] + static_cast<int>(std::floor(static_cast<float>(j) * spacing + 0.5f)));
      if (mask->Load(qx, qy).x > threshold) continue;
      Vector4 f = flow->Load(qx, qy);
      // Averaging is done on unpacked vectors and the mean is not renormalized, so opposing flows
      // cancel into a weaker one.
      sx += f.x * 2.0f - 1.0f;
      sy += f.y * 2.0f - 1.0f;
      count += 1.0f;
    }
  float fx = count > 0 ? sx / count : centre.x * 2.0f - 1.0f, fy = count > 0 ? sy / count : centre.y * 2.0f - 1.0f;
  // Only the direction is blurred; z keeps the texel's own distance.
  out->Store(id[0], id[1], {0.5f + 0.5f * fx, 0.5f + 0.5f * fy, centre.z, centre.w});
}

void SampleWorldXZ(const CpuKernelContext& c, Id id) {
  auto xz = c.Buffer("WorldXZ");
  auto outBytes = c.Buffer("OutColors");
  CpuImage* flowTex = c.Image("FlowTex");
  int i = id[0];
  // Ids run in groups of 64, so 100 samples produce 128 ids and the surplus must stop here. Each
  // sample reads two floats (8 bytes) and writes four (16 bytes).
  if (i >= c.Int("SampleCount") || (static_cast<std::size_t>(i) + 1) * 8 > xz.size() ||
      (static_cast<std::size_t>(i) + 1) * 16 > outBytes.size())
    return;
  float p[2];
  std::memcpy(p, xz.data() + static_cast<std::size_t>(i) * 8, sizeof(p));
  float scale = c.Float("_oceanScale");
  Vector4 offset = c.Vector("_oceanOffset");
  Vector4 texel = flowTex ? flowTex->Sample(p[0] * scale + offset.x, p[1] * scale + offset.y) : Vector4();
  float fx = texel.x, fy = texel.y;
  if (c.Int("DecodeRG") == 1) fx = fx * 2.0f - 1.0f, fy = fy * 2.0f - 1.0f;
  // The third value is the speed, taken after unpacking: a flow of 0.6 and 0.8 gives 1.
  float result[4] = {fx, fy, std::sqrt(fx * fx + fy * fy), 0.0f};
  std::memcpy(outBytes.data() + static_cast<std::size_t>(i) * 16, result, sizeof(result));
}

}  // namespace

// The flag makes repeat calls return at once. The kernel names are lookup strings, so renaming one
// here means renaming it wherever it is dispatched.
void RegisterOceanKernels() {
  static bool done = false;
  if (done) return;
  done = true;
  using engine::ComputeKernels;
  ComputeKernels::Register(OceanMaskComputeName, "ThresholdBW", {8, 8, 1}, ThresholdBW);
  ComputeKernels::Register(OceanMaskComputeName, "InitSeeds", {8, 8, 1}, InitSeeds);
  ComputeKernels::Register(OceanMaskComputeName, "JFAPass", {8, 8, 1}, JFAPass);
  ComputeKernels::Register(OceanMaskComputeName, "ComputeDistance", {8, 8, 1}, ComputeDistance);
  ComputeKernels::Register(OceanMaskComputeName, "GradientToFlow", {8, 8, 1}, GradientToFlow);
  ComputeKernels::Register(OceanMaskComputeName, "BlurFlow", {8, 8, 1}, BlurFlow);
  ComputeKernels::Register(FlowSamplerComputeName, "SampleWorldXZ", {64, 1, 1}, SampleWorldXZ);
}

}  // namespace Talvik::Features::Water
