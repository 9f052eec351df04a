/*
 * Builds the map view's canvas and panel in code, along with the template the panel makes its map
 * from, and shows or hides the map on request. Drawing functions give an icon's colour at a point,
 * small helpers place child rects, and the template links touch input, overlays and markers by
 * reference. The canvas stays inactive until the panel has its data. The harness waits for the
 * hole channel's load event and hides the map a frame later, unless its flag says that the map has
 * already been switched.
 */
#include "src/scenes/MapViewTemplate.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MessageTable.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/FontLibrary.h"
#include "src/scenes/MapSnapshotRig.h"
#include "src/scenes/SceneIcons.h"
#include "src/shared/input/GestureController.h"
#include "src/shared/settings/SettingsTextParsing.h"
#include "src/shared/ui/DrawnIcon.h"
#include "src/views/mapview/GreenDistanceOverlay.h"
#include "src/views/mapview/MapViewOverlayController.h"
#include "src/views/mapview/ShotTargeterDistanceCallouts.h"
#include "src/views/mapview/ShotTargeterMapOverlay.h"
#include "src/views/targeting/ShotTargeter.h"

namespace Talvik::Scenes {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace Features::MapView;

namespace {

// A distance box beside an icon, and a green's distance label.
constexpr Vector2 CalloutSize{170, 92};
constexpr Vector2 LabelSize{150, 64};

// The drawing functions measure u and v from the icon's centre, with v upwards. They work with
// distances that are negative inside a shape; Coverage turns these into opacity and Over lays its
// first argument on its second.
constexpr auto Icon = &Shared::DrawnIcon::Create;
constexpr auto Coverage = &Shared::DrawnIcon::Coverage;
constexpr auto Over = &Shared::DrawnIcon::Over;
constexpr auto Tint = &Shared::DrawnIcon::Tint;

// A white ball with a dark rim.
Color Ball(float u, float v) {
  const float r = std::sqrt(u * u + v * v);
  return Over(Tint(Color(1, 1, 1, 1), Coverage(r - 0.62f)), Tint(Color(0.1f, 0.1f, 0.1f, 0.9f), Coverage(r - 0.8f)));
}

// The ball with a pointer at the top: the icon turns to face the target.
Color BallWithPointer(float u, float v) {
  // The first term makes two slanted sides meeting at v 0.98, the second cuts the triangle off
  // below v 0.55. There it reaches 0.43 / 1.6, about 0.27, to each side, so its lower corners are
  // at radius 0.61, hidden under the ball's white disc.
  const float tip = std::max(std::abs(u) * 1.6f + (v - 0.98f), -(v - 0.55f));
  return Over(Ball(u, v), Tint(Color(1, 1, 1, 1), Coverage(tip)));
}

// A white ring with a dark outline around a clear middle.
Color Target(float u, float v) {
  const float r = std::sqrt(u * u + v * v);
  // The absolute value turns a distance from the centre into a band around radius 0.7: white from
  // 0.58 to 0.82, over a dark band from 0.5 to 0.9.
  const float ring = std::abs(r - 0.7f) - 0.12f;
  return Over(Tint(Color(1, 1, 1, 1), Coverage(ring)), Tint(Color(0, 0, 0, 0.7f), Coverage(std::abs(r - 0.7f) - 0.2f)));
}

// A red flag on a white pole; the pole's foot is the pin.
Color Flag(float u, float v) {
  const float pole = std::max(std::abs(u + 0.05f) - 0.06f, std::abs(v) - 0.95f);
  // The cloth begins at u 0.01, the pole's right edge, so no gap shows. Its lower edge is v 0.35 +
  // 0.1u, rising from 0.351 at the pole to 0.425 at u 0.75, which narrows the flag outwards.
  const float flag = std::max(std::max(-(u - 0.01f), u - 0.75f), std::max(v - 0.9f, 0.35f - v + (u * 0.1f)));
  return Over(Tint(Color(0.9f, 0.1f, 0.1f, 1), Coverage(flag)), Tint(Color(1, 1, 1, 1), Coverage(pole)));
}

// A dark rounded box for the distance labels.
Color LabelBox(float u, float v) {
  // Distance from an inner square of half-width 0.7, zero inside it. Taking off 0.25 extends the
  // box to 0.95 with round corners: (0.9, 0) gives 0.2 and is inside, (0.9, 0.9) gives 0.28 and is
  // outside.
  const float dx = std::max(std::abs(u) - 0.7f, 0.0f), dy = std::max(std::abs(v) - 0.7f, 0.0f);
  return Tint(Color(0.08f, 0.1f, 0.12f, 0.8f), Coverage(std::sqrt(dx * dx + dy * dy) - 0.25f));
}

// Reuses a rect the object already has, so repeated calls on one object, as in LabelTemplate,
// never add a second.
engine::RectTransform* Rect(GameObject& go) {
  auto* rect = go.GetComponent<engine::RectTransform>();
  return rect ? rect : go.AddComponent<engine::RectTransform>();
}

// A child rect anchored at the parent's centre (where anchored positions from the map start).
engine::RectTransform* Centred(GameObject& parent, const char* name, Vector2 size) {
  GameObject* go = GameObject::Create(name, parent.transform());
  engine::RectTransform* rect = Rect(*go);
  rect->SetAnchorMin({0.5f, 0.5f});
  rect->SetAnchorMax({0.5f, 0.5f});
  rect->SetSizeDelta(size);
  return rect;
}

// A child rect over the whole parent.
engine::RectTransform* Stretched(GameObject& parent, const char* name) {
  GameObject* go = GameObject::Create(name, parent.transform());
  engine::RectTransform* rect = Rect(*go);
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  // With the anchors on the parent's corners, the size delta is added to the parent's size; zero
  // makes the rect match the parent and follow its resizing.
  rect->SetSizeDelta({0, 0});
  return rect;
}

engine::Image* IconImage(engine::RectTransform& rect, std::shared_ptr<engine::Sprite> sprite) {
  auto* image = rect.gameObject()->AddComponent<engine::Image>();
  image->SetSprite(std::move(sprite));
  return image;
}

// The rect covers the whole parent, so raycastTarget must be off, or the line would take touches
// meant for the map beneath it.
Shared::UILineRenderer* Line(GameObject& parent, const char* name, Color color, float thickness) {
  engine::RectTransform* rect = Stretched(parent, name);
  auto* line = rect->gameObject()->AddComponent<Shared::UILineRenderer>();
  line->SetColor(color);
  line->SetThickness(thickness);
  line->raycastTarget = false;
  const Vector2 ends[] = {{0, 0}, {0, 1}};
  line->SetPoints(ends);
  return line;
}

engine::Text* CalloutText(GameObject& parent, const char* name, Vector2 at, Vector2 size, float fontSize,
                          engine::TextAnchor anchor) {
  engine::RectTransform* rect = Centred(parent, name, size);
  rect->SetAnchoredPosition(at);
  auto* text = rect->gameObject()->AddComponent<engine::Text>();
  text->SetFont(engine::FontLibrary::MainFont());
  text->SetFontSize(fontSize);
  text->SetAlignment(anchor);
  text->SetWrap(false);
  text->raycastTarget = false;
  return text;
}

// A distance box: the distance and its unit, the elevation with its arrow and unit beneath.
MapDistanceCallout* Callout(GameObject& map, const char* name) {
  static const auto box = Icon("CalloutBox", LabelBox);
  const auto& up = Icons::ElevationUp();
  const auto& down = Icons::ElevationDown();
  engine::RectTransform* rect = Centred(map, name, CalloutSize);
  IconImage(*rect, box)->raycastTarget = false;
  GameObject& go = *rect->gameObject();
  auto* callout = go.AddComponent<MapDistanceCallout>();
  // Number and unit meet at x 35: the right-aligned number box runs from -75 to 35, the
  // left-aligned unit box from 35 to 75. Extra digits grow to the left and the unit stays put.
  callout->_distanceText = CalloutText(go, "Distance", {-20, 14}, {110, 50}, 40, engine::TextAnchor::MiddleRight);
  callout->_distanceUnitText = CalloutText(go, "DistanceUnit", {55, 8}, {40, 30}, 22, engine::TextAnchor::MiddleLeft);
  engine::RectTransform* panel = Centred(go, "Elevation", {150, 30});
  panel->SetAnchoredPosition({0, -28});
  callout->_elevationPanel = engine::Ref<GameObject>(panel->gameObject());
  engine::RectTransform* icon = Centred(*panel->gameObject(), "Arrow", {20, 20});
  icon->SetAnchoredPosition({-40, 0});
  callout->_elevationIconImage = engine::Ref<engine::Image>(IconImage(*icon, up));
  callout->_elevationIconImage->raycastTarget = false;
  callout->_elevationIconUp = up;
  callout->_elevationIconDown = down;
  callout->_elevationText = CalloutText(*panel->gameObject(), "ElevationValue", {0, 0}, {60, 30}, 22, engine::TextAnchor::MiddleRight);
  callout->_elevationUnitText = CalloutText(go, "ElevationUnit", {62, -28}, {40, 30}, 18, engine::TextAnchor::MiddleLeft);
  return callout;
}

// The box image is the label's touch area, as its text has raycasts off. Clicks and drags go
// through the button and trigger to the GreenDistanceLabel on the same object.
engine::PrefabRef LabelTemplate() {
  static const auto box = Icon("GreenLabel", LabelBox);
  return engine::MakePrefab("GreenDistanceLabel", [](GameObject& go) {
    Rect(go)->SetAnchorMin({0.5f, 0.5f});
    Rect(go)->SetAnchorMax({0.5f, 0.5f});
    Rect(go)->SetSizeDelta(LabelSize);
    // Hanging below its pin, clear of the flag above it and of the distance box beside it,
    // which reaches three quarters of its height below the pin (its pivot height).
    const float gap = CalloutSize.y * 0.75f + 6;
    // The pivot lies above the rect. The gap is 92 * 0.75 + 6 = 75, and 1 + 75 / 64 is about 2.17,
    // so a label placed at its pin has its top edge 75 units lower. Changing CalloutSize moves the
    // labels too.
    Rect(go)->SetPivot({0.5f, 1 + gap / LabelSize.y});
    IconImage(*Rect(go), box);
    auto* button = go.AddComponent<engine::Button>();
    auto* trigger = go.AddComponent<engine::EventTrigger>();
    auto* label = go.AddComponent<GreenDistanceLabel>();
    button->onClick.Add(label, [label] { label->OnClickHandler(); });
    trigger->beginDrag.Add(label, [label](const engine::PointerEventData&) { label->OnDragStarted(); });
    trigger->endDrag.Add(label, [label](const engine::PointerEventData&) { label->OnDragEnded(); });
    engine::RectTransform* textRect = Stretched(go, "Distance");
    auto* text = textRect->gameObject()->AddComponent<engine::Text>();
    text->SetFont(engine::FontLibrary::MainFont());
    text->SetFontSize(40);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetWrap(false);
    text->raycastTarget = false;
  });
}

// The build function holds its own copies of the channel, rule and callback, because it can run
// after this call has returned. Children draw in the order they are made, so moving a block
// changes what covers what.
engine::PrefabRef MapViewTemplate(std::shared_ptr<Features::HoleMap::HoleMapChannelSO> holeChannel,
                                  MapViewFramingRule framingRule, bool aimCallouts,
                                  std::function<void(GameObject&)> addOverlays) {
  return engine::MakePrefab("MapView", [holeChannel, framingRule, aimCallouts, addOverlays](GameObject& go) {
    static const auto ball = Icon("MapBall", Ball);
    static const auto arrow = Icon("MapBallPointer", BallWithPointer);
    static const auto target = Icon("MapTarget", Target);
    static const auto flag = Icon("MapFlag", Flag);
    engine::RectTransform* rect = Rect(go);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    go.AddComponent<engine::Image>();
    go.AddComponent<engine::RectMask2D>();  // icons, lines and labels stop at the map's edges
    auto* map = go.AddComponent<MapView>();
    map->_sourceMaterial = std::make_shared<engine::Material>("Talvik/MapView/Map");
    map->_sourceMaterial->SetName("MapView");
    // A given rule function must add its component to this object and return it, as the result is
    // stored here.
    map->_autoFrameRule =
        engine::Ref<AutoFrameRule>(framingRule ? framingRule(go) : go.AddComponent<AimFramingRule>());
    auto* gestures = go.AddComponent<Features::Gesture::GestureController>();
    auto* touch = go.AddComponent<MapViewTouchInput>();
    touch->_gestureController = engine::Ref<Features::Gesture::GestureController>(gestures);

    // Overlays, in the order they are placed and drawn: labels, lines, icons.
    auto* greens = go.AddComponent<GreenDistanceOverlay>();
    greens->_channel = holeChannel;
    greens->_distanceLabelTemplate = LabelTemplate();
    auto* aim = go.AddComponent<ShotTargeterMapOverlay>();
    // The lines are made before the icons, so their ends lie under them.
    aim->_lineA = engine::Ref<Shared::UILineRenderer>(Line(go, "PlayerTargetLine", Color(1, 1, 1, 0.9f), 6));
    aim->_lineB = engine::Ref<Shared::UILineRenderer>(Line(go, "TargetPinLine", Color(1, 1, 1, 0.6f), 4));
    engine::RectTransform* pinView = Centred(go, "PinIcon", {56, 56});
    pinView->SetPivot({0.45f, 0.02f});  // the pole's foot on the pin
    IconImage(*pinView, flag);
    auto* pinButton = pinView->gameObject()->AddComponent<engine::Button>();
    auto* pinTrigger = pinView->gameObject()->AddComponent<engine::EventTrigger>();
    pinButton->onClick.Add(aim, [aim] { aim->OnFlagButtonClicked(); });
    pinTrigger->beginDrag.Add(aim, [aim](const engine::PointerEventData&) { aim->OnDragStarted(); });
    pinTrigger->endDrag.Add(aim, [aim](const engine::PointerEventData&) { aim->OnDragEnded(); });
    engine::RectTransform* targetView = Centred(go, "TargetIcon", {64, 64});
    IconImage(*targetView, target)->raycastTarget = false;
    // This object has no image of its own; the Ball and Pointer images that fill it are what a
    // touch can hit. Pointer is shown and Ball hidden at first, and the aim overlay gets both.
    engine::RectTransform* playerView = Centred(go, "PlayerIcon", {52, 52});
    playerView->gameObject()->AddComponent<engine::EventTrigger>();
    engine::RectTransform* ballIcon = Stretched(*playerView->gameObject(), "Ball");
    IconImage(*ballIcon, ball);
    engine::RectTransform* arrowIcon = Stretched(*playerView->gameObject(), "Pointer");
    IconImage(*arrowIcon, arrow);
    ballIcon->gameObject()->SetActive(false);
    playerView->gameObject()->AddComponent<MapViewMovePlayer>();
    aim->_playerView = engine::Ref<engine::RectTransform>(playerView);
    aim->_targetView = engine::Ref<engine::RectTransform>(targetView);
    aim->_pinView = engine::Ref<engine::RectTransform>(pinView);
    aim->_ballIcon = engine::Ref<GameObject>(ballIcon->gameObject());
    aim->_arrowIcon = engine::Ref<GameObject>(arrowIcon->gameObject());

    // The switch governs just these two boxes; the aim overlay with its lines and icons is built
    // either way.
    if (aimCallouts) {
      auto* callouts = go.AddComponent<ShotTargeterDistanceCallouts>();
      callouts->_targeterOverlay = engine::Ref<ShotTargeterMapOverlay>(aim);
      callouts->_targetDistanceCallout = engine::Ref<MapDistanceCallout>(Callout(go, "TargetDistanceCallout"));
      callouts->_holeDistanceCallout = engine::Ref<MapDistanceCallout>(Callout(go, "HoleDistanceCallout"));
    }

    auto* indicator = go.AddComponent<MapViewInvalidPositionIndicator>();
    engine::RectTransform* marker = Centred(go, "InvalidPositionMarker", {40, 40});
    IconImage(*marker, target)->SetColor(Color(1, 0.3f, 0.3f, 1));
    indicator->_invalidPositionMarker = engine::Ref<engine::RectTransform>(marker);
    indicator->_invalidPositionLine = engine::Ref<Shared::UILineRenderer>(Line(go, "InvalidPositionLine", Color(1, 0.3f, 0.3f, 1), 4));
    indicator->_playerMarker = engine::Ref<engine::RectTransform>(playerView);
    indicator->_touch = engine::Ref<MapViewTouchInput>(touch);
    go.AddComponent<MapViewOverlayController>();
    go.AddComponent<MapViewInvalidAreaMask>()->_touch = engine::Ref<MapViewTouchInput>(touch);
    // The first two pairs in each rect are the lower-left and upper-right corners as fractions of
    // the parent. On a 1080 by 1920 canvas the portrait rect leaves about 43 units at each side
    // and 230 above and below.
    auto* layout = go.AddComponent<MapViewDisplayToggle>();
    // A portrait panel with a margin on a phone; all of the screen otherwise.
    layout->_floatingPortraitRect = {{0.04f, 0.12f}, {0.96f, 0.88f}, {0, 0}};
    layout->_fullScreenRect = {{0, 0}, {1, 1}, {0, 0}};
    // Runs last, so the callback can look up the components added above, and children it creates
    // draw over the icons. An empty callback is skipped.
    if (addOverlays) addOverlays(go);
  });
}

}  // namespace

MapViewPanel* BuildMapViewPanel(std::shared_ptr<Features::HoleMap::HoleMapChannelSO> holeChannel,
                                MapViewFramingRule framingRule, bool aimCallouts,
                                std::function<void(GameObject&)> addOverlays) {
  GameObject* canvasObject = GameObject::Create("MapViewCanvas");
  // Kept inactive while it is put together, so the panel does not wake before its template and
  // backdrop are set.
  canvasObject->SetActive(false);
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 10;
  auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1080, 1920};
  scaler->matchWidthOrHeight = 0.5f;
  canvasObject->AddComponent<engine::GraphicRaycaster>();
  // Made before the panel so that it draws behind it.
  engine::RectTransform* background = Stretched(*canvasObject, "BlackBackground");
  background->gameObject()->AddComponent<engine::Image>()->SetColor(Color(0, 0, 0, 1));
  background->gameObject()->SetActive(false);
  engine::RectTransform* panelRect = Stretched(*canvasObject, "MapViewPanel");
  auto* panel = panelRect->gameObject()->AddComponent<MapViewPanel>();
  panel->_mapViewTemplate = MapViewTemplate(std::move(holeChannel), framingRule, aimCallouts, std::move(addOverlays));
  panel->_blackBackground = engine::Ref<GameObject>(background->gameObject());
  canvasObject->SetActive(true);
  return panel;
}

// The model is looked up on each call. Without one the result is empty and idealUp is left as the
// caller set it. The up vector is not normalised: a player at the origin and a target at (0, 0,
// 200) give (0, 0, 200).
std::vector<engine::Vector3> AimFramingRule::GetFramingPoints(engine::Vector3& idealUp) {
  auto* model = engine::FindObjectOfType<Features::Targeting::ShotTargeterModel>();
  if (!model) return {};
  idealUp = model->TargetPosition() - model->PlayerPosition();
  return {model->PlayerPosition(), model->TargetPosition(), model->PinPosition()};
}

void MapViewHarness::ToggleMapView(const std::string& show) {
  bool value = false;
  // Unreadable text returns before _toggled is set, so a bad message does not cancel the hiding
  // after a load.
  if (!Shared::SettingsTextParsing::TryParseBoolean(show, value)) {
    engine::Log::Warning("ToggleMapView : Unable to parse " + show);
    return;
  }
  // Set for hiding as well as showing, since either is an explicit choice that HideAfterLoad must
  // respect. A scene with no targeter or no panel skips that step.
  _toggled = true;
  if (auto* targeter = engine::FindObjectOfType<Features::Targeting::ShotTargeter>()) targeter->SetIsTouchEnabled(!value);
  if (auto* p = panel.get()) p->ToggleMapView(value);
}

// Without a channel there is no subscription, and the map stays as it is until a message comes.
void MapViewHarness::OnEnable() {
  if (holeMapChannel)
    _loadToken = holeMapChannel->OnLoadHoleMapFinished.Add(this, [this] { StartCoroutine(HideAfterLoad()); });
}

void MapViewHarness::OnDisable() {
  if (holeMapChannel) holeMapChannel->OnLoadHoleMapFinished.Remove(_loadToken);
}

// The map view stays live until then: its green labels are made when the load finishes. A
// hidden map must not stay live, or its touch input and labels take the 3D view's touches.
engine::Routine MapViewHarness::HideAfterLoad() {
  // Waits a frame so that the other listeners to the same load event have finished their work.
  co_await engine::NextFrame();
  // Tested after the wait, so a message arriving during that frame also counts. Setting the flag
  // afterwards limits the automatic hiding to one time: later loads leave the map as the user has
  // it.
  if (_toggled) co_return;
  _toggled = true;
  if (auto* p = panel.get(); p && p->IsShown()) p->ToggleMapView(false);
}

const engine::MessageTable* MapViewHarness::Messages() const {
  static const auto table = engine::MessageTable::Of<MapViewHarness>({{"ToggleMapView", &MapViewHarness::ToggleMapView}});
  return &table;
}

// The channel is copied into the snapshot rig and the panel and moved into the harness last;
// moving it sooner would leave the later users with null.
void AddMapViewToScene(std::shared_ptr<Features::HoleMap::HoleMapChannelSO> holeChannel) {
  BuildMapSnapshotRig(holeChannel);
  MapViewPanel* panel = BuildMapViewPanel(holeChannel);
  auto* harness = GameObject::Create("MapView")->AddComponent<MapViewHarness>();
  harness->panel = engine::Ref<MapViewPanel>(panel);
  harness->holeMapChannel = std::move(holeChannel);
}

}  // namespace Talvik::Scenes
