/*
 * Connects the map to the scene through three components. The panel creates the map from a
 * template and forwards showing, framing and overlay requests to it, retaking the closeup snapshot
 * once the view centre is settled. The display toggle picks a full-screen or floating rectangle
 * from the display configuration. The invalid-position indicator follows a tracked finger and
 * draws a line to it from the player marker. All three subscribe on enable and unsubscribe on
 * disable, so a disabled one no longer reacts.
 */
#include "src/views/mapview/MapViewPanel.h"

#include "src/shared/display/DisplayManager.h"
#include "src/shared/input/GestureController.h"
#include "src/shared/util/TLog.h"
#include "src/views/mapview/MapViewOverlayController.h"
#include "src/views/snapshot/MapSnapshotProvider.h"

namespace Talvik::Features::MapView {

using Shared::TLog;

void MapViewPanel::Awake() {
  // Without a template there is no instance, and the null checks in the methods below skip the
  // work on the map.
  if (!_mapViewTemplate) return;
  engine::GameObject* instance = engine::Instantiate(_mapViewTemplate, transform());
  _mapViewInstance = engine::Ref<engine::GameObject>(instance);
  _mapView = engine::Ref<MapView>(instance ? instance->GetComponent<MapView>() : nullptr);
}

// Joins the scene's passthrough objects to the gesture controller, which sits on the instance
// created in Awake.
void MapViewPanel::Start() {
  engine::GameObject* instance = _mapViewInstance.get();
  auto* gestures = instance ? instance->GetComponent<Gesture::GestureController>() : nullptr;
  if (!gestures) return;
  for (const auto& object : _passthroughObjects)
    if (object) gestures->AddPassthroughObject(object.get());
}

void MapViewPanel::OnEnable() {
  _displayToken = Shared::DisplayManager::OnDisplayConfigUpdated().Add(
      this, [this](const Shared::DisplayConfig& config) { OnDisplayConfigUpdated(config); });
}

void MapViewPanel::OnDisable() { Shared::DisplayManager::OnDisplayConfigUpdated().Remove(_displayToken); }

bool MapViewPanel::IsShown() const { return _mapViewInstance && _mapViewInstance->activeInHierarchy(); }

engine::Vector2 MapViewPanel::MapViewCenterWorldXZPos() const {
  return _mapView ? _mapView->CenterWorldXZPos() : engine::Vector2();
}

bool MapViewPanel::InstanceActiveAndEnabled() const { return _mapView && _mapView->isActiveAndEnabled(); }

// The safe zone is refreshed here just when the map was active before the call. Framing follows
// activation, and the event comes last so that listeners find the map already switched and framed.
// It is raised on every call, even when the visibility does not change.
void MapViewPanel::ToggleMapView(bool show) {
  TLog::LogStatus(std::string("MapView toggled ") + (show ? "True" : "False"));
  if (InstanceActiveAndEnabled())
    if (auto* safeZone = _mapView->SafeZoneAdjusterPanel()) safeZone->DisplayConfigUpdatedExternal({});
  if (auto* instance = _mapViewInstance.get()) instance->SetActive(show);
  if (auto* background = _blackBackground.get()) background->SetActive(show);
  if (show) AutoFrame();
  OnMapViewVisibilityChanged.Raise(show);
}

// Centres the closeup on the view centre, so it belongs after framing.
void MapViewPanel::RetakeCloseup() const {
  IMapSnapshot* snapshot = MapSnapshotProvider::Instance();
  if (!snapshot || !_mapView) return;
  const engine::Vector2 c = _mapView->CenterWorldXZPos();
  snapshot->TakeCloseupSnapshot(engine::Vector3(c.x, 0, c.y));
}

void MapViewPanel::AutoFrame() {
  if (auto* map = _mapView.get()) map->AutoFrame();
  TLog::LogInfo("MapViewPanel asking MapSnapshot to retake the closeup snapshot.");
  RetakeCloseup();
}

void MapViewPanel::OnDisplayConfigUpdated(const Shared::DisplayConfig& config) {
  // A secondary display brings up even a hidden map, and an active map is toggled again to refit
  // it. Otherwise the map keeps its visibility but is still framed for the new configuration.
  if (config.HasSecondaryDisplay || InstanceActiveAndEnabled()) {
    ToggleMapView(true);
    return;
  }
  if (_mapView)
    if (auto* safeZone = _mapView->SafeZoneAdjusterPanel()) safeZone->DisplayConfigUpdatedExternal({});
  if (auto* map = _mapView.get()) map->AutoFrame();
  RetakeCloseup();
}

void MapViewPanel::ToggleOverlays(bool show) {
  TLog::LogStatus(std::string("MapView Overlays toggled ") + (show ? "True" : "False"));
  engine::GameObject* instance = _mapViewInstance.get();
  auto* controller = instance ? instance->GetComponent<MapViewOverlayController>() : nullptr;
  if (!controller) {
    TLog::LogWarning("MapViewOverlayController component not found on MapView instance.");
    return;
  }
  controller->SetOverlayVisibility(show);
}

void MapViewPanel::FrameTeeBox(const TeeBoxMarkers::TeeBoxMarkerPoints& points) {
  if (auto* map = _mapView.get()) map->FrameTeeBox(points);
}

void MapViewPanel::confirmTeeBoxPosition() {
  // Goes to the map directly, not through this panel's AutoFrame, so the closeup taken while
  // framing the tee box is kept.
  if (auto* map = _mapView.get()) map->AutoFrame();
}

// Display toggle

void MapViewDisplayToggle::Awake() {
  _rect = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(transform()));
}

void MapViewDisplayToggle::OnEnable() {
  _displayToken = Shared::DisplayManager::OnDisplayConfigUpdated().Add(
      this, [this](const Shared::DisplayConfig& config) { ApplyLayout(&config); });
  // The event reports later changes, so the current configuration has to be read here.
  auto* manager = Shared::DisplayManager::Instance();
  ApplyLayout(manager && manager->CurrentDisplayConfig() ? &*manager->CurrentDisplayConfig() : nullptr);
}

// Repeats the layout in case the manager or its configuration was not there yet in OnEnable.
void MapViewDisplayToggle::Start() {
  auto* manager = Shared::DisplayManager::Instance();
  ApplyLayout(manager && manager->CurrentDisplayConfig() ? &*manager->CurrentDisplayConfig() : nullptr);
}

void MapViewDisplayToggle::OnDisable() { Shared::DisplayManager::OnDisplayConfigUpdated().Remove(_displayToken); }

void MapViewDisplayToggle::ApplyLayout(const Shared::DisplayConfig* config) {
  engine::RectTransform* rect = _rect.get();
  if (!rect) return;
  // The floating rectangle serves Standard and K73 displays, and also the case where nothing is
  // known about the primary display. A secondary display forces full screen whatever the primary
  // is.
  bool fullScreen = false;
  if (config && config->PrimaryDisplayProperties) {
    const Shared::DisplayType type = config->PrimaryDisplayProperties->GetDisplayType();
    fullScreen = type != Shared::DisplayType::Standard && type != Shared::DisplayType::K73;
  }
  auto* manager = Shared::DisplayManager::Instance();
  if (manager && manager->CurrentDisplayConfig() && manager->CurrentDisplayConfig()->HasSecondaryDisplay) fullScreen = true;
  const RectSettings& s = fullScreen ? _fullScreenRect : _floatingPortraitRect;
  rect->SetAnchorMin(s.anchorMin);
  rect->SetAnchorMax(s.anchorMax);
  rect->SetSizeDelta(s.sizeDelta);
}

// Invalid-position indicator

void MapViewInvalidPositionIndicator::Awake() {
  if (auto* line = _invalidPositionLine.get()) {
    // Gives the line its two points, which OnTrackPlayerUpdate later moves by index.
    const engine::Vector2 points[] = {{0, 0}, {0, 1}};
    line->SetPoints(points);
  }
  Hide();
}

void MapViewInvalidPositionIndicator::OnEnable() {
  MapViewTouchInput* touch = _touch.get();
  if (!touch) return;
  _update = touch->OnTrackPlayerUpdate.Add(this, [this](engine::Vector2 p) { OnTrackPlayerUpdate(p); });
  _ended = touch->OnTrackPlayerEnded.Add(this, [this] { Hide(); });
}

void MapViewInvalidPositionIndicator::OnDisable() {
  MapViewTouchInput* touch = _touch.get();
  if (!touch) return;
  touch->OnTrackPlayerUpdate.Remove(_update);
  touch->OnTrackPlayerEnded.Remove(_ended);
}

void MapViewInvalidPositionIndicator::Hide() {
  if (auto* marker = _invalidPositionMarker.get()) marker->gameObject()->SetActive(false);
  if (auto* line = _invalidPositionLine.get()) line->gameObject()->SetActive(false);
}

void MapViewInvalidPositionIndicator::OnTrackPlayerUpdate(engine::Vector2 fingerPosition) {
  engine::RectTransform* marker = _invalidPositionMarker.get();
  engine::RectTransform* player = _playerMarker.get();
  Shared::UILineRenderer* line = _invalidPositionLine.get();
  if (!marker) return;
  marker->SetAnchoredPosition(fingerPosition);
  const engine::Vector2 from = player ? player->anchoredPosition() : engine::Vector2();
  // Compares squared lengths, so 0.2 means about 0.45 units: a finger 0.4 away gives 0.16 and
  // hides marker and line, 0.5 gives 0.25 and shows them. Without a player marker the distance is
  // taken from (0, 0).
  const bool apart = (from - fingerPosition).sqrMagnitude() > 0.2f;
  marker->gameObject()->SetActive(apart);
  if (!line) return;
  line->gameObject()->SetActive(apart);
  if (apart) {
    line->SetPointPosition(0, from);
    line->SetPointPosition(1, fingerPosition);
  }
}

}  // namespace Talvik::Features::MapView
