#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/math/Vector2.h"
#include "src/environment/teemarkers/TeeBoxMarkerPoints.h"
#include "src/shared/display/DisplayConfig.h"
#include "src/shared/ui/UILineRenderer.h"
#include "src/views/mapview/MapView.h"
#include "src/views/mapview/MapViewTouchInput.h"

namespace Talvik::Features::MapView {

// The game modes' handle on the map: makes the map view from its template, shows and hides it
// over a black backdrop, frames it and retakes the closeup whenever it is shown or the display
// set-up changes.
class MapViewPanel : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.MapView.MapViewPanel")
 public:
  // Scene data.
  engine::PrefabRef _mapViewTemplate;
  engine::Ref<engine::GameObject> _blackBackground;
  std::vector<engine::Ref<engine::GameObject>> _passthroughObjects;

  engine::Event<bool> OnMapViewVisibilityChanged;

  bool IsShown() const;
  engine::Vector2 MapViewCenterWorldXZPos() const;
  MapView* MapViewInstance() const { return _mapView.get(); }
  void ToggleMapView(bool show);
  void AutoFrame();
  void ToggleOverlays(bool show);
  void FrameTeeBox(const TeeBoxMarkers::TeeBoxMarkerPoints& teeBoxMarkerPoints);
  void confirmTeeBoxPosition();
  void OnDisplayConfigUpdated(const Shared::DisplayConfig& config);

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RetakeCloseup() const;
  bool InstanceActiveAndEnabled() const;

  engine::Ref<engine::GameObject> _mapViewInstance;
  engine::Ref<MapView> _mapView;
  engine::EventToken _displayToken;
};

// The map rectangle full screen or floating in portrait, by the display set-up.
class MapViewDisplayToggle : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.MapView.MapViewDisplayToggle")
 public:
  struct RectSettings {
    engine::Vector2 anchorMin;
    engine::Vector2 anchorMax;
    engine::Vector2 sizeDelta;
  };
  // Scene data.
  RectSettings _floatingPortraitRect{{0, 0}, {1, 1}, {0, 0}};
  RectSettings _fullScreenRect{{0, 0}, {1, 1}, {0, 0}};

  void ApplyLayout(const Shared::DisplayConfig* config);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::RectTransform> _rect;
  engine::EventToken _displayToken;
};

// While the player is dragged on the map: a marker at the finger and a line from the player
// icon to it whenever the icon has not followed the finger.
class MapViewInvalidPositionIndicator : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.MapView.MapViewInvalidPositionIndicator")
 public:
  // Scene data.
  engine::Ref<engine::RectTransform> _invalidPositionMarker;
  engine::Ref<Shared::UILineRenderer> _invalidPositionLine;
  engine::Ref<engine::RectTransform> _playerMarker;
  engine::Ref<MapViewTouchInput> _touch;

  void OnTrackPlayerUpdate(engine::Vector2 fingerPosition);
  void Hide();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::EventToken _update, _ended;
};

}  // namespace Talvik::Features::MapView
