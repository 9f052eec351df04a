/*
 * Builds the developer panel in code as a tree of scene objects and returns pointers to its main
 * parts. BuildDevPanel makes the mock detector first, then a canvas that holds the panel with its
 * three drawers and the shot logger. No buttons are put in the drawers here: the panel receives a
 * shared list of button templates and a configuration that names a drawer for each button. The
 * panel and logger components are added to inactive objects, given their fields and only then
 * switched on.
 */
#include "src/scenes/DevPanelTemplate.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutGroup.h"
#include "src/devtools/DevFeatureToggler.h"

namespace Talvik::Scenes {
namespace {

using engine::GameObject;
using engine::Vector2;
using Developer::ButtonPlacement;
using Developer::DevButtons;

// Panel geometry, component pixels.
constexpr float kButtonWidth = 150;
constexpr float kButtonHeight = 60;
constexpr float kButtonGap = 12;

engine::Text* Label(engine::Transform* parent, const std::string& text, float size) {
  GameObject* go = GameObject::Create("Label", parent);
  auto* rt = go->AddComponent<engine::RectTransform>();
  // The anchors stretch to the parent's corners, so the size delta is relative: -8 turns a 150 by
  // 60 button into a 142 by 52 caption area.
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetSizeDelta({-8, -8});
  auto* label = go->AddComponent<engine::Text>();
  label->SetFontSize(size);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetColor({1, 1, 1, 1});
  label->raycastTarget = false;
  label->SetText(text);
  return label;
}

// The button templates, one per member, each named after it.
const Developer::DevButtonList& ButtonList() {
  // Made on the first call and kept for the rest of the program, because BuildDevPanel stores the
  // list's address in the panel.
  static const Developer::DevButtonList list = [] {
    const std::pair<DevButtons, const char*> captions[] = {
        {DevButtons::SpeedButton, "1X"},         {DevButtons::FastForwardButton, "FF"},
        {DevButtons::HitBallButton, "Hit"},      {DevButtons::LuckyButton, "Lucky"},
        {DevButtons::MetricButton, "Units"},     {DevButtons::ColorModeButton, "Colour"},
        {DevButtons::LoggingButton, "Logging"},  {DevButtons::PerfTierIterator, "Tier"},
        {DevButtons::ShotLogButton, "Shot log"}, {DevButtons::VisibilityButton, "Hide"},
        {DevButtons::AutoplayButton, "Auto"},    {DevButtons::CamerasButton, "Cameras"},
        {DevButtons::FeatureToggleButton, "Features"},
    };
    Developer::DevButtonList result;
    for (const auto& [member, caption] : captions) {
      // Local copies for the template callback to capture by value, so it does not depend on the
      // loop's variables.
      const std::string text = caption;
      const bool light = member == DevButtons::FeatureToggleButton;
      result.buttons.push_back(engine::MakePrefab(std::string(engine::EnumName(member)), [text, light](GameObject& root) {
        MakeDevButton(root, text);
        // The feature toggler tints this button white (menu open) or translucent (closed).
        if (light) {
          root.GetComponent<engine::Image>()->SetColor(Developer::DevFeatureToggler::clear);
          // The white caption from MakeDevButton would not show on a button tinted white, so it
          // turns dark.
          root.GetComponentInChildren<engine::Text>(true)->SetColor({0.1f, 0.12f, 0.16f, 1});
        }
      }));
    }
    return result;
  }();
  return list;
}

// A drawer: a column (or a row) of buttons at one edge, hidden until developer mode is on.
GameObject* Drawer(engine::Transform* canvas, const char* name, Vector2 anchor, Vector2 pivot, Vector2 position,
                   bool row, int count) {
  GameObject* drawer = GameObject::Create(name, canvas);
  // Room for the buttons plus the gaps between them: four in a column need 4 * 60 + 3 * 12 = 276,
  // three in a row 3 * 150 + 2 * 12 = 474.
  const float length = count * (row ? kButtonWidth : kButtonHeight) + (count - 1) * kButtonGap;
  PlaceDevWidget(drawer, anchor, pivot, position, row ? Vector2(length, kButtonHeight) : Vector2(kButtonWidth, length));
  // The cast gives both branches a common pointer type; the two layout classes are siblings and do
  // not convert to each other.
  auto* layout = row ? static_cast<engine::HorizontalOrVerticalLayoutGroup*>(drawer->AddComponent<engine::HorizontalLayoutGroup>())
                     : drawer->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = kButtonGap;
  layout->childAlignment = engine::TextAnchor::UpperLeft;
  // With expansion and size control off, the layout only positions the buttons, which keep the
  // size MakeDevButton gave them.
  layout->childForceExpandWidth = false;
  layout->childForceExpandHeight = false;
  layout->childControlWidth = false;
  layout->childControlHeight = false;
  drawer->SetActive(false);
  return drawer;
}

engine::Button* PanelButton(engine::Transform* panel, const char* name, const char* caption, float x) {
  GameObject* go = GameObject::Create(name, panel);
  auto* button = MakeDevButton(*go, caption);
  PlaceDevWidget(go, {0, 0}, {0, 0}, {x, 12}, {kButtonWidth, kButtonHeight});
  return button;
}

Developer::ShotLogger* BuildShotLogger(engine::Transform* canvas) {
  GameObject* loggerObject = GameObject::Create("ShotLogger", canvas);
  loggerObject->SetActive(false);  // fields first
  auto* logger = loggerObject->AddComponent<Developer::ShotLogger>();
  // Everything under the logger object stays inactive with it until the last step, when the logger
  // wakes with its fields filled.
  GameObject* panel = GameObject::Create("ShotLoggerPanel", loggerObject->transform());
  PlaceDevWidget(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 560});
  panel->AddComponent<engine::Image>()->SetColor({0.02f, 0.04f, 0.08f, 0.9f});
  GameObject* logText = GameObject::Create("ShotLog", panel->transform());
  PlaceDevWidget(logText, {0, 1}, {0, 1}, {16, -16}, {868, 200});
  auto* text = logText->AddComponent<engine::Text>();
  text->SetFontSize(14);
  text->SetAlignment(engine::TextAnchor::UpperLeft);
  text->SetWrap(true);
  text->SetColor({0.85f, 0.9f, 1, 1});
  text->raycastTarget = false;
  logger->_shotLog = text;
  GameObject* qr = GameObject::Create("QrCode", panel->transform());
  // The buttons reach up to 12 + 60 = 72, so an offset of 88 leaves 16 pixels between them and the
  // image.
  PlaceDevWidget(qr, {1, 0}, {1, 0}, {-16, 88}, {300, 300});  // above the panel buttons
  auto* qrImage = qr->AddComponent<engine::Image>();
  qrImage->raycastTarget = false;
  logger->_qrCodeImage = qrImage;
  logger->_qrCodeRenderTexture = std::make_shared<engine::RenderTexture>(512, 512, 0);
  // The four buttons step by 150 + 12 = 162, starting at x = 16, 178, 340 and 502; the last ends
  // at 652, inside the 900-pixel panel.
  logger->_generateLogButton = PanelButton(panel->transform(), "SaveLogButton", "Save", 16);
  logger->_emailLogButton = PanelButton(panel->transform(), "MailLogButton", "Mail", 16 + 1 * (kButtonWidth + kButtonGap));
  logger->_generateQrCodeButton = PanelButton(panel->transform(), "QrCodeButton", "QR", 16 + 2 * (kButtonWidth + kButtonGap));
  logger->_closeLoggerButton = PanelButton(panel->transform(), "CloseLogButton", "Close", 16 + 3 * (kButtonWidth + kButtonGap));
  logger->_shotLoggerPanel = panel;
  loggerObject->SetActive(true);
  return logger;
}

}  // namespace

// Both anchors get the same point, so the size is absolute and the position runs from that point
// to the pivot. Anchor and pivot {1, 0.5} with position {-24, 0} put the right edge 24 pixels
// inside the parent's.
engine::RectTransform* PlaceDevWidget(GameObject* go, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
  auto* rt = go->GetComponent<engine::RectTransform>();
  if (!rt) rt = go->AddComponent<engine::RectTransform>();
  rt->SetAnchorMin(anchor);
  rt->SetAnchorMax(anchor);
  rt->SetPivot(pivot);
  rt->SetAnchoredPosition(position);
  rt->SetSizeDelta(size);
  return rt;
}

// Reuses a RectTransform but adds the image, button and label unconditionally, so call it once per
// object. Anchors and position are left alone: a drawer's layout or a later PlaceDevWidget call
// decides them.
engine::Button* MakeDevButton(GameObject& root, const std::string& caption) {
  auto* rt = root.GetComponent<engine::RectTransform>();
  if (!rt) rt = root.AddComponent<engine::RectTransform>();
  rt->SetSizeDelta({kButtonWidth, kButtonHeight});
  root.AddComponent<engine::Image>()->SetColor({0.1f, 0.12f, 0.16f, 0.85f});
  auto* button = root.AddComponent<engine::Button>();
  Label(root.transform(), caption, 22);
  return button;
}

// The result of addPanel is used without a null check, so it must return the component it added to
// the object it was given.
DevPanelParts BuildDevPanel(const std::function<Developer::SharedDevUI*(GameObject&)>& addPanel,
                            const std::vector<Developer::DevUIButton>& extraButtons) {
  DevPanelParts parts;
  // Before the panel, which finds it when it is made.
  parts.shotDetector =
      GameObject::Create("MockShotDetector")->AddComponent<Features::ShotDetector::Dev::MockShotDetector>();

  GameObject* canvasObject = GameObject::Create("DevCanvas");
  canvasObject->AddComponent<engine::RectTransform>();
  canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 100;
  canvasObject->AddComponent<engine::GraphicRaycaster>();
  parts.canvas = canvasObject->transform();

  std::vector<Developer::DevUIButton> configuration = {
      {DevButtons::SpeedButton, ButtonPlacement::Left},      {DevButtons::FastForwardButton, ButtonPlacement::Left},
      {DevButtons::HitBallButton, ButtonPlacement::Left},    {DevButtons::LuckyButton, ButtonPlacement::Left},
      {DevButtons::MetricButton, ButtonPlacement::Right},    {DevButtons::ColorModeButton, ButtonPlacement::Right},
      {DevButtons::LoggingButton, ButtonPlacement::Right},   {DevButtons::PerfTierIterator, ButtonPlacement::Right},
      {DevButtons::ShotLogButton, ButtonPlacement::Bottom},  {DevButtons::VisibilityButton, ButtonPlacement::Bottom},
      {DevButtons::AutoplayButton, ButtonPlacement::Bottom},
  };
  // Must come before the drawers are made: count reads this vector, and a drawer's length has to
  // include the extra buttons.
  configuration.insert(configuration.end(), extraButtons.begin(), extraButtons.end());
  const auto count = [&](ButtonPlacement placement) {
    return static_cast<int>(std::count_if(configuration.begin(), configuration.end(),
                                          [placement](const auto& b) { return b.placement == placement; }));
  };
  GameObject* panelObject = GameObject::Create("DevPanel", parts.canvas);
  auto* panelRect = panelObject->AddComponent<engine::RectTransform>();
  panelRect->SetAnchorMin({0, 0});
  panelRect->SetAnchorMax({1, 1});
  panelRect->SetSizeDelta({0, 0});
  panelObject->AddComponent<engine::CanvasGroup>();
  panelObject->SetActive(false);  // fields first
  Developer::SharedDevUI* panel = addPanel(*panelObject);
  panel->_devButtonList = &ButtonList();
  // Copied rather than moved, because count still reads the local vector for the three drawers
  // below.
  panel->_buttonsConfiguration = configuration;
  panel->_leftButtonDrawer = Drawer(panelObject->transform(), "LeftDrawer", {0, 0.5f}, {0, 0.5f}, {24, 0}, false,
                                     count(ButtonPlacement::Left));
  panel->_rightButtonDrawer = Drawer(panelObject->transform(), "RightDrawer", {1, 0.5f}, {1, 0.5f}, {-24, 0}, false,
                                      count(ButtonPlacement::Right));
  panel->_bottomButtonDrawer = Drawer(panelObject->transform(), "BottomDrawer", {0.5f, 0}, {0.5f, 0}, {0, 24}, true,
                                       count(ButtonPlacement::Bottom));
  // Made while the panel is still inactive, so that the panel already has its logger when it wakes
  // a few lines below.
  parts.shotLogger = BuildShotLogger(parts.canvas);
  panel->_shotLogger = parts.shotLogger;
  panelObject->SetActive(true);
  parts.panel = panel;
  return parts;
}

}  // namespace Talvik::Scenes
