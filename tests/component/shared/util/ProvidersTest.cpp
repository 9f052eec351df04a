/*
 * Checks the rules by which components publish a shared static instance. Singleton and
 * AbstractProvider keep the first one and report a second, while SettingsProvider hands over to
 * the latest. The tests create their objects in a set order, since who came first decides the
 * outcome, and then destroy a publisher to see whether the instance goes with it. The last test is
 * about layers: it ties the masks to the layer numbers behind them.
 */
#include <gtest/gtest.h>

#include <set>

#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "src/shared/util/AbstractProvider.h"
#include "src/shared/util/Layers.h"
#include "src/shared/util/Singleton.h"

namespace Talvik::Shared {

class TestService : public Singleton<TestService> {
  TALVIK_TYPE("Talvik.Shared.TestService")
};

struct ITestThing {
  virtual ~ITestThing() = default;
};
// Being a component as well as an ITestThing lets it sit on the provider's object and be published
// through the interface.
class TestThing : public engine::Behaviour, public ITestThing {};
class TestThingProvider : public AbstractProvider<ITestThing> {};

struct TestSettings {
  int value = 0;
};
class TestSettingsProvider : public SettingsProvider<TestSettings> {};

namespace {

using engine::GameObject;

class ProvidersTest : public Test::ComponentTest {};

TEST_F(ProvidersTest, SecondSingletonIsRejectedWithTheQualifiedTypeName) {
  auto* first = GameObject::Create("first")->AddComponent<TestService>();
  engine::LogCapture capture;
  GameObject* second = GameObject::Create("second");
  // The Ref can still be asked after the object is destroyed, when the raw pointer must no longer
  // be used.
  engine::Ref<GameObject> secondRef(second);
  second->AddComponent<TestService>();
  EXPECT_TRUE(capture.Contains("Singleton instance of type Talvik.Shared.TestService already exists."));
  Frames(1);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(TestService::Instance(), first);

  // Destroying the holder frees the slot at once, without a frame, so the third instance below
  // registers with nothing logged.
  engine::Object::DestroyImmediate(first->gameObject());
  EXPECT_FALSE(TestService::InstanceExists());
  engine::LogCapture quiet;
  auto* third = GameObject::Create("third")->AddComponent<TestService>();
  EXPECT_EQ(TestService::Instance(), third);
  EXPECT_TRUE(quiet.Lines().empty());
}

TEST_F(ProvidersTest, ProviderPublishesTheServiceOnItsObjectAndKeepsTheFirst) {
  GameObject* a = GameObject::Create("a");
  auto* thing = a->AddComponent<TestThing>();
  // The service has to be on the object already: the instance is checked right after this call,
  // with no frame between.
  a->AddComponent<TestThingProvider>();
  EXPECT_EQ(TestThingProvider::Instance(), thing);

  GameObject* b = GameObject::Create("b");
  b->AddComponent<TestThing>();
  engine::LogCapture capture;
  b->AddComponent<TestThingProvider>();
  EXPECT_EQ(capture.Texts(engine::LogType::Error).size(), 1u);
  Frames(1);
  EXPECT_EQ(TestThingProvider::Instance(), thing);

  engine::Object::DestroyImmediate(a);
  EXPECT_FALSE(TestThingProvider::InstanceExists());
  GameObject::Create("empty")->AddComponent<TestThingProvider>();  // nothing to publish, nothing logged
  EXPECT_FALSE(TestThingProvider::InstanceExists());
}

TEST_F(ProvidersTest, SettingsProviderLastOneWinsAndStaysPublished) {
  TestSettings first, second;
  auto prefab = [](TestSettings* s) {
    // The settings are assigned while the prefab is built, so the instantiated copy already has
    // them when it publishes.
    return engine::MakePrefab("p", [s](GameObject& root) { root.AddComponent<TestSettingsProvider>()->SettingsObject = s; });
  };
  GameObject* a = engine::Instantiate(prefab(&first));
  EXPECT_EQ(TestSettingsProvider::Instance(), &first);
  engine::Instantiate(prefab(&second));
  EXPECT_EQ(TestSettingsProvider::Instance(), &second);
  // The first provider is no longer the current one, so its end must not clear what the second
  // published.
  engine::Object::DestroyImmediate(a);
  EXPECT_EQ(TestSettingsProvider::Instance(), &second);
}

TEST(LayersTest, MasksAndLayerNumbers) {
  const auto& l = Layers::Get();
  EXPECT_EQ(l.HazardDropPositionSmallMask.value, l.WaterLayerMask.value);
  EXPECT_EQ(l.ShotTargetSurfaceLayerMask.value, l.TerrainAndWaterLayerMask.value);
  EXPECT_EQ(l.TerrainTypeLayer.value, engine::LayerMask::NameToLayer("TerrainType"));
  // A mask holds one bit for each layer, so a layer numbered 9 would give 1 << 9 = 512.
  EXPECT_EQ(l.TerrainTypeLayerMask.value, 1 << l.TerrainTypeLayer.value);
  EXPECT_EQ(l.SurfaceLayerMask.value, (1 << l.PhysicsTerrainLayer.value) | (1 << l.BridgeLayer.value));
  // All sixteen names exist, each with its own number.
  std::set<int> numbers;
  for (const char* name : {Layers::TerrainTypeLayerName, Layers::PhysicsTerrainLayerName, Layers::WaterLayerName,
                           Layers::TreeLayerName, Layers::RockLayerName, Layers::FoliageLayerName, Layers::BridgeLayerName,
                           Layers::BrushLayerName, Layers::GolfBallLayerName, Layers::GreenAreaLayerName,
                           Layers::TreeAreaLayerName, Layers::TreeAreaExtrudedLayerName, Layers::BaseLayerName,
                           Layers::ShotTargetLayerName, Layers::IslandLayerName, Layers::PlayableAreaLayerName})
    numbers.insert(engine::LayerMask::NameToLayer(name));
  EXPECT_EQ(numbers.size(), 16u);
  // A single unknown name would add -1 and still leave sixteen different numbers, so the size
  // check alone would miss it.
  EXPECT_EQ(numbers.count(-1), 0u);
}

}  // namespace
}  // namespace Talvik::Shared
