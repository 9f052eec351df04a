/*
 * Builds the scene of four golf charts (drive, approach, chipping and putting) and a plain loading
 * scene, with meshes, labels and cameras made in code. Each chart builder fills in the fields of
 * its chart component, adds a perspective and a top-down virtual camera and returns the chart. The
 * scene builder then hands the four charts to the camera control, which also takes the camera
 * brain of the existing main camera. The drive chart is the default and stays switched on, while
 * the other three are switched off once they are complete.
 */
#include "src/scenes/ClubTrackScene.h"

#include <string>

#include "engine/camrig/CameraBrain.h"
#include "engine/camrig/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/fx/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/text/FontLibrary.h"
#include "src/clubtrack/ApproachChart.h"
#include "src/clubtrack/ApproachChartWithShots.h"
#include "src/clubtrack/CameraControls.h"
#include "src/clubtrack/CameraSceneControl.h"
#include "src/clubtrack/ChartTextBehavior.h"
#include "src/clubtrack/ChippingChart.h"
#include "src/clubtrack/DriveChart.h"
#include "src/clubtrack/GolfBall.h"
#include "src/clubtrack/ProceduralCylinder.h"
#include "src/clubtrack/ProceduralPlane.h"
#include "src/clubtrack/PuttingChart.h"
#include "src/clubtrack/TalvikUtil.h"

namespace Talvik::Scenes {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using namespace GameModes::ClubTrack;

namespace {

// Chart colours.
const Color kFairway(0.16f, 0.45f, 0.2f, 1);
const Color kRough(0.1f, 0.3f, 0.13f, 1);
const Color kGreen(0.3f, 0.62f, 0.3f, 1);
const Color kLine(0.9f, 0.95f, 0.9f, 1);
const Color kWhite(1, 1, 1, 1);
const Color kRed(0.9f, 0.2f, 0.15f, 1);
const Color kGold(1, 0.8f, 0.25f, 1);
const Color kSky(0.07f, 0.1f, 0.16f, 1);

// The charts sit far enough apart that no chart shows in another's view.
constexpr float kChartSpacing = 200;

// The shader is unlit, so chart colours look the same whatever the angle of the sun.
std::shared_ptr<engine::Material> Flat(Color color) {
  auto material = std::make_shared<engine::Material>("Unlit/Color");
  material->SetColor(color);
  return material;
}

// A flat rectangle on the ground (y up), centred on `at`.
GameObject* Ground(const char* name, Transform* parent, Vector3 at, Vector2 size, Color color) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<engine::MeshFilter>();
  go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(Flat(color));
  auto* plane = go->AddComponent<ProceduralPlane>();
  plane->_xSegments = 1;
  plane->_ySegments = 1;
  plane->_width = size.x;
  plane->_height = size.y;
  // The mesh is built from the four fields above, so they have to be set first; one segment each
  // way is enough for a flat rectangle.
  plane->Rebuild();
  go->transform()->SetLocalPosition(at);
  // The plane is made upright and laid down by this turn, so size.y runs along z: the fairway's
  // {18, 32} is 18 wide in x and 32 long in z.
  go->transform()->SetLocalEulerAngles({90, 0, 0});
  return go;
}

// A disc (a short cylinder) standing on `at`.
GameObject* Disc(const char* name, Transform* parent, Vector3 at, float radius, float height, Color color, int segments = 32) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<engine::MeshFilter>();
  go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(Flat(color));
  auto* cylinder = go->AddComponent<ProceduralCylinder>();
  cylinder->_radialSegments = segments;
  cylinder->_heightSegments = 1;
  cylinder->_radius = radius;
  cylinder->_length = height;
  cylinder->Rebuild();
  go->transform()->SetLocalPosition(at);
  return go;
}

// A label in the world that keeps facing the camera, standing on `at`: its centre is half a
// line up, so no tilt sinks it into the ground.
engine::TextMesh* Label(const char* name, Transform* parent, Vector3 at, const std::string& text, float size,
                        Color color = kWhite) {
  GameObject* go = GameObject::Create(name, parent);
  // A label of size 2.4 placed at height 0.1 ends up with its centre at 1.3.
  go->transform()->SetLocalPosition(at + Vector3(0, size * 0.5f, 0));
  auto* label = go->AddComponent<engine::TextMesh>();
  label->characterSize = size;
  label->SetColor(color);
  label->SetText(text);
  go->AddComponent<ChartTextBehavior>();
  return label;
}

// Makes the small round marker that a chart uses for one shot: a 16-sided disc, 0.12 thick. The
// lambda copies colour and radius, so it does not depend on this call still running.
engine::PrefabRef PointTemplate(const char* name, Color color, float radius) {
  return engine::MakePrefab(name, [color, radius](GameObject& root) {
    root.AddComponent<engine::MeshFilter>();
    root.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(Flat(color));
    auto* cylinder = root.AddComponent<ProceduralCylinder>();
    cylinder->_radialSegments = 16;
    cylinder->_heightSegments = 1;
    cylinder->_radius = radius;
    cylinder->_length = 0.12f;
    cylinder->Rebuild();
  });
}

// Works in world space, and the position is set before LookAt because the direction is taken from
// where the camera stands. A camera that is not `active` has its whole object switched off.
engine::VirtualCamera* ChartCamera(const char* name, Transform* parent, Vector3 at, Vector3 lookAt, bool active) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetPosition(at);
  go->transform()->LookAt(lookAt);
  auto* camera = go->AddComponent<engine::VirtualCamera>();
  camera->lens = {60, 0.3f, 500};
  go->SetActive(active);
  return camera;
}

// Both chart cameras under the chart's target parent (or the chart), looking at `centre`.
void ChartCameras(ClubTrackChart& chart, Transform* parent, Vector3 centre, Vector3 eye, float topDownHeight, bool live) {
  // `eye` is an offset from the centre, not a position: the approach chart's centre (200, 0, 1)
  // with {0, 48, -38} puts the camera at (200, 48, -37).
  chart._target = ChartCamera("Target", parent, centre + eye, centre, live);
  GameObject* top = GameObject::Create("TopDownTarget", parent);
  top->transform()->SetPosition(centre + Vector3(0, topDownHeight, 0));
  // Straight down is parallel to the up axis, which would leave LookAt without a defined roll. The
  // fixed turn settles it, with +z towards the top of the picture.
  top->transform()->SetEulerAngles({90, 0, 0});
  auto* topCamera = top->AddComponent<engine::VirtualCamera>();
  topCamera->lens = {60, 0.3f, 500};
  top->SetActive(false);
  chart._topDownTarget = topCamera;
}

DriveChart* BuildDriveChart() {
  GameObject* root = GameObject::Create("DriveChart");
  Transform* t = root->transform();
  auto* chart = root->AddComponent<DriveChart>();
  // The flat layers are stacked at -0.02, 0, 0.02 and, for the marker bars, 0.05. On the same
  // height they would flicker through each other.
  Ground("Rough", t, {0, -0.02f, 0}, {26, 34}, kRough);
  Ground("Fairway", t, {0, 0, 0}, {18, 32}, kFairway);
  for (float z : {-14.0f, 0.0f, 14.0f}) Ground("DistanceLine", t, {0, 0.02f, z}, {18, 0.08f}, kLine);
  Ground("CentreLine", t, {0, 0.02f, 0}, {0.06f, 32}, kLine);
  chart->_whiteDataPoint = PointTemplate("WhiteDataPoint", kWhite, 0.35f);
  chart->_redDataPoint = PointTemplate("RedDataPoint", kRed, 0.35f);
  // Bar and label hang from one object with local offsets, so moving that object along z carries
  // both. The label starts empty.
  auto marker = [&](const char* name, const char* textName, Color color) {
    GameObject* go = GameObject::Create(name, t);
    go->transform()->SetPosition({0, 0, DriveChart::_bottomOfChartZPosition});
    Ground("Bar", go->transform(), {0, 0.05f, 0}, {18, 0.18f}, color);
    Label(textName, go->transform(), {-7.5f, 0.1f, 0}, "", 2.4f, color);
    return go;
  };
  chart->_maxDistanceMarker = marker("MaxDistanceMarker", "MaxText", kGold);
  chart->_avgDistanceMarker = marker("AvgDistanceMarker", "AverageText", kWhite);
  chart->_minDistanceMarker = marker("MinDistanceMarker", "MinText", kRed);
  GameObject* target = GameObject::Create("DriveCameraTarget", t);
  // Both cameras are children of this object, so moving it moves the two views together.
  chart->_targetParent = target->transform();
  ChartCameras(*chart, target->transform(), {0, 0, 0}, {0, 40, -36}, 40, true);
  return chart;
}

ApproachChart* BuildApproachChart() {
  // The chart's root stays at the origin and each part carries the offset c. The helpers for
  // ground, discs and labels set local positions while the cameras set world ones, and the two
  // agree only as long as the parents are not moved or turned.
  const Vector3 c(kChartSpacing, 0, 0);
  GameObject* root = GameObject::Create("ApproachChart");
  Transform* t = root->transform();
  auto* chart = root->AddComponent<ApproachChart>();
  Ground("Surround", t, c + Vector3(0, -0.02f, 0), {34, 34}, kRough);
  Disc("Green", t, c, 6, 0.05f, kGreen, 48);
  chart->_hitGreenText = Label("HitGreenText", t, c + Vector3(0, 0.1f, 0), TalvikUtil::defaultPercentage, 2.8f);
  // Groups the two closeness labels, so that switching this one object hides or shows both.
  GameObject* closeness = GameObject::Create("ClubTrackCloseness", t);
  chart->_hide4NonClubTrack = closeness;
  chart->_middleOfGreenText = Label("MiddleOfGreenText", closeness->transform(), c + Vector3(3.2f, 0.1f, 3.2f), "", 1.6f);
  chart->_longOfGreenText = Label("LongOfGreenText", closeness->transform(), c + Vector3(-3.2f, 0.1f, 3.2f), "", 1.6f);
  // The miss labels stand round the green of radius 6, at 12 in front and behind and 11 to each
  // side, with short towards the camera at -z.
  chart->_missedGreenShortText = Label("MissedShortText", t, c + Vector3(0, 0.1f, -12), "", 2.4f);
  chart->_missedGreenLongText = Label("MissedLongText", t, c + Vector3(0, 0.1f, 12), "", 2.4f);
  chart->_missedGreenLeftText = Label("MissedLeftText", t, c + Vector3(-11, 0.1f, 0), "", 2.4f);
  chart->_missedGreenRightText = Label("MissedRightText", t, c + Vector3(11, 0.1f, 0), "", 2.4f);
  ChartCameras(*chart, t, c + Vector3(0, 0, 1), {0, 48, -38}, 60, false);

  // The shot plot lives on the approach chart's object, so switching to it shows the plot.
  GameObject* shots = GameObject::Create("ApproachShots", t);
  auto* plot = shots->AddComponent<ApproachChartWithShots>();
  GameObject* centre = GameObject::Create("ChartObject", shots->transform());
  // Just above the green, which is 0.05 high, so that points placed at this height are not buried
  // in it.
  centre->transform()->SetPosition(c + Vector3(0, 0.06f, 0));
  plot->ChartObject = centre;
  plot->_maxRadialDistance = 10;  // the farthest shot just outside the miss labels' ring
  plot->HitDataPointTemplate = PointTemplate("HitDataPoint", kWhite, 0.3f);
  plot->MissDataPointTemplate = PointTemplate("MissDataPoint", kRed, 0.3f);
  // Switched off last, when the parts below it are in place; this takes its cameras and the shot
  // plot off with it.
  root->SetActive(false);
  return chart;
}

ChippingChart* BuildChippingChart() {
  const Vector3 c(2 * kChartSpacing, 0, 0);
  GameObject* root = GameObject::Create("ChippingChart");
  Transform* t = root->transform();
  auto* chart = root->AddComponent<ChippingChart>();
  Ground("Surround", t, c + Vector3(0, -0.02f, 0), {34, 34}, kRough);
  // The green's radius of 10.4 stands for 60 feet, so the rings have radii of 20 / 60 * 10.4 =
  // 3.47 and 10 / 60 * 10.4 = 1.73. Each smaller disc is 0.01 higher than the one around it, from
  // 0.03 up to 0.06 for the hole, so that it shows on top.
  Disc("Green", t, c, 10.4f, 0.03f, kGreen, 64);
  // Rings at 10 and 20 feet.
  Disc("Ring20", t, c, 20.0f / 60 * 10.4f, 0.04f, kFairway, 48);
  Disc("Ring10", t, c, 10.0f / 60 * 10.4f, 0.05f, kGreen, 48);
  Disc("Hole", t, c, 0.25f, 0.06f, Color(0.05f, 0.05f, 0.05f, 1), 16);
  // The three label fields hold distance bands here: within 10 feet, within 20 and beyond 20. The
  // first label, at 2.4 from the hole, lies between the two rings; the others, at 5.2 and 8.6, lie
  // outside the 20-foot ring but still on the green.
  chart->_hitGreenText = Label("HitGreen10Text", t, c + Vector3(0, 0.1f, -2.4f), TalvikUtil::defaultPercentage, 1.4f);
  chart->_middleOfGreenText = Label("HitGreen20Text", t, c + Vector3(0, 0.1f, -5.2f), TalvikUtil::defaultPercentage, 1.6f);
  chart->_longOfGreenText = Label("HitGreen20PlusText", t, c + Vector3(0, 0.1f, -8.6f), TalvikUtil::defaultPercentage, 2.0f);
  GameObject* centre = GameObject::Create("ChartObject", t);
  centre->transform()->SetPosition(c + Vector3(0, 0.07f, 0));
  chart->ChartObject = centre;
  chart->HitDataPointTemplate = PointTemplate("HitDataPoint", kWhite, 0.25f);
  ChartCameras(*chart, t, c + Vector3(0, 0, 0), {0, 38, -30}, 52, false);
  root->SetActive(false);
  return chart;
}

engine::Text* OverlayText(const char* name, Transform* parent, Vector2 anchor, const std::string& text, float size) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rect = go->AddComponent<engine::RectTransform>();
  // Both anchors are the same point, a fraction of the parent's size, so the text keeps its place
  // at different screen sizes and the size delta below is its full size.
  rect->SetAnchorMin(anchor);
  rect->SetAnchorMax(anchor);
  rect->SetSizeDelta({200, 110});
  auto* label = go->AddComponent<engine::Text>();
  label->SetFont(engine::FontLibrary::MainFont());
  label->SetFontSize(size);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetText(text);
  return label;
}

PuttingChart* BuildPuttingChart() {
  const Vector3 c(3 * kChartSpacing, 0, 0);
  GameObject* root = GameObject::Create(PuttingChartObjectName);
  Transform* t = root->transform();
  auto* chart = root->AddComponent<PuttingChart>();
  // The background rises into view on focus and sinks away on loss of focus.
  GameObject* background = GameObject::Create("Background", t);
  background->transform()->SetPosition(c + Vector3(0, -12, 0));
  Ground("BackgroundGreen", background->transform(), Vector3::zero(), {40, 40}, kGreen);
  auto* anim = background->AddComponent<engine::Animator>();
  // The resting height, -12, is read back from the transform because the tracks drive the local
  // height. One state eases from it to 0 and the other from 0 back to it, both over
  // BackgroundDelay, so a new depth needs changing in one place.
  const float y = background->transform()->localPosition().y;
  anim->AddState("PlayAnimation", PuttingChart::BackgroundDelay)
      .tracks.push_back({background->transform(), nullptr, engine::AnimatedProperty::LocalPositionY,
                         engine::AnimationCurve::EaseInOut(0, y, PuttingChart::BackgroundDelay, 0)});
  anim->AddState("ReverseAnimation", PuttingChart::BackgroundDelay)
      .tracks.push_back({background->transform(), nullptr, engine::AnimatedProperty::LocalPositionY,
                         engine::AnimationCurve::EaseInOut(0, 0, PuttingChart::BackgroundDelay, y)});
  chart->_animatedBackground = background;
  chart->_anim = anim;
  // A child of the background, so the hole rises and sinks with it, while the ball hangs from the
  // chart itself.
  GameObject* hole = Disc("BallTarget", background->transform(), {0, 0.02f, 4}, 0.35f, 0.04f, Color(0.05f, 0.05f, 0.05f, 1), 24);
  chart->_ballTarget = hole;
  GameObject* ball = Disc("Ball", t, c + Vector3(0, 0.1f, -4), 0.22f, 0.3f, kWhite, 16);
  ball->AddComponent<GolfBall>()->_origin = ball->transform()->position();
  ball->GetComponent<GolfBall>()->_destination = hole->transform()->position();
  chart->_animatedBall = ball;

  GameObject* overlay = GameObject::Create("PuttsOverlay", t);
  overlay->AddComponent<engine::Canvas>();
  overlay->AddComponent<engine::RectTransform>();
  chart->_puttsOverlay = overlay;
  GameObject* panel = GameObject::Create("Panel", overlay->transform());
  auto* panelRect = panel->AddComponent<engine::RectTransform>();
  // With a size delta of zero the panel fills exactly the space between its anchors: 4 to 96 % of
  // the width and 24 to 84 % of the height.
  panelRect->SetAnchorMin({0.04f, 0.24f});
  panelRect->SetAnchorMax({0.96f, 0.84f});
  panelRect->SetSizeDelta({0, 0});
  panel->AddComponent<engine::Image>()->SetColor(Color(0.02f, 0.08f, 0.04f, 0.55f));
  // Headings and cells take their anchors from the same two arrays, which keeps the table lined
  // up. Rows run downwards from 0.62 in steps of 0.15.
  const float columns[3] = {0.45f, 0.655f, 0.86f};
  const float rows[3] = {0.62f, 0.47f, 0.32f};
  chart->_shortText = OverlayText("ShortText", overlay->transform(), {0.19f, rows[0]}, "SHORT", 30);
  chart->_mediumText = OverlayText("MediumText", overlay->transform(), {0.19f, rows[1]}, "MEDIUM", 30);
  chart->_longText = OverlayText("LongText", overlay->transform(), {0.19f, rows[2]}, "LONG", 30);
  chart->_onePuttText = OverlayText("OnePuttText", overlay->transform(), {columns[0], 0.76f}, "1\nPUTT", 28);
  chart->_twoPuttsText = OverlayText("TwoPuttsText", overlay->transform(), {columns[1], 0.76f}, "2\nPUTTS", 28);
  chart->_threePuttsText = OverlayText("ThreePuttsText", overlay->transform(), {columns[2], 0.76f}, "3+\nPUTTS", 28);
  static const char* names[3][3] = {{"ShortOnePuttText", "ShortTwoPuttText", "ShortTwoPlusPuttText"},
                                    {"MedOnePuttText", "MedTwoPuttText", "MedTwoPlusPuttText"},
                                    {"LongOnePuttText", "LongTwoPuttText", "LongTwoPlusPuttText"}};
  // Names and grid are both indexed by length, then by putts. Tier 1 with putts 2 is
  // "MedTwoPlusPuttText" in _grid[1][2], anchored at {0.86, 0.47} under the "3+" heading.
  for (int tier = 0; tier < 3; ++tier)
    for (int putts = 0; putts < 3; ++putts)
      chart->_grid[tier][putts] =
          OverlayText(names[tier][putts], overlay->transform(), {columns[putts], rows[tier]}, TalvikUtil::defaultPercentage, 40);
  // The overlay has its own switch, so turning the chart on does not yet show the table.
  overlay->SetActive(false);
  ChartCameras(*chart, t, c, {0, 14, -14}, 26, false);
  root->SetActive(false);
  return chart;
}

void BuildClubTrackScene() {
  GameObject* sun = GameObject::Create("Sun");
  auto* light = sun->AddComponent<engine::Light>();
  light->type = engine::LightType::Directional;
  sun->transform()->SetEulerAngles({50, 30, 0});

  DriveChart* drive = BuildDriveChart();
  ApproachChart* approach = BuildApproachChart();
  ChippingChart* chipping = BuildChippingChart();
  PuttingChart* putting = BuildPuttingChart();

  // The switcher and the camera input work the persistent main camera and its rig.
  GameObject* controlObject = GameObject::Create("ClubTrackCameraControl");
  auto* control = controlObject->AddComponent<CameraSceneControl>();
  controlObject->AddComponent<CameraControls>();
  // The default has to be the chart that was left switched on with its camera live, which is the
  // drive chart.
  control->_driveScene = drive;
  control->_approachScene = approach;
  control->_chippingScene = chipping;
  control->_puttingScene = putting;
  control->_defaultScene = drive;
  // The main camera is not made by this scene. If there is none, the brain is left unset and the
  // rest of the scene is still built.
  if (engine::Camera* main = engine::Camera::main()) control->_cameraBrain = main->GetComponent<engine::CameraBrain>();
}

}  // namespace

void RegisterClubTrackScene() {
  engine::SceneManager::RegisterScene(ClubTrackSceneName, [](engine::Scene&) { BuildClubTrackScene(); });
}

void RegisterLoadingScene() {
  // Makes a second call harmless: the scene that is already registered stays in place.
  if (engine::SceneManager::IsRegistered(LoadingSceneName)) return;
  engine::SceneManager::RegisterScene(LoadingSceneName, [](engine::Scene&) {
    GameObject* canvas = GameObject::Create("LoadingCanvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    GameObject* cover = GameObject::Create("Cover", canvas->transform());
    auto* rect = cover->AddComponent<engine::RectTransform>();
    // Anchors in opposite corners and a zero size delta stretch the cover over the whole canvas,
    // whatever its size.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    cover->AddComponent<engine::Image>()->SetColor(kSky);
  });
}

}  // namespace Talvik::Scenes
