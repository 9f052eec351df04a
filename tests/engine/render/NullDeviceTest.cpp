// The scene side recorded by the null device: what each camera draws, in what
// order, and what reaches the device only when it changed.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/input/Display.h"
#include "engine/render/GraphicsBuffer.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Light.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/Texture2D.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/ScreenCapture.h"
#include "engine/io/FileIo.h"
#include "fixtures/FileSizeLimit.h"
#include "fixtures/TempDir.h"

namespace engine::test {
namespace {

using NullDeviceTest = RenderTest;

// Names in the order drawn. An object appears once for each of its draws, so one with two
// sub-meshes is listed twice.
std::vector<std::string> DrawnObjects(const NullDevice::Pass& pass) {
  std::vector<std::string> names;
  for (const auto& d : pass.draws) names.push_back(d.object);
  return names;
}

TEST_F(NullDeviceTest, CamerasGoToTheirDisplayAtItsSizeAndSkipOneNotConnected) {
  // The connected displays are static state. A destructor resets them even when a failed ASSERT
  // leaves the test early, so that the next test does not start with an extra display.
  struct Disconnect {
    ~Disconnect() { Display::SetConnected({}); }
  } disconnect;
  auto material = std::make_shared<Material>("Unlit/Color");
  MakeObject("Quad", {0, 0, 0}, material);
  MakeCamera("Main");
  MakeCamera("External")->targetDisplay = 1;
  RenderPipeline::RenderFrame();
  ASSERT_EQ(null->passes.size(), 1u) << "no display 1 is connected";
  EXPECT_EQ(null->passes[0].camera, "Main");

  Display external;
  external.systemWidth = 300;
  external.systemHeight = 100;
  Display::SetConnected({external});
  null->ClearRecords();
  RenderPipeline::RenderFrame();
  ASSERT_EQ(null->passes.size(), 2u);
  // Both cameras keep the same depth, so the pass is looked up by camera name instead of relying
  // on an order between them.
  const auto& ext = null->passes[0].camera == "External" ? null->passes[0] : null->passes[1];
  EXPECT_EQ(ext.display, 1);
  EXPECT_EQ(ext.width, 300);
  EXPECT_EQ(ext.height, 100);
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  EXPECT_TRUE(null->ReadDisplayPixels(1, rgba, w, h));
  EXPECT_EQ(w, 300);

  // The device learns of the disconnection with the next frame, so one has to be rendered before
  // the read can fail.
  Display::SetConnected({});
  RenderPipeline::RenderFrame();
  EXPECT_FALSE(null->ReadDisplayPixels(1, rgba, w, h)) << "a disconnected display is gone from the device";
}

TEST_F(NullDeviceTest, AFrameNobodySeesLeavesOutTheDisplayPassesAlone) {
  MakeObject("Quad", {0, 0, 0}, std::make_shared<Material>("Unlit/Color"));
  MakeCamera("Main");
  auto target = std::make_shared<RenderTexture>(16, 8, 16);
  target->SetName("Snapshot");
  MakeCamera("Snap")->SetTargetTexture(target);
  std::vector<std::string> prepared;
  // Counts the cameras that get as far as onPreRender. With display drawing off both still do,
  // though just the camera with a target texture leaves a pass.
  EventToken token = Camera::onPreRender().Add([&](Camera* camera) { prepared.push_back(camera->name()); });
  null->SetDrawsDisplays(false);
  RenderPipeline::RenderFrame();
  null->SetDrawsDisplays(true);
  ASSERT_EQ(null->passes.size(), 1u);
  EXPECT_EQ(null->passes[0].target, "Snapshot");
  EXPECT_EQ(null->presents, 0);
  EXPECT_EQ(prepared.size(), 2u) << "the scene side of the display pass runs as in any frame";

  RenderPipeline::RenderFrame();
  Camera::onPreRender().Remove(token);
  // Two passes, not three: a new frame starts the pass list afresh, while presents goes on
  // counting and reaches 1 with the first display frame presented.
  EXPECT_EQ(null->passes.size(), 2u);
  EXPECT_EQ(null->presents, 1);
}

TEST_F(NullDeviceTest, AScreenshotThatCannotBeWrittenKeepsThePictureBeforeAndLogsWhy) {
  fixtures::TempDir dir;
  const std::string path = (dir / "shot.png").string();
  MakeCamera();
  RenderPipeline::RenderFrame();
  ASSERT_TRUE(ScreenCapture::SaveDisplay(0, path));
  const std::vector<std::uint8_t> before = FileIo::ReadAllBytes(path);
  LogCapture log;
  {
    // The inner block ends the limit before the file is read back and the log is checked. A PNG
    // signature is 8 bytes long, so 16 bytes let the write begin and then fail partway.
    fixtures::FileSizeLimit limit(16);  // past the signature, inside the header
    EXPECT_FALSE(ScreenCapture::SaveDisplay(0, path));
  }
  // The old bytes are intact although the write broke off in the middle, so a failed save must not
  // have cut the existing file short.
  EXPECT_EQ(FileIo::ReadAllBytes(path), before);
  EXPECT_EQ(log.Texts(LogType::Error), std::vector<std::string>{"Could not write " + path + ": File too large"});
}

TEST_F(NullDeviceTest, CameraDrawsOnlyWhatItCanSee) {
  auto material = std::make_shared<Material>("Unlit/Color");
  // Every layer but 5 is in the mask, which leaves out HiddenLayer below.
  MakeCamera()->cullingMask = ~(1 << 5);
  MakeObject("InView", {0, 0, 0}, material);
  MakeObject("Behind", {0, 0, -10}, material);
  MakeObject("FarLeft", {-100, 0, 0}, material);
  MakeObject("BeyondFar", {0, 0, 2000}, material);
  // The objects at z = 1 stand where the camera would see them, so each is left out for its own
  // reason: layer, disabled renderer, inactive object or missing material.
  MakeObject("HiddenLayer", {0, 0, 1}, material)->gameObject()->SetLayer(5);
  MakeObject("Disabled", {0, 0, 1}, material)->SetEnabled(false);
  MakeObject("Inactive", {0, 0, 1}, material)->gameObject()->SetActive(false);
  MakeObject("NoMaterial", {0, 0, 1}, nullptr);

  RenderPipeline::RenderFrame();
  ASSERT_EQ(null->passes.size(), 1u);
  const auto& pass = null->passes[0];
  EXPECT_EQ(pass.camera, "Camera");
  EXPECT_EQ(pass.target, "display");
  EXPECT_EQ(pass.width, 64);
  EXPECT_EQ(pass.height, 48);
  EXPECT_EQ(DrawnObjects(pass), std::vector<std::string>{"InView"});
  EXPECT_EQ(pass.draws[0].shader, "Unlit/Color");
  EXPECT_EQ(null->presents, 1);
}

TEST_F(NullDeviceTest, OpaqueFrontToBackThenTransparentBackToFront) {
  MakeCamera();
  auto opaque = std::make_shared<Material>("Unlit/Color");
  auto glass = std::make_shared<Material>("Unlit/Color");
  glass->SetRenderQueue(3000);
  auto overlay = std::make_shared<Material>("Unlit/Color");
  overlay->SetRenderQueue(4000);
  // Created in exactly the reverse of the expected draw order, so that keeping the creation order
  // would get every pair wrong. The queue decides first (3000 before 4000), then the distance:
  // nearest first for opaque, farthest first for transparent.
  MakeObject("OverlayNear", {0, 0, 0}, overlay);
  MakeObject("GlassNear", {0, 0, 1}, glass);
  MakeObject("GlassFar", {0, 0, 9}, glass);
  MakeObject("OpaqueFar", {0, 0, 8}, opaque);
  MakeObject("OpaqueNear", {0, 0, 2}, opaque);

  RenderPipeline::RenderFrame();
  EXPECT_EQ(DrawnObjects(null->passes.at(0)),
            (std::vector<std::string>{"OpaqueNear", "OpaqueFar", "GlassFar", "GlassNear", "OverlayNear"}));
}

TEST_F(NullDeviceTest, CamerasRenderByDepthIntoTheirTargets) {
  auto target = std::make_shared<RenderTexture>(32, 16, 16, RenderTextureFormat::ARGBHalf);
  target->SetName("MapTarget");
  // Made first but given the higher depth, so Main with -1 has to overtake it.
  auto* map = MakeCamera("MapCamera");
  map->depth = 5;
  map->SetTargetTexture(target);
  auto* main = MakeCamera("Main");
  main->depth = -1;
  main->rect = Rect(0.5f, 0, 0.5f, 1);
  auto* off = MakeCamera("Off");
  off->SetEnabled(false);

  RenderPipeline::RenderFrame();
  ASSERT_EQ(null->passes.size(), 2u);
  EXPECT_EQ(null->passes[0].camera, "Main");
  // The rect takes the right half of the 64 pixel wide display: 0.5 * 64 = 32.
  EXPECT_EQ(null->passes[0].width, 32);  // half the display
  EXPECT_EQ(null->passes[1].camera, "MapCamera");
  EXPECT_EQ(null->passes[1].target, "MapTarget");
  // Nobody called Create on the target; rendering into it allocates it on the device, once, with
  // its own format and depth bits.
  EXPECT_TRUE(target->IsCreated());
  ASSERT_EQ(null->allocations.size(), 1u);
  EXPECT_EQ(null->allocations[0].format, RenderTextureFormat::ARGBHalf);
  EXPECT_EQ(null->allocations[0].depth, 16);

  // A disabled camera renders on demand.
  null->ClearRecords();
  // Render ignores the enabled flag, which just keeps a camera out of the frame's own round.
  off->Render();
  ASSERT_EQ(null->passes.size(), 1u);
  EXPECT_EQ(null->passes[0].camera, "Off");
}

TEST_F(NullDeviceTest, PreAndPostRenderSurroundEachCamera) {
  auto* cam = MakeCamera();
  std::vector<std::string> journal;
  auto pre = Camera::onPreRender().Add([&](Camera* c) { journal.push_back("pre " + c->name()); });
  // Records how many passes exist when the event fires. The 1 in the journal shows that the
  // camera's pass is already recorded by then.
  auto post = Camera::onPostRender().Add([&](Camera* c) {
    journal.push_back("post " + c->name() + " " + std::to_string(null->passes.size()));
  });
  cam->Render();
  // The events are static and the handlers hold references to locals of this test, so they must be
  // removed before it returns.
  Camera::onPreRender().Remove(pre);
  Camera::onPostRender().Remove(post);
  EXPECT_EQ(journal, (std::vector<std::string>{"pre Camera", "post Camera 1"}));
}

TEST_F(NullDeviceTest, MeshesUploadWhenNewOrChangedAndTransformsPushOnlyWhenMoved) {
  MakeCamera();
  auto mesh = MakeQuad();
  auto material = std::make_shared<Material>("Unlit/Color");
  auto* a = MakeObject("A", {0, 0, 0}, material, mesh);
  MakeObject("B", {0, 0, 1}, material, mesh);

  RenderPipeline::RenderFrame();
  EXPECT_EQ(null->meshUploads, 1);  // shared by both
  EXPECT_EQ(null->transformPushes, 2);
  RenderPipeline::RenderFrame();
  EXPECT_EQ(null->meshUploads, 1);
  EXPECT_EQ(null->transformPushes, 2);

  // One object moves and the shared mesh changes, so the next frame adds one transform push (2 to
  // 3) and one upload (1 to 2). B did not move and costs nothing.
  a->transform()->SetPosition({0.1f, 0, 0});
  mesh->SetColors({Color::red(), Color::red(), Color::red(), Color::red()});
  RenderPipeline::RenderFrame();
  EXPECT_EQ(null->meshUploads, 2);
  EXPECT_EQ(null->transformPushes, 3);
}

TEST_F(NullDeviceTest, KeywordsOfMaterialAndGlobalsReachTheDraw) {
  MakeCamera();
  auto material = std::make_shared<Material>("Talvik/Terrain");
  material->EnableKeyword("_LAYER_TEXTURE");
  MakeObject("Ground", {0, 0, 0}, material);
  // Global keywords are static, and a draw carries them together with those of its material. The
  // DisableKeyword below is therefore both part of the test and what keeps the keyword from later
  // tests.
  Shader::EnableKeyword("_DISTANCE_UNIT_METRIC");
  RenderPipeline::RenderFrame();
  ASSERT_EQ(null->passes.size(), 1u);
  EXPECT_EQ(null->passes[0].draws.at(0).keywords, (KeywordSet{"_DISTANCE_UNIT_METRIC", "_LAYER_TEXTURE"}));
  Shader::DisableKeyword("_DISTANCE_UNIT_METRIC");
  RenderPipeline::RenderFrame();
  ASSERT_EQ(null->passes.size(), 1u);
  EXPECT_EQ(null->passes[0].draws.at(0).keywords, (KeywordSet{"_LAYER_TEXTURE"}));
}

TEST_F(NullDeviceTest, SubMeshesDrawWithTheirOwnMaterials) {
  MakeCamera();
  auto mesh = MakeQuad();
  mesh->SetSubMeshCount(2);
  const int first[] = {0, 1, 2};
  const int second[] = {0, 2, 3};
  mesh->SetTriangles(first, 0);
  mesh->SetTriangles(second, 1);
  auto* r = MakeObject("Two", {0, 0, 0}, nullptr, mesh);
  auto a = std::make_shared<Material>("Unlit/Color");
  a->SetName("A");
  auto b = std::make_shared<Material>("Unlit/Color");
  b->SetName("B");
  // Material i draws sub-mesh i. The quad is split into two sub-meshes of one triangle each, so
  // two draws result from three materials.
  r->SetSharedMaterials({a, b, a});  // the third has no sub-mesh to draw
  RenderPipeline::RenderFrame();
  ASSERT_EQ(null->passes.at(0).draws.size(), 2u);
  EXPECT_EQ(null->passes[0].draws[0].material, "A");
  EXPECT_EQ(null->passes[0].draws[1].material, "B");
  EXPECT_EQ(null->passes[0].draws[1].subMesh, 1);
}

TEST_F(NullDeviceTest, InstancedDrawsAreCappedAndIndirectOnesCarryBoundsCentre) {
  LogCapture log;
  auto* cam = MakeCamera();
  auto mesh = MakeQuad();
  auto material = std::make_shared<Material>("Talvik/InstancedFoliage");
  // 1023 is the largest count accepted. The call with 1024 is refused as a whole and not cut down,
  // as the instance total further down shows.
  std::vector<Matrix4x4> matrices(1023, Matrix4x4::identity());
  Graphics::DrawMeshInstanced(mesh, 0, material, matrices);
  matrices.push_back(Matrix4x4::identity());
  Graphics::DrawMeshInstanced(mesh, 0, material, matrices);
  EXPECT_TRUE(log.Contains("DrawMeshInstanced: count must be in the range of 0 to 1023"));

  auto args = std::make_shared<GraphicsBuffer>(GraphicsBuffer::Target::IndirectArguments, 1, 5 * sizeof(std::uint32_t));
  // The second value, 250, is the instance count the draw is recorded with; the caller passes no
  // count of its own because it lives in the buffer.
  const std::uint32_t values[5] = {6, 250, 0, 0, 0};
  args->SetData(std::span<const std::uint32_t>(values));
  Graphics::DrawMeshInstancedIndirect(mesh, 0, material, Bounds({1, 2, 3}, {4, 4, 4}), args);
  Graphics::DrawMeshInstancedIndirect(mesh, 0, material, Bounds({0, 0, -50}, {1, 1, 1}), args);  // behind
  // The buffer holds 5 * 4 = 20 bytes. Starting at byte 4, the five values would end at byte 24,
  // so the draw is refused when it is queued.
  Graphics::DrawMeshInstancedIndirect(mesh, 0, material, Bounds(), args, 4);  // args past the end
  EXPECT_TRUE(log.Contains("DrawMeshInstancedIndirect: the arguments buffer is too small for argsOffset"));

  RenderPipeline::RenderFrame();
  const auto& draws = null->passes.at(0).draws;
  ASSERT_EQ(draws.size(), 2u);
  // 1023 + 250 = 1273: neither the refused draws nor the one whose bounds lie behind the camera
  // adds to it. The sum, and the choice by the indirect flag below, do not depend on which draw
  // comes first.
  EXPECT_EQ(draws[0].instanceCount + draws[1].instanceCount, 1273);
  const auto& indirect = draws[0].indirect ? draws[0] : draws[1];
  EXPECT_EQ(indirect.instanceCount, 250);
  EXPECT_EQ(indirect.boundsCenter, Vector3(1, 2, 3));

  // Queued draws last one frame.
  null->ClearRecords();
  // The frame has used up the queue, so a second render of the same camera finds nothing to draw.
  cam->Render();
  EXPECT_TRUE(null->passes.at(0).draws.empty());
}

TEST_F(NullDeviceTest, MaterialInstancesAndPropertyBlocks) {
  auto shared = std::make_shared<Material>("Talvik/Terrain");
  shared->SetName("Fairway");
  shared->SetColor("_Color", Color::green());
  auto* a = MakeObject("A", {0, 0, 0}, shared);
  auto* b = MakeObject("B", {0, 0, 0}, shared);

  // Asking for material() gives the renderer a copy of its own on first use and the same copy
  // afterwards. Changes to it do not reach the shared material or B, whereas a change to the
  // shared one would.
  auto own = a->material();
  EXPECT_EQ(own->name(), "Fairway(Clone)");
  EXPECT_EQ(a->material(), own);  // copied once
  own->SetColor("_Color", Color::red());
  EXPECT_EQ(shared->GetColor("_Color"), Color::green());
  EXPECT_EQ(b->sharedMaterial(), shared);

  MaterialPropertyBlock block;
  block.SetFloat("_ParticleAlpha", 0.5f);
  b->SetPropertyBlock(block);
  MaterialPropertyBlock out;
  b->GetPropertyBlock(out);
  EXPECT_FLOAT_EQ(out.GetFloat("_ParticleAlpha"), 0.5f);
  EXPECT_TRUE(b->HasPropertyBlock());
  // Setting an empty block counts as removing it, so HasPropertyBlock turns false.
  b->SetPropertyBlock(MaterialPropertyBlock());
  EXPECT_FALSE(b->HasPropertyBlock());
}

TEST_F(NullDeviceTest, RendererBoundsFollowTheTransformUnlessOverridden) {
  auto* r = MakeObject("A", {10, 0, 0}, nullptr, MakeQuad(1.0f));
  r->transform()->SetLocalScale({2, 3, 1});
  EXPECT_EQ(r->bounds().center, Vector3(10, 0, 0));
  // MakeQuad(1.0f) spans -1 to 1, a size of 2 in x and y and 0 in z. Scaled by (2,3,1) this gives
  // (4,6,0).
  EXPECT_EQ(r->bounds().size(), Vector3(4, 6, 0));
  // Bounds set by hand replace those derived from mesh and transform until ResetBounds brings the
  // derived ones back.
  r->SetBounds(Bounds({1, 1, 1}, {2, 2, 2}));
  EXPECT_EQ(r->bounds().center, Vector3(1, 1, 1));
  r->ResetBounds();
  EXPECT_EQ(r->bounds().center, Vector3(10, 0, 0));
}

TEST_F(NullDeviceTest, MeshFilterOwnInstanceLeavesTheSharedMeshAlone) {
  auto mesh = MakeQuad();
  auto* filter = MakeObject("A", {0, 0, 0}, nullptr, mesh)->GetComponent<MeshFilter>();
  EXPECT_EQ(filter->sharedMesh(), mesh);
  // The first call to mesh() copies the shared mesh and later calls return that copy, so editing
  // its vertices leaves the original corner at -0.5.
  auto own = filter->mesh();
  EXPECT_NE(own, mesh);
  EXPECT_EQ(filter->mesh(), own);
  own->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  EXPECT_EQ(mesh->vertices()[0], Vector3(-0.5f, -0.5f, 0));
  // Assigning a shared mesh again takes the place of the private copy.
  filter->SetSharedMesh(mesh);
  EXPECT_EQ(filter->sharedMesh(), mesh);
}

TEST_F(NullDeviceTest, RenderTexturesCreateReleaseAndTemporariesAreReused) {
  RenderTexture rt(16, 16, 0, RenderTextureFormat::R8);
  rt.SetName("Mask");
  // Constructing a render texture allocates nothing on the device. Create does that and Release
  // gives it back, as the live count shows.
  EXPECT_FALSE(rt.IsCreated());
  EXPECT_TRUE(rt.Create());
  EXPECT_EQ(null->liveTextureCount(), 1);
  rt.Release();
  EXPECT_EQ(null->releases, std::vector<std::string>{"Mask"});
  EXPECT_EQ(null->liveTextureCount(), 0);

  // A width of 0 cannot be allocated: Create reports false and does not throw.
  RenderTexture empty(0, 16, 0);
  LogCapture log;
  EXPECT_FALSE(empty.Create());

  auto t1 = RenderTexture::GetTemporary(64, 64, 16, RenderTextureFormat::RGHalf);
  auto t2 = RenderTexture::GetTemporary(64, 64, 16, RenderTextureFormat::RGHalf);
  EXPECT_NE(t1, t2);
  RenderTexture::ReleaseTemporary(t1);
  // A second release of the same texture must not enter it in the pool again. Otherwise the two
  // requests below would both get t1, and two users would draw into one texture.
  RenderTexture::ReleaseTemporary(t1);  // twice: kept once
  EXPECT_EQ(RenderTexture::GetTemporary(64, 64, 16, RenderTextureFormat::RGHalf), t1);
  EXPECT_NE(RenderTexture::GetTemporary(64, 64, 16, RenderTextureFormat::RGHalf), t1);
  EXPECT_NE(RenderTexture::GetTemporary(64, 64, 0, RenderTextureFormat::RGHalf), t2);
}

TEST_F(NullDeviceTest, CreatedTextureKeepsItsDescription) {
  LogCapture log;
  RenderTexture rt(8, 8, 0);
  rt.Create();
  // The size is fixed while the device holds the texture: the change is logged and ignored, and
  // the same call works after Release.
  rt.SetWidth(16);
  EXPECT_EQ(rt.width(), 8);
  EXPECT_TRUE(log.ContainsSubstring("already created"));
  rt.Release();
  rt.SetWidth(16);
  EXPECT_EQ(rt.width(), 16);
}

TEST_F(NullDeviceTest, BlitsAreRecorded) {
  auto source = std::make_shared<RenderTexture>(8, 8, 0);
  source->SetName("Src");
  RenderTexture dest(8, 8, 0);
  dest.SetName("Dst");
  Material blur("Hidden/Blit");
  blur.SetName("Blur");
  // The blit puts the source into the material's _MainTex, and it creates the destination, which
  // was never created by hand.
  Graphics::Blit(source, &dest, blur);
  // A null destination stands for the display.
  Graphics::Blit(source, nullptr);
  ASSERT_EQ(null->blits.size(), 2u);
  EXPECT_EQ(null->blits[0].destination, "Dst");
  EXPECT_EQ(null->blits[0].material, "Blur");
  EXPECT_EQ(blur.GetTexture("_MainTex"), source);
  EXPECT_EQ(null->blits[1].destination, "display");
  EXPECT_TRUE(dest.IsCreated());
}

TEST_F(NullDeviceTest, LodGroupPicksLevelsByProjectedSizeAndBias) {
  auto* cam = MakeCamera();
  auto material = std::make_shared<Material>("Unlit/Color");
  auto* group = GameObject::Create("Tree");
  auto* lod = group->AddComponent<LODGroup>();
  auto* high = MakeObject("High", {0, 0, 0}, material);
  auto* low = MakeObject("Low", {0, 0, 0}, material);
  high->transform()->SetParent(group->transform());
  low->transform()->SetParent(group->transform());
  lod->size = 1.0f;
  // High is used from a relative height of 0.5 upwards and Low from 0.1 to 0.5; below 0.1 the
  // group is not drawn at all.
  lod->SetLODs({LOD(0.5f, {high}), LOD(0.1f, {low})});

  // Moves the group, and with it the parented levels, then draws again. Records are cleared first
  // so that pass 0 is the one just made.
  auto drawnAt = [&](float z) {
    group->transform()->SetPosition({0, 0, z});
    null->ClearRecords();
    cam->Render();
    return DrawnObjects(null->passes.at(0));
  };
  // Relative height = 0.5 / (distance * tan 30deg).
  EXPECT_EQ(drawnAt(-3.5f), std::vector<std::string>{"High"});  // distance 1.5: 0.58
  EXPECT_EQ(drawnAt(0.0f), std::vector<std::string>{"Low"});    // distance 5: 0.17
  EXPECT_TRUE(drawnAt(5.0f).empty());                            // distance 10: 0.087, culled
  // The bias multiplies the relative height: 0.087 * 2 = 0.17 is above 0.1 again, so Low returns
  // at the distance where it was culled. The value is static and is put back to 1 below.
  LODGroup::lodBias = 2.0f;
  EXPECT_EQ(drawnAt(5.0f), std::vector<std::string>{"Low"});
  LODGroup::lodBias = 1.0f;
}

TEST_F(NullDeviceTest, LodCrossFadeDrawsBothLevelsUntilTheDurationPasses) {
  auto* cam = MakeCamera();
  auto material = std::make_shared<Material>("Unlit/Color");
  auto* group = GameObject::Create("Tree");
  auto* lod = group->AddComponent<LODGroup>();
  lod->fadeMode = LODFadeMode::CrossFade;
  auto* high = MakeObject("High", {0, 0, 0}, material);
  auto* low = MakeObject("Low", {0, 0, 0}, material);
  lod->SetLODs({LOD(0.5f, {high}), LOD(0.01f, {low})});
  group->transform()->SetPosition({0, 0, -3.5f});
  // The two levels are not children of the group here, so they are placed by hand. They stay in
  // view while the group alone moves and changes the level.
  high->transform()->SetPosition({0, 0, -3.5f});
  low->transform()->SetPosition({0, 0, -3.5f});
  // A fade needs a level to start from: this render settles on High, so the change to Low in the
  // next one begins a cross fade.
  cam->Render();
  group->transform()->SetPosition({0, 0, 0});
  LODGroup::crossFadeAnimationDuration = 0.3f;
  null->ClearRecords();
  cam->Render();
  EXPECT_EQ(null->passes.at(0).draws.size(), 2u);  // fading from High to Low

  // The smallest positive float. The 0.02 s of the following frame exceed it by far, while they
  // would be too short for the 0.3 s set before, so the fade is over and Low is drawn alone.
  LODGroup::crossFadeAnimationDuration = 1.401298e-45f;  // immediate
  Runtime::Frame(0.02f);
  null->ClearRecords();
  cam->Render();
  EXPECT_EQ(DrawnObjects(null->passes.at(0)), std::vector<std::string>{"Low"});
  LODGroup::crossFadeAnimationDuration = 0.5f;
}

TEST_F(NullDeviceTest, FogAndSunReachThePass) {
  auto* cam = MakeCamera();
  RenderSettings::fog = true;
  RenderSettings::fogDensity = 0.02f;
  auto* sunObject = GameObject::Create("Sun");
  auto* sun = sunObject->AddComponent<Light>();
  sun->intensity = 2.0f;
  // A light shines along its forward axis. Turning +z by 90 degrees about x points it straight
  // down, hence a direction with y = -1.
  sunObject->transform()->SetEulerAngles({90, 0, 0});
  // MakePass builds the description of a camera's pass, so fog and sun can be checked without
  // drawing a frame.
  CameraPass pass = RenderPipeline::MakePass(*cam);
  EXPECT_TRUE(pass.fog);
  EXPECT_FLOAT_EQ(pass.fogDensity, 0.02f);
  EXPECT_TRUE(pass.hasSun);
  EXPECT_NEAR(pass.sunDirection.y, -1.0f, 1e-5f);
  // The intensity is already multiplied into the colour: 1 * 2 = 2 in red, so values above 1 are
  // to be expected.
  EXPECT_FLOAT_EQ(pass.sunColor.r, 2.0f);
  sunObject->SetActive(false);
  EXPECT_FALSE(RenderPipeline::MakePass(*cam).hasSun);
}

TEST_F(NullDeviceTest, FrameLoopRendersOnceInstalled) {
  MakeCamera();
  // The frame loop does not draw by itself; rendering takes part in it once Install has been
  // called.
  Runtime::Frame(0.02f);
  EXPECT_TRUE(null->passes.empty());
  RenderPipeline::Install();
  RenderPipeline::Install();  // once only
  Runtime::Frame(0.02f);
  EXPECT_EQ(null->passes.size(), 1u);
}

TEST_F(NullDeviceTest, ReflectionProbeRendersSixFacesAndFinishesOnALaterFrame) {
  auto material = std::make_shared<Material>("Unlit/Color");
  MakeObject("Tree", {0, 0, 3}, material)->gameObject()->SetLayer(9);
  MakeObject("Ground", {0, -3, 0}, material);
  auto* probeObject = GameObject::Create("EnvironmentProbe");
  auto* probe = probeObject->AddComponent<ReflectionProbe>();
  // Leaves out layer 9, the layer of the tree, which stands ahead of the probe and would otherwise
  // show up in a face.
  probe->cullingMask = ~(1 << 9);
  probe->resolution = 64;
  int ticket = probe->RenderProbe();
  EXPECT_FALSE(probe->IsFinishedRendering(ticket));
  // A ticket that has not been handed out counts as unfinished.
  EXPECT_FALSE(probe->IsFinishedRendering(ticket + 1));
  ASSERT_EQ(null->passes.size(), 6u);
  for (int face = 0; face < 6; ++face) {
    EXPECT_EQ(null->passes[face].cubeFace, face);
    EXPECT_EQ(null->passes[face].target, "ReflectionProbe EnvironmentProbe");
    EXPECT_EQ(null->passes[face].width, 64);
    for (const auto& d : null->passes[face].draws) EXPECT_NE(d.object, "Tree");
  }
  // Faces follow the usual cube map order +x, -x, +y, -y, +z, -z, so face 3 looks down and sees
  // the ground at y = -3.
  EXPECT_EQ(DrawnObjects(null->passes[3]), std::vector<std::string>{"Ground"});  // looking down
  // The camera that draws the faces is temporary and must not stay behind in the scene.
  EXPECT_EQ(GameObject::Find("ReflectionProbeCamera"), nullptr);
  // The six faces were drawn during RenderProbe, yet the ticket finishes with the next frame, so
  // callers have to poll it over frames. A later request does not make an older ticket unfinished
  // again.
  Runtime::Frame(0.02f);
  EXPECT_TRUE(probe->IsFinishedRendering(ticket));
  int next = probe->RenderProbe();
  EXPECT_TRUE(probe->IsFinishedRendering(ticket));
  EXPECT_FALSE(probe->IsFinishedRendering(next));
}

TEST_F(NullDeviceTest, WindowWithoutADisplayFallsBackToTheNullDeviceWithOneWarning) {
  std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  std::string wayland = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
  // With both variables gone no window system can be reached, so the request for a GL window has
  // to fail even on a machine with a screen.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  LogCapture log;
  DeviceRequest request;
  request.kind = DeviceKind::GlWindow;
  request.width = 40;
  request.height = 30;
  EXPECT_FALSE(Graphics::InitDevice(request));
  // The environment is put back before the assertions, because a failed ASSERT returns at once and
  // would leave later tests without a display. An empty value is treated like an unset one.
  if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
  if (!wayland.empty()) setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
  EXPECT_TRUE(Graphics::usesNullDevice());
  ASSERT_EQ(log.Texts(LogType::Warning).size(), 1u);
  // rfind with position 0 tests for a prefix. The text in the brackets is the reason and may
  // differ between machines, so it is not compared.
  EXPECT_EQ(log.Texts(LogType::Warning)[0].rfind("No OpenGL context could be made (", 0), 0u);
  // Everything but pixels goes on.
  EXPECT_EQ(Graphics::device().displayWidth(), 40);
  MakeCamera();
  RenderPipeline::RenderFrame();
  // The fixture's pointer was taken before InitDevice, so it is fetched anew from the current
  // device. The cast gives null if that device is of another kind.
  null = dynamic_cast<NullDevice*>(&Graphics::device());
  ASSERT_NE(null, nullptr);
  EXPECT_EQ(null->passes.size(), 1u);
}

TEST_F(NullDeviceTest, ReadPixelsGivesBlackOfTheTargetSize) {
  RenderTexture rt(4, 2, 0);
  rt.Create();
  RenderTexture::SetActive(&rt);
  Texture2D tex(4, 2);
  // A red pixel is set first, so that the black found afterwards must have been written by
  // ReadPixels. The black is opaque: alpha is 255.
  tex.SetPixel(0, 0, Color::red());
  tex.ReadPixels(Rect(0, 0, 4, 2), 0, 0);
  EXPECT_EQ(tex.GetPixel32(0, 0), Color32(0, 0, 0, 255));
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(NullDeviceTest, ALongRunKeepsTheLastFramesRecordsOnly) {
  MakeCamera();
  MakeObject("Quad", {0, 0, 0}, std::make_shared<Material>("Unlit/Color"));
  // Runs past the record limit by ten frames. The pass list holds the last frame's single pass,
  // while presents is a plain count and includes all MaxRecords + 10 frames.
  for (std::size_t i = 0; i < NullDevice::MaxRecords + 10; ++i) RenderPipeline::RenderFrame();
  ASSERT_EQ(null->passes.size(), 1u);
  EXPECT_EQ(DrawnObjects(null->passes[0]), std::vector<std::string>{"Quad"});
  EXPECT_EQ(null->presents, static_cast<int>(NullDevice::MaxRecords + 10));
}

}  // namespace
}  // namespace engine::test
