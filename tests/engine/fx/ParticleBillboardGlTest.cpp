// Particles on the GL device: a dust burst over the ground shows as soft tan billboards.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/GlFixture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenCapture.h"

namespace engine::test {
namespace {

using ParticleBillboardTest = GlRenderTest;

// Renders a burst of 30 particles into a small target and judges it by colour at two pixels, one
// just above the emitter and one far to its side.
TEST_F(ParticleBillboardTest, DustBurstShowsAboveTheGroundWhereItWasEmitted) {
  auto* cam = MakeCamera("Main Camera");
  cam->gameObject()->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 1.2f, -4});
  cam->transform()->SetEulerAngles({12, 0, 0});
  cam->backgroundColor = Color(0.55f, 0.7f, 0.9f);
  auto* ground = MakeObject("Ground", {0, 0, 2}, Flat(Color(0.2f, 0.45f, 0.15f)), MakeQuad(20));
  ground->transform()->SetEulerAngles({90, 0, 0});

  GameObject* go = GameObject::Create("Dust");
  // The object stays inactive while it is configured, so playOnAwake is already false when it is
  // activated.
  go->SetActive(false);
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main.playOnAwake = false;
  ps->main.startColor = Color(0.75f, 0.65f, 0.45f, 0.9f);
  ps->main.startSize = MinMaxCurve(0.25f, 0.5f);
  ps->main.startSpeed = MinMaxCurve(0.4f, 1.0f);
  ps->main.startLifetime = MinMaxCurve(3.0f);
  ps->shapeRadius = 0.15f;
  auto* renderer = go->AddComponent<ParticleSystemRenderer>();
  auto material = std::make_shared<Material>("Talvik/ParticleBillboard");
  material->SetRenderQueue(3000);  // transparent: after the ground it floats over
  renderer->SetSharedMaterial(material);
  go->SetActive(true);
  go->transform()->SetPosition({0, 0.05f, 1});
  // A fixed seed makes the random draws repeat from run to run.
  Random::InitState(3);
  ps->Play();
  ps->Emit(30);
  // Ten frames of 1/30 s are a third of a second, well below the 3 s lifetime, so the burst is
  // still alive.
  for (int i = 0; i < 10; ++i) Runtime::Frame(1.0f / 30);

  auto target = std::make_shared<RenderTexture>(320, 240, 16);
  cam->SetTargetTexture(target);
  std::filesystem::path png = std::filesystem::temp_directory_path() / "talvik-dust-burst.png";
  ASSERT_TRUE(ScreenCapture::CaptureCamera(*cam, png.string()));
  Picture p = Read(target.get());

  // The target texture is already set on the camera, so the projected point can index the picture.
  Vector3 at = cam->WorldToScreenPoint(ps->transform()->position() + Vector3(0, 0.3f, 0));
  Color32 dust = p.At(at);
  // The sky and grass colours set above have green over red by 0.15 and 0.25, about 38 and 64 of
  // 255, so a margin of 10 still tells them from tan.
  EXPECT_GT(dust.r, dust.g - 10) << "tan, not grass or sky";
  EXPECT_GT(dust.r, 90);
  // Far to the side there is only ground or sky.
  Color32 side = p.At(10, 60);
  EXPECT_LT(side.r, dust.r);
}

}  // namespace
}  // namespace engine::test
