// Only Component.h: its templated lookups must be usable (and link) without GameObject.h.
#include "engine/core/Component.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ComponentHeaderTest, LookupsThroughAComponentNeedOnlyItsHeader) {
  struct Probe : Behaviour {};
  Probe* probe = GameObject::Create("probe")->AddComponent<Probe>();
  EXPECT_EQ(probe->GetComponent<Probe>(), probe);
  EXPECT_EQ(probe->GetComponentInChildren<Probe>(), probe);
  EXPECT_EQ(probe->GetComponentInParent<Probe>(), probe);
  Object::DestroyImmediate(probe->gameObject());
}

}  // namespace
}  // namespace engine
