// Shipped drives played on the bundled target range: what the golfer hears and sees, in order.
#include <gtest/gtest.h>

#include <cmath>

#include "component/ballflight/effects/EffectPlaybackFixture.h"
#include "src/ballflight/effects/DecalPoolManager.h"

namespace Talvik::Test {
namespace {

using Entry = EffectPlaybackTest::Entry;

std::string Describe(const std::vector<Entry>& timeline) {
  std::string out;
  for (const auto& e : timeline) out += std::to_string(e.frame) + ": " + e.what + "\n";
  return out;
}

// The frame (60 a second, the shot sent at frame 0) at which the playback reaches a time.
int FrameAt(float seconds) { return static_cast<int>(std::ceil(seconds * 60.0f)); }

struct Heard {
  float time;  // of the recorded event; 0: the club strike
  std::vector<std::string> what;
};

class ImpactPlaybackTest : public EffectPlaybackTest {
 protected:
  void ExpectHeard(const char* shot, const std::vector<Heard>& heard) {
    ASSERT_TRUE(LoadRangeWithEffects());
    // The range's order: simulated and reported before the ball exists and strikes.
    std::size_t soundsAtReport = 0;
    bool ballAtReport = true;
    engine::HostPlugin::SetCallback([&](const engine::HostCall& call) {
      if (call.method.rfind("postNotification", 0) == 0 && !call.args.empty() &&
          call.args[0].text == "ShotSimulationDidFinish") {
        soundsAtReport = audio().starts.size();
        ballAtReport = manager->CurrentBall() != nullptr;
      }
      if (call.method == "getInstance") return engine::HostValue::Object(1);
      if (call.expected == engine::HostValue::Type::String) return engine::HostValue::Null();
      return engine::HostValue::Void();
    });
    const std::size_t soundsBefore = audio().starts.size();
    PlayShot(shot);
    host.Install();
    EXPECT_FALSE(ballAtReport);
    EXPECT_EQ(soundsAtReport, soundsBefore);
    ASSERT_TRUE(driver->LastResult);
    const std::string seen = Describe(timeline);
    std::vector<std::string> expected, got;
    for (const auto& h : heard)
      for (const auto& w : h.what) expected.push_back(std::to_string(h.time == 0 ? 0 : FrameAt(h.time)) + ": " + w);
    for (const auto& e : timeline) got.push_back(std::to_string(e.frame) + ": " + e.what);
    // Within a frame of the recorded time: the playback passes a snapshot on the frame after it.
    ASSERT_EQ(got.size(), expected.size()) << seen;
    for (std::size_t i = 0; i < got.size(); ++i) {
      const int gotFrame = timeline[i].frame;
      const int wantFrame = std::stoi(expected[i]);
      EXPECT_LE(std::abs(gotFrame - wantFrame), 1) << seen;
      EXPECT_EQ(got[i].substr(got[i].find(':')), expected[i].substr(expected[i].find(':'))) << seen;
    }
    // Every recorded touch took a pooled voice, the silent ones at level 0 (the ambience aside).
    std::size_t touches = 1, voices = 0;
    for (const auto& snap : driver->LastResult->Snapshots) touches += snap.PhysicsEvents.size();
    for (const auto& st : audio().starts)
      voices += st.clip == "sounds/club_swing.wav" || st.clip == "sounds/impact_thud.wav";
    EXPECT_EQ(voices, touches);
    // Each audible landing leaves a pitch mark where it came down; the silent roll leaves none.
    std::vector<engine::Vector3> audible;
    for (const auto& snap : driver->LastResult->Snapshots)
      for (const auto& ev : snap.PhysicsEvents)
        if (std::fabs(engine::Vector3::Dot(ev.ImpactVelocity, ev.ImpactNormal)) >= 3.8f) audible.push_back(ev.ImpactPoint);
    std::vector<engine::Vector3> marks;
    for (const auto& slot : Features::Effects::PitchDecalPoolManager::Instance()->pool())
      if (slot.go && slot.go->activeSelf()) marks.push_back(slot.go->transform()->position());
    ASSERT_EQ(marks.size(), audible.size());
    for (std::size_t i = 0; i < marks.size(); ++i)
      EXPECT_LT(engine::Vector3::Distance(marks[i], audible[i]), 0.1f) << i;
    // Bursts appear where the ball came down.
    for (const auto& e : timeline)
      if (e.what == "effect Dust(Clone)") {
        const auto* ball = manager->CurrentBall();
        ASSERT_NE(ball, nullptr);
        bool near = false;
        for (const auto& snap : driver->LastResult->Snapshots)
          for (const auto& ev : snap.PhysicsEvents) near |= engine::Vector3::Distance(ev.ImpactPoint, e.at) < 0.01f;
        EXPECT_TRUE(near);
      }
  }
};

// Lands on the fairway at 12.6 m/s along the normal: a thud, too soft for dust; one more audible
// bounce, then the roll's touches are silent.
TEST_F(ImpactPlaybackTest, ShortDriveThudsWithoutDustThenRollsSilently) {
  ExpectHeard("driver-short.json", {{0, {"sound sounds/club_swing.wav", "effect ClubDust(Clone)"}},
                                    {4.72f, {"sound sounds/impact_thud.wav"}},
                                    {6.08f, {"sound sounds/impact_thud.wav"}}});
}

// Lands in the rough at 20 m/s: thud and dust together where it came down; it then stays down.
TEST_F(ImpactPlaybackTest, DriveLandsWithThudAndDust) {
  ExpectHeard("driver.json", {{0, {"sound sounds/club_swing.wav", "effect ClubDust(Clone)"}},
                              {6.22f, {"sound sounds/impact_thud.wav", "effect Dust(Clone)"}},
                              // the skip after it, too soft for dust
                              {7.48f, {"sound sounds/impact_thud.wav"}}});
}

}  // namespace
}  // namespace Talvik::Test
