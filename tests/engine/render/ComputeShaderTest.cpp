/*
 * Runs compute kernels on the CPU of the null device and checks what reaches buffers, images and
 * readback requests, plus the direction in which particles leave a tilted emitter. SetUp registers
 * two kernels under one shader name; a test finds that shader, binds the inputs and only then
 * dispatches, since the kernels read their inputs as they run. Readbacks are queued instead, and
 * their callbacks run once a later frame is advanced.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/AsyncGPUReadback.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/GraphicsBuffer.h"
#include "engine/render/RenderFixture.h"

namespace engine::test {
namespace {

// A kernel that writes 1 + its thread id into a float buffer and the texel (x, y) of an RHalf image.
void RegisterTestKernels() {
  ComputeKernels::Register("Test/Ids", "WriteIds", {4, 1, 1}, [](const CpuKernelContext& c, std::array<int, 3> id) {
    auto bytes = c.Buffer("Out");
    // The size is in bytes: ten floats make 40, so id 9 ends exactly at 40 and writes, while id 10
    // would need 44 and returns first.
    if ((static_cast<std::size_t>(id[0]) + 1) * 4 > bytes.size()) return;
    float v = static_cast<float>(id[0] + 1) * c.Float("_Scale");
    std::memcpy(bytes.data() + static_cast<std::size_t>(id[0]) * 4, &v, 4);
  });
  ComputeKernels::Register("Test/Ids", "Texels", {2, 2, 1}, [](const CpuKernelContext& c, std::array<int, 3> id) {
    if (CpuImage* img = c.Image("_Out")) img->Store(id[0], id[1], {id[0] + id[1] * 0.001f, 0.3f, 0, 1});
  });
}

class ComputeShaderTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    RegisterTestKernels();
    // The queue is static and the callbacks capture a test's locals by reference, so it is cleared
    // before and after each test.
    AsyncGPUReadback::Clear();
  }
  void TearDown() override {
    AsyncGPUReadback::Clear();
    RenderTest::TearDown();
  }
};

TEST_F(ComputeShaderTest, KernelsByNameWithTheirLocalSizeAndCpuDispatchOnTheNullDevice) {
  auto cs = ComputeShader::Find("Test/Ids");
  ASSERT_TRUE(cs);
  EXPECT_FALSE(ComputeShader::Find("Test/None"));
  // Kernel indices follow the order of registration, so the second one is 1.
  EXPECT_EQ(cs->FindKernel("Texels"), 1);
  LogCapture log;
  EXPECT_EQ(cs->FindKernel("Missing"), -1);
  EXPECT_TRUE(log.Contains("Kernel 'Missing' not found in compute shader Test/Ids"));
  std::uint32_t x = 0, y = 0, z = 0;
  ASSERT_TRUE(cs->GetKernelThreadGroupSizes(0, x, y, z));
  EXPECT_EQ(x, 4u);
  EXPECT_EQ(y, 1u);

  auto out = std::make_shared<GraphicsBuffer>(GraphicsBuffer::Target::Structured, 10, 4);
  // The float is set for the whole shader, the buffer for kernel 0 alone.
  cs->SetFloat("_Scale", 2.0f);
  cs->SetBuffer(0, "Out", out);
  // Zero groups on one axis leave no threads to run, which is reported as false.
  EXPECT_FALSE(cs->Dispatch(0, 0, 1, 1));
  ASSERT_TRUE(cs->Dispatch(0, 3, 1, 1));  // 12 threads, the last two beyond the buffer
  float values[10] = {};
  out->GetData(std::span<float>(values));
  EXPECT_FLOAT_EQ(values[0], 2.0f);
  // Thread 9 writes (9 + 1) * 2 = 20 into the last element.
  EXPECT_FLOAT_EQ(values[9], 20.0f);
}

TEST_F(ComputeShaderTest, CpuImagesKeepTheirFormatsPrecisionAndReachReadPixels) {
  auto cs = ComputeShader::Find("Test/Ids");
  RenderTextureDescriptor d;
  d.width = 4, d.height = 4, d.colorFormat = RenderTextureFormat::RHalf, d.enableRandomWrite = true;
  auto rt = std::make_shared<RenderTexture>(d);
  cs->SetTexture(1, "_Out", rt);
  // 2 x 2 groups of 2 x 2 threads cover the 4 x 4 image exactly once.
  ASSERT_TRUE(cs->Dispatch(1, 2, 2, 1));
  std::vector<float> texels;
  ASSERT_TRUE(Graphics::device().ReadTexels(*rt, texels));
  // (3, 2): 3.002 in half precision; green dropped by a one-channel format.
  EXPECT_NEAR(texels[(2 * 4 + 3) * 4], 3.002f, 0.002f);
  // Half floats between 2 and 4 lie 1/512 apart, so 3.002 is kept as about 3.00195. Texels come
  // back as four floats each, row by row, hence the index.
  EXPECT_EQ(texels[(2 * 4 + 3) * 4], RoundToHalf(3.002f));
  EXPECT_EQ(texels[(2 * 4 + 3) * 4 + 1], 0.0f);
  rt->Release();
  EXPECT_FALSE(Graphics::device().ReadTexels(*rt, texels));
}

TEST_F(ComputeShaderTest, ReadbackArrivesOnALaterFrameWithItsOwnCopy) {
  auto buffer = std::make_shared<GraphicsBuffer>(GraphicsBuffer::Target::Structured, 2, 4);
  const float v[2] = {1.5f, 2.5f};
  buffer->SetData(std::span<const float>(v));
  std::vector<float> got;
  int calls = 0;
  AsyncGPUReadback::Request(buffer, [&](const AsyncGPUReadbackRequest& r) {
    ++calls;
    EXPECT_FALSE(r.hasError());
    got = r.GetData<float>();
  });
  bool errorSeen = false;
  // A request without a buffer still gets its callback, with the error set.
  AsyncGPUReadback::Request(nullptr, [&](const AsyncGPUReadbackRequest& r) { errorSeen = r.hasError(); });
  AsyncGPUReadback::Update();  // same frame: nothing yet
  EXPECT_EQ(calls, 0);
  buffer->Release();  // the request owns its copy
  buffer.reset();
  Frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(errorSeen);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_FLOAT_EQ(got[1], 2.5f);
  // One more frame shows that a delivered request is not delivered again.
  Frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(AsyncGPUReadback::pendingCount(), 0);
}

TEST_F(ComputeShaderTest, ParticlesLeaveAlongTheEmittersTilt) {
  auto* go = GameObject::Create("Spray");
  auto* ps = go->AddComponent<ParticleSystem>();
  // Without spread the direction is exactly the emitter's up, so the velocity can be compared by
  // component.
  ps->emitSpread = 0.0f;
  ps->main.startSpeed = MinMaxCurve(1.0f);
  go->transform()->SetEulerAngles({90, 0, 0});  // up turns to +z
  ps->Emit(1);
  ASSERT_EQ(ps->particleCount(), 1);
  Vector3 v = ps->particles()[0].velocity;
  EXPECT_NEAR(v.z, 1.0f, 1e-4f);
  EXPECT_NEAR(v.y, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace engine::test
