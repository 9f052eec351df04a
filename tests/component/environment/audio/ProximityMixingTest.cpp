/*
 * Checks the path from map features to loudness: probes are laid out around the dogleg line, a
 * sampler on the player reads them, and a level component turns squared distance into decibels and
 * eases mixer parameters towards the result. The null audio device then reports the gain that
 * reaches a playing source. For each position the order is move, sample, blend, audio update,
 * since each step uses what the one before it left. Master volume and fade direction are tested
 * apart from the probes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "component/ComponentFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "src/environment/audio/AudioManager.h"
#include "src/environment/audio/AudioMixerLevelsByProximity.h"
#include "src/environment/features/HoleMapProbes.h"
#include "src/environment/layout/DoglegLine.h"
#include "src/shared/settings/GameSettings.h"

namespace Talvik::Test {
namespace {

using engine::GameObject;
using engine::Vector3;
using namespace Features::HoleMap;
using Features::Audio::AudioManager;
using Features::Audio::AudioMixerLevelsByProximity;

class ProximityMixingTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    engine::Audio::SetDevice(std::make_unique<engine::NullAudioDevice>());
    null = static_cast<engine::NullAudioDevice*>(&engine::Audio::device());
    probes = GameObject::Create("Probes")->AddComponent<HoleMapProbes>();
    line = GameObject::Create("Line")->AddComponent<DoglegLine>();
    // The builder adds nothing to the point objects, as these tests need only distances to the
    // line.
    line->_doglegPointPrefab = engine::MakePrefab("Point", [](GameObject&) {});
    DoglegInfo info;
    info.DoglegPoints = {{0, -100}, {0, 100}};
    line->Initialize(info);
  }
  void TearDown() override {
    // The base tear-down runs while the device is still installed. The pointer null must not be
    // used once the device has been replaced.
    ComponentTest::TearDown();
    engine::Audio::SetDevice(nullptr);
  }
  // A feature mesh: one vertex where the water is.
  engine::MeshFilter* Feature(const char* name, Vector3 at) {
    // The name matters: the water test gives a feature the same name as the mixer parameter it is
    // meant to drive.
    auto* filter = GameObject::Create(name)->AddComponent<engine::MeshFilter>();
    auto mesh = std::make_shared<engine::Mesh>(name);
    mesh->SetVertices({at});
    filter->SetSharedMesh(mesh);
    return filter;
  }
  engine::NullAudioDevice* null = nullptr;
  HoleMapProbes* probes = nullptr;
  DoglegLine* line = nullptr;
};

TEST_F(ProximityMixingTest, GridThinsAwayFromTheLine) {
  struct Case { float d; int ratio; };
  // The ratio is a stride over grid indexes: 1 keeps every index, 2 every second one. It is still
  // 1 at a distance of 100 and stays at 5 from 600 on.
  for (const Case c : {Case{50, 1}, Case{100, 1}, Case{250, 2}, Case{300, 3}, Case{500, 4}, Case{600, 5}, Case{900, 5}})
    EXPECT_EQ(probes->GetDensityRatioConsequentAtDistance(c.d), c.ratio) << c.d;

  probes->GenerateProbeGrid({400, 0, 600}, line);
  // The radius is half of the 400 side, while the grid bounds below are half of each side.
  EXPECT_FLOAT_EQ(probes->MapRadius(), 200);
  EXPECT_EQ(probes->XzMin(), (engine::Vector2{-200, -300}));
  EXPECT_FLOAT_EQ(probes->XzStep().x, 400.0f / 61);
  ASSERT_FALSE(probes->Probes().empty());
  for (HoleMapProbe* p : probes->Probes()) {
    // The grid is a rectangle but probes are kept only inside the circle of MapRadius. The extra 1
    // allows for float rounding.
    EXPECT_LE(p->Position.x * p->Position.x + p->Position.z * p->Position.z, 200.0f * 200 + 1);
    EXPECT_EQ(p->Position.y, 20.0f);
    const float d = line->DistanceToDoglegLine({p->Position.x, 0, p->Position.z});
    const int n = probes->GetDensityRatioConsequentAtDistance(d);
    int i = 0, j = 0;
    // The grid indexes are recovered from the object's name, so this test depends on that name
    // format.
    ASSERT_EQ(std::sscanf(p->gameObject()->name().c_str(), "HoleMap Probe (%d, %d)", &i, &j), 2);
    EXPECT_TRUE(i % n == 0 && j % n == 0) << p->gameObject()->name();
  }

  probes->ClearProbeGrid();
  // A resolution of 0 gives an empty grid, and the nearest probe is then null, which callers have
  // to expect.
  probes->_maxResolution = 0;
  probes->GenerateProbeGrid({400, 0, 600}, line);
  EXPECT_TRUE(probes->Probes().empty());
  EXPECT_EQ(probes->GetNearestProbe({}), nullptr);
}

TEST_F(ProximityMixingTest, NearestProbeKeepsTheEarlierOnATie) {
  probes->_maxResolution = 3;
  probes->GenerateProbeGrid({40, 0, 40}, line);
  ASSERT_GE(probes->Probes().size(), 2u);
  HoleMapProbe* a = probes->Probes()[0];
  HoleMapProbe* b = probes->Probes()[1];
  // The midpoint is equally far from both probes, so the result depends on list order alone.
  const Vector3 between = (a->Position + b->Position) * 0.5f;
  EXPECT_EQ(probes->GetNearestProbe(between), a);
}

TEST_F(ProximityMixingTest, WaterGetsLouderNearTheLake) {
  auto mixer = std::make_shared<engine::AudioMixer>("m");
  mixer->ExposeParameter("Terrain_Lake", -80);
  auto* water = mixer->AddGroup("Water", nullptr, "Terrain_Lake");
  // Both features sit at y = 20, the height of the probes, so distances are purely horizontal.
  // Only the first has an exposed parameter of its name.
  probes->_meshesToProbe = {Feature("Terrain_Lake", {0, 20, 50}), Feature("Unexposed", {0, 20, 0})};
  probes->_maxResolution = 20;
  probes->GenerateProbeGrid({200, 0, 200}, line);

  GameObject* player = GameObject::Create("Player");
  auto* sampler = player->AddComponent<SampleHoleMapProbes>();
  sampler->_holeMapProbes = probes;
  auto* levels = player->AddComponent<AudioMixerLevelsByProximity>();
  levels->_audioMixer = mixer;
  levels->blendSpeed = 1000;  // jump to the target in one step
  // The limits are squared distances, 100 and 3600. From z = -90 the lake at z = 50 is 140 away,
  // beyond 60, which gives -80; close by, the level rises to 0 dB, a gain of 1.
  levels->_defaultAttenuationMapping = {10.0f * 10, 60.0f * 60, -80, 0};

  auto* source = GameObject::Create("Water")->AddComponent<engine::AudioSource>();
  source->clip = std::make_shared<engine::AudioClip>("water", 1, 100, std::vector<std::int16_t>(100));
  source->loop = true;
  source->outputAudioMixerGroup = water;
  source->Play();

  auto levelAt = [&](Vector3 at) {
    player->transform()->SetPosition(at);
    sampler->Sample();
    levels->Blend(1.0f);
    engine::Audio::Update(0.016f);
    return null->GainOf("water");
  };
  const float far = levelAt({0, 0, -90});
  const float mid = levelAt({0, 0, 20});
  const float near = levelAt({0, 0, 50});
  EXPECT_EQ(far, 0.0f);
  EXPECT_GT(mid, far);
  EXPECT_GT(near, mid);
  EXPECT_NEAR(near, 1.0f, 0.05f);
  EXPECT_EQ(mixer->GetFloat("Unexposed"), 0.0f);  // not a mixer parameter: nothing written

  // Easing: a slow blend moves only part of the way in a frame.
  levels->blendSpeed = 0.5f;
  player->transform()->SetPosition({0, 0, -90});
  sampler->Sample();
  // The level starts near 0 from the last position and heads for -80. With speed 0.5 and a 1
  // second step it covers half the way, to about -40.
  levels->Blend(1.0f);
  EXPECT_NEAR(mixer->GetFloat("Terrain_Lake"), -40.0f, 3.0f);
}

TEST_F(ProximityMixingTest, MasterVolumeInDecibelsAndSilentWhenSoundIsOff) {
  auto mixer = std::make_shared<engine::AudioMixer>("m");
  mixer->ExposeParameter(AudioManager::MasterVolumeParam, 0);
  auto* manager = GameObject::Create("Audio")->AddComponent<AudioManager>();
  manager->_audioMixer = mixer;
  Shared::GameSettings::SetSoundEnabled(true);
  manager->SetMasterVolume(0.5f);
  // Half volume is 20 x log10(0.5), about -6.02 dB.
  EXPECT_NEAR(mixer->GetFloat("MasterVolume"), 20 * std::log10(0.5f), 1e-4f);
  // The logarithm of 0 has no finite value, so silence is written as the floor of -80 dB.
  manager->SetMasterVolume(0.0f);
  EXPECT_NEAR(mixer->GetFloat("MasterVolume"), -80.0f, 1e-4f);
  Shared::GameSettings::SetSoundEnabled(false);
  manager->SetMasterVolume(1.0f);
  EXPECT_NEAR(mixer->GetFloat("MasterVolume"), -80.0f, 1e-4f);
  Shared::GameSettings::SetSoundEnabled(true);
  manager->SetMasterVolume(1.0f);
  EXPECT_NEAR(mixer->GetFloat("MasterVolume"), 0.0f, 1e-4f);
  // The sign carries the fade direction: negative before FadeIn and positive after it.
  EXPECT_EQ(manager->SignedDuration(), -1.0f);
  manager->FadeIn();
  EXPECT_EQ(manager->SignedDuration(), 1.0f);
}

}  // namespace
}  // namespace Talvik::Test
