// Pixels from the GL device: things land where the camera says, in the
// left-handed world, and the shaders switch with their keywords.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/GlFixture.h"
#include "engine/render/GraphicsBuffer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"

namespace engine::test {
namespace {

using GlDeviceTest = GlRenderTest;

// ExpectColor compares red, green and blue only; the alpha here takes no part.
const Color32 Black(0, 0, 0, 255);

TEST_F(GlDeviceTest, QuadsLandWhereTheCameraSaysRightIsRightAndUpIsUp) {
  auto* cam = MakeCamera();
  MakeObject("Right", {2, 0, 0}, Flat(Color::red()));
  MakeObject("Up", {0, 1.5f, 0}, Flat(Color::green()));
  Picture p = RenderAndRead();
  Vector3 right = cam->WorldToScreenPoint({2, 0, 0});
  Vector3 up = cam->WorldToScreenPoint({0, 1.5f, 0});
  // The picture's centre is (32, 24). These bounds keep each quad well off it, so that the
  // mirrored place, for example 64 - 40 = 24, is a different spot and not the quad itself.
  ASSERT_GT(right.x, 40);
  ASSERT_GT(up.y, 30);
  ExpectColor(p.At(right), Color32(255, 0, 0, 255));
  ExpectColor(p.At(up), Color32(0, 255, 0, 255));
  // The mirrored places stay empty.
  ExpectColor(p.At(64 - right.x, right.y), Black);
  ExpectColor(p.At(up.x, 48 - up.y), Black);
}

TEST_F(GlDeviceTest, NearerOpaqueSurfaceHidesTheFartherOne) {
  MakeCamera();
  // The camera looks along +z from 5 m in front of the origin, so z = 3 is the farther quad. Both
  // cover the centre pixel.
  MakeObject("Far", {0, 0, 3}, Flat(Color::blue()));
  MakeObject("Near", {0, 0, 0}, Flat(Color::red()));
  ExpectColor(RenderAndRead().At(32, 24), Color32(255, 0, 0, 255));
}

TEST_F(GlDeviceTest, GlobalKeywordSwitchesTheTerrainShadersGridBranch) {
  TerrainSeenFromAbove();
  // The area of 10 x 10 m is larger than the 8 x 6 m the camera sees, so the edge of the grid
  // never enters the picture.
  Shader::SetGlobalVector("_grid_area_start", {-5, -5, 0, 0});
  Shader::SetGlobalVector("_grid_area_end", {5, 5, 0, 0});
  Shader::SetGlobalFloat("_grid_to_line_distance", 1.0f);

  Picture off = RenderAndRead();
  ExpectColor(off.At(32, 24), Color32(51, 128, 51, 255), 4);
  // The terrain's red is 0.2 * 255 = 51, under the limit of 100 in BrightPixels, so bare ground
  // counts as zero and grid lines stand out.
  EXPECT_EQ(BrightPixels(off), 0);
  Shader::EnableKeyword("_GRIDENABLED");
  // 64 is one full row of the picture, so a few stray pixels would not be enough to pass.
  EXPECT_GT(BrightPixels(RenderAndRead()), 64);
  // The keyword is global to all shaders. Turning it off again both tests the way back and leaves
  // it off for later tests.
  Shader::DisableKeyword("_GRIDENABLED");
  EXPECT_EQ(BrightPixels(RenderAndRead()), 0);
}

TEST_F(GlDeviceTest, FogTurnsDistantSurfacesToTheFogColour) {
  auto* cam = MakeCamera();
  // The far wall stands 1000 m from the camera and must not be clipped away before the fog can
  // colour it.
  cam->farClipPlane = 5000;
  auto wall = std::make_shared<Material>("Diffuse");
  wall->SetColor("_Color", Color::white());
  RenderSettings::ambientMode = AmbientMode::Flat;
  // Half ambient light on a white surface gives 0.5 * 255, about 128, which is the colour expected
  // wherever fog has no effect.
  RenderSettings::ambientLight = Color(0.5f, 0.5f, 0.5f);
  MakeObject("Near", {0, 0, 0}, wall, MakeQuad(1.0f));
  // MakeQuad takes half the side length, so this wall reaches 3000 m each way and fills the
  // corners of the picture even at 1000 m.
  MakeObject("Far", {0, 0, 995}, wall, MakeQuad(3000));
  RenderSettings::fog = true;
  RenderSettings::fogColor = Color(1, 0, 0);
  RenderSettings::fogMode = FogMode::ExponentialSquared;
  RenderSettings::fogDensity = 0.01f;
  Picture p = RenderAndRead();
  // 5 m: exp(-(0.05)^2) keeps the surface; 1000 m: all fog.
  ExpectColor(p.At(32, 24), Color32(128, 127, 127, 255), 4);
  // The corner pixel passes beside the near quad and meets the far wall, where exp(-(0.01 *
  // 1000)^2) leaves nothing of the surface colour.
  ExpectColor(p.At(5, 5), Color32(255, 0, 0, 255));
  RenderSettings::fog = false;
  ExpectColor(RenderAndRead().At(5, 5), Color32(128, 128, 128, 255), 2);
}

TEST_F(GlDeviceTest, OrthographicSizeIsHalfTheImageHeight) {
  auto* cam = MakeCamera();
  cam->orthographic = true;
  // The view is 2 m high on 48 rows, so 24 pixels to the metre. The 2 m quad is then 48 columns
  // wide, from column 8 to column 55.
  cam->orthographicSize = 1;
  MakeObject("Band", {0, 0, 0}, Flat(Color::white()), MakeQuad(1.0f));
  Picture p = RenderAndRead();
  // The quad spans the full height and 48 of the 64 columns, however far away.
  ExpectColor(p.At(32, 0), Color32(255, 255, 255, 255));
  ExpectColor(p.At(32, 47), Color32(255, 255, 255, 255));
  ExpectColor(p.At(8, 24), Color32(255, 255, 255, 255));
  ExpectColor(p.At(7, 24), Black);
  ExpectColor(p.At(56, 24), Black);
}

TEST_F(GlDeviceTest, CameraRendersIntoATextureThatReadsBackAndSavesAsPng) {
  auto target = std::make_shared<RenderTexture>(16, 8, 16);
  target->SetName("Snapshot");
  auto* cam = MakeCamera();
  cam->SetTargetTexture(target);
  cam->backgroundColor = Color(0, 0, 1, 1);
  MakeObject("Red", {0, 0, 0}, Flat(Color::red()), MakeQuad(1.0f));
  cam->Render();

  // ReadPixels copies from the active render texture, so the target must be active during the
  // call; null afterwards makes the display the source again.
  RenderTexture::SetActive(target.get());
  Texture2D cpu(16, 8);
  cpu.ReadPixels(Rect(0, 0, 16, 8), 0, 0);
  RenderTexture::SetActive(nullptr);
  ExpectColor(cpu.GetPixel32(8, 4), Color32(255, 0, 0, 255));
  ExpectColor(cpu.GetPixel32(0, 0), Color32(0, 0, 255, 255));

  auto path = std::filesystem::path(TALVIK_BINARY_DIR) / "gl-snapshot.png";
  ASSERT_TRUE(ScreenCapture::SaveRenderTexture(target.get(), path.string()));
  std::ifstream file(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
  // Starts as a single texel, so the width of 16 checked below can only come from the loaded
  // image.
  Texture2D loaded(1, 1);
  ASSERT_TRUE(loaded.LoadImage(bytes));
  EXPECT_EQ(loaded.width(), 16);
  ExpectColor(loaded.GetPixel32(8, 4), Color32(255, 0, 0, 255));
  ExpectColor(loaded.GetPixel32(0, 0), Color32(0, 0, 255, 255));  // bottom row stays the bottom row
}

TEST_F(GlDeviceTest, HalfAndSingleChannelTargetsRenderAndBlit) {
  for (auto format : {RenderTextureFormat::R8, RenderTextureFormat::RHalf, RenderTextureFormat::RGHalf,
                      RenderTextureFormat::ARGBHalf, RenderTextureFormat::RFloat}) {
    auto target = std::make_shared<RenderTexture>(8, 8, 0, format);
    auto* cam = MakeCamera();
    cam->SetTargetTexture(target);
    // Red is the one channel that all the listed formats hold, so the same check works for each of
    // them.
    cam->backgroundColor = Color(1, 0, 0, 1);
    cam->Render();
    // The copy has the default format, so formats with half or float channels are read back as
    // bytes by way of the blit.
    RenderTexture copy(8, 8, 0);
    Graphics::Blit(target, &copy);
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(Graphics::device().ReadPixels(&copy, rgba, w, h));
    EXPECT_EQ(rgba[0], 255) << ToString(format);
    // Each pass makes its own camera, so it is removed here before the next target is set up.
    Object::DestroyImmediate(cam->gameObject());
  }
}

TEST_F(GlDeviceTest, BlitThroughAMaterialSamplesTheSource) {
  auto source = std::make_shared<Texture2D>(2, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) source->SetPixel(x, y, Color(0, 1, 0, 1));
  // SetPixel changes the CPU side of the texture; Apply hands the texels over for drawing.
  source->Apply();
  RenderTexture dest(4, 4, 0);
  Material copy("Hidden/Blit");
  Graphics::Blit(source, &dest, copy);
  Picture p = Read(&dest);
  ExpectColor(p.At(1, 1), Color32(0, 255, 0, 255));
}

TEST_F(GlDeviceTest, DisplayIsMultisampledAndResolvedBeforeReadBackUnlessAskedForOneSample) {
  // Pixels part-way between the white quad and the black background.
  auto EdgeBlendPixels = [](const Picture& p) {
    // A pixel counts when its red lies strictly between 20 and 235, which leaves out pure black
    // and white as well as small rounding differences.
    int n = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) n += p.At(x, y).r > 20 && p.At(x, y).r < 235;
    return n;
  };
  auto* cam = MakeCamera();
  MeshRenderer* quad = MakeObject("Tilted", {0, 0, 0}, Flat(Color::white()), MakeQuad(1.2f));
  // Upright edges could fall exactly between pixels and leave nothing to blend. At 17 degrees they
  // cut across pixels at many different offsets.
  quad->transform()->SetEulerAngles({0, 0, 17});
  Picture smooth = RenderAndRead();
  // Each of the four edges crosses some 40 columns or rows: many of their pixels blend.
  EXPECT_GT(EdgeBlendPixels(smooth), 30);

  DeviceRequest request;
  request.kind = DeviceKind::GlHeadless;
  request.width = 64;
  request.height = 48;
  // The fixture leaves this field at its default, which must give several samples for the count
  // above. With one sample a pixel is either quad or background, so no blends remain.
  request.antiAliasing = 1;
  // Made over the first GL device, which must leave the new one its context.
  ASSERT_TRUE(Graphics::InitDevice(request));
  Picture stepped = RenderAndRead();
  EXPECT_EQ(EdgeBlendPixels(stepped), 0);
  ExpectColor(stepped.At(32, 24), Color32(255, 255, 255, 255));
}

TEST_F(GlDeviceTest, InstancedDrawPlacesEveryInstance) {
  auto* cam = MakeCamera();
  std::vector<Matrix4x4> at = {Matrix4x4::Translate({-2, 0, 0}), Matrix4x4::Translate({2, 0, 0})};
  // No GameObject is made: the draw is submitted for the coming frame, so it has to come before
  // RenderAndRead.
  Graphics::DrawMeshInstanced(MakeQuad(0.3f), 0, Flat(Color::white()), at);
  Picture p = RenderAndRead();
  ExpectColor(p.At(cam->WorldToScreenPoint({-2, 0, 0})), Color32(255, 255, 255, 255));
  ExpectColor(p.At(cam->WorldToScreenPoint({2, 0, 0})), Color32(255, 255, 255, 255));
  // The origin lies between the two places, so a quad here would mean that an instance matrix was
  // ignored.
  ExpectColor(p.At(32, 24), Black);
}

TEST_F(GlDeviceTest, RenderersBatchedByTheirInstancingMaterialDrawWhereEachStands) {
  auto* cam = MakeCamera();
  auto white = Flat(Color::white());
  // Renderers can share an instanced draw when they have the same mesh and material, so one of
  // each is used for all three copies.
  white->enableInstancing = true;
  auto quad = MakeQuad(0.3f);
  for (float x : {-2.0f, 2.0f}) MakeObject("Copy", {x, 0, 0}, white, quad);
  // Half of 0.3 leaves this quad 0.15 m from centre to edge. The point 0.25 m above its centre is
  // therefore empty, but would be white if the batch used the scale of the other copies.
  MakeObject("Copy", {0, 1.2f, 0}, white, quad)->transform()->SetLocalScale({0.5f, 0.5f, 1});
  Picture p = RenderAndRead();
  for (Vector3 at : {Vector3{-2, 0, 0}, Vector3{2, 0, 0}, Vector3{0, 1.2f, 0}})
    ExpectColor(p.At(cam->WorldToScreenPoint(at)), Color32(255, 255, 255, 255));
  // The third at its own (half) scale.
  ExpectColor(p.At(cam->WorldToScreenPoint({0, 1.2f + 0.25f, 0})), Black);
  ExpectColor(p.At(32, 24), Black);
}

TEST_F(GlDeviceTest, SkyFillsWhatNothingCovers) {
  auto* cam = MakeCamera();
  cam->clearFlags = CameraClearFlags::Skybox;
  RenderSettings::skybox = std::make_shared<Material>("Talvik/Sky");
  RenderSettings::skybox->SetColor("_SkyTint", Color(0, 0, 1, 1));
  RenderSettings::skybox->SetColor("_GroundColor", Color(0.3f, 0.2f, 0.1f, 1));
  // A level view puts the horizon across the middle, so the top row looks at the sky and the
  // bottom row at the ground.
  cam->transform()->SetEulerAngles({0, 0, 0});
  MakeObject("Front", {0, 0, 0}, Flat(Color::red()), MakeQuad(0.3f));
  Picture p = RenderAndRead();
  ExpectColor(p.At(32, 24), Color32(255, 0, 0, 255));
  Color32 top = p.At(32, 47), bottom = p.At(32, 0);
  // Only the order of the channels is checked, since the sky shader decides how the two colours
  // are shaded. The sky tint is pure blue, the ground has more red than blue.
  EXPECT_GT(top.b, top.r);
  EXPECT_GT(bottom.r, bottom.b);
}

TEST_F(GlDeviceTest, MissingShaderDrawsMagentaAndSaysSoOnce) {
  // The capture starts before the material is made, so an error is counted whether it comes at
  // creation or at the first draw.
  LogCapture log;
  MakeCamera();
  MakeObject("Odd", {0, 0, 0}, std::make_shared<Material>("Talvik/NoSuchShader"));
  ExpectColor(RenderAndRead().At(32, 24), Color32(255, 0, 255, 255));
  // A second frame uses the same missing shader again and must not add another error.
  RenderPipeline::RenderFrame();
  EXPECT_EQ(log.Texts(LogType::Error).size(), 1u);
}

TEST_F(GlDeviceTest, ChangedMeshIsUploadedAgain) {
  MakeCamera();
  auto mesh = MakeQuad(0.3f);
  MakeObject("Quad", {0, 0, 0}, Flat(Color::white()), mesh);
  ExpectColor(RenderAndRead().At(32, 24), Color32(255, 255, 255, 255));
  // The new corners lie between 1 and 1.5 m from the origin on both axes, away from the centre
  // pixel. If the device kept drawing its earlier upload, the centre would still be white.
  mesh->SetVertices({{1, 1, 0}, {1, 1.5f, 0}, {1.5f, 1.5f, 0}, {1.5f, 1, 0}});
  ExpectColor(RenderAndRead().At(32, 24), Black);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(GlDeviceTest, IndirectDrawPlacesInstancesAroundTheBoundsCentre) {
  auto* cam = MakeCamera();
  RenderSettings::ambientMode = AmbientMode::Flat;
  // Full white ambient light keeps the foliage colour as it is, so pure green can be expected.
  RenderSettings::ambientLight = Color::white();
  auto material = std::make_shared<Material>("Talvik/InstancedFoliage");
  material->SetColor("_Color", Color(0, 1, 0, 1));
  struct Instance {
    Matrix4x4 matrix, inverse;
  };
  // Two matrices of 16 floats are 128 bytes. The struct must match the stride given to the buffer
  // below, or the second instance would be read from the wrong offset.
  static_assert(sizeof(Instance) == 128);
  const Vector3 centre(0, 1, 0);
  Instance data[2] = {{Matrix4x4::Translate({-2, 0, 0}), Matrix4x4::Translate({2, 0, 0})},
                      {Matrix4x4::Translate({2, 0, 0}), Matrix4x4::Translate({-2, 0, 0})}};
  auto instances = std::make_shared<GraphicsBuffer>(GraphicsBuffer::Target::Structured, 2, 128);
  instances->SetData(std::span<const Instance>(data));
  material->SetBuffer("_PerInstanceData", instances);
  auto mesh = MakeQuad(0.3f);
  auto args = std::make_shared<GraphicsBuffer>(GraphicsBuffer::Target::IndirectArguments, 5, 4);
  // Index count, instance count, first index, base vertex and base instance: the quad's two
  // triangles use 6 indices and are drawn twice.
  const std::uint32_t values[5] = {6, 2, 0, 0, 0};
  args->SetData(std::span<const std::uint32_t>(values));
  Graphics::DrawMeshInstancedIndirect(mesh, 0, material, Bounds(centre, {6, 2, 2}), args);
  Picture p = RenderAndRead();
  // The matrix puts this instance at (-2, 0, 0), and the bounds' centre (0, 1, 0) is added to it,
  // so it appears at y = 1.
  ExpectColor(p.At(cam->WorldToScreenPoint({-2, 1, 0})), Color32(0, 255, 0, 255));
  ExpectColor(p.At(cam->WorldToScreenPoint({2, 1, 0})), Color32(0, 255, 0, 255));
  ExpectColor(p.At(cam->WorldToScreenPoint({-2, 0, 0})), Black);  // without the centre
}

}  // namespace
}  // namespace engine::test

#include "engine/render/ReflectionProbe.h"

namespace engine::test {
namespace {

TEST_F(GlDeviceTest, ReflectionProbeRendersItsCubeAndTheCameraStillDraws) {
  LogCapture log;
  MakeCamera();
  RenderSettings::skybox = std::make_shared<Material>("Talvik/Sky");
  MakeObject("Red", {0, 0, 0}, Flat(Color::red()), MakeQuad(1.0f));
  auto* probe = GameObject::Create("Probe")->AddComponent<ReflectionProbe>();
  probe->resolution = 32;
  // Renders the cube outside the normal frame. The camera picture taken afterwards shows that the
  // display still gets its own target and view.
  probe->RenderProbe();
  ASSERT_TRUE(probe->texture());
  EXPECT_EQ(probe->texture()->dimension(), TextureDimension::Cube);
  ExpectColor(RenderAndRead().At(32, 24), Color32(255, 0, 0, 255));
  EXPECT_TRUE(log.Texts(LogType::Error).empty());
}

}  // namespace
}  // namespace engine::test

#include "engine/render/FrameTimingManager.h"

namespace engine::test {
namespace {

TEST_F(GlDeviceTest, ScaledBlitCopiesThePartOfTheSourceAsked) {
  auto source = std::make_shared<Texture2D>(2, 1);
  // The first target column samples at u = 0.5 + 0.125 * 0.5 = 0.5625. Linear filtering would mix
  // some red in there; point filtering takes the green texel alone.
  source->SetFilterMode(FilterMode::Point);
  source->SetWrapMode(TextureWrapMode::Clamp);
  source->SetPixel(0, 0, Color::red());
  source->SetPixel(1, 0, Color::green());
  source->Apply();
  RenderTexture dest(4, 4, 0);
  Graphics::Blit(source, &dest, Vector2(0.5f, 1), Vector2(0.5f, 0));  // the right half only
  Picture p = Read(&dest);
  ExpectColor(p.At(0, 0), Color32(0, 255, 0, 255));
  ExpectColor(p.At(3, 3), Color32(0, 255, 0, 255));
  // CopyTexture takes the whole source and stretches it over the larger target, so the left
  // columns are red and the right ones green.
  Graphics::CopyTexture(source, &dest);
  p = Read(&dest);
  ExpectColor(p.At(0, 0), Color32(255, 0, 0, 255));
  ExpectColor(p.At(3, 0), Color32(0, 255, 0, 255));
}

TEST_F(GlDeviceTest, AFrameNobodySeesKeepsTheDisplaysPictureAndStillRendersTextures) {
  auto target = std::make_shared<RenderTexture>(16, 8, 16);
  MakeCamera("Snap")->SetTargetTexture(target);
  MakeCamera("Main");
  auto material = Flat(Color::red());
  MakeObject("Quad", {0, 0, 0}, material, MakeQuad(1.0f));
  const Color32 red(255, 0, 0, 255), green(0, 255, 0, 255);
  ExpectColor(RenderAndRead().At(32, 24), red);

  material->SetColor("_Color", Color::green());
  // Added after the first frame, so the frame that is not shown is the first to need this shader,
  // and its error must come from there.
  MakeObject("Odd", {2, 0, 0}, std::make_shared<Material>("Talvik/NoSuchShader"));
  LogCapture log;
  Graphics::device().SetDrawsDisplays(false);
  RenderPipeline::RenderFrame();
  // Switched back before reading, with no new frame in between, so the display must still hold the
  // red picture while the texture already has the green one.
  Graphics::device().SetDrawsDisplays(true);
  ExpectColor(Read().At(32, 24), red);
  ExpectColor(Read(target.get()).At(8, 4), green);
  EXPECT_EQ(log.Texts(LogType::Error).size(), 1u) << "the display pass left out still made its programs";

  ExpectColor(RenderAndRead().At(32, 24), green);
  // The count stays at 1 because the visible frame finds the shader already dealt with.
  EXPECT_EQ(log.Texts(LogType::Error).size(), 1u);
}

TEST_F(GlDeviceTest, GpuFrameTimeIsMeasured) {
  MakeCamera();
  MakeObject("Quad", {0, 0, 0}, Flat(Color::white()));
  for (int i = 0; i < 4; ++i) {
    RenderPipeline::RenderFrame();
    // Finish waits until the GPU has completed the frame. Running four frames leaves room for a
    // time that only becomes available after a later frame.
    Graphics::device().Finish();
  }
  EXPECT_GT(Graphics::device().gpuFrameTimeMs(), 0.0);
}

}  // namespace
}  // namespace engine::test
