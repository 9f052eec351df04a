/*
 * Checks that each line shot of the presentation gets a trail object, with the right opacity,
 * reveal and club colour, and loses it when it leaves the list. List, selection and limit changes
 * reach the trails at the next frame, so the tests step frames before they look, while an edit
 * rebuilds its trail at once. Frames last 1/16 s, which floats hold exactly, so fades and progress
 * can be worked out by counting frames.
 */
#include "src/modes/training/ShotTrailsManager.h"

#include <gtest/gtest.h>

#include <map>

#include "component/modes/training/RangeShotsFixture.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "src/shared/settings/Extensions.h"
#include "src/shared/settings/GolfClubEnumUtils.h"
#include "src/views/trails/ShotTrail3D.h"

namespace Talvik::Test {
namespace {

using Features::ShotTrails::ShotTrailBase;
using Features::ShotTrails::ShotTrailContainer;
using GameModes::Training::ShotTrailsManager;

class ShotTrailsManagerTest : public RangeShotsTest {
 protected:
  void SetUp() override {
    RangeShotsTest::SetUp();
    // The object is inactive while the manager is added, so the trail template is in place before
    // the object becomes active.
    shotObject->SetActive(false);
    trails = shotObject->AddComponent<ShotTrailsManager>();
    trails->_shotTrailTemplate = engine::MakePrefab("ShotTrail", [](engine::GameObject& go) {
      auto* renderer = go.AddComponent<engine::MeshRenderer>();
      renderer->SetSharedMaterial(std::make_shared<engine::Material>("Talvik/ShotTrail"));
      go.AddComponent<Features::ShotTrails::ShotTrail3D>();
      go.AddComponent<ShotTrailContainer>();
    });
    shotObject->SetActive(true);
  }
  // Call this only for a key that has a trail; Targets asks TrailOf first and skips the others.
  ShotTrailBase& Trail(const std::string& key) {
    ShotTrailContainer* container = trails->TrailOf(key);
    EXPECT_NE(container, nullptr) << key;
    return *container->Trail();
  }
  // Each trail's opacity target, as "key=target" in list order.
  std::string Targets() {
    std::string out;
    for (const auto& shot : presentation->ShotLineShots()) {
      if (!trails->TrailOf(shot->ClientShotKey())) continue;
      char text[32];
      std::snprintf(text, sizeof text, "%s=%.2f", shot->ClientShotKey().c_str(), Trail(shot->ClientShotKey()).TargetOpacity());
      out += (out.empty() ? "" : " ") + std::string(text);
    }
    return out;
  }
  float Mask(const std::string& key) { return Trail(key).TrailMaterial()->GetFloat("_TimelineMask"); }

  ShotTrailsManager* trails = nullptr;
};

TEST_F(ShotTrailsManagerTest, TrailsFollowTheLineShotsAtTheNextFrameNewestOpaqueTheOthersFaint) {
  HostKeys({"e", "d", "c", "b", "a"});
  EXPECT_EQ(trails->TrailCount(), 0) << "deferred to the next frame";
  Frames(1, 1.0f / 16);
  ASSERT_EQ(trails->TrailCount(), 5);
  EXPECT_EQ(Targets(), "e=1.00 d=0.25 c=0.25 b=0.25 a=0.25");
  std::map<std::string, int> names;
  // Counting the names, not just collecting them, would show two trails under one name.
  for (int i = 0; i < shotObject->transform()->childCount(); ++i) names[shotObject->transform()->GetChild(i)->gameObject()->name()]++;
  EXPECT_EQ(names, (std::map<std::string, int>{{"Shot_0", 1}, {"Shot_1", 1}, {"Shot_2", 1}, {"Shot_3", 1}, {"Shot_4", 1}}));
  // Each trail lies along its line, from the rest point back to the launch, fully revealed.
  const auto& mesh = trails->TrailOf("c")->GetComponent<engine::MeshFilter>()->sharedMesh();
  EXPECT_EQ(mesh->vertexCount(), 11 * 7);
  EXPECT_NEAR(mesh->vertices()[0].z, 100, 0.02f);
  EXPECT_FLOAT_EQ(Mask("c"), 1);

  // The faint ones fade from 1 to 0.25 in a quarter second, from the trails' first frame on.
  Frames(3, 1.0f / 16);
  // Three frames are 0.1875 s, three quarters of the fade, so the opacity has gone three quarters
  // of the way from 1 to 0.25: 1 - 0.75 * 0.75 = 0.4375.
  EXPECT_NEAR(Trail("d").CurrentOpacity(), 0.4375f, 1e-5f);
  Frames(1, 1.0f / 16);
  EXPECT_NEAR(Trail("d").CurrentOpacity(), 0.25f, 1e-5f);
  EXPECT_NEAR(Trail("e").CurrentOpacity(), 1.0f, 1e-5f);

  // Selecting the third: it goes to 1, the newest to 0.25, at the next frame.
  presentation->Native_OnShotSelected("c");
  Frames(1, 1.0f / 16);
  EXPECT_EQ(Targets(), "e=0.25 d=0.25 c=1.00 b=0.25 a=0.25");
  // With the frame that picked up the selection this makes four, or 0.25 s, so both fades are
  // complete.
  Frames(3, 1.0f / 16);
  EXPECT_NEAR(Trail("c").CurrentOpacity(), 1.0f, 1e-5f);
  EXPECT_NEAR(Trail("e").CurrentOpacity(), 0.25f, 1e-5f);

  // A trail limit of 2 keeps the two newest and the selection.
  presentation->Native_OnShotTrailLimitUpdated(2);
  Frames(1, 1.0f / 16);
  EXPECT_EQ(Targets(), "e=0.25 d=0.25 c=1.00");
  EXPECT_EQ(trails->TrailCount(), 3);
}

TEST_F(ShotTrailsManagerTest, PlayingShotIsRevealedWithItsProgressOrHasNoTrailWithoutPlaybackTrails) {
  for (const bool playbackTrails : {true, false}) {
    SCOPED_TRACE(playbackTrails ? "playback trails" : "no playback trails");
    presentation->SetShowPlaybackTrails(playbackTrails);
    playbacks->WaitAfterShotTime = 0.5f;
    // Both passes run in one scene, so each needs its own key; n1 is still listed during the
    // second.
    const std::string key = playbackTrails ? "n1" : "n2";
    shots->AddTrainingModeShot(Record(key), Flight());
    playbacks->PlayShot(Shot(key), Flight(), engine::GameObject::Create("Ball")->transform());
    Frames(1, 1.0f / 16);
    if (playbackTrails) {
      ASSERT_NE(trails->TrailOf(key), nullptr);
      EXPECT_LT(Mask(key), 0.2f) << "created at 0, then follows the progress";
      Frames(8, 1.0f / 16);
      // Nine frames have passed since the start, so about 9/16 of the flight is revealed. The
      // tolerance is just over one frame's step of 0.0625.
      EXPECT_NEAR(Mask(key), 9.0f / 16, 0.07f);
      EXPECT_NEAR(Trail(key).TargetOpacity(), 1.0f, 1e-6f) << "the new shot is selected";
    } else {
      EXPECT_EQ(trails->TrailOf(key), nullptr);
    }
    Frames(30, 1.0f / 16);  // flight and wait over
    // Both passes end alike: n1 has been revealed step by step, while n2 gets its trail only now,
    // fully revealed from the start.
    ASSERT_NE(trails->TrailOf(key), nullptr);
    EXPECT_FLOAT_EQ(Mask(key), 1.0f);
  }
}

TEST_F(ShotTrailsManagerTest, ShotsLeavingTheListLeaveNothingSubscribedAndEditsRebuildTheTrail) {
  HostKeys({"b", "a"});
  Frames(1, 1.0f / 16);
  // This reference keeps the shot alive after the list drops it, so its listeners can still be
  // checked. That it has listeners now gives the later check its meaning.
  const ShotRef a = Shot("a");
  ASSERT_TRUE(a->OnShotDataUpdated.HasListeners());
  HostKeys({"c", "b"});
  Frames(2, 1.0f / 16);
  EXPECT_EQ(trails->TrailOf("a"), nullptr);
  EXPECT_FALSE(a->OnShotDataUpdated.HasListeners());
  a->Update(Record("a", 7));  // reaches no trail

  // The old pointer is only compared, never followed, because the edit replaces the container.
  ShotTrailContainer* before = trails->TrailOf("b");
  shots->EditShot(Record("b", 7));
  ShotTrailContainer* after = trails->TrailOf("b");
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after, before);
  // The edit changed the club to 7, so the rebuilt trail must carry that club's colour.
  const engine::Color seven = Shared::Extensions::GetClubColor(Shared::GolfClubEnumUtils::GetClubFromId(7));
  EXPECT_EQ(after->Trail()->TrailMaterial()->GetVector("_MainColor"), engine::Vector4(seven.r, seven.g, seven.b, seven.a));
}

}  // namespace
}  // namespace Talvik::Test
