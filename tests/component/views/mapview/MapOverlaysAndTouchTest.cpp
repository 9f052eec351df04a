// Overlays follow the map through pan and zoom; touches pan, scroll at the edges, pinch within
// the zoom limits and retake the closeup where the map ends up.
#include "component/views/mapview/MapViewFixture.h"

#include "engine/render/Graphics.h"
#include "engine/render/NullDevice.h"
#include "src/scenes/MapSnapshotRig.h"
#include "src/shared/render/RenderTexturePool.h"
#include "src/shared/render/ShaderGlobalsUtil.h"
#include "src/views/mapview/MapViewOverlayController.h"
#include "src/views/mapview/MapViewTouchInput.h"

namespace Talvik::Test {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using namespace Features::MapView;
using Features::Gesture::GestureRecognizerState;

// One annotation with a view and one without, a line and a poly-line.
struct TestOverlay : engine::Behaviour, IAnnotationOverlay, ILineOverlay, IPolyLineOverlay {
  // Serves twice: as the positions of the two annotations and as the two ends of the line.
  std::vector<Vector3> points{{10, 0, 0}, {0, 0, 20}};
  engine::RectTransform* view = nullptr;
  Shared::UILineRenderer* line = nullptr;
  Shared::UILineRenderer* poly = nullptr;
  std::vector<Vector3> polyPositions{{0, 0, 0}, {10, 0, 10}, {20, 0, 0}};
  // -1 stands for no selection, as 0 is a real annotation index.
  int selected = -1;
  bool visible = true;

  int NumberOfAnnotations() override { return 2; }
  MapAnnotation AnnotationAtIndex(int i) override { return {true, points[static_cast<std::size_t>(i)]}; }
  // Index 1 has no view, so the controller has to get past a null view on each update.
  engine::RectTransform* AnnotationViewAtIndex(int i) override { return i == 0 ? view : nullptr; }
  void SelectAnnotationAtIndex(int i) override { selected = i; }
  void ToggleAnnotationVisibility(bool v) override { visible = v; }
  int NumberOfLines() override { return 1; }
  MapLineOverlay LineAtIndex(int) override { return {points[0], points[1]}; }
  Shared::UILineRenderer* LineRendererAtIndex(int) override { return line; }
  void ToggleLineVisibility(bool) override {}
  int NumberOfPolyLines() override { return 1; }
  MapPolyLineOverlay PolyLineAtIndex(int) override {
    // The second list has to be as long as the positions; the final true is what the test later
    // reads back as Closed().
    return {polyPositions, std::vector<Vector2>(polyPositions.size()), true};
  }
  Shared::UILineRenderer* PolyLineRendererAtIndex(int) override { return poly; }
  void TogglePolyLineVisibility(bool) override {}
};

class MapOverlaysAndTouchTest : public MapViewTest {
 protected:
  void SetUp() override {
    MapViewTest::SetUp();
    // The device is in place before the rig is built, so whatever the rig's cameras render is
    // recorded in its passes.
    engine::Graphics::SetDevice(std::make_unique<engine::NullDevice>());
    // Graphics owns the device; this is a borrowed pointer, valid until TearDown replaces the
    // device.
    null = static_cast<engine::NullDevice*>(&engine::Graphics::device());
    rig = Scenes::BuildMapSnapshotRig(std::make_shared<Features::HoleMap::HoleMapChannelSO>());
    // The base fixture has already made a plain map. It is replaced, as MakeMap adds the extra
    // components while the object is still inactive, so that the overlay, the controller and the
    // touch input are all there when the map wakes.
    engine::Object::DestroyImmediate(map->gameObject());
    map = MakeMap("Map", [this](GameObject& go) {
      overlay = go.AddComponent<TestOverlay>();
      overlay->view = Child(go, "Icon")->GetComponent<engine::RectTransform>();
      overlay->line = Child(go, "Line")->AddComponent<Shared::UILineRenderer>();
      const Vector2 ends[] = {{0, 0}, {0, 1}};
      overlay->line->SetPoints(ends);
      overlay->poly = Child(go, "Poly")->AddComponent<Shared::UILineRenderer>();
      controller = go.AddComponent<MapViewOverlayController>();
      touch = go.AddComponent<MapViewTouchInput>();
    });
    // The scale is a share of the main snapshot's 1000 m height (twice the orthographic size of
    // 500): 0.25 shows 250 m on an image 1000 units high.
    map->SetScale(0.25f);  // 4 units per metre
  }
  void TearDown() override {
    // The scene goes first, then the pooled textures, and the device last, since the two before it
    // may still hold things made on it.
    MapViewTest::TearDown();
    Shared::RenderTexturePool::Reset();
    engine::Graphics::SetDevice(nullptr);
  }
  static GameObject* Child(GameObject& parent, const char* name) {
    GameObject* go = GameObject::Create(name, parent.transform());
    // Added only where Create has not already supplied one, so that the object never ends up with
    // two.
    if (!go->GetComponent<engine::RectTransform>()) go->AddComponent<engine::RectTransform>();
    return go;
  }
  // A gesture that started in the middle of the map, now at `position` (screen pixels).
  template <class G>
  static void Drive(G& gesture, GestureRecognizerState state, Vector2 position = {250, 500}) {
    // Set again on each call, so a gesture driven from here counts as started on the map wherever
    // it is now. A test that needs another start has to set the fields itself.
    gesture.StartPosition = {250, 500};
    gesture.CurrentPosition = position;
    // Comes last: the state change is what makes the touch input act, and it reads the positions
    // set above.
    gesture.UpdateState(state);
  }
  int CloseupRenders() const {
    int n = 0;
    for (const auto& pass : null->passes) n += pass.camera == "CloseupSnapshotCamera";
    return n;
  }

  engine::NullDevice* null = nullptr;
  Scenes::MapSnapshotRig rig;
  TestOverlay* overlay = nullptr;
  MapViewOverlayController* controller = nullptr;
  MapViewTouchInput* touch = nullptr;
};

TEST_F(MapOverlaysAndTouchTest, OverlaysAreReprojectedAfterPanAndZoom) {
  controller->UpdateOverlays();
  ExpectNear(overlay->view->anchoredPosition(), {40, 0});
  map->Pan({-40, 0});  // the centre moves 10 m west: everything 40 units further right
  // The factor multiplies the scale: 0.25 x 0.5 = 0.125, or 125 m over 1000 units. The second
  // argument is the world point that stays put, so the centre moves from 10 m to 5 m west of the
  // origin.
  map->Scale(0.5f, {0, 0});
  controller->UpdateOverlays();
  for (const Vector3& p : {overlay->points[0]}) ExpectNear(overlay->view->anchoredPosition(), map->GetAnchoredPosition(p));
  ExpectNear(overlay->view->anchoredPosition(), {120, 0});  // the origin stayed at 40, 10 m at 8 units
  ExpectNear(overlay->line->GetPointPosition(0), map->GetAnchoredPosition(overlay->points[0]), 1e-2f);
  ExpectNear(overlay->line->GetPointPosition(1), map->GetAnchoredPosition(overlay->points[1]), 1e-2f);
  ASSERT_EQ(overlay->poly->pointCount(), 3);
  ExpectNear(overlay->poly->GetPointPosition(1), map->GetAnchoredPosition({10, 0, 10}), 1e-2f);
  EXPECT_TRUE(overlay->poly->Closed());
  // An emptied poly-line must clear its renderer; otherwise the three old points would stay on the
  // map.
  overlay->polyPositions.clear();
  controller->UpdateOverlays();
  EXPECT_EQ(overlay->poly->pointCount(), 0);

  // Selection goes to the first selectable annotation whose view holds the point.
  controller->HandleSelection({0, 0});
  EXPECT_EQ(overlay->selected, 0);
  GameObject* panel = GameObject::Create("Panel");
  controller->_overlayPanel = engine::Ref<GameObject>(panel);
  // One call reaches both the overlay's own toggle and the panel object.
  controller->SetOverlayVisibility(false);
  EXPECT_FALSE(overlay->visible);
  EXPECT_FALSE(panel->activeSelf());
  controller->SetOverlayVisibility(true);
  EXPECT_TRUE(panel->activeSelf());
}

TEST_F(MapOverlaysAndTouchTest, EdgeBandScrollsTowardsTheEdgeItIsIn) {
  // The image spans -250..250 by -500..500 around its centre; the band is 20 units.
  const struct {
    Vector2 finger, scroll;
  } cases[] = {{{-240, 0}, {-2.5f, 0}}, {{-250, 0}, {-5, 0}}, {{0, 0}, {0, 0}}, {{250, 500}, {5, 5}}, {{240, -495}, {2.5f, -3.75f}}};
  // The speed grows evenly from 0 at the inner border of the band to 5 at the image edge, for each
  // axis by itself. At x = -240 the finger is 10 of 20 units into the band, giving -2.5; at y =
  // -495 it is 15 units in, giving -3.75.
  for (const auto& c : cases) ExpectNear(touch->EdgePanning(c.finger), c.scroll);
  // Takes screen pixels and returns a position relative to the image centre at (250, 500): 600
  // becomes 350 and is cut to 250, -20 becomes -520 and is cut to -500.
  ExpectNear(touch->ClampedAnchoredPosition({600, -20}), {250, -500});
}

TEST_F(MapOverlaysAndTouchTest, OneFingerPanFollowsTheFingerAndItsEndRetakesTheCloseup) {
  auto& pan = *touch->PanGesture();
  pan.PositionDelta = {40, 0};
  // 40 units at 4 units per metre are 10 m.
  Drive(pan, GestureRecognizerState::Executing);
  ExpectNear(map->CenterWorldXZPos(), {-10, 0});  // the content moves with the finger
  EXPECT_EQ(CloseupRenders(), 0);
  // The delta of 40 is still set here, yet the closeup below is taken at -10 and not at -20: the
  // end of a pan moves nothing more.
  Drive(pan, GestureRecognizerState::Ended);
  EXPECT_EQ(CloseupRenders(), 1);
  EXPECT_EQ(rig.snapshot->CloseupPosition(), (Vector3{-10, 0, 0}));
  // A pan that started off the map leaves it.
  pan.PositionDelta = {40, 0};
  // Drive would put the start back in the middle, so the fields are set by hand. The current
  // position is still on the map, which shows that the start alone decides.
  pan.StartPosition = {900, 900};
  pan.UpdateState(GestureRecognizerState::Executing);
  ExpectNear(map->CenterWorldXZPos(), {-10, 0});
}

TEST_F(MapOverlaysAndTouchTest, TwoFingersPanSmoothedAndPinchWithinTheZoomLimits) {
  auto& multi = *touch->MultiTouchGesture();
  // With turning and zooming off, what moves the map is the pan alone; the rotation of 0 and the
  // ratio of 1 below are the neutral values.
  touch->_rotate = false;
  touch->_scale = false;
  multi.PositionDelta = {40, 0};
  multi.RotationDelta = 0;
  multi.ScaleDelta = 1;
  // Smoothed deltas 20, 30, 35 units: 5, 7.5, 8.75 m.
  float x = 0;
  // Each smoothed delta is the mean of the previous one and the new 40, starting from 0: 20, then
  // 30, then 35. Divided by 4 units per metre, these are the steps listed, and the centre ends at
  // -21.25.
  for (float step : {5.0f, 7.5f, 8.75f}) {
    Drive(multi, GestureRecognizerState::Executing);
    x -= step;
    EXPECT_NEAR(map->CenterWorldXZPos().x, x, 1e-3f);
  }
  touch->_pan = false;
  touch->_scale = true;
  multi.ScaleDelta = 0.9f;  // fingers apart: zoom in
  float previous = map->ViewScale();
  Drive(multi, GestureRecognizerState::Executing);
  EXPECT_LT(map->ViewScale(), previous);
  // Far more steps than the zoom needs, so that the result rests on the limit and not on the
  // smoothing.
  for (int i = 0; i < 200; ++i) Drive(multi, GestureRecognizerState::Executing);
  EXPECT_FLOAT_EQ(map->ViewScale(), 0.05f);  // 50 m at most
  multi.ScaleDelta = 1.5f;
  for (int i = 0; i < 200; ++i) Drive(multi, GestureRecognizerState::Executing);
  EXPECT_FLOAT_EQ(map->ViewScale(), 0.5f);  // 500 m at least
  // A spread from one pixel gives no usable ratio: ignored, the smoothing stays sound.
  multi.ScaleDelta = std::numeric_limits<float>::infinity();
  Drive(multi, GestureRecognizerState::Executing);
  EXPECT_FLOAT_EQ(map->ViewScale(), 0.5f);
  multi.ScaleDelta = 0.5f;
  // Had the infinite ratio entered the running mean, every later mean would be infinite as well
  // and the scale could never come down again.
  for (int i = 0; i < 10; ++i) Drive(multi, GestureRecognizerState::Executing);
  EXPECT_LT(map->ViewScale(), 0.5f);
  Drive(multi, GestureRecognizerState::Ended);
  // None of the several hundred executing steps above took a closeup; the single end did.
  EXPECT_EQ(CloseupRenders(), 1);
}

TEST_F(MapOverlaysAndTouchTest, PlayerDragModesFollowTheTeeBoxAndPlayerIcon) {
  // Refused until player movement is allowed.
  EXPECT_FALSE(touch->TryStartPlayerMovement());
  touch->_allowPlayerMovement = true;
  EXPECT_TRUE(touch->TryStartPlayerMovement());
  EXPECT_EQ(touch->CurrentTrackApplicationMode(), TrackApplicationMode::Player);
  EXPECT_TRUE(touch->TryEndPlayerMovement());
  EXPECT_EQ(touch->CurrentTrackApplicationMode(), TrackApplicationMode::Target);
  touch->SetTeeBoxMovement(true);
  // While tee-box movement is on, the mode stays on the player and a request for another one is
  // overruled.
  touch->SetTrackApplicationMode(TrackApplicationMode::Pin);
  EXPECT_EQ(touch->CurrentTrackApplicationMode(), TrackApplicationMode::Player);
  // Disabling the map while dragging in the tee box ends tee-box movement.
  touch->SetEnabled(false);
  EXPECT_FALSE(touch->AllowPlayerMovement());
  EXPECT_EQ(touch->CurrentTrackApplicationMode(), TrackApplicationMode::Target);
  touch->SetEnabled(true);
  int ended = 0;
  touch->OnTrackPlayerEnded.Add([&] { ++ended; });
  // No drag was begun here, yet a failed gesture still reports the end, so a listener can tidy up
  // without having seen a start.
  Drive(*touch->PanGesture(), GestureRecognizerState::Failed);
  EXPECT_EQ(ended, 1);
}

TEST_F(MapOverlaysAndTouchTest, OutOfBoundsMaskShowsWhileThePlayerIsDraggedAndAFailedDragHidesIt) {
  auto* mask = map->gameObject()->AddComponent<MapViewInvalidAreaMask>();
  mask->_touch = engine::Ref<MapViewTouchInput>(touch);
  // The touch reference is set after the component was added, when it may already have been
  // enabled without one. Turning it off and on runs its enabling again with the reference in
  // place.
  mask->SetEnabled(false);
  mask->SetEnabled(true);
  auto shown = [] {
    return Shared::ShaderGlobalsStore::Instance().IsKeywordEnabled(Shared::ShaderGlobalsUtil::MapViewOOBMaskKeyword);
  };
  touch->_singleFingerMode = SingleFingerMode::TrackWorldXZPos;
  touch->_allowPlayerMovement = true;
  ASSERT_TRUE(touch->TryStartPlayerMovement());
  Drive(*touch->PanGesture(), GestureRecognizerState::Began);
  EXPECT_TRUE(shown());
  // TryEndPlayerMovement is not called here: the failure alone has to hide the mask and put the
  // mode back to the target.
  Drive(*touch->PanGesture(), GestureRecognizerState::Failed);
  EXPECT_FALSE(shown());
  EXPECT_EQ(touch->CurrentTrackApplicationMode(), TrackApplicationMode::Target);
}

}  // namespace
}  // namespace Talvik::Test
