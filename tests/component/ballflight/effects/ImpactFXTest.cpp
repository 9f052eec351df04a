/*
 * Drives ImpactFX by hand with made-up snapshots and physics events, then reads back what it
 * played: sounds from the start list of a null audio device, effects from the children of one
 * parent object. SetUp lays out flat surfaces 20 m apart, so the position passed to Start picks
 * the surface the club strikes from. Start itself plays the club strike, which is why the bounce
 * tests call it first and then clear the recorded sounds. Spawned effects are not cleared between
 * steps, so most checks on them look at the newest one.
 */
#include "src/ballflight/effects/ImpactFX.h"

#include <gtest/gtest.h>

#include "component/ComponentFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "src/ballflight/effects/PooledAudioSource.h"
#include "src/ballflight/effects/TreeImpactFX.h"
#include "src/ballflight/playback/SimPlaybackEngineProvider.h"
#include "src/shared/util/Layers.h"
#include "src/shared/util/PrefabPool.h"

namespace Talvik::Test {
namespace {

using engine::GameObject;
using engine::Vector3;
using Features::Effects::ImpactFX;
using Features::Effects::ImpactFXGroup;
using Features::Effects::ImpactFXMappingsSO;
using Features::Effects::ImpactFXSO;
using Features::ShotSim::PhysicsEvent;
using Features::ShotSim::PhysicsEventType;
using Features::ShotSim::SimulationResult;
using Shared::Layers;
using Shared::TerrainType;

// 200 samples at 1000 Hz on one channel last 0.2 s, or ten of the 0.02 s frames used here. The
// name is what the tests compare.
std::shared_ptr<const engine::AudioClip> Clip(const char* name) {
  return std::make_shared<engine::AudioClip>(name, 1, 1000, std::vector<std::int16_t>(200, 1000));
}

// A flat 10 m square of one surface centred on (cx, 0, cz).
GameObject* Ground(const char* tag, float cx, const char* layer = Layers::TerrainTypeLayerName) {
  // The result is dropped: the call is there so that the layers are set up before NameToLayer
  // looks one up below.
  Layers::Get();
  auto mesh = std::make_shared<engine::Mesh>("square");
  mesh->SetVertices({{cx - 5, 0, -5}, {cx + 5, 0, -5}, {cx - 5, 0, 5}, {cx + 5, 0, 5}});
  // Both triangles are wound to face up. For (0, 2, 1) the edges run along +z and then +x, and
  // their cross product points along +y.
  const int tris[] = {0, 2, 1, 1, 2, 3};
  mesh->SetTriangles(tris, 0);
  GameObject* go = GameObject::Create(tag);
  go->SetLayer(engine::LayerMask::NameToLayer(layer));
  go->SetTag(tag);
  go->AddComponent<engine::MeshCollider>()->SetSharedMesh(mesh);
  return go;
}

class ImpactFXTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    // The null device keeps a list of started clips with their gains, which is what the tests read
    // in place of real sound.
    engine::Audio::SetDevice(std::make_unique<engine::NullAudioDevice>());
    fairway = Ground("Fairway", 0);
    Ground("Green", 20);
    Ground("Sand", 40);
    Ground("Rough", 60);
    Ground("Mulch", 80);  // no club group for it

    auto set = std::make_shared<ImpactFXSO>();
    set->DefaultBallImpactPFX = engine::MakePrefab("Dust", [](GameObject&) {});
    set->DefaultBallImpactSFX = Clip("thud");
    // Water has its own effect and sound, Sand just a sound, so the fallback to the default effect
    // can be seen apart from the sound.
    set->SpecificBallImpacts = {{"Water", TerrainType::Water, engine::MakePrefab("Splash", [](GameObject&) {}), Clip("splash")},
                                {"Sand", TerrainType::Sand, nullptr, Clip("sand")}};
    set->DefaultClubHitPFX = engine::MakePrefab("Strike", [](GameObject&) {});
    set->DefaultClubHitSFX = Clip("club");
    // Each club group leaves one half empty, and that half has to come from the defaults: a strike
    // from the rough gives the "club" sound with the "Tuft" effect.
    set->SpecificClubHits = {{"Fairway", TerrainType::Fairway, nullptr, Clip("swing")},
                             {"Green", TerrainType::Green, nullptr, Clip("putt")},
                             {"Rough", TerrainType::Rough, engine::MakePrefab("Tuft", [](GameObject&) {}), nullptr}};
    mappings = std::make_shared<ImpactFXMappingsSO>();
    mappings->SetDefault(set);

    GameObject* poolGo = GameObject::Create("AudioPool");
    // The pool is added to an inactive object so that its start-up waits for SetActive(true), by
    // which time _prefab is set.
    poolGo->SetActive(false);
    pool = poolGo->AddComponent<Shared::PrefabPool>();
    pool->_prefab = engine::MakePrefab("ImpactAudio", [](GameObject& root) {
      root.AddComponent<Features::Effects::PooledAudioSource>();
    });
    poolGo->SetActive(true);
    pfxParent = GameObject::Create("Effects");

    GameObject* ball = GameObject::Create("Ball");
    fx = ball->AddComponent<ImpactFX>();
    fx->_impactFxMappings = mappings;
    // A chance of zero keeps a random outcome out of the checks.
    fx->_specialTriggerChance = 0.0f;
    fx->BallImpactAudioSourcePool = pool;
    fx->PfxParent = pfxParent->transform();
    playbacks = GameObject::Create("Playbacks")->AddComponent<Features::ShotSim::SimPlaybackEngineProvider>();
  }

  // Steps the game and the audio clock together. Thirty steps cover 0.6 s, three times the length
  // of a test clip, so a pooled source has time to notice the end and return.
  static void AudioFrames(int n) {
    for (int i = 0; i < n; ++i) {
      engine::Runtime::Frame(0.02f);
      engine::Audio::Update(0.02f);
    }
  }
  // The cast is unchecked, so it holds just as long as the device installed in SetUp stays in
  // place.
  engine::NullAudioDevice& audio() { return static_cast<engine::NullAudioDevice&>(engine::Audio::device()); }
  // Clip names in the order they started. Sounds started at gain 0 are listed too, so a name here
  // does not mean that something was heard.
  std::vector<std::string> Sounds() {
    std::vector<std::string> out;
    for (const auto& s : audio().starts) out.push_back(s.clip);
    return out;
  }
  // Names in child order. New effects are appended and nothing in these tests removes one, so
  // back() is the latest.
  std::vector<std::string> Effects() {
    std::vector<std::string> out;
    for (const auto& c : pfxParent->Children()) out.push_back(c->name());
    return out;
  }
  // Rebuilds the shared result with a single snapshot, whose position is where the club strikes,
  // and reports the start of playback.
  void Start(const Vector3& at) {
    sim.Snapshots.clear();
    sim.Snapshots.emplace_back();
    sim.Snapshots.back().Position = at;
    fx->OnSimPlaybackStart(sim);
  }
  // The sideways 3 m/s must not count towards the strength. For normalSpeed 12 the velocity is (3,
  // -12, 0), about 12.37 m/s long, yet its part along the upward normal is exactly 12.
  static PhysicsEvent Event(PhysicsEventType type, engine::Collider* c, float normalSpeed, Vector3 at = {}) {
    PhysicsEvent e;
    e.EventType = type;
    e.OtherCollider = c;
    e.ImpactVelocity = Vector3(3, -normalSpeed, 0);
    e.ImpactNormal = Vector3(0, 1, 0);
    e.ImpactSpeed = normalSpeed;
    e.ImpactPoint = at;
    return e;
  }

  GameObject* fairway = nullptr;
  GameObject* pfxParent = nullptr;
  Shared::PrefabPool* pool = nullptr;
  ImpactFX* fx = nullptr;
  Features::ShotSim::SimPlaybackEngineProvider* playbacks = nullptr;
  std::shared_ptr<ImpactFXMappingsSO> mappings;
  SimulationResult sim;
};

// Volume jumps to 0.025 at 3.8 m/s and rises to 1 at 20; intensity stays 0 up to 13.33 and reaches
// 1 at 20. At 12 m/s the volume is 0.025 + 0.975 * 8.2 / 16.2, about 0.519, with no intensity.
// Above 20 both stay at 1.
TEST_F(ImpactFXTest, IntensityAndVolumeFollowTheSpeedAlongTheNormal) {
  struct Case {
    float speed;
    bool normal;
    float intensity, volume;
  } cases[] = {
      {0.0f, true, 0.0f, 0.0f},
      {3.8f, true, 0.0f, 0.025f},
      {12.0f, true, 0.0f, 0.025f + 0.975f * (12.0f - 3.8f) / 16.2f},
      {13.33f, true, 0.0f, 0.025f + 0.975f * (13.33f - 3.8f) / 16.2f},
      {20.0f, true, 1.0f, 1.0f},
      {25.0f, true, 1.0f, 1.0f},
      {25.0f, false, 0.0f, 0.0f},
  };
  for (auto type : {PhysicsEventType::Collision, PhysicsEventType::TriggerExit})
    for (const auto& c : cases) {
      PhysicsEvent e = Event(type, nullptr, c.speed);
      // With a zero normal there is no speed along it, so even 25 m/s has to give zero for both
      // values.
      if (!c.normal) e.ImpactNormal = Vector3::zero();
      // -1 lies outside the range of both outputs, so a value the call fails to write is caught.
      float intensity = -1, volume = -1;
      fx->ComputeIntensityAndVolume(e, intensity, volume);
      EXPECT_NEAR(intensity, c.intensity, 1e-5f) << c.speed;
      EXPECT_NEAR(volume, c.volume, 1e-5f) << c.speed;
    }
  // Between the particle limits the intensity rises linearly.
  float intensity = 0, volume = 0;
  // 16.665 is halfway between 13.33 and 20: 3.335 / 6.67 = 0.5.
  fx->ComputeIntensityAndVolume(Event(PhysicsEventType::Collision, nullptr, 16.665f), intensity, volume);
  EXPECT_NEAR(intensity, 0.5f, 1e-4f);
}

TEST_F(ImpactFXTest, BouncesPlayTheSurfaceSoundAndDustOnlyWhenHardEnough) {
  Start(Vector3(0, 0, 0));
  // Drops the club strike's sound, so that the list below starts with the bounce.
  audio().starts.clear();
  auto* ground = fairway->GetComponent<engine::Collider>();
  fx->OnSimPlaybackPhysicsEvent(sim, Event(PhysicsEventType::Collision, ground, 12.0f, Vector3(1, 0, 1)));
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"thud"}));
  EXPECT_NEAR(audio().starts.back().gain, 0.025f + 0.975f * 8.2f / 16.2f, 1e-5f);
  EXPECT_EQ(Effects(), (std::vector<std::string>{"Strike(Clone)"}));  // only the club strike so far

  // 25 m/s is past the upper limit of 20, so the dust appears at the impact point and the gain is
  // capped at 1.
  fx->OnSimPlaybackPhysicsEvent(sim, Event(PhysicsEventType::Collision, ground, 25.0f, Vector3(2, 0, 2)));
  EXPECT_EQ(Effects().back(), "Dust(Clone)");
  EXPECT_EQ(pfxParent->Children().back()->transform()->position(), Vector3(2, 0, 2));
  EXPECT_FLOAT_EQ(audio().starts.back().gain, 1.0f);

  // Sand has its own sound; its effect falls back to the default.
  auto* sand = GameObject::Find("Sand")->GetComponent<engine::Collider>();
  fx->OnSimPlaybackPhysicsEvent(sim, Event(PhysicsEventType::Collision, sand, 25.0f, Vector3(40, 0, 0)));
  EXPECT_EQ(Sounds().back(), "sand");
  EXPECT_EQ(Effects().back(), "Dust(Clone)");
}

TEST_F(ImpactFXTest, WaterSplashesAtFullStrengthWhateverTheSpeed) {
  Start(Vector3(0, 0, 0));
  audio().starts.clear();
  // The tag "Pond" matches no group in the set, so it is the water layer that has to select the
  // splash. At 1 m/s a bounce on the fairway would be silent.
  GameObject* water = Ground("Pond", 200, Layers::WaterLayerName);
  fx->OnSimPlaybackPhysicsEvent(sim, Event(PhysicsEventType::Collision, water->GetComponent<engine::Collider>(), 1.0f,
                                           Vector3(200, 0, 0)));
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"splash"}));
  EXPECT_FLOAT_EQ(audio().starts.back().gain, 1.0f);
  EXPECT_EQ(Effects().back(), "Splash(Clone)");
}

// The brush count decides when to play. It goes 1 (a enters, sound), 2 (b enters), 2 (stay), 1 (b
// leaves), 0 (a leaves, sound), so overlapping colliders of one bush rustle twice in all and not
// four times.
TEST_F(ImpactFXTest, NestedBrushPlaysOnTheFirstEntryAndTheLastExitOnly) {
  GameObject* bush = GameObject::Create("Bush");
  auto* tree = bush->AddComponent<Features::Effects::TreeImpactFX>();
  tree->_triggerSFX = Clip("rustle");
  tree->_triggerPFX = engine::MakePrefab("Leaves", [](GameObject&) {});
  auto* a = GameObject::Create("A", bush->transform())->AddComponent<engine::BoxCollider>();
  auto* b = GameObject::Create("B", bush->transform())->AddComponent<engine::BoxCollider>();
  Start(Vector3(0, 0, 0));
  audio().starts.clear();
  const PhysicsEventType order[] = {PhysicsEventType::TriggerEnter, PhysicsEventType::TriggerEnter,
                                    PhysicsEventType::TriggerStay, PhysicsEventType::TriggerExit,
                                    PhysicsEventType::TriggerExit};
  engine::Collider* who[] = {a, b, b, b, a};
  std::vector<std::size_t> soundsAfter;
  for (int i = 0; i < 5; ++i) {
    fx->OnSimPlaybackPhysicsEvent(sim, Event(order[i], who[i], 25.0f));
    // The running total is kept after each event because the final count of two would not show
    // when the sounds came.
    soundsAfter.push_back(audio().starts.size());
  }
  EXPECT_EQ(soundsAfter, (std::vector<std::size_t>{1, 1, 1, 1, 2}));
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"rustle", "rustle"}));
  EXPECT_EQ(fx->CurrentBrushTriggerCount(), 0u);

  // A trigger exit recorded without a normal: an audio object is taken, nothing is heard or shown.
  std::size_t effects = Effects().size();
  // The count is back at 0, so this is a first entry again and the exit below is a last exit.
  // Without that, the exit would be quiet for the wrong reason.
  fx->OnSimPlaybackPhysicsEvent(sim, Event(PhysicsEventType::TriggerEnter, a, 25.0f));
  PhysicsEvent silent = Event(PhysicsEventType::TriggerExit, a, 25.0f);
  silent.ImpactNormal = Vector3::zero();
  fx->OnSimPlaybackPhysicsEvent(sim, silent);
  EXPECT_FLOAT_EQ(audio().starts.back().gain, 0.0f);
  EXPECT_EQ(Effects().size(), effects + 1);  // only the entry's leaves
}

// The cases fix an order of precedence. A replay takes swing or putt from wasPutting and ignores
// both surface and overrides; otherwise an override decides; otherwise the surface's own sound
// plays, or the default where its group has none.
TEST_F(ImpactFXTest, ClubStrikeSoundFollowsReplayPuttingAndOverrides) {
  struct Flags {
    bool replay, wasPutting, overrideShot, overridePutt;
    Vector3 lastStart;
  };
  struct Case {
    const char* what;
    Vector3 at;
    Flags flags;
    const char* sound;
  } cases[] = {
      {"plain fairway", {0, 0, 0}, {}, "swing"},
      {"putt asked on the fairway", {0, 0, 0}, {false, false, false, true, {}}, "putt"},
      {"full swing asked on the green", {20, 0, 0}, {false, false, true, false, {}}, "swing"},
      {"replayed putt from the green", {20, 0, 0}, {true, true, false, false, {20, 0, 0}}, "putt"},
      {"replayed putt from the fairway", {0, 0, 0}, {true, true, false, false, {0, 0, 0}}, "putt"},
      {"replayed swing that started on the green", {20, 0, 0}, {true, false, false, false, {20, 0, 0}}, "swing"},
      {"replayed swing from the fairway", {0, 0, 0}, {true, false, false, false, {0, 0, 0}}, "swing"},
      {"replay wins over an override", {0, 0, 0}, {true, false, false, true, {0, 0, 0}}, "swing"},
      {"rough: its effect, no sound of its own", {60, 0, 0}, {}, "club"},
  };
  for (const auto& c : cases) {
    playbacks->SetShotInfo(c.flags.lastStart, c.flags.wasPutting, c.flags.replay);
    // The putt flag comes first in this call, while Flags lists the full-shot override first.
    playbacks->UpdateSFXOverride(c.flags.overridePutt, c.flags.overrideShot);
    audio().starts.clear();
    Start(c.at);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{c.sound})) << c.what;
    // A strike on a surface that has a club group uses up both flags, even when a replay made them
    // irrelevant, so no override leaks into the next case.
    EXPECT_FALSE(playbacks->OverridePuttSFX) << c.what;
    EXPECT_FALSE(playbacks->OverrideShotSFX) << c.what;
  }
  EXPECT_EQ(Effects().back(), "Tuft(Clone)");

  // A surface without a club group: defaults, and the flags stay as they were.
  playbacks->SetShotInfo({}, false, false);
  // Unlike the cases above, the flag set here survives the strike, because the Mulch surface has
  // no club group to apply it to.
  playbacks->UpdateSFXOverride(true, false);
  audio().starts.clear();
  Start(Vector3(80, 0, 0));
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"club"}));
  EXPECT_EQ(Effects().back(), "Strike(Clone)");
  EXPECT_TRUE(playbacks->OverridePuttSFX);

  // No provider in the scene: the surface's own sound.
  engine::Object::DestroyImmediate(playbacks->gameObject());
  audio().starts.clear();
  Start(Vector3(20, 0, 0));
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"putt"}));
}

TEST_F(ImpactFXTest, PooledSoundsGoBackWhenTheyEnd) {
  Start(Vector3(0, 0, 0));
  // The one pooled source made so far is busy with the club strike, so none is idle.
  EXPECT_EQ(pool->CountInactive(), 0);
  AudioFrames(30);  // the 0.2 s clip has ended
  EXPECT_EQ(pool->CountInactive(), 1);
  // 1 m/s is below the audible 3.8, so the gain is 0, but the source is still taken and has to
  // come back like a loud one.
  fx->OnSimPlaybackPhysicsEvent(sim, Event(PhysicsEventType::Collision, fairway->GetComponent<engine::Collider>(), 1.0f));
  EXPECT_EQ(pool->CountInactive(), 0);  // taken even though nothing is heard
  EXPECT_FLOAT_EQ(audio().starts.back().gain, 0.0f);
  AudioFrames(30);
  EXPECT_EQ(pool->CountInactive(), 1);
}

// Each round builds a ball that lacks part of its wiring and sends it three calls. The expected
// single warning means the component remembers that it has already complained.
TEST_F(ImpactFXTest, BallWithoutPoolOrHoleWithoutMappingPlaysNothingWithOneWarning) {
  for (int unwired = 0; unwired < 2; ++unwired) {
    GameObject* ball = GameObject::Create("Loose ball");
    auto* loose = ball->AddComponent<ImpactFX>();
    if (unwired == 0) {
      loose->_impactFxMappings = mappings;  // no pool, no parent
    } else {
      loose->BallImpactAudioSourcePool = pool;  // no mapping
      loose->PfxParent = pfxParent->transform();
    }
    audio().starts.clear();
    // A fresh capture for each ball, so the first ball's warning is not counted again for the
    // second.
    engine::LogCapture capture;
    // Start is not used in this test, so the result passed here holds no snapshots.
    loose->OnSimPlaybackStart(sim);
    loose->OnSimPlaybackPhysicsEvent(sim, Event(PhysicsEventType::Collision, fairway->GetComponent<engine::Collider>(), 25.0f));
    loose->OnSimPlaybackPhysicsEvent(sim, Event(PhysicsEventType::Collision, fairway->GetComponent<engine::Collider>(), 25.0f));
    EXPECT_TRUE(audio().starts.empty());
    EXPECT_EQ(capture.Texts(engine::LogType::Warning).size(), 1u) << unwired;
  }
}

}  // namespace
}  // namespace Talvik::Test
