/*
 * Exercises UI graphics on a single canvas: the meshes built for images, custom graphics and text,
 * ray casts against their rectangles, and touches turned into clicks, toggles, drags and
 * selection. The mesh tests call mesh(), which brings the geometry up to date before returning it.
 * The pointer tests go through Touch, where one call stands for one input frame. Screen, input and
 * pointer state are static, so the fixture clears them around each test. An ended touch lingers
 * until a later frame, so gestures are separated by a Stationary step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/input/Touches.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/FontLibrary.h"

namespace engine {
namespace {

// A 1000 x 500 screen with one canvas at scale 1 and a raycaster.
class GraphicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(1000, 500, 0);
    InputSystem::Clear();
    PointerInput::Clear();
    auto* go = GameObject::Create("Canvas");
    canvas = go->AddComponent<Canvas>();
    go->AddComponent<GraphicRaycaster>();
  }
  // Everything made by Add hangs under the canvas, so destroying that one object clears the test's
  // hierarchy.
  void TearDown() override {
    Object::DestroyImmediate(canvas->gameObject());
    InputSystem::Clear();
    PointerInput::Clear();
    Screen::Reset();
  }
  // With anchors and pivot all at the lower left, the anchored position is the lower left corner
  // and the size delta is the full size. A rect of {100, 50, 200, 100} thus covers x 100 to 300
  // and y 50 to 150 on the screen. Objects added later lie in front of earlier ones.
  template <class T>
  T* Add(const char* name, Rect screenRect) {
    auto* go = GameObject::Create(name, canvas->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition({screenRect.x, screenRect.y});
    rt->SetSizeDelta({screenRect.width, screenRect.height});
    return go->AddComponent<T>();
  }
  // Canvases are updated first so that the ray cast sees rectangles set just before the call. The
  // result keeps the order of the hits, topmost first.
  std::vector<GameObject*> HitsAt(Vector2 p) {
    Canvas::ForceUpdateCanvases();
    std::vector<RaycastResult> hits;
    EventSystem::RaycastAll(PointerEventData{p, 1, 0}, hits);
    std::vector<GameObject*> objects;
    for (const auto& h : hits) objects.push_back(h.gameObject);
    return objects;
  }
  // Runs one frame of input for a single finger. The touch is fed before BeginFrame so that this
  // frame picks it up, and Process comes last so that events are dispatched against current
  // rectangles.
  void Touch(TouchPhase phase, Vector2 p) {
    Touches::Feed(1, phase, p);
    InputSystem::BeginFrame();
    Canvas::ForceUpdateCanvases();
    PointerInput::Process();
  }
  Canvas* canvas = nullptr;
};

TEST_F(GraphicTest, ImageFillsItsRectAndFilledImagesCutIt) {
  auto* image = Add<Image>("Image", {100, 50, 200, 100});
  image->SetColor(Color(1, 0, 0, 0.5f));
  const UIMesh& quad = image->mesh();
  ASSERT_EQ(quad.vertices.size(), 4u);
  EXPECT_EQ(quad.indices, (std::vector<std::uint32_t>{0, 1, 2, 2, 3, 0}));
  EXPECT_EQ(quad.vertices[2].position, Vector3(200, 100, 0));  // local space: pivot at the lower left
  // Half alpha is 127.5 of 255, rounded up to 128.
  EXPECT_EQ(quad.vertices[0].color, Color32(255, 0, 0, 128));

  image->SetType(Image::Type::Filled);
  image->SetFillAmount(0.25f);
  const UIMesh& filled = image->mesh();
  // A quarter of the 200 unit width is 50, and the texture coordinate is cut at the same fraction,
  // so the picture is cropped and not squeezed.
  EXPECT_FLOAT_EQ(filled.vertices[2].position.x, 50);
  EXPECT_FLOAT_EQ(filled.vertices[2].uv0.x, 0.25f);
  // Origin 1 fills from the right, so the left edge moves to 200 - 50 = 150. The origin is
  // assigned before SetFillAmount so that the next build uses it.
  image->fillOrigin = 1;
  image->SetFillAmount(0.25f);
  EXPECT_FLOAT_EQ(image->mesh().vertices[0].position.x, 150);
  // A negative amount counts as empty and yields no vertices at all.
  image->SetFillAmount(-3);
  EXPECT_TRUE(image->mesh().vertices.empty());

  // A rect change rebuilds without being marked.
  image->SetType(Image::Type::Simple);
  // Building here uses up the change made by SetType. Without this call, that change alone could
  // explain the rebuild checked below.
  image->mesh();
  image->rectTransform()->SetSizeDelta({10, 10});
  EXPECT_FLOAT_EQ(image->mesh().vertices[2].position.x, 10);
}

TEST_F(GraphicTest, ARadialFillSweepsFromItsOriginRoundTheCentre) {
  auto* image = Add<Image>("Ring", {0, 0, 100, 100});
  image->SetType(Image::Type::Filled);
  image->SetFillMethod(Image::FillMethod::Radial360);
  image->fillOrigin = 2;  // top, clockwise: half a turn covers the right half
  image->SetFillAmount(0.5f);
  const UIMesh& half = image->mesh();
  ASSERT_GT(half.vertices.size(), 3u);
  // The mesh is a fan: vertex 0 is the centre of the 100 x 100 rect and the others follow its edge
  // in sweep order.
  EXPECT_EQ(half.vertices[0].position, Vector3(50, 50, 0));
  for (const auto& v : half.vertices) {
    EXPECT_GE(v.position.x, 50 - 1e-3f);
    EXPECT_NEAR(v.uv0.x, v.position.x / 100, 1e-5f);  // the texture cut, not squeezed
  }
  EXPECT_NEAR(half.vertices[1].position.x, 50, 1e-3f);  // from the top edge's middle
  EXPECT_NEAR(half.vertices[1].position.y, 100, 1e-3f);
  EXPECT_NEAR(half.vertices.back().position.y, 0, 1e-3f);  // to the bottom edge's middle
  bool corner = false;  // the edge turns at the corner instead of cutting it
  for (const auto& v : half.vertices) corner |= std::fabs(v.position.x - 100) < 1e-3f && std::fabs(v.position.y - 100) < 1e-3f;
  EXPECT_TRUE(corner);
  // A fan of n vertices has n - 2 triangles of three indices each, so five vertices would need
  // nine indices.
  EXPECT_EQ(half.indices.size(), (half.vertices.size() - 2) * 3);

  image->fillClockwise = false;
  image->SetFillAmount(0.25f);
  // A quarter turn counter-clockwise from the top covers the upper left quarter, so no vertex may
  // lie right of the centre.
  for (const auto& v : image->mesh().vertices) EXPECT_LE(v.position.x, 50 + 1e-3f);
  image->SetFillAmount(1);
  EXPECT_EQ(image->mesh().vertices.size(), 4u);  // whole: one quad
}

// A custom graphic: two triangles, and a bad one that is dropped.
class Wedge : public Graphic {
 protected:
  // Only the first vertex passes a second Vector4, which the test reads back as uv1.
  void OnPopulateMesh(VertexHelper& vh) override {
    vh.Clear();
    vh.AddVert(Vector3(0, 0, 0), Color32(0, 255, 0, 255), Vector4(0, 0, 0, 0), Vector4(1, 2, 3, 4));
    vh.AddVert(Vector3(10, 0, 0), Color32(0, 255, 0, 255), Vector4(1, 0, 0, 0));
    vh.AddVert(Vector3(0, 10, 0), Color32(0, 255, 0, 255), Vector4(0, 1, 0, 0));
    // Only three vertices exist at this point, so index 3 is still out of range. Indices can
    // therefore be judged only once the whole mesh has been populated.
    vh.AddTriangle(0, 1, 3);  // names a vertex added just after it, as strip builders do
    vh.AddVert(Vector3(10, 10, 0), Color32(0, 255, 0, 255), Vector4(1, 1, 0, 0));
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(0, 1, 9);  // never added: dropped
  }
};

TEST_F(GraphicTest, CustomGraphicsBuildTheirOwnMeshThroughTheVertexBuilder) {
  auto* wedge = Add<Wedge>("Wedge", {0, 0, 10, 10});
  // The capture must exist before mesh() is called, because the build inside that call logs the
  // dropped triangle.
  LogCapture capture;
  const UIMesh& mesh = wedge->mesh();
  EXPECT_EQ(mesh.vertices.size(), 4u);
  // Dropping the bad triangle leaves the good ones in the order they were added.
  EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 1, 3, 0, 1, 2}));
  EXPECT_EQ(mesh.vertices[0].uv1, Vector4(1, 2, 3, 4));
  EXPECT_TRUE(capture.Contains("UI mesh triangle names vertex 9 of 4"));
  EXPECT_FALSE(wedge->verticesDirty());
  wedge->SetVerticesDirty();
  wedge->mesh();
  EXPECT_FALSE(wedge->verticesDirty());
}

TEST_F(GraphicTest, TextLaysItsGlyphsInsideTheRect) {
  std::ifstream in(std::string(TALVIK_SOURCE_DIR) + "/data/packaged/fonts/FontList.json");
  std::stringstream ss;
  ss << in.rdbuf();
  // The font list has to load before any text is laid out, so a failure here ends the test.
  ASSERT_TRUE(FontLibrary::LoadList(ss.str()));
  auto* text = Add<Text>("Label", {100, 100, 300, 200});
  text->SetFontSize(32);
  text->SetText("Carry 250 yd");
  const UIMesh& mesh = text->mesh();
  // The letters and digits are 5 + 3 + 2 = 10 glyphs of four vertices each; the two spaces add
  // none.
  EXPECT_EQ(mesh.vertices.size(), 4u * 10);  // ten inked glyphs
  for (const auto& v : mesh.vertices) {
    EXPECT_GE(v.position.x, 0);
    EXPECT_LE(v.position.x, 300);
    // Local y runs upwards from 0 to 200, so the first line sits in the top 50 units.
    EXPECT_GE(v.position.y, 150);  // upper-left alignment: in the top line
    EXPECT_LE(v.position.y, 200);
  }
  text->SetAlignment(TextAnchor::LowerRight);
  text->SetWrap(false);
  float maxX = 0, minY = 1e9f;
  for (const auto& v : text->mesh().vertices) {
    maxX = std::max(maxX, v.position.x);
    minY = std::min(minY, v.position.y);
  }
  // The last glyph's ink need not touch the right edge of the rect, hence the tolerance of 4.
  EXPECT_NEAR(maxX, 300, 4);
  EXPECT_LT(minY, 10);
  EXPECT_GT(text->preferredWidth(), 100);
  text->SetText("");
  EXPECT_TRUE(text->mesh().vertices.empty());
}

TEST_F(GraphicTest, RaycastFindsTopmostTargetsAndSkipsBlockedOnes) {
  auto* back = Add<Image>("Back", {0, 0, 500, 500});
  auto* front = Add<Image>("Front", {100, 100, 100, 100});
  // The front image covers 100 to 200 on both axes and was added last, so it is listed before the
  // back one.
  EXPECT_EQ(HitsAt({150, 150}), (std::vector<GameObject*>{front->gameObject(), back->gameObject()}));
  EXPECT_EQ(HitsAt({50, 50}), (std::vector<GameObject*>{back->gameObject()}));
  EXPECT_TRUE(HitsAt({600, 50}).empty());
  EXPECT_TRUE(HitsAt({-1, 50}).empty());  // off the display
  front->raycastTarget = false;
  EXPECT_EQ(HitsAt({150, 150}).size(), 1u);
  // Switched back on so that the CanvasGroup alone accounts for the missing hit that follows.
  front->raycastTarget = true;
  front->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_EQ(HitsAt({150, 150}).size(), 1u);
  front->gameObject()->SetActive(false);
  EXPECT_EQ(HitsAt({150, 150}).size(), 1u);
}

TEST_F(GraphicTest, ButtonsClickWhenReleasedOverThemAndTogglesFlip) {
  auto* image = Add<Image>("Button", {100, 100, 100, 50});
  auto* button = image->gameObject()->AddComponent<Button>();
  auto* trigger = image->gameObject()->AddComponent<EventTrigger>();
  int clicks = 0, downs = 0, ups = 0, exits = 0, drags = 0;
  button->onClick.Add([&] { ++clicks; });
  trigger->pointerDown.Add([&](const PointerEventData&) { ++downs; });
  trigger->pointerUp.Add([&](const PointerEventData&) { ++ups; });
  trigger->pointerExit.Add([&](const PointerEventData&) { ++exits; });
  // The drags counter counts drags that end, not drags that begin.
  trigger->endDrag.Add([&](const PointerEventData&) { ++drags; });

  Touch(TouchPhase::Began, {150, 120});
  // The finger moves by only 2 and 1 pixels, which still counts as a click and not as a drag.
  Touch(TouchPhase::Ended, {152, 121});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(drags, 0);
  Touch(TouchPhase::Stationary, {152, 121});  // the ended touch goes

  // Pressed, dragged off and released outside: exit, up and end drag, no click.
  Touch(TouchPhase::Began, {150, 120});
  // The point lies outside the button's 100 to 200 by 100 to 150 area, so the pointer leaves it
  // while still pressed.
  Touch(TouchPhase::Moved, {400, 400});
  Touch(TouchPhase::Ended, {400, 400});
  EXPECT_EQ(clicks, 1);
  // The counters run on across gestures, so a total of one also shows that the earlier tap caused
  // no exit.
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(ups, 2);
  EXPECT_EQ(drags, 1);
  Touch(TouchPhase::Stationary, {0, 0});

  button->interactable = false;
  Touch(TouchPhase::Began, {150, 120});
  Touch(TouchPhase::Ended, {150, 120});
  EXPECT_EQ(clicks, 1);
  Touch(TouchPhase::Stationary, {0, 0});

  auto* box = Add<Image>("Toggle", {300, 100, 50, 50});
  auto* toggle = box->gameObject()->AddComponent<Toggle>();
  std::vector<bool> values;
  toggle->onValueChanged.Add([&](bool on) { values.push_back(on); });
  Touch(TouchPhase::Began, {320, 120});
  Touch(TouchPhase::Ended, {320, 120});
  // The toggle starts switched on, so the first click reports false.
  EXPECT_EQ(values, std::vector<bool>{false});
  toggle->SetIsOn(false);  // no change, no event
  EXPECT_EQ(values.size(), 1u);
}

TEST_F(GraphicTest, BeginDragFiresOnceWhenThePressMovesPastTheThreshold) {
  auto* image = Add<Image>("Pin", {100, 100, 100, 100});
  auto* trigger = image->gameObject()->AddComponent<EventTrigger>();
  std::vector<Vector2> begins;
  int ends = 0;
  trigger->beginDrag.Add([&](const PointerEventData& e) { begins.push_back(e.position); });
  trigger->endDrag.Add([&](const PointerEventData&) { ++ends; });

  Touch(TouchPhase::Began, {150, 150});
  // A move of 5 pixels from the press is too short, while the next one, 11 pixels away, starts the
  // drag.
  Touch(TouchPhase::Moved, {155, 150});  // under the threshold: a tap still
  EXPECT_TRUE(begins.empty());
  Touch(TouchPhase::Moved, {161, 150});
  Touch(TouchPhase::Moved, {300, 150});  // off the object: still the same drag
  // The event carries the position where the threshold was passed, not the one where the press
  // began.
  EXPECT_EQ(begins, std::vector<Vector2>{Vector2(161, 150)});
  EXPECT_EQ(ends, 0);
  Touch(TouchPhase::Ended, {300, 150});
  EXPECT_EQ(begins.size(), 1u);
  EXPECT_EQ(ends, 1);
  Touch(TouchPhase::Stationary, {0, 0});

  Touch(TouchPhase::Began, {150, 150});
  Touch(TouchPhase::Ended, {151, 150});
  // A tap that moves by one pixel begins no drag and so must not end one either. Both totals stay
  // as they were.
  EXPECT_EQ(begins.size(), 1u);
  EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The selected object is what the dev panel's click handler reads to know which button fired.
TEST_F(GraphicTest, APressSelectsTheButtonUnderItAndAPressElsewhereSelectsNone) {
  auto* image = Add<Image>("SpeedButton", {100, 100, 100, 50});
  image->gameObject()->AddComponent<Button>();
  auto* label = Add<Image>("Label", {0, 0, 20, 20});
  // Passing false keeps the label's local placement, so it moves with its new parent to x and y
  // 100 to 120 on the screen. The later press at (105, 105) therefore lands on the label.
  label->transform()->SetParent(image->transform(), false);
  GameObject* selectedAtClick = nullptr;
  image->gameObject()->GetComponent<Button>()->onClick.Add(
      [&] { selectedAtClick = EventSystem::currentSelectedGameObject(); });

  Touch(TouchPhase::Began, {150, 120});
  Touch(TouchPhase::Ended, {150, 120});
  // The selection is read inside the click handler, so it must already be in place when onClick
  // runs.
  EXPECT_EQ(selectedAtClick, image->gameObject());
  Touch(TouchPhase::Stationary, {0, 0});
  // A press on the button's child selects the button.
  Touch(TouchPhase::Began, {105, 105});
  // Checked before the release: selection happens on the press and does not wait for a click.
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), image->gameObject());
  Touch(TouchPhase::Ended, {105, 105});
  Touch(TouchPhase::Stationary, {0, 0});
  // Empty space and a plain image select none.
  Add<Image>("Plain", {500, 100, 50, 50});
  Touch(TouchPhase::Began, {520, 120});
  // The plain image is hit but has no Button, so the press clears the earlier selection.
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
  Touch(TouchPhase::Ended, {520, 120});
  Touch(TouchPhase::Stationary, {0, 0});
  // A destroyed selection reads as none.
  EventSystem::SetSelectedGameObject(image->gameObject());
  Object::DestroyImmediate(image->gameObject());
  // Code that reads the selection after its object is gone must get null and not a stale pointer.
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
}

}  // namespace
}  // namespace engine
