/*
 * Builds in code the looks of practice shots: trails in the 3D view, and markers, ellipses and
 * trail lines on the map. Each template wraps a setup function that adds and wires the components
 * of one view. AddShotTrails hands its template to the trails manager; AddShotMapOverlays puts a
 * pool per template on the map and gives each overlay its own. The marker's icon shapes are
 * functions of a point (u, v) around the centre.
 */
#include "src/scenes/RangeShotViews.h"

#include <cmath>
#include <memory>

#include "engine/core/LayerMask.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/FontLibrary.h"
#include "src/modes/training/ClubShotsEllipsePolyLine.h"
#include "src/modes/training/ShotMarker.h"
#include "src/modes/training/ShotTrailsManager.h"
#include "src/modes/training/TrainingModeShotTrailsOverlay.h"
#include "src/modes/training/TrainingModeShotsEllipsesOverlay.h"
#include "src/modes/training/TrainingModeShotsOverlay.h"
#include "src/shared/ui/DrawnIcon.h"
#include "src/shared/util/Layers.h"
#include "src/shared/util/PrefabPool.h"
#include "src/views/mapview/ShotTrailPolyLine.h"
#include "src/views/trails/ShotTrail3D.h"
#include "src/views/trails/ShotTrailContainer.h"

namespace Talvik::Scenes {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {
// Called through pointers, which carry no default arguments, so calls have to pass every argument.
constexpr auto Icon = &Shared::DrawnIcon::Create;
constexpr auto Coverage = &Shared::DrawnIcon::Coverage;
constexpr auto Over = &Shared::DrawnIcon::Over;
constexpr auto Tint = &Shared::DrawnIcon::Tint;

// The tube's on-screen half width per metre of distance at a width boost of 1: about two
// to three pixels wide at the normal boost on a phone's 60-degree view.
constexpr float TrailScreenWidth = 0.0065f;
constexpr int MarkerPoolSize = 200;

// The value handed to Coverage is the distance to the disc's edge: negative within radius 0.62,
// positive beyond, for example -0.02 at 0.6.
Color Disc(float u, float v) { return Tint(Color(1, 1, 1, 1), Coverage(std::sqrt(u * u + v * v) - 0.62f)); }

// A white ring (tinted to the club) with a soft dark halo, so light clubs read on the map.
Color Ring(float u, float v) {
  // The ring spans radius 0.59 to 0.85 and its halo 0.50 to 0.94. The fill disc reaches 0.62, so
  // it overlaps the ring's inner edge and leaves no gap.
  const float r = std::sqrt(u * u + v * v);
  return Over(Tint(Color(1, 1, 1, 1), Coverage(std::abs(r - 0.72f) - 0.13f)), Tint(Color(0, 0, 0, 0.35f), Coverage(std::abs(r - 0.72f) - 0.22f)));
}

Color Banner(float u, float v) {
  // Distance past an inner box, less a corner radius of 0.25: the banner reaches 1.0 across and
  // 0.8 up, while the corner point (1, 0.8) gives 0.35 - 0.25 = 0.1 and lies outside.
  const float dx = std::max(std::abs(u) - 0.75f, 0.0f), dy = std::max(std::abs(v) - 0.55f, 0.0f);
  return Tint(Color(0.08f, 0.1f, 0.12f, 0.85f), Coverage(std::sqrt(dx * dx + dy * dy) - 0.25f));
}

engine::RectTransform* Rect(GameObject& go) {
  auto* rect = go.GetComponent<engine::RectTransform>();
  return rect ? rect : go.AddComponent<engine::RectTransform>();
}

engine::RectTransform* Child(GameObject& parent, const char* name, Vector2 size, Vector2 at = {}) {
  GameObject* go = GameObject::Create(name, parent.transform());
  engine::RectTransform* rect = Rect(*go);
  // With both anchors at the parent's centre, `size` is the real size and `at` the offset from
  // that centre.
  rect->SetAnchorMin({0.5f, 0.5f});
  rect->SetAnchorMax({0.5f, 0.5f});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(at);
  return rect;
}

engine::Text* Label(engine::RectTransform& rect, float size, Color color) {
  auto* text = rect.gameObject()->AddComponent<engine::Text>();
  text->SetFont(engine::FontLibrary::MainFont());
  text->SetFontSize(size);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetWrap(false);
  text->SetColor(color);
  // Text takes no presses, so one on a label can reach the marker's button.
  text->raycastTarget = false;
  return text;
}

// A line view over the whole map image (the overlay controller hands it map positions).
template <class View>
engine::PrefabRef LineViewTemplate(const char* name) {
  return engine::MakePrefab(name, [](GameObject& go) {
    engine::RectTransform* rect = Rect(go);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    auto* line = go.AddComponent<Shared::UILineRenderer>();
    // The line's rect covers the whole map and would otherwise catch presses meant for the
    // markers.
    line->raycastTarget = false;
    go.AddComponent<View>()->_uiLineRenderer = engine::Ref<Shared::UILineRenderer>(line);
  });
}

// On the map itself, ahead of the overlay that uses it: the overlay fills it as it wakes.
Shared::PrefabPool* Pool(GameObject& map, engine::PrefabRef prefab, int size) {
  auto* pool = map.AddComponent<Shared::PrefabPool>();
  pool->_prefab = std::move(prefab);
  pool->_parent = engine::Ref<engine::Transform>(map.transform());
  pool->_defaultCapacity = size;
  pool->_maxSize = size;
  return pool;
}

}  // namespace

engine::PrefabRef ShotTrailTemplate() {
  return engine::MakePrefab("ShotTrail", [](GameObject& go) {
    // Off the map's snapshots: a snapshot is kept until the map is framed again, so a trail in
    // it would outlive its shot's removal from the trails.
    go.SetLayer(engine::LayerMask::NameToLayer(Shared::Layers::ShotTrailLayerName));
    auto material = std::make_shared<engine::Material>("Talvik/ShotTrail");
    material->SetFloat("_Opacity", 1);
    material->SetFloat("_WidthBoost", 0.38f);
    material->SetFloat("_TimelineMask", 1);
    material->SetVector("_MainColor", engine::Vector4(1, 1, 1, 1));
    material->SetFloat("_TubeRadius", Features::ShotTrails::ShotTrail3D::TubeRadius);
    // With the boost of 0.38 the half width is 0.0065 * 0.38 = 0.0025 m per metre, about 0.25 m at
    // 100 m.
    material->SetFloat("_ScreenWidth", TrailScreenWidth);
    material->SetRenderQueue(Features::ShotTrails::ShotTrailBase::FullyOpaqueRenderQueue);
    auto* renderer = go.AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(material);
    renderer->shadowCastingMode = engine::ShadowCastingMode::Off;
    renderer->receiveShadows = false;
    go.AddComponent<Features::ShotTrails::ShotTrail3D>();
    go.AddComponent<Features::ShotTrails::ShotTrailContainer>();
  });
}

engine::PrefabRef ShotMarkerTemplate() {
  // Static, so the icons are made on the first call and the setup function below can use them
  // without capturing them.
  static const auto ring = Icon("ShotMarkerRing", Ring);
  static const auto disc = Icon("ShotMarkerFill", Disc);
  static const auto banner = Icon("ShotMarkerBanner", Banner);
  return engine::MakePrefab("ShotMarker", [](GameObject& go) {
    engine::RectTransform* rect = Rect(go);
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta({36, 36});
    auto* outline = go.AddComponent<engine::Image>();
    // The outline keeps its default raycastTarget, unlike the fill, labels and banner, so presses
    // are left to the object that holds the button.
    outline->SetSprite(ring);
    auto* marker = go.AddComponent<GameModes::Training::ShotMarker>();
    marker->_outline = engine::Ref<engine::Image>(outline);
    auto* fill = Child(go, "Fill", {36, 36})->gameObject()->AddComponent<engine::Image>();
    fill->SetSprite(disc);
    fill->raycastTarget = false;
    marker->_fill = engine::Ref<engine::Image>(fill);
    marker->_clubLabel = Label(*Child(go, "ClubLabel", {36, 36}), 15, Color(0.08f, 0.1f, 0.12f, 1));
    // Drawn at 0.28 of this size, above the marker.
    engine::RectTransform* bannerRect = Child(go, "DistanceBanner", {300, 110}, {0, 20});
    // Pivot at the bottom edge: scaling leaves that edge at y = 20, just above the marker, whose
    // half height is 18.
    bannerRect->SetPivot({0.5f, 0});
    auto* background = bannerRect->gameObject()->AddComponent<engine::Image>();
    background->SetSprite(banner);
    background->raycastTarget = false;
    marker->_distanceBannerBackground = engine::Ref<engine::Image>(background);
    // Beside the banner, not under it, so the banner's scale does not shrink the text. The banner
    // scales to 300 * 0.28 = 84 by 110 * 0.28 = 31, with its centre at 20 + 15.4, hence 84 by 31
    // at 35.5.
    marker->_distanceLabel = Label(*Child(go, "DistanceLabel", {84, 31}, {0, 35.5f}), 16, Color(1, 1, 1, 1));
    auto* button = go.AddComponent<engine::Button>();
    button->onClick.Add(marker, [marker] { marker->HandleShotInstancePressed(); });
  });
}

void AddShotTrails(GameObject& presentationObject) {
  auto* trails = presentationObject.AddComponent<GameModes::Training::ShotTrailsManager>();
  trails->_shotTrailTemplate = ShotTrailTemplate();
}

void AddShotMapOverlays(GameObject& map) {
  // Three pools of the same type share the map object, so a lookup by type could not tell them
  // apart; each overlay is handed its own pool by reference.
  Shared::PrefabPool* markerPool = Pool(map, ShotMarkerTemplate(), MarkerPoolSize);
  Shared::PrefabPool* ellipsePool = Pool(map, LineViewTemplate<ClubShotsEllipsePolyLine>("ClubShotsEllipse"), 20);
  Shared::PrefabPool* linePool = Pool(map, LineViewTemplate<Features::MapView::ShotTrailPolyLine>("ShotTrailPolyLine"), 20);
  map.AddComponent<GameModes::Training::TrainingModeShotsOverlay>()->_viewPool = engine::Ref<Shared::PrefabPool>(markerPool);
  map.AddComponent<GameModes::Training::TrainingModeShotsEllipsesOverlay>()->_viewPool = engine::Ref<Shared::PrefabPool>(ellipsePool);
  map.AddComponent<GameModes::Training::TrainingModeShotTrailsOverlay>()->_viewPool = engine::Ref<Shared::PrefabPool>(linePool);
}

}  // namespace Talvik::Scenes
