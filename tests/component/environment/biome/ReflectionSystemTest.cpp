// The reflection step inside a real hole load: the load finishes only once the environment
// probe has rendered and the flattened trees are back; trees near the probe are left out.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/render/MeshFilter.h"
#include "src/environment/biome/ReflectionSystem.h"
#include "src/environment/features/Features.h"
#include "src/environment/holemap/HoleMapUtil.h"
#include "src/scenes/HoleScene.h"

namespace Talvik::Test {
namespace {

using namespace Features::HoleMap;
using engine::Vector3;

// The address is also the key under which the sample's password is looked up in the demo key file.
constexpr const char* SampleUrl = "assets://TargetRange/Sample/Hole01.zip";

// The fixture prepares the real hole scene with a reflection system added to it. Both scene and
// reflections stay empty until a test starts the runtime, because the scene builder fills them.
class ReflectionSystemTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    engine::PackagedFiles::Shutdown();
    engine::PackagedFiles::Initialise(TALVIK_PACKAGED_DIR);
    std::ifstream file(std::string(TALVIK_SOURCE_DIR) + "/data/demo/keys.json");
    const std::string password = nlohmann::json::parse(file).at(SampleUrl).get<std::string>();
    // The password is captured by value, since the source is called long after SetUp has returned.
    // It is static state, so TearDown clears it.
    HoleMapUtil::SetPasswordSource([password](const std::string&) { return std::optional<std::string>(password); });
    // Layer names outlive a single test, so a name is set only if it is not known yet.
    for (auto [layer, name] : {std::pair{30, "ReflectionTrees"}, std::pair{31, "Tree"}})
      if (engine::LayerMask::NameToLayer(name) < 0) engine::LayerMask::SetLayerName(layer, name);
    channel = std::make_shared<HoleMapChannelSO>();
    // Finishes are counted rather than flagged, so that expecting 1 also rules out a second
    // signal.
    token = channel->OnLoadHoleMapFinished.Add([this] { ++finished; });
    engine::SceneManager::RegisterScene(Scenes::HoleSceneName, [this](engine::Scene&) {
      scene = Scenes::BuildHoleScene(channel);
      auto* go = engine::GameObject::Create("ReflectionSystem");
      reflections = go->AddComponent<ReflectionSystem>();
      reflections->_environmentalReflectionProbe =
          engine::GameObject::Create("EnvironmentProbe")->AddComponent<engine::ReflectionProbe>();
      reflections->_skyboxReflectionProbe =
          engine::GameObject::Create("SkyProbe")->AddComponent<engine::ReflectionProbe>();
      reflections->_reflectionGroundPlanePrefab = engine::MakePrefab("GroundPlane", [](engine::GameObject& root) {
        root.AddComponent<engine::MeshFilter>();
        root.AddComponent<engine::MeshRenderer>();
      });
      // Listing the system among the set-up's extensions is what makes the hole load run it and
      // wait for it.
      scene.setup->_holeMapExtensions.emplace_back(reflections);
    });
  }
  void TearDown() override {
    HoleMapUtil::SetPasswordSource({});
    ComponentTest::TearDown();
  }

  std::shared_ptr<HoleMapChannelSO> channel;
  engine::EventToken token;
  int finished = 0;
  Scenes::HoleScene scene;
  ReflectionSystem* reflections = nullptr;
};

TEST_F(ReflectionSystemTest, FinishesAfterTheProbeRenderWithTreesRestoredAndNearOnesLeftOut) {
  ASSERT_TRUE(engine::Runtime::Start(Scenes::HoleSceneName));
  // The sample's probe point is (0, 30, 100): the probe goes to (-0, 5, 100).
  Trees* trees = engine::FindObjectOfType<Trees>();
  auto* nearTree = engine::GameObject::Create("Near", trees->transform());
  // This tree is about 3.2 from the probe at (0, 5, 100), and the far one is just over 15 away.
  // The distance decides which layer each has at the end.
  nearTree->transform()->SetPosition({3, 6, 100});
  auto* farTree = engine::GameObject::Create("Far", trees->transform());
  farTree->transform()->SetPosition({0, 4, 115.01f});

  // The call returns with the load still open, so the checks up to the next Frames call see the
  // state in the middle of the render: trees flattened to y = 0 and the ground plane present.
  scene.holeMap->LoadHole(SampleUrl);
  EXPECT_EQ(finished, 0) << "the environment render reads finished from a later frame";
  EXPECT_EQ(nearTree->transform()->position().y, 0.0f) << "flattened during the render";
  EXPECT_EQ(engine::FindObjectsOfType<engine::MeshRenderer>().size() > 0, true);
  const Vector3 probe = reflections->_environmentalReflectionProbe->transform()->position();
  EXPECT_EQ(probe, Vector3(0, 5, 100));
  EXPECT_TRUE(engine::GameObject::Find("GroundPlane(Clone)"));

  Frames(3);
  EXPECT_EQ(finished, 1);
  // Positions must come back exactly, including the heights 6 and 4 that flattening had set to 0.
  EXPECT_EQ(nearTree->transform()->position(), Vector3(3, 6, 100));
  EXPECT_EQ(farTree->transform()->position(), Vector3(0, 4, 115.01f));
  // The near tree stays on its normal layer and so is left out of the reflection, while the far
  // one is on the layer for reflected trees.
  EXPECT_EQ(nearTree->layer(), engine::LayerMask::NameToLayer("Tree"));
  EXPECT_EQ(farTree->layer(), engine::LayerMask::NameToLayer("ReflectionTrees"));
  EXPECT_FALSE(engine::GameObject::Find("GroundPlane(Clone)"));
}

TEST_F(ReflectionSystemTest, WithBothFlagsOffItStillWaitsForTheRenderAndCompletes) {
  ASSERT_TRUE(engine::Runtime::Start(Scenes::HoleSceneName));
  // With this off no ground plane is created, which the check during the load confirms.
  reflections->_flattenYPositions = false;
  reflections->_disableDitheringAndCrossfade = false;
  auto overrides = std::make_shared<ReflectionProbeOverridesSO>();
  // The override is keyed by the sample hole's id. Only x and z are taken from it: (20, 99, -7)
  // puts the probe at (20, 5, -7), and the 99 is dropped.
  overrides->_xzWorldPositionOverridesPerQID.Set(900101, {20, 99, -7});
  reflections->_reflectionProbeOverridesSO = overrides;
  scene.holeMap->LoadHole(SampleUrl);
  // Skipping the tree work must not shorten the wait: the load still stays open until the render
  // has finished in a later frame.
  EXPECT_EQ(finished, 0);
  EXPECT_FALSE(engine::GameObject::Find("GroundPlane(Clone)"));
  EXPECT_EQ(reflections->_environmentalReflectionProbe->transform()->position(), Vector3(20, 5, -7));
  Frames(2);
  EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace Talvik::Test
