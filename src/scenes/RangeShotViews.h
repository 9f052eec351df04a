#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace Talvik::Scenes {

// The range's views of its shots as scene data: 3D trails beside the presentation, and the
// markers, ellipses and map trails on the map view.

// A 3D trail: a tube mesh drawn with the trail shader, opaque, fully revealed.
engine::PrefabRef ShotTrailTemplate();
// A shot marker: club-coloured ring (the tap target), white disc and club label when
// highlighted, the distance banner above it.
engine::PrefabRef ShotMarkerTemplate();

// Adds the trails manager to the presentation's object (the presentation must be on it).
void AddShotTrails(engine::GameObject& presentationObject);
// Adds the marker, ellipse and map-trail overlays with their pools to the map image, for
// BuildMapViewPanel's addOverlays. The presentation must exist by then.
void AddShotMapOverlays(engine::GameObject& map);

}  // namespace Talvik::Scenes
