/*
 * Steps the marker by hand with chosen frame times and reads back its scale, height, facing and
 * alpha. The flag stays at the origin and the camera moves only along negative z, so the number
 * given to CameraAt is the camera's distance from the flag. Results are read after Frames has run,
 * because the marker picks up a new camera position or setting during a frame. The last test goes
 * through FlagAndHole instead and needs no frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "src/ballflight/scoring/FlagAndHole.h"
#include "src/ballflight/scoring/FlagDirectionMarker.h"
#include "src/shared/ui/UITraits.h"
#include "tests/component/ComponentFixture.h"

namespace Talvik::Test {
namespace {

using engine::GameObject;
using engine::Vector3;
using Features::Scoring::FlagDirectionMarker;

// A flag at the origin with its assembly's icon child dressed as the marker, and a main camera.
class FlagDirectionMarkerTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    Shared::UITraits::SetDisplayOneScale(2.0f);
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    camera = cameraObject->transform();
    GameObject* assembly = GameObject::Create("FlagAndHole");
    flag = GameObject::Create("Flag", assembly->transform())->transform();
    GameObject* icon = GameObject::Create("FlagIcon", assembly->transform());
    marker = FlagDirectionMarker::Dress(*icon, flag);
  }
  // The display scale is set through a static call, so the 2.0 from SetUp would outlast this
  // fixture. It goes to 1.3 before the base class tears down.
  void TearDown() override {
    Shared::UITraits::SetDisplayOneScale(1.3f);
    ComponentTest::TearDown();
  }
  void CameraAt(float distance) { camera->SetPosition(Vector3(0, 0, -distance)); }
  engine::Transform* Icon() const { return marker->_flagIcon->transform(); }

  engine::Transform* camera = nullptr;
  engine::Transform* flag = nullptr;
  FlagDirectionMarker* marker = nullptr;
};

// Scale and height run linearly between 50 and 500 and hold their end values outside. At 275, half
// way, the scale is 1 + 0.5 * 6 = 4 and the height 7 + 0.5 * 28 = 21. The scale is then multiplied
// by the display scale of 2 and by 1.5, which gives 12.
TEST_F(FlagDirectionMarkerTest, GrowsAndRisesWithDistanceAndFacesTheCamera) {
  struct Case {
    float distance, scale, height;
  };
  for (const Case c : {Case{275, 4, 21}, Case{50, 1, 7}, Case{20, 1, 7}, Case{500, 7, 35}, Case{900, 7, 35}}) {
    SCOPED_TRACE(c.distance);
    CameraAt(c.distance);
    Frames(1);
    EXPECT_NEAR(Icon()->localScale().x, 2.0f * c.scale * 1.5f, 1e-4f);
    EXPECT_NEAR(Icon()->localScale().y, 2.0f * c.scale * 1.5f, 1e-4f);
    EXPECT_NEAR(Icon()->localPosition().y, c.height, 1e-4f);
    EXPECT_EQ(Icon()->localPosition().x, 0.0f);
    // The quad's front (-z) looks at the camera.
    const Vector3 toCamera = (camera->position() - Icon()->position()).normalized();
    EXPECT_NEAR(Vector3::Dot(-Icon()->forward(), toCamera), 1.0f, 1e-4f);
  }
  EXPECT_EQ(marker->_flagIcon->material()->renderQueue(), FlagDirectionMarker::IconRenderQueue);
}

// The alpha moves by 0.25 in each quarter-second frame, so a full fade takes one second. Four more
// frames from 0.75 would reach -0.25, and three more from 0.5 would reach 1.25, which exercises
// both clamps.
TEST_F(FlagDirectionMarkerTest, FadesOutNearTheFlagAndBackInOnTheFrameClock) {
  CameraAt(30);
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(marker->IconAlpha(), 0.75f);
  EXPECT_FLOAT_EQ(marker->_flagIcon->color().a, 0.75f);
  Frames(4, 0.25f);
  EXPECT_FLOAT_EQ(marker->IconAlpha(), 0.0f) << "clamped at 0";
  CameraAt(80);
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(marker->IconAlpha(), 0.5f);
  Frames(3, 0.25f);
  EXPECT_FLOAT_EQ(marker->IconAlpha(), 1.0f) << "clamped at 1";
  EXPECT_EQ(marker->_flagIcon->color(), engine::Color(1, 1, 1, 1));
}

// At 10 the marker would normally fade. Selecting a green holds it at 1, and after release three
// frames bring it to 1 - 3 * 0.25 = 0.25. The instant switch then takes it from 0.25 to 1 in a
// single frame.
TEST_F(FlagDirectionMarkerTest, SelectingAGreenHoldsFullStrengthAndInstantFadeInJumps) {
  CameraAt(10);
  marker->SetSelectingGreen(true);
  Frames(3, 0.25f);
  EXPECT_FLOAT_EQ(marker->IconAlpha(), 1.0f);
  marker->SetSelectingGreen(false);
  Frames(3, 0.25f);
  EXPECT_FLOAT_EQ(marker->IconAlpha(), 0.25f);
  marker->_instantFadeIn = true;
  CameraAt(60);
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(marker->IconAlpha(), 1.0f);

  // No fade time: the fade is instant, also on a paused frame.
  marker->_fadeTime = 0.0f;
  CameraAt(10);
  Frames(1, 0.0f);
  EXPECT_FLOAT_EQ(marker->IconAlpha(), 0.0f);
}

TEST_F(FlagDirectionMarkerTest, TheAssemblyPassesSelectionAndVisibilityToItsMarker) {
  auto* assembly = flag->parent()->gameObject()->GetComponent<Features::Scoring::FlagAndHole>();
  // SetUp builds the assembly as a plain object, so the component is added here when the lookup
  // finds none.
  if (!assembly) assembly = flag->parent()->gameObject()->AddComponent<Features::Scoring::FlagAndHole>();
  assembly->_flagDirectionMarker = marker;
  assembly->SetSelectingGreen(true);
  EXPECT_TRUE(marker->SelectingGreen());
  assembly->SetFlagIconEnabled(false);
  EXPECT_FALSE(marker->gameObject()->activeSelf());
  assembly->SetFlagIconEnabled(true);
  EXPECT_TRUE(marker->gameObject()->activeSelf());
}

}  // namespace
}  // namespace Talvik::Test
