/*
 * Builds the HUD in code: sprites drawn from distance formulas, rects and labels placed in 1280 x
 * 720 units, and panel components whose fields point at those objects. Small helpers make rects,
 * images, texts and buttons; MakePanel and AddPanel join them into an animated panel, and one
 * builder per panel does the wiring. BuildHudPanelsLayout runs the builders under two inactive
 * canvases, one per display, and switches these on at the end. In the picture formulas a negative
 * distance is inside the shape, so max cuts shapes against each other and min joins them.
 */
#include "src/scenes/HudPanelsLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/FontLibrary.h"
#include "src/ballflight/ball/GolfBallLook.h"
#include "src/modes/training/PostShotMultiplayerPinPanels.h"
#include "src/scenes/SceneSprites.h"
#include "src/shared/ui/AnimatedPanel.h"
#include "src/shared/ui/UIColorModeResponder.h"

namespace Talvik::Scenes {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using namespace GameModes;
using namespace GameModes::Hud;
using namespace SceneSprites;

namespace {

// Baked into the card sprites, whose images then stay White. ButtonColour is applied the other
// way, as the image colour over a shared white box.
const Color CardColour(0.07f, 0.09f, 0.11f, 0.86f);
const Color ButtonColour(0.2f, 0.24f, 0.28f, 0.95f);
const Color Accent(1.0f, 0.78f, 0.2f, 1);  // numbers the eye should find first
const Color White(1, 1, 1, 1);
const Color Grey(0.72f, 0.76f, 0.8f, 1);

// --- Pictures ---

std::shared_ptr<engine::Sprite> Box(const char* name, int w, int h, float radius, Color colour) {
  // The half extents stop one pixel short of the picture's edge, which leaves room for the soft
  // rim: a 128 x 96 box is drawn with half extents 63 and 47.
  return Picture(name, w, h, [=](float x, float y) {
    return Tint(colour, PixelCoverage(RoundedBoxDistance(x, y, w * 0.5f - 1, h * 0.5f - 1, radius)));
  });
}

std::shared_ptr<engine::Sprite> Disc(const char* name, int size, Color colour) {
  return Picture(name, size, size, [=](float x, float y) {
    // Same one pixel margin as in Box: size 56 gives a radius of 27.
    return Tint(colour, PixelCoverage(std::sqrt(x * x + y * y) - (size * 0.5f - 1)));
  });
}

std::shared_ptr<engine::Sprite> Ring(const char* name, int size, float thickness, Color colour) {
  return Picture(name, size, size, [=](float x, float y) {
    // r is the middle of the band, set so that the outer edge keeps a one pixel margin. Size 60
    // with thickness 3 gives r = 27.5 and a band from 26 to 29.
    const float r = size * 0.5f - 1 - thickness * 0.5f;
    return Tint(colour, PixelCoverage(std::fabs(std::sqrt(x * x + y * y) - r) - thickness * 0.5f));
  });
}

// A triangle pointing along +x with its tip at `tip` pixels from the centre.
float TriangleDistance(float x, float y, float tip, float length, float halfWidth) {
  const float back = tip - length;
  const float slope = halfWidth / length;
  // The larger of two distances: to the flat back edge and to the slanted sides, where fabs(y)
  // covers both sides at once. The root turns the vertical gap to a side into the perpendicular
  // one, so the rim is equally soft all round. With tip 148, length 26 and half width 18 the back
  // lies at 122, and halfway along, at x = 135, the half height is 9.
  return std::max(back - x, (std::fabs(y) - (tip - x) * slope) / std::sqrt(1 + slope * slope));
}

// A wide transparent strip with a pointer at its right end: turned about its centre, the
// pointer circles the label it sits on.
std::shared_ptr<engine::Sprite> OrbitPointer() {
  // The strip reaches 150 pixels each way from its centre, so a tip at 148 just fits. The
  // pointer's back at 122 clears the corners of the 180 x 60 label, which are about 95 from the
  // centre, at whatever angle it is turned.
  return Picture("FlagDirectionPointer", 300, 48, [](float x, float y) {
    return Tint(Accent, PixelCoverage(TriangleDistance(x, y, 148, 26, 18)));
  });
}

// Replay: an open ring with an arrowhead at its end.
Color ReplayIcon(float u, float v) {
  const float r = std::sqrt(u * u + v * v);
  // The band runs from 0.51 to 0.69. The second term forces the upper right quarter outside with 1
  // and leaves the rest alone with -1, which opens the ring there.
  const float arc = std::max(std::fabs(r - 0.6f) - 0.09f, (u > 0 && v > 0) ? 1.0f : -1.0f);
  // The arrowhead: a triangle at the ring's top end, pointing right.
  const float x = u - 0.05f, y = v - 0.6f;
  // In the icon's own coordinates the head runs from u = 0.03 to its point at u = 0.35. Dividing
  // by 1.35, about the root of 1 + 0.9 * 0.9, makes the slanted sides a true distance, as in
  // TriangleDistance.
  const float tip = std::max(-x - 0.02f, (std::fabs(y) - (0.3f - x) * 0.9f) / 1.35f);
  return Tint(White, Coverage(std::min(arc, tip)));
}

// Metrics: three bars.
Color MetricsIcon(float u, float v) {
  float d = 1e9f;
  const float heights[] = {0.7f, 1.3f, 1.0f};
  for (int i = 0; i < 3; ++i) {
    // The bars stand on v = -0.7 at u = -0.5, 0 and 0.5, so their tops come out at 0, 0.6 and 0.3.
    // Each is 0.3 wide, which leaves gaps of 0.2.
    const float cx = -0.5f + 0.5f * i, top = -0.7f + heights[i];
    d = std::min(d, std::max(std::fabs(u - cx) - 0.15f, std::max(-0.7f - v, v - top)));
  }
  return Tint(White, Coverage(d));
}

// Exit: a cross.
Color ExitIcon(float u, float v) {
  const float c = 0.70710678f;
  // Distances from the two diagonals. Each bar is thin in one and long in the other, so two
  // upright boxes in these coordinates show as a cross turned by 45 degrees.
  const float a = std::fabs((u + v) * c), b = std::fabs((u - v) * c);
  const float bar1 = std::max(a - 0.1f, b - 0.75f), bar2 = std::max(b - 0.1f, a - 0.75f);
  return Tint(White, Coverage(std::min(bar1, bar2)));
}

std::shared_ptr<engine::Sprite> PlayGlyph() {
  return Picture("Play", 40, 40, [](float x, float y) { return Tint(White, PixelCoverage(TriangleDistance(x, y, 14, 26, 13))); });
}

// A red flag on a white pole.
Color Flag(float u, float v) {
  const float pole = std::max(std::abs(u + 0.45f) - 0.07f, std::abs(v) - 0.95f);
  // The cloth spans u from -0.4 to 0.6 and starts 0.02 inside the pole's right edge at -0.38, so
  // no gap shows between them. Its lower edge rises slightly, from v = 0.16 at the pole to 0.26 at
  // the free end.
  const float flag = std::max(std::max(-(u + 0.4f), u - 0.6f), std::max(v - 0.92f, 0.2f - v + (u * 0.1f)));
  return Over(Tint(Color(0.92f, 0.15f, 0.12f, 1), Coverage(flag)), Tint(White, Coverage(pole)));
}

// Grass blades for the rough.
Color Rough(float u, float v) {
  float d = 1e9f;
  for (float base : {-0.55f, -0.15f, 0.25f, 0.6f}) {
    const float lean = (base > 0 ? 0.25f : -0.2f);
    // Height along the blade, 0 at the foot (v = -0.8) and 1 at v = 0.8. The clamp keeps the
    // square below from bending the centre line back outside that range.
    const float t = std::clamp((v + 0.8f) / 1.6f, 0.0f, 1.0f);
    // The lean grows with the square of the height, so a blade leaves the ground upright and
    // curves over: the one at 0.6 is at 0.6625 halfway up. Blades right of the middle bend right,
    // the others left.
    const float centre = base + lean * t * t;
    const float width = 0.12f * (1 - t) + 0.01f;
    // Outer blades end lower than inner ones: base -0.55 stops at v = 0.635, base -0.15 at 0.755.
    d = std::min(d, std::max(std::fabs(u - centre) - width, std::max(-0.8f - v, v - 0.8f + std::fabs(base) * 0.3f)));
  }
  return Tint(Color(0.42f, 0.78f, 0.3f, 1), Coverage(d));
}

// A sand mound for the bunker.
Color Bunker(float u, float v) {
  // The upper half of an ellipse centred at v = -0.55, with half axes 0.9 across and 0.7 up, so
  // the top reaches v = 0.15.
  const float mound = std::max(-v - 0.55f, std::sqrt(u * u / 0.81f + (v + 0.55f) * (v + 0.55f) / 0.49f) - 1);
  // The ellipse term is a ratio to the half axes, not a length. The factor 0.7 turns it into a
  // true distance along the vertical axis, which keeps the rim about as soft as in the other
  // icons.
  return Tint(Color(0.93f, 0.8f, 0.52f, 1), Coverage(mound * 0.7f));
}

// The wind arrow points to the upper right; the panel turns it.
Color WindArrow(float u, float v) {
  const float c = 0.70710678f;
  const float x = (u + v) * c, y = (v - u) * c;  // along and across the diagonal
  // The head starts at x = 0.2 while the shaft runs on to 0.3, so the two overlap and join without
  // a seam. The point lies at 0.85 along the diagonal.
  const float head = std::max(std::fabs(y) * 1.1f + x - 0.85f, -x + 0.2f);
  const float shaft = std::max(std::fabs(y) - 0.13f, std::max(x - 0.3f, -x - 0.8f));
  return Tint(White, Coverage(std::min(head, shaft)));
}

// The ring WindPanel holds for wind without a direction; its band runs from 0.4 to 0.6.
Color Calm(float u, float v) {
  const float r = std::sqrt(u * u + v * v);
  return Tint(White, Coverage(std::fabs(r - 0.5f) - 0.1f));
}

// --- Scene objects ---

RectTransform* MakeRect(GameObject* go, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size) {
  auto* rect = go->GetComponent<RectTransform>();
  // Some objects arrive with a rect already, such as one whose component was added first, and that
  // rect is reused here rather than a second one added.
  if (!rect) rect = go->AddComponent<RectTransform>();
  rect->SetAnchorMin(anchorMin);
  rect->SetAnchorMax(anchorMax);
  rect->SetPivot(pivot);
  rect->SetAnchoredPosition(position);
  // With equal anchors the size delta is the size itself. With anchors apart it is added to the
  // span between them, so zero means exactly that span.
  rect->SetSizeDelta(size);
  return rect;
}

// Uses one anchor for both corners, so the size is fixed and the position is the offset from that
// point of the parent to the child's pivot.
RectTransform* Child(engine::Transform* parent, const char* name, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
  return MakeRect(GameObject::Create(name, parent), anchor, anchor, pivot, position, size);
}

// Fills the parent and follows its size: the anchors sit on opposite corners and nothing is added
// between them.
RectTransform* Stretch(engine::Transform* parent, const char* name) {
  return MakeRect(GameObject::Create(name, parent), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

engine::Image* AddImage(RectTransform* rect, std::shared_ptr<engine::Sprite> sprite, Color colour = White) {
  auto* image = rect->gameObject()->AddComponent<engine::Image>();
  image->SetSprite(std::move(sprite));
  image->SetColor(colour);
  // Pictures ignore the pointer, so one lying over a button does not swallow its clicks. AddButton
  // turns this back on for its own box.
  image->raycastTarget = false;
  return image;
}

engine::Text* AddText(RectTransform* rect, const std::string& text, float fontSize, TextAnchor alignment, Color colour) {
  auto* label = rect->gameObject()->AddComponent<engine::Text>();
  label->SetFont(engine::FontLibrary::MainFont());
  label->SetFontSize(fontSize);
  label->SetAlignment(alignment);
  // Without wrapping, a text too wide for its rect stays on one line instead of breaking.
  label->SetWrap(false);
  label->SetColor(colour);
  label->SetText(text);
  label->raycastTarget = false;
  return label;
}

engine::Text* Label(engine::Transform* parent, const char* name, Vector2 position, Vector2 size, float fontSize,
                    TextAnchor alignment, Color colour, const std::string& text = "") {
  // The position runs from the middle of the parent's left edge to the middle of the label's left
  // edge, so x plus width tells where the next label may begin.
  return AddText(Child(parent, name, {0, 0.5f}, {0, 0.5f}, position, size), text, fontSize, alignment, colour);
}

// A screen-space canvas laid out for a 1280 x 720 landscape screen, on `display`.
RectTransform* MakeCanvas(const char* name, int display, int order) {
  GameObject* go = GameObject::Create(name);
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->targetDisplay = display;
  canvas->sortingOrder = order;
  auto* scaler = go->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1280, 720};
  // Halfway between fitting the width and fitting the height, so a screen of another shape departs
  // from the layout in both directions rather than in one.
  scaler->matchWidthOrHeight = 0.5f;
  go->AddComponent<engine::GraphicRaycaster>();
  auto* rect = go->GetComponent<RectTransform>();
  // The canvas may have brought a rect along; one is added only when it has not.
  return rect ? rect : go->AddComponent<RectTransform>();
}

// A panel's root: its rect, a fading canvas group and the animator that shows and hides it.
struct PanelRoot {
  GameObject* object;
  RectTransform* rect;
  Shared::AnimatedPanel* animator;
};

// Expects the panel component to be added next with AddPanel, on the same object. The canvas is
// passed apart from the parent because the parent may be a safe zone or a group rect further down.
PanelRoot MakePanel(RectTransform* canvas, engine::Transform* parent, const char* name, Vector2 anchor, Vector2 pivot,
                    Vector2 position, Vector2 size) {
  RectTransform* rect = Child(parent, name, anchor, pivot, position, size);
  auto* group = rect->gameObject()->AddComponent<engine::CanvasGroup>();
  auto* animator = rect->gameObject()->AddComponent<Shared::AnimatedPanel>();
  animator->_rectTransform = rect;
  animator->_canvasGroup = group;
  animator->_canvasRectTransform = canvas;
  animator->_animateAlpha = true;
  // Panels share their canvas: each fades its own group instead of switching the canvas off.
  animator->_disableCanvasOnHide = false;
  return {rect->gameObject(), rect, animator};
}

// Works for panel types that have an _animator field. That field is set after AddComponent
// returns, which is one reason the canvases stay inactive while panels are built: a panel that
// woke at once would not find its animator.
template <class Panel>
Panel* AddPanel(const PanelRoot& root) {
  auto* panel = root.object->AddComponent<Panel>();
  panel->_animator = root.animator;
  return panel;
}

engine::Button* AddButton(RectTransform* rect, Color colour = White) {
  // Drawn once, on the first call, and shared by the later buttons. It is white so that each
  // button's colour comes through unchanged.
  static const auto box = Box("ButtonBox", 128, 96, 14, White);
  auto* image = AddImage(rect, box, colour);
  // The box is what catches the press for the Button beside it; captions and icons on top let the
  // pointer through.
  image->raycastTarget = true;
  return rect->gameObject()->AddComponent<engine::Button>();
}

// --- Post-shot panels ---

PostShotPlayerInfo Badge(engine::Transform* parent, Vector2 position) {
  // The sprites fit into each other: the 56 pixel disc has radius 27, which in a 52 unit rect
  // shrinks to about 25 and so stays inside the ring, whose inner edge is at 26.
  static const auto disc = Disc("InitialsBackground", 56, White);
  static const auto ring = Ring("IconOutline", 60, 3, White);
  PostShotPlayerInfo info;
  RectTransform* outline = Child(parent, "IconOutline", {0, 0.5f}, {0, 0.5f}, position, {60, 60});
  AddImage(outline, ring);
  auto* responder = outline->gameObject()->AddComponent<Shared::ImageUIColorModeResponder>();
  responder->_colorPreset = Shared::DynamicColor::ColorPreset::Orange;
  info._playerIconOutlineColorModeResponder = responder;
  // Initials and profile picture are two centred 52 x 52 alternatives in the same place. Each
  // parent object is handed out, so that one can be switched without the other.
  RectTransform* background = Child(outline, "InitialsBackground", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {52, 52});
  AddImage(background, disc, Color(0.16f, 0.42f, 0.72f, 1));
  info._initialsBackgroundObject = background->gameObject();
  info._playerInitialsText = AddText(Stretch(background, "Initials"), "", 22, TextAnchor::MiddleCenter, White);
  RectTransform* mask = Child(outline, "ProfileMask", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {52, 52});
  info._playerProfileMaskObject = mask->gameObject();
  // Made without a sprite; the image field is there for a picture to be set later.
  info._playerProfileImage = AddImage(Stretch(mask, "Profile"), nullptr);
  return info;
}

PostShotDistancesPanel* BuildDistancesPanel(RectTransform* canvas, RectTransform* safeZone) {
  static const auto hitBox = Box("DistanceHitBox", 220, 72, 16, CardColour);
  static const auto flagBox = Box("DistanceToFlagBox", 180, 60, 16, CardColour);
  static const auto flag = Icon("FlagIcon", Flag);
  PanelRoot root = MakePanel(canvas, safeZone, "PostShotDistancesPanel", {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // MakePanel can only give a single anchor point. Moving the upper one to the far corner makes
  // this panel cover the safe zone, so its children can be placed anywhere in it.
  root.rect->SetAnchorMax({1, 1});
  auto* panel = AddPanel<PostShotDistancesPanel>(root);
  panel->_canvasRectTransform = canvas;
  panel->_safeZonePanel = safeZone;

  // The hit label hangs a little above the ball so the ball stays in sight.
  RectTransform* hit = Child(root.rect, "DistanceHitPanel", {0.5f, 0.5f}, {0.5f, -0.25f}, {0, 0}, {220, 72});
  // The pivot of -0.25 lies 0.25 * 72 = 18 units below the box's lower edge. Placing the panel on
  // a point therefore leaves that gap above it.
  AddImage(hit, hitBox);
  panel->_playerInfo = Badge(hit, {8, 0});
  // The number is right aligned and ends at 76 + 92 = 168, and the unit starts at 172, so the two
  // stay together however many digits there are.
  panel->_distanceHitText = Label(hit, "DistanceHit", {76, 2}, {92, 56}, 40, TextAnchor::MiddleRight, White);
  panel->_distanceHitUnitText = Label(hit, "DistanceHitUnit", {172, -6}, {44, 36}, 22, TextAnchor::MiddleLeft, Grey);
  panel->_distanceHitPanel = hit;

  RectTransform* toFlag = Child(root.rect, "DistanceToFlagPanel", {1, 0}, {1, 0}, {-50, 50}, {180, 60});
  // Drawn first, under the label: the pointer that circles it toward an unseen flag.
  RectTransform* arrow = Child(toFlag, "DirectionIndicator", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 48});
  AddImage(arrow, OrbitPointer());
  arrow->gameObject()->SetActive(false);
  panel->_directionIndicatorPanel = arrow;
  // The box is a child of its own rather than an image on toFlag. A parent's image is drawn before
  // its children, so there the pointer would lie over the box.
  AddImage(Stretch(toFlag, "Background"), flagBox);
  AddImage(Child(toFlag, "Flag", {0, 0.5f}, {0, 0.5f}, {12, 0}, {40, 40}), flag);
  panel->_distanceToFlagText = Label(toFlag, "DistanceToFlag", {52, 2}, {76, 50}, 34, TextAnchor::MiddleRight, Accent);
  panel->_distanceToFlagUnitText = Label(toFlag, "DistanceToFlagUnit", {132, -5}, {44, 32}, 20, TextAnchor::MiddleLeft, Grey);
  panel->_distanceToFlagPanel = toFlag;
  return panel;
}

// Both captions fill the same rect and would overlap if shown together. The banner gets their
// objects, not their texts, so it can switch either one.
GolfSim::ShotModeText* BuildShotModeText(RectTransform* canvas, RectTransform* safeZone) {
  static const auto box = Box("ShotModeBox", 240, 52, 26, CardColour);
  PanelRoot root = MakePanel(canvas, safeZone, "ShotModeText", {0.5f, 1}, {0.5f, 1}, {0, -24}, {240, 52});
  AddImage(Stretch(root.rect, "Background"), box);
  auto* banner = AddPanel<GolfSim::ShotModeText>(root);
  banner->_puttingText = AddText(Stretch(root.rect, "Putting"), "PUTT", 26, TextAnchor::MiddleCenter, Accent)->gameObject();
  banner->_chippingText = AddText(Stretch(root.rect, "Chipping"), "CHIP SHOT", 26, TextAnchor::MiddleCenter, Accent)->gameObject();
  return banner;
}

// The pins' template: a badge on a stem whose foot is the ball.
engine::PrefabRef PinTemplate() {
  return engine::MakePrefab("PostShotMultiplayerPin", [](GameObject& go) {
    static const auto stem = Box("PinStem", 6, 40, 3, White);
    // Anchored at the container's lower left corner with the pivot at the middle of the bottom
    // edge, so the position given to a pin is where its stem's foot stands.
    RectTransform* rect = MakeRect(&go, {0, 0}, {0, 0}, {0.5f, 0}, {0, 0}, {64, 110});
    AddImage(Child(rect, "Stem", {0.5f, 0}, {0.5f, 0}, {0, 0}, {6, 44}), stem);
    auto* pin = go.AddComponent<GolfSim::PostShotMultiplayerPinPanel>();
    // The head takes the top 64 of the 110 units, down to 46, and the stem ends at 44. The 60 wide
    // badge set in by 2 is centred in it.
    RectTransform* head = Child(rect, "Head", {0.5f, 1}, {0.5f, 1}, {0, 0}, {64, 64});
    pin->_playerInfo = Badge(head, {2, 0});
    pin->_rectTransform = rect;
  });
}

// --- Post-hit options ---

struct OptionsLayout {
  const char* name;
  // Used as the pivot as well, so the position is the inset from that edge: {0.5, 0} with {0, 28}
  // puts the card 28 units above the bottom centre.
  Vector2 anchor;
  Vector2 position;
  bool vertical;
  // Adds a fifth button, which also lengthens the card.
  bool minimap;
};

// The icon covers 14 to 58 units below the button's top and the caption 60 to 88, so they do not
// touch. The responder recolours the white sprite with the text preset.
void ButtonIcon(RectTransform* button, std::shared_ptr<engine::Sprite> sprite) {
  engine::Image* icon = AddImage(Child(button, "Icon", {0.5f, 1}, {0.5f, 1}, {0, -14}, {44, 44}), std::move(sprite));
  icon->gameObject()->AddComponent<Shared::ImageUIColorModeResponder>()->_colorPreset = Shared::DynamicColor::ColorPreset::TextPrimary;
}

RectTransform* OptionButton(engine::Transform* row, const char* name, const std::string& caption) {
  GameObject* go = GameObject::Create(name, row);
  // The zero position is only a start, as the row's layout group places the buttons. The size
  // matters: the card's length is worked out from 120 x 96.
  RectTransform* rect = MakeRect(go, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {120, 96});
  AddButton(rect, ButtonColour);
  // Buttons and captions follow the colour mode, and the layouts' forcing.
  auto* background = rect->gameObject()->AddComponent<Shared::ImageUIColorModeResponder>();
  background->_colorPreset = Shared::DynamicColor::ColorPreset::Surface2;
  auto* text = AddText(Child(rect, "Caption", {0.5f, 0}, {0.5f, 0}, {0, 8}, {116, 28}), caption, 18, TextAnchor::MiddleCenter, White);
  auto* responder = text->gameObject()->AddComponent<Shared::TextUIColorModeResponder>();
  responder->_text = text;
  responder->_colorPreset = Shared::DynamicColor::ColorPreset::TextPrimary;
  return rect;
}

BasePostHitOptionsPanel* BuildPostHitOptionsPanel(RectTransform* canvas, RectTransform* parent, const OptionsLayout& layout) {
  static const auto card = Box("OptionsCard", 200, 140, 22, CardColour);
  static const auto ring = Ring("ContinueRing", 72, 6, Accent);
  static const auto track = Ring("ContinueTrack", 72, 6, Color(0.5f, 0.5f, 0.5f, 0.35f));
  const int buttons = layout.minimap ? 5 : 4;
  // Each button counts with one gap, 120 + 16 across or 96 + 16 down, plus 32 for the padding on
  // both ends. Four in a row make 576, while the buttons, three gaps and padding need 560; the
  // spare 16 is shared out by the centring. A changed button size or spacing must be changed here
  // too.
  const Vector2 size = layout.vertical ? Vector2(152, 32 + buttons * 112.0f) : Vector2(32 + buttons * 136.0f, 128);
  PanelRoot root = MakePanel(canvas, parent, layout.name, layout.anchor, layout.anchor, layout.position, size);
  AddImage(Stretch(root.rect, "Background"), card);
  auto* panel = AddPanel<BasePostHitOptionsPanel>(root);
  panel->_progressTracker = root.object->AddComponent<Shared::ProgressTracker>();

  RectTransform* rowRect = Stretch(root.rect, "Buttons");
  // The two layout groups are set up through their common base, so the settings below serve both
  // directions.
  engine::HorizontalOrVerticalLayoutGroup* row =
      layout.vertical ? static_cast<engine::HorizontalOrVerticalLayoutGroup*>(rowRect->gameObject()->AddComponent<engine::VerticalLayoutGroup>())
                      : rowRect->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 16;
  row->padding = {16, 16, 16, 16};
  row->childAlignment = TextAnchor::MiddleCenter;
  // Without forced expansion the buttons keep their 16 unit gaps. Otherwise spare length, such as
  // that left by the hidden map button, would be spread between them.
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  panel->_highestLayoutGroup = row;

  static const auto replayIcon = Icon("ReplayIcon", ReplayIcon);
  static const auto metricsIcon = Icon("MetricsIcon", MetricsIcon);
  static const auto exitIcon = Icon("ExitIcon", ExitIcon);
  // The row places its children in the order they are made, so the order of these calls is the
  // order on screen: Replay, Metrics, Continue, Map, Exit.
  RectTransform* replay = OptionButton(rowRect, "Replay", "Replay");
  ButtonIcon(replay, replayIcon);
  // The handler captures the panel as a raw pointer. The button hangs under the panel's own
  // object, so the two belong to one tree.
  replay->gameObject()->GetComponent<engine::Button>()->onClick.Add(panel, [panel] { panel->OnReplayButtonSelected(); });
  RectTransform* metrics = OptionButton(rowRect, "Metrics", "Metrics");
  ButtonIcon(metrics, metricsIcon);
  metrics->gameObject()->GetComponent<engine::Button>()->onClick.Add(panel, [panel] { panel->OnMetricsButtonSelected(); });
  RectTransform* next = OptionButton(rowRect, "Continue", "Continue");
  next->gameObject()->GetComponent<engine::Button>()->onClick.Add(panel, [panel] { panel->OnContinueButtonSelected(); });
  panel->_continueButton = next->gameObject();
  // Track and progress ring share one rect. The faint track is made first and so lies underneath,
  // showing the part of the circle that is not filled.
  AddImage(Child(next, "Track", {0.5f, 1}, {0.5f, 1}, {0, -6}, {56, 56}), track);
  engine::Image* fill = AddImage(Child(next, "ProgressRing", {0.5f, 1}, {0.5f, 1}, {0, -6}, {56, 56}), ring);
  fill->SetType(engine::Image::Type::Filled);
  fill->SetFillMethod(engine::Image::FillMethod::Radial360);
  fill->fillOrigin = 2;  // from the top, clockwise: a clock face running out
  fill->SetFillAmount(0);
  // Starts empty and hidden; the panel holds the image and has to switch it on before a countdown
  // can be seen.
  fill->gameObject()->SetActive(false);
  panel->_continueButtonProgressIndicatorImage = fill;
  // The 3 unit shift centres the triangle by weight. Its centroid lies 3.3 pixels left of the
  // middle of the 40 pixel picture, or 3 units at a width of 36. In height both the glyph and the
  // ring are centred 34 below the button's top.
  engine::Image* play = AddImage(Child(next, "Play", {0.5f, 1}, {0.5f, 1}, {3, -16}, {36, 36}), PlayGlyph());
  play->gameObject()->AddComponent<Shared::ImageUIColorModeResponder>()->_colorPreset = Shared::DynamicColor::ColorPreset::TextPrimary;
  if (layout.minimap) {
    RectTransform* map = OptionButton(rowRect, "MiniMap", "Map");
    map->gameObject()->GetComponent<engine::Button>()->onClick.Add(panel, [panel] { panel->OnMiniMapButtonSelected(); });
    // Hidden at first, and a hidden child takes no place in the row, so four buttons stand centred
    // on a card sized for five.
    map->gameObject()->SetActive(false);
    panel->_minimapButton = map->gameObject();
  }
  RectTransform* exit = OptionButton(rowRect, "Exit", "Exit");
  ButtonIcon(exit, exitIcon);
  exit->gameObject()->GetComponent<engine::Button>()->onClick.Add(panel, [panel] { panel->OnExitButtonSelected(); });
  // Runs after the option buttons and their icons exist, since a responder added later would be
  // missed. The true asks for inactive objects too, which is needed here: the canvas is still off,
  // and so is the map button.
  for (auto* responder : root.object->GetComponentsInChildren<Shared::AbstractUIColorModeResponder>(true))
    panel->_colorModeResponders.emplace_back(responder);

  // The last-shot layout's title and close button, off in the post-hit layout.
  RectTransform* title = Child(root.rect, "Title", {0.5f, 1}, {0.5f, 0}, {0, 6}, {300, 36});
  // The pivot at the bottom puts the title above the card, 6 units over its upper edge, so it
  // takes no room from the buttons.
  panel->_postHitOptionsTitleText = AddText(title, "", 24, TextAnchor::MiddleCenter, White);
  panel->_postHitOptionsTitleObject = title->gameObject();
  title->gameObject()->SetActive(false);
  RectTransform* close = Child(root.rect, "Close", {1, 1}, {0.5f, 0.5f}, {-6, -6}, {40, 40});
  // Does the same as the Exit button. It is centred near the card's upper right corner and
  // overhangs it on both sides.
  AddButton(close, ButtonColour)->onClick.Add(panel, [panel] { panel->OnExitButtonSelected(); });
  AddText(Stretch(close, "X"), "x", 24, TextAnchor::MiddleCenter, White);
  panel->_closeOptionsButton = close->gameObject();
  close->gameObject()->SetActive(false);
  return panel;
}

// --- Intro panels ---

CourseIntroPanel* BuildCourseIntro(RectTransform* canvas, RectTransform* parent, const char* name) {
  // One sprite serves both displays, as this builder runs once for each with its own name and
  // canvas.
  static const auto card = Box("CourseIntroCard", 460, 176, 22, CardColour);
  PanelRoot root = MakePanel(canvas, parent, name, {0, 1}, {0, 1}, {28, -28}, {460, 176});
  AddImage(Stretch(root.rect, "Background"), card);
  auto* panel = AddPanel<CourseIntroPanel>(root);
  // Places a line from the card's upper left corner, so y is negative going down. The rect is one
  // and a half times the font size: 32 gives 48, from -16 to -64.
  auto top = [&](const char* n, float x, float y, float w, float size, TextAnchor a, Color c) {
    return AddText(Child(root.rect, n, {0, 1}, {0, 1}, {x, y}, {w, size * 1.5f}), "", size, a, c);
  };
  panel->_complexNameText = top("ComplexName", 24, -16, 420, 32, TextAnchor::MiddleLeft, White);
  panel->_courseNameText = top("CourseName", 24, -62, 420, 22, TextAnchor::MiddleLeft, Grey);
  panel->_courseParText = top("CoursePar", 24, -100, 76, 22, TextAnchor::MiddleLeft, Accent);
  panel->_courseYardageSeparator = top("YardageSeparator", 98, -100, 20, 22, TextAnchor::MiddleCenter, Grey);
  // The separator is fixed text, while the other lines start empty for the panel to fill. It has
  // its own field, so it can be hidden along with a missing value.
  panel->_courseYardageSeparator->SetText("|");
  panel->_courseYardageText = top("CourseYardage", 124, -100, 200, 22, TextAnchor::MiddleLeft, Accent);
  panel->_courseLocationText = top("CourseLocation", 24, -136, 420, 19, TextAnchor::MiddleLeft, Grey);
  return panel;
}

HoleIntroPanel* BuildHoleIntro(RectTransform* canvas, RectTransform* parent, const char* name) {
  static const auto card = Box("HoleIntroCard", 240, 160, 22, CardColour);
  PanelRoot root = MakePanel(canvas, parent, name, {1, 1}, {1, 1}, {-28, -28}, {240, 160});
  AddImage(Stretch(root.rect, "Background"), card);
  auto* panel = AddPanel<HoleIntroPanel>(root);
  // Like the course lines but centred on the card's width. The last one, size 26 at -110, is 39
  // high and ends at -149, within the 160 of the card.
  auto line = [&](const char* n, float y, float size, Color c) {
    return AddText(Child(root.rect, n, {0.5f, 1}, {0.5f, 1}, {0, y}, {220, size * 1.5f}), "", size, TextAnchor::MiddleCenter, c);
  };
  panel->_holeNumberText = line("HoleNumber", -14, 38, White);
  panel->_holeParText = line("HolePar", -74, 24, Grey);
  panel->_holeYardageText = line("HoleYardage", -110, 26, Accent);
  return panel;
}

SkipButtonPanel* BuildSkipButton(RectTransform* canvas, RectTransform* parent, const char* name) {
  PanelRoot root = MakePanel(canvas, parent, name, {1, 0}, {1, 0}, {-28, 28}, {170, 60});
  auto* panel = AddPanel<SkipButtonPanel>(root);
  // The button fills the panel and is its own background, so there is no card. The caption is a
  // sibling made after it, which draws over it and lets presses through.
  AddButton(Stretch(root.rect, "Button"), ButtonColour)->onClick.Add(panel, [panel] { panel->OnSkipButtonSelected(); });
  AddText(Stretch(root.rect, "Caption"), "Skip  >>", 24, TextAnchor::MiddleCenter, White);
  return panel;
}

// --- Power, wind and replay ---

PowerPanel* BuildPowerPanel(RectTransform* canvas, RectTransform* parent) {
  static const auto card = Box("PowerCard", 210, 84, 18, CardColour);
  static const auto rough = Icon("RoughPenalty", Rough);
  static const auto bunker = Icon("BunkerPenalty", Bunker);
  PanelRoot root = MakePanel(canvas, parent, "PowerPanel", {0, 0.5f}, {0, 0.5f}, {28, 0}, {210, 84});
  AddImage(Stretch(root.rect, "Background"), card);
  auto* panel = AddPanel<PowerPanel>(root);
  panel->_roughPenaltySprite = rough;
  panel->_bunkerPenaltySprite = bunker;
  // Shows the rough picture until the panel picks one. Both sprites are handed over above, so a
  // change of lie needs only a swap on this image.
  panel->_penaltyIconImage = AddImage(Child(root.rect, "PenaltyIcon", {0, 0.5f}, {0, 0.5f}, {14, 0}, {56, 56}), rough);
  panel->_penaltyNameText = Label(root.rect, "PenaltyName", {84, 16}, {116, 40}, 20, TextAnchor::MiddleLeft, Grey);
  panel->_penaltyEffectText = Label(root.rect, "PenaltyEffect", {84, -16}, {116, 40}, 30, TextAnchor::MiddleLeft, Accent);
  return panel;
}

WindPanel* BuildWindPanel(RectTransform* canvas, RectTransform* parent) {
  static const auto card = Box("WindCard", 200, 84, 18, CardColour);
  static const auto arrow = Icon("WindArrow", WindArrow);
  static const auto calm = Icon("WindCalm", Calm);
  PanelRoot root = MakePanel(canvas, parent, "WindPanel", {1, 0.5f}, {1, 0.5f}, {-28, 0}, {200, 84});
  AddImage(Stretch(root.rect, "Background"), card);
  auto* panel = AddPanel<WindPanel>(root);
  // The pivot is at the image's centre, so turning it spins the arrow in place. Centred at 44 and
  // 56 wide, it covers 16 to 72 and stays left of the speed, which starts at 80.
  panel->_windDirectionImage = AddImage(Child(root.rect, "WindDirection", {0, 0.5f}, {0.5f, 0.5f}, {44, 0}, {56, 56}), arrow);
  panel->_noDirectionVersion = calm;
  panel->_windSpeedText = Label(root.rect, "WindSpeed", {80, 2}, {64, 56}, 38, TextAnchor::MiddleRight, White);
  panel->_windUnitsText = Label(root.rect, "WindUnits", {148, -6}, {50, 36}, 20, TextAnchor::MiddleLeft, Grey);
  return panel;
}

VideoReplayPanel* BuildVideoReplayPanel(RectTransform* canvas, RectTransform* parent, const char* name) {
  static const auto card = Box("ReplayCard", 340, 88, 22, CardColour);
  PanelRoot root = MakePanel(canvas, parent, name, {0.5f, 0}, {0.5f, 0}, {0, 28}, {340, 88});
  AddImage(Stretch(root.rect, "Background"), card);
  auto* panel = AddPanel<VideoReplayPanel>(root);
  // Two 150 wide buttons inset by 14 on a 340 wide card leave 12 between them.
  RectTransform* restart = Child(root.rect, "Restart", {0, 0.5f}, {0, 0.5f}, {14, 0}, {150, 60});
  AddButton(restart, ButtonColour)->onClick.Add(panel, [panel] { panel->OnRestartButtonSelected(); });
  AddText(Stretch(restart, "Caption"), "Restart", 24, TextAnchor::MiddleCenter, White);
  RectTransform* done = Child(root.rect, "Done", {1, 0.5f}, {1, 0.5f}, {-14, 0}, {150, 60});
  AddButton(done, Accent)->onClick.Add(panel, [panel] { panel->OnDoneButtonSelected(); });
  // Dark text here, because this button is filled with the bright accent colour.
  AddText(Stretch(done, "Caption"), "Done", 24, TextAnchor::MiddleCenter, Color(0.1f, 0.1f, 0.1f, 1));
  return panel;
}

}  // namespace

// The returned struct holds plain pointers to components in the scene and owns none of them.
HudPanelsLayout BuildHudPanelsLayout() {
  HudPanelsLayout out;
  RectTransform* main = MakeCanvas("HudPanelsCanvas", 0, 5);
  RectTransform* second = MakeCanvas("HudPanelsSecondDisplayCanvas", 1, 5);
  // Built inactive: the panels' first steps read the wiring done below.
  main->gameObject()->SetActive(false);
  second->gameObject()->SetActive(false);
  RectTransform* safeZone = Stretch(main, "SafeZone");
  RectTransform* secondSafeZone = Stretch(second, "SafeZone");

  out.distances = BuildDistancesPanel(main, safeZone);
  out.shotModeText = BuildShotModeText(main, safeZone);

  GameObject* pinsObject = GameObject::Create("PostShotMultiplayerPinPanels", safeZone);
  auto* pins = pinsObject->AddComponent<GolfSim::PostShotMultiplayerPinPanels>();
  pins->_pinPanelTemplate = PinTemplate();
  // The pins object is its own container. MakeRect runs after the component is added and takes
  // over a rect that may already be there; stretched over the safe zone, it gives pins and zone
  // the same lower left corner.
  pins->_pinPanelContainer = MakeRect(pinsObject, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  pins->_safeZonePanel = safeZone;

  GameObject* groupObject = GameObject::Create("PostHitOptionsScreenGroup", safeZone);
  MakeRect(groupObject, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* options = groupObject->AddComponent<PostHitOptionsScreenGroup>();
  // The group drives three cards, but only the first two are its children. The third has to hang
  // under the second canvas to appear on that display, so hiding the group's object would not hide
  // it.
  options->_postHitOptionsPanelMainDisplay = BuildPostHitOptionsPanel(
      main, groupObject->GetComponent<RectTransform>(), {"PostHitOptionsMain", {0.5f, 0}, {0, 28}, false, false});
  options->_postHitOptionsPanelCompactPortraitDisplay = BuildPostHitOptionsPanel(
      main, groupObject->GetComponent<RectTransform>(), {"PostHitOptionsCompactPortrait", {1, 0.5f}, {-20, 0}, true, false});
  options->_postHitOptionsPanelK73DualDisplay =
      BuildPostHitOptionsPanel(second, secondSafeZone, {"PostHitOptionsK73Dual", {0.5f, 0}, {0, 28}, false, true});
  out.postHitOptions = options;

  // This object stands at the scene's root, as the group joins one panel from each canvas and
  // belongs to neither.
  auto* course = GameObject::Create("CourseIntroPanelGroup")->AddComponent<CourseIntroPanelGroup>();
  course->_courseIntroMainDisplay = BuildCourseIntro(main, safeZone, "CourseIntroMain");
  course->_courseIntroDualDisplay = BuildCourseIntro(second, secondSafeZone, "CourseIntroDual");
  out.courseIntro = course;
  auto* hole = GameObject::Create("HoleIntroPanelGroup")->AddComponent<HoleIntroPanelGroup>();
  hole->_holeIntroMainDisplay = BuildHoleIntro(main, safeZone, "HoleIntroMain");
  hole->_holeIntroDualDisplay = BuildHoleIntro(second, secondSafeZone, "HoleIntroDual");
  out.holeIntro = hole;
  auto* skip = GameObject::Create("SkipButtonGroup")->AddComponent<SkipButtonGroup>();
  skip->_skipButtonMainDisplay = BuildSkipButton(main, safeZone, "SkipButtonMain");
  skip->_skipButtonDualDisplay = BuildSkipButton(second, secondSafeZone, "SkipButtonDual");
  out.skipButton = skip;

  out.power = BuildPowerPanel(main, safeZone);
  out.wind = BuildWindPanel(main, safeZone);
  GameObject* replayObject = GameObject::Create("VideoReplayPanelGroup");
  // The group's object is not under the inactive canvases, so it is switched off by itself until
  // both of its panel fields are set.
  replayObject->SetActive(false);
  auto* replay = replayObject->AddComponent<VideoReplayPanelGroup>();
  replay->_videoReplayPanel = BuildVideoReplayPanel(main, safeZone, "VideoReplayMain");
  replay->_k73DualVideoReplayPanel = BuildVideoReplayPanel(second, secondSafeZone, "VideoReplayK73Dual");
  out.videoReplay = replay;

  // Everything is wired by now, so the panels can wake. The replay group comes last, after the
  // canvases that hold its two panels.
  main->gameObject()->SetActive(true);
  second->gameObject()->SetActive(true);
  replayObject->SetActive(true);
  return out;
}

// The caller gets the transform of an inactive object, so it has to switch the ball on as well as
// place it. The unlit material keeps it white whatever the scene's lights do.
engine::Transform* BuildHarnessBall() {
  GameObject* go = GameObject::Create("HarnessBall");
  go->AddComponent<engine::MeshFilter>()->SetMesh(Features::Ball::GolfBallLook::SphereMesh(0.12f));
  auto white = std::make_shared<engine::Material>("Unlit/Color");
  white->SetColor(Color(1, 1, 1, 1));
  go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(white);
  go->SetActive(false);
  return go->transform();
}

}  // namespace Talvik::Scenes
