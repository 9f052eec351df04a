// The sample target range loaded in the hole scene on the null devices: what the feature
// stage places, what the shadow bake renders, what the first frame draws and plays.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "component/ComponentFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Shader.h"
#include "src/environment/features/Features.h"
#include "src/environment/features/HoleMapProbes.h"
#include "src/environment/features/Shadow.h"
#include "src/environment/holemap/HoleMapUtil.h"
#include "src/environment/teemarkers/TeeBoxMarkers.h"
#include "src/scenes/HoleScene.h"
#include "src/shared/render/RenderTexturePool.h"

namespace Talvik::Test {
namespace {

using namespace Features::HoleMap;
// Serves both as the address of the hole to load and as the key under which its password is looked
// up.
constexpr const char* SampleUrl = "assets://TargetRange/Sample/Hole01.zip";

// Starts the real hole scene on devices that record calls instead of drawing or playing, and loads
// the sample hole before each test body. The tests then read what was recorded.
class HoleFurnitureTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    // The base class has already run its set-up, so the packaged files are shut down and started
    // again on the directory these tests need.
    engine::PackagedFiles::Shutdown();
    engine::PackagedFiles::Initialise(TALVIK_PACKAGED_DIR);
    // Ignores the name it is asked for and returns the sample's entry. A missing key throws from
    // at().
    HoleMapUtil::SetPasswordSource([](const std::string&) -> std::optional<std::string> {
      std::ifstream file(std::string(TALVIK_SOURCE_DIR) + "/data/demo/keys.json");
      return nlohmann::json::parse(file).at(SampleUrl).get<std::string>();
    });
    // Both devices go in before the scene starts, so everything the scene creates and the bake
    // during loading is recorded.
    engine::Graphics::SetDevice(std::make_unique<engine::NullDevice>());
    engine::Audio::SetDevice(std::make_unique<engine::NullAudioDevice>());
    channel = std::make_shared<HoleMapChannelSO>();
    // Subscribed before LoadHole, since the finish is reported during that call and a later
    // listener would miss it.
    finished = channel->OnLoadHoleMapFinished.Add([this] { loaded = true; });
    // Only registers the builder; Start below runs it, and that is what fills the scene member.
    engine::SceneManager::RegisterScene(Scenes::HoleSceneName, [this](engine::Scene&) {
      scene = Scenes::BuildHoleScene(channel);
      auto* camera = engine::GameObject::Create("Main")->AddComponent<engine::Camera>();
      camera->transform()->SetPosition({0, 3, -15});
      camera->farClipPlane = 3000;
    });
    ASSERT_TRUE(engine::Runtime::Start(Scenes::HoleSceneName));
    // Borrowed pointers to the devices installed above, which makes the casts valid. They dangle
    // once TearDown replaces the devices.
    null = static_cast<engine::NullDevice*>(&engine::Graphics::device());
    audio = static_cast<engine::NullAudioDevice*>(&engine::Audio::device());
    // Comes last and completes before returning: the tests check the result without running a
    // frame first.
    scene.holeMap->LoadHole(SampleUrl);
  }

  // The scene goes down while its devices still exist, and only then are they removed.
  void TearDown() override {
    HoleMapUtil::SetPasswordSource({});
    ComponentTest::TearDown();
    engine::Graphics::SetDevice(nullptr);
    engine::Audio::SetDevice(nullptr);
    Shared::RenderTexturePool::Reset();
  }

  std::shared_ptr<HoleMapChannelSO> channel;
  engine::EventToken finished;
  bool loaded = false;
  Scenes::HoleScene scene;
  engine::NullDevice* null = nullptr;
  engine::NullAudioDevice* audio = nullptr;
};

TEST_F(HoleFurnitureTest, EveryFeatureOfTheRangeIsPlacedAndTheLoadFinishes) {
  ASSERT_TRUE(loaded);
  auto* features = scene.loader->_features.get();
  ASSERT_TRUE(features);
  EXPECT_EQ(features->_trees->transform()->childCount(), 88);
  EXPECT_EQ(features->_rocks->transform()->childCount(), 17);
  EXPECT_EQ(features->_genericFeatures->transform()->childCount(), 0);  // the range has none
  int instanced = 0;
  for (const auto& [id, instancer] : features->_foliage->Instancers()) instanced += static_cast<int>(instancer->instances().size());
  // How the plants split depends on which ids are instanced, so only the sum is fixed; the next
  // check makes sure that instancing took place at all.
  EXPECT_EQ(instanced + features->_foliage->InstantiatedObjectsParent()->transform()->childCount(), 177);
  EXPECT_GT(instanced, 0);
}

TEST_F(HoleFurnitureTest, ShadowBakeRendersFivePassesAndPublishesBothTextures) {
  std::vector<const engine::NullDevice::Pass*> bake;
  // Other passes may be recorded too, so the bake's are picked out by target name. The pointers
  // stay valid because nothing renders during this test.
  for (const auto& pass : null->passes)
    if (pass.target == "ShadowBaking") bake.push_back(&pass);
  ASSERT_EQ(bake.size(), 5u);
  EXPECT_EQ(bake[0]->width, 4096);
  EXPECT_FALSE(bake[0]->draws.empty());
  for (const auto& draw : bake[0]->draws) EXPECT_EQ(draw.shader, "Talvik/ShadowCaster") << draw.object;

  std::vector<std::string> destinations;
  for (const auto& blit : null->blits) destinations.push_back(blit.destination);
  // The order shows the two rounds: the far texture gathers red, then red and green, then the
  // final copy, while the near one needs only red before its final copy. That makes 3 + 2 = 5,
  // matching the passes.
  EXPECT_EQ(destinations, (std::vector<std::string>{"ShadowBakingRedChannel", "ShadowBakingRedAndGreenChannel",
                                                    "ShadowTextureFar", "ShadowBakingRedChannel", "ShadowTextureNear"}));
  EXPECT_TRUE(engine::Shader::GetGlobalTexture(engine::Shader::PropertyToID("_ShadowTextureNear")));
  EXPECT_TRUE(engine::Shader::GetGlobalTexture(engine::Shader::PropertyToID("_ShadowTextureFar")));
  for (const char* channelName : {"_ShadowBakingChannelRed", "_ShadowBakingChannelGreen", "_ShadowBakingChannelBlue"})
    EXPECT_EQ(engine::Shader::GetGlobalFloat(channelName), 1.0f) << channelName;
  // The casters are put away after the bake.
  EXPECT_TRUE(engine::FindObjectsOfType<Shadow>().empty());
}

TEST_F(HoleFurnitureTest, FirstFrameDrawsFoliageInstancedAroundItsBoundsCentre) {
  // The pipeline is installed for this single frame and removed again, so it does not reach into
  // other tests.
  engine::RenderPipeline::Install();
  Frames(1);
  engine::RenderPipeline::Uninstall();
  const engine::NullDevice::Pass* main = nullptr;
  // Without a break the loop keeps the last pass of this camera, the one from the latest frame.
  for (const auto& pass : null->passes)
    if (pass.camera == "Main") main = &pass;
  ASSERT_TRUE(main);
  int indirect = 0;
  for (const auto& draw : main->draws) {
    if (!draw.indirect) continue;
    ++indirect;
    EXPECT_EQ(draw.shader, "Talvik/InstancedFoliage");
    EXPECT_GT(draw.instanceCount, 0);
    // Instance matrices are relative to the bounds centre, so a draw with a zero centre would put
    // the plants around the origin.
    EXPECT_NE(draw.boundsCenter, engine::Vector3::zero());
  }
  // Each instancer gives exactly one indirect draw, so none is dropped or drawn twice.
  EXPECT_EQ(indirect, static_cast<int>(scene.loader->_features.get()->_foliage->Instancers().size()));
  // The bake's copies of instanced plants are gone after the frame.
  EXPECT_FALSE(engine::GameObject::Find("Shadow Instances Parent"));
}

TEST_F(HoleFurnitureTest, AmbientLayersLoopAndTheTeeGetsItsTableColour) {
  int looping = 0;
  for (const auto& [voice, v] : audio->live) looping += v.loop ? 1 : 0;
  EXPECT_GE(looping, 2);  // wind and water at once, birds after their delay
  // 200 frames of 1/60 s are about 3.3 seconds, enough for the delayed birds to have started.
  Frames(200, 1.0f / 60);
  EXPECT_GE(audio->GainOf("sounds/wind.wav"), 0.0f);
  EXPECT_GE(audio->GainOf("sounds/birds.wav"), 0.0f);

  auto* markers = engine::FindObjectOfType<Features::TeeBoxMarkers::TeeBoxMarkers>();
  ASSERT_TRUE(markers);
  EXPECT_EQ(markers->Course().CourseQID, 900101);
  // Stops the test here when there are no zones, as the next line reads the first one.
  ASSERT_FALSE(markers->TeeBoxMarkerZones.empty());
  const auto& zone = markers->TeeBoxMarkerZones[0];
  // The two markers of a tee stand about 7 units apart, give or take 1.
  EXPECT_NEAR(engine::Vector3::Distance(zone.RightMarker, zone.LeftMarker), 7.0f, 1.0f);
  EXPECT_EQ(markers->GetColor(0, 1), markers->ColorByName("Black"));
}

}  // namespace
}  // namespace Talvik::Test
