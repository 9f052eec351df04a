#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "src/views/mapview/MapOverlays.h"
#include "src/views/mapview/MapView.h"

namespace Talvik::Features::MapView {

// Re-projects every overlay of the map view object into the map image after each frame's
// updates, so overlays never deal with pan, rotation or zoom; shows and hides them together
// and hit-tests selectable annotations. The overlays are the components on its object when
// it is created, in component order.
class MapViewOverlayController : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.MapView.MapViewOverlayController")
 public:
  // Scene data.
  engine::Ref<engine::GameObject> _overlayPanel;
  engine::Ref<engine::GameObject> _overlaySafezone;

  void SetOverlayVisibility(bool visible);
  void HandleSelection(engine::Vector2 point);
  void UpdateOverlays();

 protected:
  void Awake() override;
  void LateUpdate() override { UpdateOverlays(); }

 private:
  std::vector<IAnnotationOverlay*> _annotationOverlays;
  std::vector<ILineOverlay*> _lineOverlays;
  std::vector<IPolyLineOverlay*> _polyLineOverlays;
  std::vector<engine::Vector2> _polyLineBuffer;
  engine::Ref<MapView> _mapView;
};

}  // namespace Talvik::Features::MapView
