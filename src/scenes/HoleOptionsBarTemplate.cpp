/*
 * Draws the bar's icons as distance functions and assembles the canvas, containers and buttons
 * that carry them. An icon function takes a point (u, v), joins its shapes by taking the smallest
 * distance, and turns that into a colour through coverage. MakeButton then stacks disc, icon and
 * click handler into one object, and BuildHoleOptionsBar stores the resulting pointers in the
 * bar's fields. The canvas stays inactive during this wiring and is switched on last.
 */
#include "src/scenes/HoleOptionsBarTemplate.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "src/shared/ui/AnimatedPanel.h"
#include "src/shared/ui/DrawnIcon.h"
#include "src/shared/ui/UIColorModeResponder.h"

namespace Talvik::Scenes {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using GameModes::HoleOptionsBar;
using Shared::DrawnIcon;
using Shared::DynamicColor;
using Shared::ImageUIColorModeResponder;

namespace {

constexpr float ButtonSize = 96;
// Slot pitch: 96 for the button plus a gap of 16.
constexpr float ButtonStep = 112;
const Color White(1, 1, 1, 1);

// Signed distances in icon units (negative inside).
float Segment(float u, float v, Vector2 a, Vector2 b, float halfWidth) {
  // Projects the point onto the line and clamps t to the segment, which rounds the ends. a and b
  // must differ, or the division is 0/0. For a = (-0.45, 0), b = (0.45, 0), half width 0.07 and
  // the point (0.55, 0), t is 1.11, clamped to 1, and the result is 0.1 - 0.07 = 0.03, just
  // outside.
  const Vector2 ab = b - a, ap = Vector2(u, v) - a;
  const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
  const float dx = ap.x - ab.x * t, dy = ap.y - ab.y * t;
  return std::sqrt(dx * dx + dy * dy) - halfWidth;
}
float Circle(float u, float v, Vector2 c, float r) { return std::hypot(u - c.x, v - c.y) - r; }
float Box(float u, float v, Vector2 c, Vector2 half) { return std::max(std::abs(u - c.x) - half.x, std::abs(v - c.y) - half.y); }
Color Paint(float distance) { return DrawnIcon::Tint(White, DrawnIcon::Coverage(distance)); }

// The round face of every button.
Color Disc(float u, float v) { return Paint(Circle(u, v, {0, 0}, 0.96f)); }

// A map folded in three: the way to the top-down view.
Color MapIcon(float u, float v) {
  // The absolute value turns the filled box into a band around its edge, 0.06 to either side, so
  // the frame spans 0.46 to 0.58 horizontally.
  const float frame = std::abs(Box(u, v, {0, 0}, {0.52f, 0.4f})) - 0.06f;
  // Folds at -0.17 and 0.17 cut the width of 1.04 into nearly equal panels of 0.35, 0.34 and 0.35.
  const float folds = std::min(Segment(u, v, {-0.17f, -0.4f}, {-0.17f, 0.4f}, 0.05f),
                               Segment(u, v, {0.17f, -0.4f}, {0.17f, 0.4f}, 0.05f));
  return Paint(std::min(frame, folds));
}

// A golfer standing: back to the 3D view.
Color GolferIcon(float u, float v) {
  float d = Circle(u, v, {0, 0.5f}, 0.16f);
  d = std::min(d, Segment(u, v, {0, 0.3f}, {0, -0.15f}, 0.08f));
  d = std::min(d, Segment(u, v, {0, -0.15f}, {-0.22f, -0.6f}, 0.07f));
  d = std::min(d, Segment(u, v, {0, -0.15f}, {0.22f, -0.6f}, 0.07f));
  d = std::min(d, Segment(u, v, {0, 0.2f}, {0.35f, -0.1f}, 0.06f));
  d = std::min(d, Segment(u, v, {0.35f, -0.1f}, {0.5f, -0.62f}, 0.04f));  // the club
  // Painted dark instead of through Paint, because this icon gets no colour responder in
  // BuildHoleOptionsBar and keeps the tint given here.
  return DrawnIcon::Tint(Color(0.1f, 0.1f, 0.1f, 1), DrawnIcon::Coverage(d));
}

Color MenuIcon(float u, float v) {
  // Starting at 1 only caps the distance of far points, which stay outside. The bars are 0.3 apart
  // and 0.14 thick, leaving gaps of 0.16.
  float d = 1;
  for (float y : {-0.3f, 0.0f, 0.3f}) d = std::min(d, Segment(u, v, {-0.45f, y}, {0.45f, y}, 0.07f));
  return Paint(d);
}

Color OptionsIcon(float u, float v) {
  float d = 1;
  for (float x : {-0.38f, 0.0f, 0.38f}) d = std::min(d, Circle(u, v, {x, 0}, 0.12f));
  return Paint(d);
}

// A flag in the cup: putting.
Color PuttIcon(float u, float v) {
  const float pole = Segment(u, v, {-0.1f, -0.5f}, {-0.1f, 0.55f}, 0.05f);
  const float x = u + 0.1f;  // from the pole
  // The largest of three edge distances keeps only the area inside all of them: right of the pole,
  // under the falling top edge and over the rising bottom edge. The edges meet where 0.35 = 0.64x,
  // so the flag's tip lies about 0.55 from the pole at v = 0.38.
  const float flag = std::max(-x, std::max(v - (0.55f - x * 0.31f), (0.2f + x * 0.33f) - v));
  // The slab's top edge is at v = -0.5, exactly where the pole's centre line ends, so the two
  // shapes join.
  const float cup = Box(u, v, {-0.1f, -0.56f}, {0.35f, 0.06f});
  return Paint(std::min(std::min(pole, flag), cup));
}

// A ball under its lob: chipping.
Color ChipIcon(float u, float v) {
  float d = Circle(u, v, {-0.45f, -0.45f}, 0.14f);
  // Dots along a parabola that starts at the ball; i = 0 is left out because the ball is there.
  // For i = 2, t is 0.4 and the dot is at u = -0.07, v = -0.45 + 0.96 * 0.85 = 0.366.
  for (int i = 1; i <= 4; ++i) {
    const float t = i / 5.0f;
    d = std::min(d, Circle(u, v, {-0.45f + t * 0.95f, -0.45f + 4 * t * (1 - t) * 0.85f}, 0.06f));
  }
  return Paint(d);
}

// Four arrows: move the player.
Color MoveIcon(float u, float v) {
  float d = std::min(Segment(u, v, {-0.55f, 0}, {0.55f, 0}, 0.05f), Segment(u, v, {0, -0.55f}, {0, 0.55f}, 0.05f));
  const Vector2 tips[] = {{0.6f, 0}, {-0.6f, 0}, {0, 0.6f}, {0, -0.6f}};
  for (Vector2 t : tips) {
    // Each head is two strokes from the tip to points behind it, offset along the perpendicular.
    // The tip (0.6, 0) gives back = (0.372, 0) and side = (0, 0.18), so the strokes end at (0.372,
    // 0.18) and (0.372, -0.18).
    const Vector2 back = t * 0.62f, side(-t.y * 0.3f, t.x * 0.3f);
    d = std::min(d, Segment(u, v, t, back + side, 0.05f));
    d = std::min(d, Segment(u, v, t, back - side, 0.05f));
  }
  return Paint(d);
}

Color ConfirmIcon(float u, float v) {
  // Both strokes share the point (-0.12, -0.35) and the same half width, so the tick's corner
  // closes without a notch.
  return Paint(std::min(Segment(u, v, {-0.45f, 0}, {-0.12f, -0.35f}, 0.08f),
                        Segment(u, v, {-0.12f, -0.35f}, {0.5f, 0.4f}, 0.08f)));
}

// Anchors and pivot sit at the top left, so positions count from the parent's top-left corner and
// y goes negative downwards: (40, -40) is 40 right and 40 down.
engine::RectTransform* Rect(GameObject* go, Vector2 anchoredPosition, Vector2 size) {
  auto* rect = go->AddComponent<engine::RectTransform>();
  rect->SetAnchorMin({0, 1});
  rect->SetAnchorMax({0, 1});
  rect->SetPivot({0, 1});
  rect->SetAnchoredPosition(anchoredPosition);
  rect->SetSizeDelta(size);
  return rect;
}

// Callers put the Image on the object before the responder. The component is returned so that they
// can keep it or reach its object.
ImageUIColorModeResponder* Responder(GameObject* go, DynamicColor::ColorPreset preset) {
  auto* responder = go->AddComponent<ImageUIColorModeResponder>();
  responder->_colorPreset = preset;
  return responder;
}

// An icon centred on its button.
GameObject* IconObject(GameObject* button, const char* name, std::shared_ptr<engine::Sprite> sprite) {
  GameObject* go = GameObject::Create(name, button->transform());
  auto* rect = go->AddComponent<engine::RectTransform>();
  rect->SetAnchorMin({0.5f, 0.5f});
  rect->SetAnchorMax({0.5f, 0.5f});
  rect->SetSizeDelta({ButtonSize * 0.6f, ButtonSize * 0.6f});
  auto* image = go->AddComponent<engine::Image>();
  image->SetSprite(std::move(sprite));
  // Keeps the icon from taking the pointer, so clicks land on the button's face behind it.
  image->raycastTarget = false;
  return go;
}

// Pointers the builder copies into the bar's fields. A button's second icon is not among them; it
// is added to `object` afterwards.
struct BarButton {
  GameObject* object;
  engine::Button* button;
  ImageUIColorModeResponder* face;
  ImageUIColorModeResponder* icon;  // the normal icon
};

// The disc sprite is shared between buttons while the icon is moved in. The click handler keeps a
// raw pointer to the bar, and the buttons are created beneath the bar's own object. `x` is the
// offset within the container, not within the bar.
BarButton MakeButton(engine::Transform* parent, const char* name, float x, const std::shared_ptr<engine::Sprite>& disc,
                     std::shared_ptr<engine::Sprite> icon, HoleOptionsBar* bar, void (HoleOptionsBar::*onClick)()) {
  GameObject* go = GameObject::Create(name, parent);
  Rect(go, {x, 0}, {ButtonSize, ButtonSize});
  go->AddComponent<engine::Image>()->SetSprite(disc);
  auto* button = go->AddComponent<engine::Button>();
  button->onClick.Add(bar, [bar, onClick] { (bar->*onClick)(); });
  ImageUIColorModeResponder* face = Responder(go, DynamicColor::ColorPreset::Surface1);
  ImageUIColorModeResponder* iconResponder =
      Responder(IconObject(go, "Icon", std::move(icon)), DynamicColor::ColorPreset::TextPrimary);
  return {go, button, face, iconResponder};
}

}  // namespace

HoleOptionsBar* BuildHoleOptionsBar(const HoleOptionsBarSettings& settings, engine::Transform* parent) {
  GameObject* canvasObject = GameObject::Create("HoleOptionsBarCanvas", parent);
  canvasObject->SetActive(false);  // wired before anything wakes
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 20;
  auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  // Positions and sizes below are in units of this portrait reference; the match of 0.5 weighs
  // width and height equally.
  scaler->referenceResolution = {1080, 1920};
  scaler->matchWidthOrHeight = 0.5f;
  canvasObject->AddComponent<engine::GraphicRaycaster>();
  auto* canvasRect = canvasObject->AddComponent<engine::RectTransform>();

  GameObject* barObject = GameObject::Create("HoleOptionsBar", canvasObject->transform());
  // Five steps make 560 units: two for the lower container and three for the button group.
  engine::RectTransform* barRect = Rect(barObject, {40, -40}, {5 * ButtonStep, ButtonSize});
  auto* panel = barObject->AddComponent<Shared::AnimatedPanel>();
  panel->_rectTransform = barRect;
  panel->_canvasRectTransform = canvasRect;
  panel->_startingHiddenSide = Shared::AnimatedPanel::SideToHide::Up;
  panel->_endingHiddenSide = Shared::AnimatedPanel::SideToHide::Up;
  auto* bar = barObject->AddComponent<HoleOptionsBar>();
  bar->_animator = panel;
  bar->_isDistanceOrTargetRange = settings.isDistanceOrTargetRange;
  bar->_isK73DualDisplay = settings.isK73DualDisplay;
  bar->_showCameraButton = settings.showCameraButton;

  const auto disc = DrawnIcon::Create("ButtonDisc", Disc);
  GameObject* lower = GameObject::Create("LowerButtonContainer", barObject->transform());
  bar->_lowerButtonContainer = Rect(lower, {0, 0}, {2 * ButtonStep, ButtonSize});
  bar->_lowerCanvas = lower->AddComponent<engine::CanvasGroup>();
  BarButton camera = MakeButton(lower->transform(), "CameraButton", 0, disc, DrawnIcon::Create("MapIcon", MapIcon), bar,
                                &HoleOptionsBar::OnCameraButtonClicked);
  bar->_cameraButton = camera.object;
  bar->_mapButton = camera.button;
  bar->_cameraButtonColorModeResponder = camera.face;
  bar->_cameraButtonIconColorModeResponder = camera.icon;
  // Lies centred over the map icon on the same button, so only one of the two should be active at
  // a time; it starts hidden below.
  bar->_golferIcon = IconObject(camera.object, "GolferIcon", DrawnIcon::Create("GolferIcon", GolferIcon));
  BarButton lastHit = MakeButton(lower->transform(), "LastHitOptionsButton", ButtonStep, disc,
                                 DrawnIcon::Create("OptionsIcon", OptionsIcon), bar, &HoleOptionsBar::OnLastHitOptionsButtonClicked);
  bar->_lastHitOptionsButtonMainCanvas = lastHit.object;

  GameObject* upper = GameObject::Create("UpperButtonContainer", barObject->transform());
  // One step down, so its top edge is 16 units under the lower container's bottom edge.
  bar->_upperButtonContainer = Rect(upper, {0, -ButtonStep}, {ButtonStep, ButtonSize});

  GameObject* group = GameObject::Create("ButtonGroup", barObject->transform());
  // Starts after the lower container's two slots, at 224, which puts its buttons at 224, 336 and
  // 448 in the bar.
  bar->_buttonGroup = Rect(group, {2 * ButtonStep, 0}, {3 * ButtonStep, ButtonSize});
  BarButton menu = MakeButton(group->transform(), "MenuButton", 0, disc, DrawnIcon::Create("MenuIcon", MenuIcon), bar,
                              &HoleOptionsBar::OnMenuButtonClicked);
  bar->_menuButton = menu.object;
  BarButton putting = MakeButton(group->transform(), "ToggleIsPuttingButton", ButtonStep, disc,
                                 DrawnIcon::Create("PuttIcon", PuttIcon), bar, &HoleOptionsBar::OnToggleIsPuttingButtonClicked);
  bar->_toggleIsPuttingButton = putting.object;
  bar->_toggleIsPuttingButtonColorModeResponder = putting.face;
  bar->_toggleIsPuttingButtonIconColorModeResponder = putting.icon;
  // The chip icon has its own orange responder, separate from the normal icon's; the bar keeps
  // just the object, to show or hide it.
  bar->_chipIcon = Responder(IconObject(putting.object, "ChipIcon", DrawnIcon::Create("ChipIcon", ChipIcon)),
                             DynamicColor::ColorPreset::TextOrange)
                       ->gameObject();
  BarButton move = MakeButton(group->transform(), "ToggleMoveTeePositionButton", 2 * ButtonStep, disc,
                              DrawnIcon::Create("MoveIcon", MoveIcon), bar, &HoleOptionsBar::OnMovePlayerInTeeboxClicked);
  bar->_toggleMoveTeePositionButton = move.object;
  bar->_toggleMoveTeePositionColorModeResponder = move.face;
  bar->_toggleMoveTeePositionIconColorModeResponder = move.icon;
  bar->_confirmIcon = Responder(IconObject(move.object, "ConfirmIcon", DrawnIcon::Create("ConfirmIcon", ConfirmIcon)),
                                DynamicColor::ColorPreset::TextOrange)
                          ->gameObject();
  // The alternate icons start hidden, leaving each button with its normal one.
  bar->_confirmIcon->SetActive(false);
  bar->_golferIcon->SetActive(false);
  bar->_chipIcon->SetActive(false);
  move.object->SetActive(settings.showMoveTeePositionButton);

  // Activation comes last so that components wake with their fields and click handlers in place.
  canvasObject->SetActive(true);
  return bar;
}

}  // namespace Talvik::Scenes
