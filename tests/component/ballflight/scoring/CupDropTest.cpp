#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "component/ballflight/sim/SimFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "src/ballflight/ball/GolfBall.h"
#include "src/ballflight/playback/SimPlaybackEngineProvider.h"
#include "src/ballflight/scoring/FlagAndHoleTemplate.h"
#include "src/ballflight/scoring/ScoringAreas.h"
#include "src/ballflight/sim/ShotSimChannelSO.h"
#include "src/scenes/HoleScene.h"
#include "src/scenes/HoleScoring.h"

namespace Talvik::Test {
namespace {

using engine::GameObject;
using Features::Scoring::FlagAndHole;
using Features::Scoring::FlagAndHoleTemplate;
using Features::Scoring::ScoringAreas;
using Features::Scoring::TopOfHoleTrigger;

// A putt on the bundled target range's green toward its first pin, from StartBack metres
// short of it on the tee-to-pin line.
constexpr float StartBack = 2.5f;
// On the shipped sample at stimp 10 (deterministic), straight at the cup, 1.6 to 2.3 m/s drop
// in; 2.4 m/s and faster lip out or roll over (the window test below).
constexpr float HoledSpeed = 1.7f, HoledAim = 0.0f;
constexpr float OverSpeed = 2.5f, OverAim = 0.0f;

// The hole scene with the simulator and the scoring areas; the sample loaded and its cups
// conformed.
class CupDropTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    SampleHole::Open(_zip);
    _zip.reset();
    engine::Audio::SetDevice(std::make_unique<engine::NullAudioDevice>());
    engine::SceneManager::RegisterScene("CupHole", [this](engine::Scene&) {
      scene = Scenes::BuildHoleScene();
      simulator = Scenes::BuildShotSimulator();
      areas = Scenes::BuildHoleScoring(scene.holeMap);
    });
    ASSERT_TRUE(engine::Runtime::Start("CupHole"));
    scene.holeMap->LoadHole(SampleHole::TargetRangeUrl);
    Frames(2);
    ASSERT_FALSE(areas->Holes().empty());
    cup = areas->GetActiveHole();
    pin = cup->transform()->position();
    engine::Vector3 along = pin;  // the tee stands at the origin
    along.y = 0;
    along = along.normalized();
    start = OnGround(pin.x - along.x * StartBack, pin.z - along.z * StartBack);
    heading = std::atan2(along.x, along.z) * 57.2957795f;
  }
  void TearDown() override {
    Features::HoleMap::HoleMapUtil::SetPasswordSource({});
    SimTest::TearDown();
  }

  std::shared_ptr<SimulationResult> PuttAt(float speed, float aim) { return Run(Putt(speed, aim, start, heading)); }

  TopOfHoleTrigger* Top() const { return cup->transform()->Find("Hole/TopOfHoleTrigger")->GetComponent<TopOfHoleTrigger>(); }

  int TopCrossings(const SimulationResult& result, PhysicsEventType type) const {
    int n = 0;
    for (const auto& s : result.Snapshots)
      for (const auto& e : s.PhysicsEvents) n += e.OtherCollider.get() == Top()->Collider() && e.Action && e.EventType == type;
    return n;
  }

  static engine::NullAudioDevice& Device() { return static_cast<engine::NullAudioDevice&>(engine::Audio::device()); }
  static int HoledSounds() {
    int n = 0;
    for (const auto& s : Device().starts) n += s.clip == FlagAndHoleTemplate::HoledSoundPath;
    return n;
  }

  // Plays the result on a visible ball and records each change of IsInHole.
  std::vector<bool> PlayBack(const std::shared_ptr<SimulationResult>& result, Features::Ball::GolfBall*& ball) {
    GameObject* go = GameObject::Create("GolfBall");
    go->SetTag("Ball");
    ball = go->AddComponent<Features::Ball::GolfBall>();
    if (!provider) provider = GameObject::Create("Playbacks")->AddComponent<Features::ShotSim::SimPlaybackEngineProvider>();
    provider->PlayOneShot(result, ball->transform());
    std::vector<bool> changes{ball->IsInHole};
    for (int i = 0; i < 3000 && provider->AreAnyPlaybacksActive(); ++i) {
      Frames(1);
      if (changes.back() != ball->IsInHole) changes.push_back(ball->IsInHole);
    }
    return changes;
  }

  Scenes::HoleScene scene;
  ScoringAreas* areas = nullptr;
  Features::ShotSim::SimPlaybackEngineProvider* provider = nullptr;
  FlagAndHole* cup = nullptr;
  engine::Vector3 pin, start;
  float heading = 0;
};

// Straight at the cup from 2.5 m: short of it, the slowest and fastest putts that drop, and
// putts too fast to be held.
TEST_F(CupDropTest, StraightPuttsDropOnlyInsideTheCupsSpeedWindow) {
  const struct {
    float speed;
    bool holed;
    int topEnters;
  } cases[] = {{1.5f, false, 0}, {1.6f, true, 1}, {2.0f, true, 1}, {2.3f, true, 1}, {2.4f, false, 1}, {3.0f, false, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    auto r = PuttAt(c.speed, 0.0f);
    ASSERT_TRUE(r);
    EXPECT_EQ(areas->IsHoled(r->Snapshots.back().Position), c.holed);
    EXPECT_EQ(TopCrossings(*r, PhysicsEventType::TriggerEnter), c.topEnters);
  }
}

// Whatever the pace and line, a putt ends either in the cup (holed, the ball in the hole at
// the end of its playback, one holed sound) or off it on the green (none of these): never
// resting with its centre over the hole.
TEST_F(CupDropTest, EveryPuttEndsInTheCupOrOffItNeverHeldOverTheHole) {
  const struct {
    float speed, aim;
  } cases[] = {{1.5f, 0},    {1.6f, 0},    {1.8f, 0},    {2.0f, 0},    {2.1f, 0},    {2.15f, 0},   {2.2f, 0},
               {2.5f, 0},    {3.0f, 0},    {1.6f, 0.5f}, {1.8f, 0.5f}, {2.0f, 0.5f}, {2.1f, 0.5f}, {1.6f, -0.5f},
               {1.8f, 1.0f}, {2.0f, 1.0f}, {1.7f, -1.0f}, {2.1f, -1.0f}};
  int holed = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.speed << " m/s, " << c.aim << " degrees off");
    auto r = PuttAt(c.speed, c.aim);
    ASSERT_TRUE(r);
    const engine::Vector3 end = r->Snapshots.back().Position;
    const bool isHoled = areas->IsHoled(end);
    const float fromCentre = std::hypot(end.x - pin.x, end.z - pin.z);
    if (isHoled) {
      ++holed;
      EXPECT_LT(fromCentre, FlagAndHoleTemplate::CupRadius);
      EXPECT_LT(end.y, Ground(pin.x, pin.z) - 0.05f);
    } else {
      EXPECT_GE(fromCentre, FlagAndHoleTemplate::CupRadius) << "held over the hole, " << end.y - Ground(pin.x, pin.z)
                                                            << " m above the green";
    }
    Device().starts.clear();
    Features::Ball::GolfBall* ball = nullptr;
    PlayBack(r, ball);
    Frames(5);
    EXPECT_EQ(ball->IsInHole, isHoled);
    EXPECT_EQ(HoledSounds(), isHoled ? 1 : 0);
    engine::Object::DestroyImmediate(ball->gameObject());
  }
  EXPECT_GE(holed, 5);
}

// The same putt, run first and again after other putts and their playbacks, takes the same
// path to the last step: the solver's contact order does not hang on what came before.
TEST_F(CupDropTest, APuttTakesTheSamePathWhateverRanBeforeIt) {
  const auto first = PuttAt(2.2f, 0);
  ASSERT_TRUE(first);
  for (float before : {1.5f, 1.6f}) {
    auto other = PuttAt(before, 0);
    ASSERT_TRUE(other);
    Features::Ball::GolfBall* ball = nullptr;
    PlayBack(other, ball);
    Frames(5);
    engine::Object::DestroyImmediate(ball->gameObject());
  }
  const auto again = PuttAt(2.2f, 0);
  ASSERT_TRUE(again);
  ASSERT_EQ(again->Snapshots.size(), first->Snapshots.size());
  for (std::size_t i = 0; i < first->Snapshots.size(); ++i) {
    const engine::Vector3 a = first->Snapshots[i].Position, b = again->Snapshots[i].Position;
    ASSERT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z) << "step " << i;
  }
}

TEST_F(CupDropTest, APuttPacedAtTheCupDropsInAndRestsOnItsBottom) {
  // The ball leaves the ball layer exactly while it is over or in the cup.
  std::vector<int> layers;
  auto token = Features::ShotSim::ShotSimChannelSO::Asset()->OnSimStep.Add([&](const SimulationSnapshot&) {
    GameObject* ball = GameObject::FindWithTag("Ball");
    if (!ball) return;
    const int layer = Top()->IsTriggered() ? ball->layer() : -ball->layer();
    if (layers.empty() || layers.back() != layer) layers.push_back(layer);
  });
  auto result = PuttAt(HoledSpeed, HoledAim);
  Features::ShotSim::ShotSimChannelSO::Asset()->OnSimStep.Remove(token);
  ASSERT_TRUE(result);
  const int ballLayer = static_cast<int>(Shared::Layers::Get().GolfBallLayer);
  EXPECT_EQ(layers, (std::vector<int>{-ballLayer, 0}));

  const engine::Vector3 end = result->Snapshots.back().Position;
  EXPECT_LT(end.y, Ground(pin.x, pin.z) - 0.05f);  // below the green, near the cup's bottom
  EXPECT_LT(std::hypot(end.x - pin.x, end.z - pin.z), FlagAndHoleTemplate::CupRadius);
  EXPECT_TRUE(cup->IsHoled(end));
  EXPECT_TRUE(areas->IsHoled(end));
  EXPECT_EQ(TopCrossings(*result, PhysicsEventType::TriggerEnter), 1);

  Features::Ball::GolfBall* ball = nullptr;
  EXPECT_EQ(PlayBack(result, ball), (std::vector<bool>{false, true}));
  EXPECT_EQ(HoledSounds(), 1);
  Frames(60);
  EXPECT_TRUE(ball->IsInHole);
  EXPECT_EQ(HoledSounds(), 1);
}

TEST_F(CupDropTest, APuttOverOrBesideTheCupRollsOnOverTheGreen) {
  auto over = PuttAt(OverSpeed, OverAim);
  ASSERT_TRUE(over);
  const engine::Vector3 end = over->Snapshots.back().Position;
  EXPECT_FALSE(areas->IsHoled(end));
  EXPECT_GT(end.y, Ground(end.x, end.z));  // back on the green
  EXPECT_EQ(TopCrossings(*over, PhysicsEventType::TriggerEnter), 1);
  Features::Ball::GolfBall* ball = nullptr;
  EXPECT_EQ(PlayBack(over, ball), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(HoledSounds(), 0);

  // 12 cm to the side the cup never notices the ball.
  const float h = heading / 57.2957795f;
  auto beside = Run(Putt(OverSpeed, 0, start + engine::Vector3(std::cos(h), 0, -std::sin(h)) * 0.12f, heading));
  ASSERT_TRUE(beside);
  EXPECT_EQ(TopCrossings(*beside, PhysicsEventType::TriggerEnter), 0);
  EXPECT_FALSE(areas->IsHoled(beside->Snapshots.back().Position));
  EXPECT_EQ(PlayBack(beside, ball), (std::vector<bool>{false}));
}

TEST_F(CupDropTest, ScoringSoundsPlayThroughTheScoringGroupAndATypeWithoutOneIsSilent) {
  auto* sfx = areas->GetComponent<Features::Scoring::ScoringSFX>();
  ASSERT_NE(sfx, nullptr);
  engine::AudioSource* source = sfx->_audioSource.get();
  ASSERT_NE(source, nullptr);
  ASSERT_NE(source->outputAudioMixerGroup, nullptr);
  EXPECT_EQ(source->outputAudioMixerGroup->name(), FlagAndHoleTemplate::ScoringGroup);
  EXPECT_EQ(Top()->gameObject()->layer(), 0);
  auto* bottom = cup->_bottomOfHoleTrigger;
  ASSERT_NE(bottom->HoledAudioSource()->outputAudioMixerGroup, nullptr);
  EXPECT_EQ(bottom->HoledAudioSource()->outputAudioMixerGroup->name(), FlagAndHoleTemplate::HoledGroup);

  Device().starts.clear();
  areas->Score(Features::Scoring::ScoringType::Holed);
  Frames(1);
  areas->Score(Features::Scoring::ScoringType::Gimme);  // no sound shipped for it
  Frames(1);
  std::vector<std::string> played;
  for (const auto& s : Device().starts) played.push_back(s.clip);
  EXPECT_EQ(played, (std::vector<std::string>{"sounds/score_holed.wav"}));
}

// Settings that cannot be used are logged and give nothing; the scene keeps its defaults.
class ScoringSettingsTest : public ComponentTest {};

TEST_F(ScoringSettingsTest, BrokenOrUnknownEntriesAreLoggedAndGiveNothing) {
  const struct {
    const char* text;
    const char* logged;
  } cases[] = {
      {"not json", "ScoringAreasConfigMappings not loaded from settings/m.json"},
      {R"({"_default": "Missing", "configs": {}})", "no configuration named Missing"},
      {R"({"_default": "A", "configs": {"A": {"FlagAndHoleTemplate": "Scoring/Nowhere"}}})", "no template at Scoring/Nowhere"},
  };
  for (const auto& c : cases) {
    WritePackaged("settings/m.json", c.text);
    engine::LogCapture log;
    EXPECT_FALSE(FlagAndHoleTemplate::LoadMappings("settings/m.json")) << c.text;
    ASSERT_FALSE(log.Texts(engine::LogType::Error).empty()) << c.text;
    EXPECT_NE(log.Texts(engine::LogType::Error).front().find(c.logged), std::string::npos) << c.text;
  }
  WritePackaged("settings/s.json", R"({"_scoringMappings": {"Eagle": "sounds/x.wav"}})");
  engine::LogCapture log;
  EXPECT_TRUE(FlagAndHoleTemplate::LoadSounds("settings/s.json").empty());
  EXPECT_EQ(log.Texts(engine::LogType::Warning), (std::vector<std::string>{"ScoringSFXSO: unknown scoring type Eagle"}));
}

}  // namespace
}  // namespace Talvik::Test
