#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "src/environment/holemap/HoleMapChannelSO.h"
#include "src/views/mapview/AutoFrameRule.h"
#include "src/views/mapview/MapViewPanel.h"

namespace Talvik::Scenes {

// Adds the map's auto-framing rule to the map view object.
using MapViewFramingRule = Features::MapView::AutoFrameRule* (*)(engine::GameObject& mapView);

// The map view as scene data: a canvas with the black backdrop and the map view panel, whose
// template is the map image with its touch input, overlay controller, the aim overlay (ball,
// target and pin icons with their lines), the green distance labels, the out-of-bounds mask
// switch, the display layout and the invalid-position indicator.
// `framingRule` none gives the aim harness's framing; without `aimCallouts` (a mode without an
// aim model) the aim's distance callouts are left out; `addOverlays` adds further overlays to
// the map image (before the overlay controller collects them).
Features::MapView::MapViewPanel* BuildMapViewPanel(std::shared_ptr<Features::HoleMap::HoleMapChannelSO> holeChannel,
                                                   MapViewFramingRule framingRule = nullptr, bool aimCallouts = true,
                                                   std::function<void(engine::GameObject&)> addOverlays = {});

// The harness's framing: the player, the target and the pin, the player-to-target direction up.
class AimFramingRule : public Features::MapView::AutoFrameRule {
  TALVIK_TYPE("Talvik.Scenes.AimFramingRule")
 public:
  std::vector<engine::Vector3> GetFramingPoints(engine::Vector3& idealUp) override;
};

// A harness hook, not a message of the product: "ToggleMapView" with "True" or "False" shows or
// hides the map (the 3D aim touch is off while it shows). The map starts hidden: it is hidden
// on the frame after the hole has loaded, once its labels are made, unless shown before.
class MapViewHarness : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Scenes.MapViewHarness")
 public:
  // Scene data.
  engine::Ref<Features::MapView::MapViewPanel> panel;
  std::shared_ptr<Features::HoleMap::HoleMapChannelSO> holeMapChannel;

  void ToggleMapView(const std::string& show);
  const engine::MessageTable* Messages() const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine HideAfterLoad();

  bool _toggled = false;
  engine::EventToken _loadToken;
};

// Adds the snapshots, the map panel and the harness object "MapView" to the scene being built.
void AddMapViewToScene(std::shared_ptr<Features::HoleMap::HoleMapChannelSO> holeChannel);

}  // namespace Talvik::Scenes
