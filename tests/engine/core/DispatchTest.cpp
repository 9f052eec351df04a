// An object destroyed at once inside a callback is never touched again by the dispatcher.
// These run under the asan preset too, where a touch would be a use-after-free report.
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine::test {
namespace {

using Journal = std::vector<std::string>;

Event<>& Announcements() {
  static Event<> event;
  return event;
}

// Calls its action from the named callback, and notes every callback it receives.
class Actor : public Recorder {
 public:
  using Recorder::Recorder;
  std::function<void()> onUpdate, onFocus, onPause, onEvent, onMessage;
  EventToken token;

  const MessageTable* Messages() const override {
    static const auto table = MessageTable::Of<Actor>({{"Poke", &Actor::Poke}});
    return &table;
  }
  void Poke(const std::string&) {
    Note("Poke");
    if (onMessage) onMessage();
  }

 protected:
  void OnEnable() override {
    Recorder::OnEnable();
    token = Announcements().Add(this, [this] {
      Note("Event");
      if (onEvent) onEvent();
    });
  }
  void OnDisable() override {
    Recorder::OnDisable();
    Announcements().Remove(token);
  }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate();
  }
  void OnApplicationFocus(bool) override {
    Note("Focus");
    if (onFocus) onFocus();
  }
  void OnApplicationPause(bool) override {
    Note("Pause");
    if (onPause) onPause();
  }
};

class DispatchTest : public CoreTest {
 protected:
  void TearDown() override {
    Announcements().Clear();
    CoreTest::TearDown();
  }
  // Two actors on their own objects; the first destroys the second at once in `slot`.
  std::pair<Actor*, Actor*> Pair(std::function<void()> Actor::*slot) {
    Actor* a = GameObject::Create("a")->AddComponent<Actor>("a");
    Actor* b = GameObject::Create("b")->AddComponent<Actor>("b");
    Ref<GameObject> victim(b->gameObject());
    a->*slot = [victim] { Object::DestroyImmediate(victim.get()); };
    Recorder::Journal().clear();
    return {a, b};
  }
};

TEST_F(DispatchTest, ABroadcastSkipsABehaviourAnEarlierHandlerDestroyed) {
  struct Case {
    const char* name;
    std::function<void()> Actor::*slot;
    std::function<void()> send;
    const char* hook;
  };
  const Case cases[] = {
      {"focus", &Actor::onFocus, [] { Runtime::SendApplicationFocus(false); }, "a.Focus"},
      {"pause", &Actor::onPause, [] { Runtime::SendApplicationPause(true); }, "a.Pause"},
      // b unsubscribes in its OnDisable while the raise holds the old list.
      {"event", &Actor::onEvent, [] { Announcements().Raise(); }, "a.Event"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Pair(c.slot);
    c.send();
    EXPECT_EQ(Recorder::Journal(), (Journal{c.hook, "b.OnDisable", "b.OnDestroy"}));
    EXPECT_FALSE(Announcements().HasListeners() && Announcements().ListenerCount() != 1);
  }
}

TEST_F(DispatchTest, DestroyDuringUpdateSkipsTheRestOfThatObject) {
  Pair(&Actor::onUpdate);
  Frames(1);
  EXPECT_EQ(Recorder::Journal(),
            (Journal{"a.Start", "b.Start", "a.Update", "b.OnDisable", "b.OnDestroy", "a.LateUpdate"}));

  // An object that destroys itself in its own Update.
  Actor* self = GameObject::Create("self")->AddComponent<Actor>("self");
  GameObject* selfObject = self->gameObject();
  self->onUpdate = [selfObject] { Object::DestroyImmediate(selfObject); };
  Recorder::Journal().clear();
  Frames(1);
  EXPECT_EQ(Recorder::Journal(),
            (Journal{"self.Start", "a.Update", "self.Update", "self.OnDisable", "self.OnDestroy", "a.LateUpdate"}));
}

TEST_F(DispatchTest, AHandlerDestroyingItsOwnObjectEndsThatOwnersHandlers) {
  Actor* a = GameObject::Create("a")->AddComponent<Actor>("a");
  GameObject* go = a->gameObject();
  int laterCalls = 0;
  Announcements().Add(a, [&] { ++laterCalls; });  // a second handler of the same owner
  int strangerCalls = 0;
  Announcements().Add([&] { ++strangerCalls; });
  a->onEvent = [go] { Object::DestroyImmediate(go); };
  Announcements().Raise();
  EXPECT_EQ(laterCalls, 0);
  EXPECT_EQ(strangerCalls, 1);
  EXPECT_EQ(Announcements().ListenerCount(), 1u);
}

TEST_F(DispatchTest, DestroyDuringAHostMessageStopsDeliveryToThatObject) {
  GameObject* target = GameObject::Create("Target");
  Actor* first = target->AddComponent<Actor>("first");
  target->AddComponent<Actor>("second");
  first->onMessage = [target] { Object::DestroyImmediate(target); };
  Recorder::Journal().clear();
  HostMessages::Deliver("Target", "Poke", "");
  EXPECT_EQ(Recorder::Journal(),
            (Journal{"first.Poke", "first.OnDisable", "second.OnDisable", "first.OnDestroy", "second.OnDestroy"}));
}

TEST_F(DispatchTest, DeferredDestroysOfOneFrameLeaveConsistentLists) {
  GameObject* parent = GameObject::Create("parent");
  std::vector<GameObject*> children;
  for (int i = 0; i < 6; ++i) children.push_back(GameObject::Create("c" + std::to_string(i), parent->transform()));
  GameObject* doomed = GameObject::Create("doomed");
  GameObject::Create("grandchild", doomed->transform())->AddComponent<Recorder>("g");
  GameObject* keeper = GameObject::Create("keeper");
  // Some children, a root with a child, and a child whose parent goes in the same batch.
  Object::Destroy(children[1]);
  Object::Destroy(children[4]);
  Object::Destroy(doomed->transform()->GetChild(0)->gameObject());
  Object::Destroy(doomed);
  // During the batch a destroyed sibling is not found by name.
  struct Probe : Behaviour {
    int* seen = nullptr;
    void OnDestroy() override { *seen = (GameObject::Find("c1") ? 1 : 0) + (GameObject::Find("c2") ? 10 : 0); }
  };
  int seen = -1;
  children[5]->AddComponent<Probe>()->seen = &seen;
  Object::Destroy(children[5]);
  Recorder::Journal().clear();
  Frames(1);
  EXPECT_EQ(seen, 10);
  EXPECT_EQ(Recorder::Journal(), (Journal{"g.Start", "g.Update", "g.LateUpdate", "g.OnDisable", "g.OnDestroy"}));
  ASSERT_EQ(parent->transform()->childCount(), 3);
  EXPECT_EQ(parent->transform()->GetChild(0)->gameObject(), children[0]);
  EXPECT_EQ(parent->transform()->GetChild(1)->gameObject(), children[2]);
  EXPECT_EQ(parent->transform()->GetChild(2)->gameObject(), children[3]);
  EXPECT_EQ(GameObject::Find("doomed"), nullptr);
  EXPECT_EQ(keeper->transform()->GetSiblingIndex(), 1);
}

}  // namespace
}  // namespace engine::test
