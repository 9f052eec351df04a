/*
 * Checks which components the per-type Registry lists as an object is enabled, deactivated,
 * destroyed, built from a template or carried across scenes. It also covers the lookups that stand
 * beside the registry: the main camera, searches by type, and GetComponent with its remembered
 * answers. Tracked and Body opt in through the registration macro, while Unregistered does not and
 * can be found only by walking the objects. The last test follows the version number by which
 * others can tell that an object's state has changed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CoreFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine::test {
namespace {

// Records whether it is listed at the moment each callback runs. It must be in the registry before
// OnEnable and out of it before OnDisable.
class Tracked : public Behaviour {
  TALVIK_TYPE("Test.Tracked")
  TALVIK_REGISTERED(Tracked)
 public:
  // Both flags start at the opposite of the expected value, so a callback that is not called fails
  // the test too.
  bool registeredInOnEnable = false;
  bool registeredInOnDisable = true;

 protected:
  void OnEnable() override { registeredInOnEnable = Contains(); }
  void OnDisable() override { registeredInOnDisable = Contains(); }
  bool Contains() const {
    auto all = Registry<Tracked>::Enabled();
    return std::find(all.begin(), all.end(), this) != all.end();
  }
};

// A plain component: registered while awake on an active object.
class Body : public Component {
  TALVIK_TYPE("Test.Body")
  TALVIK_REGISTERED(Body)
};

class Unregistered : public Behaviour {};

// Compares the pointer without following it, so tests can also ask about a component that has been
// destroyed.
bool Has(Tracked* t) {
  auto all = Registry<Tracked>::Enabled();
  return std::find(all.begin(), all.end(), t) != all.end();
}

class RegistryTest : public CoreTest {};

TEST_F(RegistryTest, FollowsEnableDisableActivationAndDestroy) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent->transform());
  Tracked* a = child->AddComponent<Tracked>();
  Tracked* b = parent->AddComponent<Tracked>();
  child->AddComponent<Body>();
  EXPECT_TRUE(a->registeredInOnEnable);
  EXPECT_EQ(Registry<Tracked>::Count(), 2u);
  EXPECT_EQ(Registry<Body>::Count(), 1u);

  // Disabling takes effect inside the call, with no frame needed.
  a->SetEnabled(false);
  EXPECT_FALSE(Has(a));
  EXPECT_FALSE(a->registeredInOnDisable);
  a->SetEnabled(true);
  EXPECT_TRUE(Has(a));

  // Neither Tracked is disabled itself, so both return by themselves once the parent is active
  // again.
  parent->SetActive(false);  // the child's components go with the parent
  EXPECT_EQ(Registry<Tracked>::Count(), 0u);
  EXPECT_EQ(Registry<Body>::Count(), 0u);
  parent->SetActive(true);
  EXPECT_EQ(Registry<Tracked>::Count(), 2u);
  EXPECT_EQ(Registry<Body>::Count(), 1u);

  // Deferred destroy: still registered until the frame's destroy phase.
  Object::Destroy(child);
  EXPECT_TRUE(Has(a));
  Frames(1);
  EXPECT_FALSE(Has(a));
  EXPECT_TRUE(Has(b));
  // The Body sat on the destroyed child and went with it.
  EXPECT_EQ(Registry<Body>::Count(), 0u);

  // The immediate form takes the component off the list before it returns, without a destroy
  // phase.
  Object::DestroyImmediate(b);
  EXPECT_EQ(Registry<Tracked>::Count(), 0u);
}

// The builder stores pointers to what it creates. After Instantiate those same components answer
// for the live copy, so no lookup through the copy is needed.
TEST_F(RegistryTest, TemplatesAndInactiveChildrenJoinOnlyOnceLive) {
  Tracked* built = nullptr;
  Tracked* hidden = nullptr;
  auto prefab = MakePrefab("P", [&](GameObject& root) {
    built = root.AddComponent<Tracked>();
    GameObject* child = GameObject::Create("child", root.transform());
    hidden = child->AddComponent<Tracked>();
    child->SetActive(false);
    EXPECT_EQ(Registry<Tracked>::Count(), 0u);  // a template being built is not live
  });
  GameObject* copy = Instantiate(prefab);
  EXPECT_TRUE(Has(built));
  // The copy is live, but its child was switched off in the builder, so the child's component
  // stays out until the child is activated.
  EXPECT_FALSE(Has(hidden));
  copy->transform()->GetChild(0)->gameObject()->SetActive(true);
  EXPECT_TRUE(Has(hidden));
}

TEST_F(RegistryTest, SceneChangeEmptiesTheSceneButKeepsPersistentObjects) {
  SceneManager::RegisterScene("One", [](Scene&) {
    GameObject::Create("a")->AddComponent<Tracked>();
    GameObject::Create("b")->AddComponent<Body>();
  });
  SceneManager::RegisterScene("Two", [](Scene&) {});
  ASSERT_TRUE(Runtime::Start("One"));
  GameObject* keeper = GameObject::Create("keeper");
  Tracked* kept = keeper->AddComponent<Tracked>();
  // Made while "One" is active, the keeper would otherwise go with that scene, as "a" and "b" do.
  SceneManager::DontDestroyOnLoad(keeper);
  EXPECT_EQ(Registry<Tracked>::Count(), 2u);
  SceneManager::LoadScene("Two");
  Frames(1);
  // Stops the test here on a mismatch, because the next line indexes the list.
  ASSERT_EQ(Registry<Tracked>::Count(), 1u);
  EXPECT_EQ(Registry<Tracked>::Enabled()[0], kept);
  EXPECT_EQ(Registry<Body>::Count(), 0u);
  // Shutdown also ends objects that outlive scene changes.
  Runtime::Shutdown();
  EXPECT_EQ(Registry<Tracked>::Count(), 0u);
}

TEST_F(RegistryTest, EnterAndLeaveAreAnnounced) {
  std::vector<std::string> seen;
  auto in = Registry<Tracked>::entered().Add([&](Tracked* t) { seen.push_back("in " + t->name()); });
  auto out = Registry<Tracked>::left().Add([&](Tracked* t) { seen.push_back("out " + t->name()); });
  GameObject* go = GameObject::Create("x");
  Tracked* t = go->AddComponent<Tracked>();
  t->SetEnabled(false);
  // The component has already left by being disabled, so destroying it must not announce a second
  // "out".
  Object::DestroyImmediate(go);
  // The events are static and their handlers hold a reference to the local vector, so they must be
  // removed before the test returns.
  Registry<Tracked>::entered().Remove(in);
  Registry<Tracked>::left().Remove(out);
  EXPECT_EQ(seen, (std::vector<std::string>{"in x", "out x"}));
}

TEST_F(RegistryTest, MainCameraIsTheEnabledOneTaggedMainCamera) {
  GameObject* plain = GameObject::Create("plain");
  plain->AddComponent<Camera>();
  // An enabled camera without the tag is no fallback: the answer is null.
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject* mainObject = GameObject::Create("main");
  mainObject->SetTag("MainCamera");
  Camera* main = mainObject->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), main);
  main->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  main->SetEnabled(true);
  // The camera itself is enabled again here, so the null that follows comes from the inactive
  // object alone.
  mainObject->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RegistryTest, FindObjectsOfTypeWithAndWithoutInactive) {
  GameObject* on = GameObject::Create("on");
  Tracked* active = on->AddComponent<Tracked>();
  GameObject* off = GameObject::Create("off");
  Tracked* inactive = off->AddComponent<Tracked>();
  off->SetActive(false);
  // The object is active itself but hangs below an inactive parent, so it counts as inactive.
  Unregistered* plain = GameObject::Create("plain", off->transform())->AddComponent<Unregistered>();

  EXPECT_EQ(FindObjectOfType<Tracked>(), active);
  EXPECT_EQ(FindObjectsOfType<Tracked>(), (std::vector<Tracked*>{active}));
  // The result keeps the order in which the objects were created.
  EXPECT_EQ(FindObjectsOfType<Tracked>(true), (std::vector<Tracked*>{active, inactive}));
  // The default search skips inactive objects for unregistered types as well. With the flag set,
  // the search for Behaviour below finds three: the two Tracked and this one.
  EXPECT_EQ(FindObjectOfType<Unregistered>(), nullptr);
  EXPECT_EQ(FindObjectOfType<Unregistered>(true), plain);
  // An interface-like base finds every subtype by walking.
  EXPECT_EQ(FindObjectsOfType<Behaviour>(true).size(), 3u);
}

// Not related to Component, so a lookup by Shape has to match on a component's other base classes.
struct Shape {
  virtual ~Shape() = default;
};
struct Round final : Behaviour, Shape {};
struct Square : Behaviour, Shape {};

// GetComponent remembers its answers, even "none", so adding, removing or destroying a component
// has to discard them. A remembered pointer that outlived its component would otherwise be
// returned.
TEST_F(RegistryTest, GetComponentAnswersStayRightAsComponentsChange) {
  GameObject* go = GameObject::Create("go");
  go->AddComponent<Unregistered>();
  EXPECT_EQ(go->GetComponent<Shape>(), nullptr);  // remembered as none...
  Square* square = go->AddComponent<Square>();
  EXPECT_EQ(go->GetComponent<Shape>(), square);  // ...until a component is added
  Round* round = go->AddComponent<Round>();
  EXPECT_EQ(go->GetComponent<Round>(), round);
  EXPECT_EQ(go->GetComponent<Shape>(), square);  // first in component order
  // The exact lookup does not accept derived types, though three components here derive from
  // Behaviour.
  EXPECT_EQ(go->GetComponentExact<Behaviour>(), nullptr);
  EXPECT_TRUE(go->RemoveComponent<Square>());
  EXPECT_EQ(go->GetComponent<Shape>(), round);
  // Destroying the component directly must clear the remembered answer just as RemoveComponent
  // does.
  Object::DestroyImmediate(round);
  EXPECT_EQ(go->GetComponent<Shape>(), nullptr);
  EXPECT_EQ(go->GetComponent<Round>(), nullptr);

  LogCapture capture;
  // An object cannot lose its transform. This call and the next both return false, yet only one
  // error is logged between them.
  EXPECT_FALSE(go->RemoveComponent(go->transform()));
  EXPECT_FALSE(go->RemoveComponent<Square>());
  EXPECT_EQ(go->transform()->gameObject(), go);
  EXPECT_EQ(capture.Texts(LogType::Error).size(), 1u);
}

TEST_F(RegistryTest, StateVersionMovesOnLayerActivationAndEnabledChanges) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent->transform());
  Tracked* t = child->AddComponent<Tracked>();
  auto version = child->StateVersion();
  // Compares with the version last seen and then takes over the new one, so each check covers just
  // the edits since the previous check.
  auto changed = [&] {
    bool moved = child->StateVersion() != version;
    version = child->StateVersion();
    return moved;
  };
  child->SetLayer(5);
  EXPECT_TRUE(changed());
  // Setting the value it already has must not move the version, or readers would redo work for
  // nothing.
  child->SetLayer(5);
  EXPECT_FALSE(changed());
  // The edit is made on the parent, but the child's own version has to move, since its effective
  // state changes.
  parent->SetActive(false);
  EXPECT_TRUE(changed());
  parent->SetActive(true);
  EXPECT_TRUE(changed());
  t->SetEnabled(false);
  EXPECT_TRUE(changed());
  parent->SetLayerRecursively(7);
  EXPECT_TRUE(changed());
}

}  // namespace
}  // namespace engine::test
