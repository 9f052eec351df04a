/*
 * Checks that ParticleSystemAutoDestroy switches off looping and removes its object once the
 * particles are gone.
 */
#include "src/ballflight/effects/ParticleSystemAutoDestroy.h"

#include <gtest/gtest.h>

#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"

namespace Talvik::Test {
namespace {

using namespace engine;

class ParticleSystemAutoDestroyTest : public ComponentTest {};

TEST_F(ParticleSystemAutoDestroyTest, AutoDestroyRemovesTheEffectOnceItDiesOut) {
  GameObject* go = GameObject::Create("Splash");
  go->SetActive(false);
  auto* ps = go->AddComponent<ParticleSystem>();
  go->SetActive(true);
  ps->main.loop = true;  // switched off on its first frame
  ps->main.duration = 0.1f;
  ps->main.startLifetime = MinMaxCurve(0.2f);
  ps->emission.burstCount = 3;
  ps->gameObject()->AddComponent<Talvik::Shared::ParticleSystemAutoDestroy>();
  ps->Play();
  Ref<GameObject> effect(ps->gameObject());
  // Three frames make 0.15 s, less than the 0.2 s particle lifetime, so the effect has to be there
  // still.
  for (int i = 0; i < 3 && effect; ++i) Runtime::Frame(0.05f);
  EXPECT_TRUE(effect);
  EXPECT_FALSE(ps->main.loop);
  // Allows up to one more second and stops as soon as the Ref turns false; ps dangles from then
  // on.
  for (int i = 0; i < 20 && effect; ++i) Runtime::Frame(0.05f);
  EXPECT_FALSE(effect);
}

}  // namespace
}  // namespace Talvik::Test
