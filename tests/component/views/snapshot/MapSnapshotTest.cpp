// The map snapshots on the null device: the snapshot look around the renders (restored in
// reverse order, also when a render fails), the textures made once, the retake after
// settings changes, the swapper's material choice and the out-of-bounds mask's reuse.
#include <gtest/gtest.h>

#include <stdexcept>

#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/LODGroup.h"
#include "engine/render/NullDevice.h"
#include "engine/render/Shader.h"
#include "src/scenes/MapSnapshotRig.h"
#include "src/scenes/RangeShotViews.h"
#include "src/shared/render/RenderTexturePool.h"
#include "src/shared/render/ShaderGlobalsUtil.h"
#include "src/shared/settings/GameSettings.h"
#include "src/shared/settings/Measurement.h"
#include "src/shared/util/TLog.h"

namespace Talvik::Test {
namespace {

using engine::Vector3;
using Features::MapView::MapSnapshot;
using Features::MapView::MaterialOverride;
using Shared::ShaderGlobalsUtil;

// What the scene looked like when one camera rendered.
struct Seen {
  std::string camera;
  float lodBias = 0;
  bool dithering = false;
  // The value the game code holds, kept apart from the one on the device because the two can
  // differ: a stored value normally reaches the device with a frame.
  float targetAlphaStored = 0;
  float targetAlphaOnDevice = 0;  // what the shaders read
  Vector3 position;
};

class MapSnapshotTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    engine::SceneManager::RegisterScene("Map", [](engine::Scene&) {});
    ASSERT_TRUE(engine::Runtime::Start("Map"));
    // Must come before the rig, so that the textures and passes counted in the tests are all
    // recorded by this device.
    engine::Graphics::SetDevice(std::make_unique<engine::NullDevice>());
    // Borrowed from Graphics, which owns the device until TearDown replaces it.
    null = static_cast<engine::NullDevice*>(&engine::Graphics::device());
    // Shader globals outlive a test, so each one starts from the startup values, and TearDown
    // resets them again.
    ShaderGlobalsUtil::ResetToStartup();
    Shared::TLog::SetActiveLevel(Shared::LoggingLevel::Status);
    rig = Scenes::BuildMapSnapshotRig(std::make_shared<Features::HoleMap::HoleMapChannelSO>());
    rig.snapshot->_channel = std::make_shared<Features::MapView::MapSnapshotChannel>();  // not the shared one
    // Runs just before a camera renders, which is the one moment when the snapshot look can be
    // observed; after TakeSnapshots returns it is already undone.
    watch = engine::Camera::onPreRender().Add([this](engine::Camera* c) {
      seen.push_back({c->name(), engine::LODGroup::lodBias,
                      Shared::ShaderGlobalsStore::Instance().IsKeywordEnabled(ShaderGlobalsUtil::EnvironmentalDitheringKeyword),
                      ShaderGlobalsUtil::GetShotTargetTransparency(),
                      engine::Shader::GetGlobalFloat(ShaderGlobalsUtil::ShotTargetAlpha), c->transform()->position()});
      // Thrown after the entry was added, so the camera that fails is still found in the list.
      if (failOn == c->name()) throw std::runtime_error("device lost");
    });
  }
  void TearDown() override {
    // Removed first: the callback holds a pointer to this fixture and sits in an event that
    // outlives it.
    engine::Camera::onPreRender().Remove(watch);
    ComponentTest::TearDown();
    // After the scene is gone, so that no snapshot still uses the pooled textures, and before the
    // device is dropped.
    Shared::RenderTexturePool::Reset();
    ShaderGlobalsUtil::ResetToStartup();
    Shared::TLog::SetActiveLevel(Shared::LoggingLevel::Debug);
    engine::LODGroup::lodBias = 1;
    engine::Graphics::SetDevice(nullptr);
  }
  int Allocations(const std::string& name) const {
    int n = 0;
    // Counts what the device was asked to create since SetUp. A texture taken back from the pool
    // adds nothing here, which is how the tests tell reuse from a new one.
    for (const auto& a : null->allocations) n += a.name == name;
    return n;
  }
  // The scene's look outside snapshots.
  static void Everyday() {
    // 1.5 differs from the 1 that TearDown sets, so a restore to a fixed value instead of the
    // earlier one would be noticed. The same goes for the transparency of 0.8.
    engine::LODGroup::lodBias = 1.5f;
    ShaderGlobalsUtil::SetEnvironmentalDitheringEnabled(true);
    ShaderGlobalsUtil::SetShotTargetTransparency(0.8f);
  }
  static void ExpectEveryday() {
    EXPECT_EQ(engine::LODGroup::lodBias, 1.5f);
    EXPECT_TRUE(Shared::ShaderGlobalsStore::Instance().IsKeywordEnabled(ShaderGlobalsUtil::EnvironmentalDitheringKeyword));
    EXPECT_EQ(ShaderGlobalsUtil::GetShotTargetTransparency(), 0.8f);
    // Everyday does not set this one; 0 is what it has to return to after the reset in SetUp.
    EXPECT_EQ(Shared::ShaderGlobalsStore::Instance().GetInt(ShaderGlobalsUtil::UberTalvikDisableVignetteId), 0);
  }

  engine::NullDevice* null = nullptr;
  Scenes::MapSnapshotRig rig;
  engine::EventToken watch;
  // In the order of rendering, and growing over the whole test unless it is cleared.
  std::vector<Seen> seen;
  std::string failOn;
};

TEST_F(MapSnapshotTest, EverySnapshotRendersInTheSnapshotLookWhichIsThenRestored) {
  Everyday();
  Frames(1);  // the everyday values reach the device
  std::vector<std::string> journal;
  rig.snapshot->OnPreRender.Add([&] { journal.push_back("pre"); });
  rig.snapshot->OnPostRender.Add([&] { journal.push_back("post"); });
  rig.snapshot->_channel->OnMapSnapshotRenderFinished.Add([&] { journal.push_back("finished"); });
  engine::LogCapture log;

  // The last coordinate has three decimals on purpose: the log line rounds it to -40.26, while the
  // camera must stand at the exact -40.257.
  rig.snapshot->TakeSnapshots({12.5f, 3, -40.257f}, true, true, true);
  EXPECT_TRUE(log.Contains(
      "MapSnapshot.TakeSnapshots - closeupPosition: (12.50, 3.00, -40.26), captureMain: True, captureGreen: True, "
      "captureBare: True"));
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].camera, "MainSnapshotCamera");
  EXPECT_EQ(seen[1].camera, "CloseupSnapshotCamera");
  EXPECT_EQ(seen[2].camera, "BareSnapshotCamera");
  for (const Seen& s : seen) {
    EXPECT_EQ(s.lodBias, MapSnapshot::SnapshotLodBias) << s.camera;
    EXPECT_FALSE(s.dithering) << s.camera;
    EXPECT_EQ(s.targetAlphaStored, 0) << s.camera;
    // Written mid-frame, yet what the shaders see: no aim marker in the pictures.
    EXPECT_EQ(s.targetAlphaOnDevice, 0) << s.camera;
  }
  // No hole map: the main camera stands at the padding height; closeup at the point, same height.
  EXPECT_EQ(seen[0].position, (Vector3{0, 100, 0}));
  EXPECT_EQ(seen[1].position, (Vector3{12.5f, 100, -40.257f}));
  EXPECT_EQ(seen[2].position, seen[0].position);
  // The requested height of 3 is kept here, though the camera itself was raised to 100.
  EXPECT_EQ(rig.snapshot->CloseupPosition(), (Vector3{12.5f, 3, -40.257f}));
  // One pair of events surrounds all three renders, and the finish is raised after the look's
  // closing event.
  EXPECT_EQ(journal, (std::vector<std::string>{"pre", "post", "finished"}));
  ExpectEveryday();
  for (auto* camera : {rig.snapshot->_mainSnapshotCamera.get(), rig.snapshot->_closeupSnapshotCamera.get()}) {
    // Left off and inactive, so that the ordinary frames do not render them; TakeSnapshots renders
    // them when asked.
    EXPECT_FALSE(camera->enabled());
    EXPECT_FALSE(camera->gameObject()->activeSelf());
  }
  // Each picture went into its own texture, published for the map.
  ASSERT_EQ(null->passes.size(), 3u);
  EXPECT_EQ(null->passes[0].target, "MainSnapshotRenderTexturePooled");
  EXPECT_EQ(null->passes[0].width, 4096);
  EXPECT_EQ(engine::Shader::GetGlobalTexture("SnapshotMain"), rig.snapshot->MainTexture());
  EXPECT_EQ(engine::Shader::GetGlobalTexture("SnapshotCloseup"), rig.snapshot->CloseupTexture());
  EXPECT_EQ(engine::Shader::GetGlobalTexture("SnapshotBare"), rig.snapshot->BareTexture());
  // Orthographic sizes are half heights: the main picture spans 1000 m and the closeup 200 m. The
  // map shader needs them to match the pictures to world positions.
  EXPECT_EQ(engine::Shader::GetGlobalFloat("MainOrthoSize"), 500);
  EXPECT_EQ(engine::Shader::GetGlobalFloat("CloseupOrthoSize"), 100);
}

TEST_F(MapSnapshotTest, AFailedRenderStillRestoresTheLookAndRaisesNoFinish) {
  Everyday();
  int posts = 0, finished = 0;
  rig.snapshot->OnPostRender.Add([&] { ++posts; });
  rig.snapshot->_channel->OnMapSnapshotRenderFinished.Add([&] { ++finished; });
  failOn = "CloseupSnapshotCamera";
  engine::LogCapture log;
  // The exception must not leave this call; it comes out as the logged message checked below.
  rig.snapshot->TakeSnapshots({}, true, true, true);
  EXPECT_EQ(seen.size(), 2u);  // the bare one never started
  EXPECT_EQ(seen[1].lodBias, MapSnapshot::SnapshotLodBias);
  ExpectEveryday();
  // The closing event is raised even on failure, so that whatever listeners changed for the render
  // can be undone. The finish is held back, since the set of pictures is incomplete.
  EXPECT_EQ(posts, 1);
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(log.Contains("MapSnapshot.TakeSnapshots failed: device lost"));
  EXPECT_FALSE(rig.snapshot->_closeupSnapshotCamera->enabled());
  EXPECT_FALSE(rig.snapshot->_closeupSnapshotCamera->gameObject()->activeSelf());
}

TEST_F(MapSnapshotTest, TexturesAreMadeOnceAndTheCloseupAloneLeavesTheOthers) {
  rig.snapshot->TakeCloseupSnapshot({5, 0, 5});
  ASSERT_EQ(null->passes.size(), 1u);
  EXPECT_EQ(null->passes[0].camera, "CloseupSnapshotCamera");
  // A closeup by itself already prepares the textures, so the full retakes that follow find them
  // in place.
  EXPECT_TRUE(rig.snapshot->TexturesAllocated());
  rig.snapshot->TakeSnapshots({}, true, true, true);
  rig.snapshot->TakeSnapshots({}, true, true, true);
  EXPECT_EQ(Allocations("MainSnapshotRenderTexturePooled"), 1);
  // Closeup and bare textures go by the same name in the pool, hence two under one name.
  EXPECT_EQ(Allocations("CloseupSnapshotRenderTexturePooled"), 2);  // closeup and bare
  // The next scene's snapshot takes the same textures back from the pool.
  engine::Object::DestroyImmediate(rig.snapshot->gameObject());
  rig = Scenes::BuildMapSnapshotRig(std::make_shared<Features::HoleMap::HoleMapChannelSO>());
  rig.snapshot->TakeSnapshots({}, true, true, true);
  // The counts are those from before the rebuild, on the same device: the new snapshot created
  // nothing.
  EXPECT_EQ(Allocations("MainSnapshotRenderTexturePooled"), 1);
  EXPECT_EQ(Allocations("CloseupSnapshotRenderTexturePooled"), 2);

  // Without the bare snapshot no bare texture exists and nothing renders for it.
  engine::Object::DestroyImmediate(rig.snapshot->gameObject());
  rig = Scenes::BuildMapSnapshotRig(std::make_shared<Features::HoleMap::HoleMapChannelSO>());
  // Set before the first snapshot of this rig, since the textures are made then. It outranks the
  // request for a bare picture in the call below.
  rig.snapshot->_enableBareSnapshot = false;
  seen.clear();
  rig.snapshot->TakeSnapshots({}, true, true, true);
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_FALSE(rig.snapshot->BareTexture());
}

TEST_F(MapSnapshotTest, SettingsChangesInOneFrameGiveOneFullRetakeAfterIt) {
  Frames(1);
  engine::LogCapture log;
  // The settings are static and shared with other tests, so the present values are kept here and
  // put back at the end.
  const auto distance = Shared::Measurement::DistanceUnitType();
  const auto speed = Shared::Measurement::SpeedUnitType();
  const bool gimme = Shared::GameSettings::GimmeMode();
  // Switches to whichever unit is not in use, so that this is a real change whatever the stored
  // setting was.
  Shared::Measurement::UpdateDistanceUnitType(distance == Shared::DistanceUnitType::Yards ? Shared::DistanceUnitType::Meters
                                                                                         : Shared::DistanceUnitType::Yards);
  Shared::Measurement::UpdateSpeedUnitType(speed == Shared::SpeedUnitType::MilesPerHour
                                               ? Shared::SpeedUnitType::KilometersPerHour
                                               : Shared::SpeedUnitType::MilesPerHour);
  Shared::GameSettings::UpdateGimmeMode(!gimme);
  EXPECT_TRUE(rig.snapshot->SnapshotUpdateRequested());
  EXPECT_TRUE(seen.empty());  // only asked for
  Frames(2);
  // Main, closeup and bare once each. A retake for each of the three changes would have given
  // nine.
  EXPECT_EQ(seen.size(), 3u);
  int retakes = 0;
  for (const std::string& line : log.Texts()) retakes += line == "Updating all Snapshots due to a settings change.";
  EXPECT_EQ(retakes, 1);
  EXPECT_FALSE(rig.snapshot->SnapshotUpdateRequested());
  Shared::Measurement::SetDistanceUnitType(distance);
  Shared::Measurement::SetSpeedUnitType(speed);
  Shared::GameSettings::SetGimmeMode(gimme);
}

TEST_F(MapSnapshotTest, SwapperWearsTheEnhancedMaterialOnlyOnTheNewerOcean) {
  MaterialOverride o;
  o._newMaterial = std::make_shared<engine::Material>("Talvik/MapView/WaterSnapshot");
  EXPECT_EQ(o.MaterialFor(2025), o._newMaterial);  // no enhanced one
  // Has the same shader name as the new material; the comparisons below are between pointers, so
  // the two are still told apart.
  o._enhancedMaterial = std::make_shared<engine::Material>("Talvik/MapView/WaterSnapshot");
  const struct {
    int oceanVersion;
    bool enhanced;
  } cases[] = {{0, false}, {2023, false}, {2024, false}, {2025, true}, {2030, true}};
  // The step lies between 2024 and 2025: the cases hold both sides of it and values well away from
  // it.
  for (const auto& c : cases)
    EXPECT_EQ(o.MaterialFor(c.oceanVersion), c.enhanced ? o._enhancedMaterial : o._newMaterial) << c.oceanVersion;
}

TEST_F(MapSnapshotTest, GreenVisualisationIndexIsClampedAndAChangeRetakes) {
  auto* greens = rig.greens;
  // Three options make 0 to 2 the valid indices, with -1 for none.
  greens->_visualizationOptions.resize(3);
  // Clamped to the last option, 2. The retake happens inside this call, with no frame in between,
  // and its three cameras account for the three entries.
  greens->SetVisualization(5);
  EXPECT_EQ(greens->CurrentVisualization(), 2);
  EXPECT_EQ(seen.size(), 3u);
  // Equal to the index already held after clamping, so it must not cost another set of renders.
  greens->SetVisualization(2);  // no change, no retake
  EXPECT_EQ(seen.size(), 3u);
  greens->SetVisualization(-3);
  EXPECT_EQ(greens->CurrentVisualization(), -1);
  // The four steps run from -1 through 0, 1 and 2 and back to -1.
  greens->IterateVisualizations();
  greens->IterateVisualizations();
  greens->IterateVisualizations();
  greens->IterateVisualizations();
  EXPECT_EQ(greens->CurrentVisualization(), -1);  // after the last comes none
}

TEST_F(MapSnapshotTest, OutOfBoundsMaskReusesItsCameraAndTextureAcrossLoads) {
  auto* mask = rig.oobMask;
  mask->GenerateMask();
  auto* camera = mask->MaskCamera();
  auto texture = mask->MaskTexture();
  // A second load has to find the camera and the texture of the first; otherwise each load would
  // leave another camera component on the object and another texture on the device.
  mask->GenerateMask();
  EXPECT_EQ(mask->MaskCamera(), camera);
  EXPECT_EQ(mask->MaskTexture(), texture);
  EXPECT_EQ(mask->gameObject()->GetComponents<engine::Camera>().size(), 1u);
  EXPECT_EQ(Allocations("OOBMask"), 1);
  ASSERT_TRUE(camera);
  EXPECT_FALSE(camera->enabled());
  // The same half height as the main snapshot's, so the mask and the main picture cover the same
  // ground.
  EXPECT_EQ(camera->orthographicSize, 500);
  // Level with the main snapshot camera, reaching far below sea level.
  EXPECT_EQ(mask->transform()->position(), (Vector3{0, 100, 0}));
  EXPECT_GE(camera->farClipPlane, 1000);
  EXPECT_EQ(texture->format(), engine::RenderTextureFormat::RFloat);
  EXPECT_EQ(texture->width(), 1024);
  EXPECT_EQ(engine::Shader::GetGlobalTexture("OOBMaskTex"), texture);
  // Blurred into a temporary and copied back; the temporary is free again afterwards.
  ASSERT_GE(null->blits.size(), 2u);
  EXPECT_EQ(null->blits[0].material, rig.oobMask->_blurMaterial->name());
  // Asks for the same size and format as the mask. The pool can hand back the blur's temporary
  // only if it was released; its name is compared with the source of the last blit, the copy back
  // into the mask.
  auto again = engine::RenderTexture::GetTemporary(1024, 1024, 0, engine::RenderTextureFormat::RFloat);
  EXPECT_EQ(again->name(), null->blits.back().source);
  engine::RenderTexture::ReleaseTemporary(again);
}

}  // namespace
// A snapshot stays until the map is framed again: a trail in it would outlive its shot's
// removal from the trails.
TEST_F(MapSnapshotTest, ShotTrailsStayOutOfTheMapPicturesThatShowTheGround) {
  // Made from the scene's own template, so the test follows the trail's layer if that is ever
  // changed.
  engine::GameObject* trail = engine::Instantiate(Scenes::ShotTrailTemplate());
  ASSERT_TRUE(trail);
  // A layer is an index while a culling mask holds one bit per layer, hence the shift: layer 3
  // would be bit value 8.
  const int trailBit = 1 << trail->layer(), groundBit = 1 << engine::LayerMask::NameToLayer("Default");
  for (const engine::Camera* camera : {rig.snapshot->_mainSnapshotCamera.get(), rig.snapshot->_closeupSnapshotCamera.get()}) {
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->cullingMask & trailBit, 0) << camera->name();
    // The ground check keeps the test honest: a camera that shows nothing at all would pass the
    // trail check as well.
    EXPECT_NE(camera->cullingMask & groundBit, 0) << camera->name();
  }
  engine::Object::DestroyImmediate(trail);
}

}  // namespace Talvik::Test
