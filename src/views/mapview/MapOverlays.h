/*
 * Lets the map ask overlays for their content: an overlay reports how many items it has, then
 * hands over a record in world coordinates and the view or line renderer that draws it, both
 * looked up by the same index. The overlay controller does the projection, so an implementation
 * needs no knowledge of the map's centre, rotation or zoom. Counts and records are asked for again
 * on each update, so they may change between frames.
 */
#pragma once

#include <vector>

#include "engine/core/TypeName.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "src/shared/ui/UILineRenderer.h"

namespace Talvik::Features::MapView {

struct MapAnnotation {
  bool IsSelectable = false;
  engine::Vector3 Position;
};

struct MapLineOverlay {
  engine::Vector3 Start;
  engine::Vector3 End;
};

struct MapPolyLineOverlay {
  std::vector<engine::Vector3> Positions;
  std::vector<engine::Vector2> CustomData;  // one per position, for the line renderer
  bool Closed = false;
};

// Map overlays of world points: each annotation's view is a rect anchored at the map image's
// centre; the overlay controller places it every frame.
class IAnnotationOverlay {
  TALVIK_INTERFACE_TYPE("Talvik.Features.MapView.IAnnotationOverlay")
 public:
  virtual ~IAnnotationOverlay() = default;
  virtual int NumberOfAnnotations() = 0;
  virtual MapAnnotation AnnotationAtIndex(int index) = 0;
  // May return null; the controller then neither places that annotation nor lets it be selected.
  virtual engine::RectTransform* AnnotationViewAtIndex(int index) = 0;
  virtual void SelectAnnotationAtIndex(int index) = 0;
  virtual void ToggleAnnotationVisibility(bool visible) = 0;
};

class ILineOverlay {
  TALVIK_INTERFACE_TYPE("Talvik.Features.MapView.ILineOverlay")
 public:
  virtual ~ILineOverlay() = default;
  virtual int NumberOfLines() = 0;
  virtual MapLineOverlay LineAtIndex(int index) = 0;
  // Null skips the line for this update.
  virtual Shared::UILineRenderer* LineRendererAtIndex(int index) = 0;
  virtual void ToggleLineVisibility(bool visible) = 0;
};

class IPolyLineOverlay {
  TALVIK_INTERFACE_TYPE("Talvik.Features.MapView.IPolyLineOverlay")
 public:
  virtual ~IPolyLineOverlay() = default;
  virtual int NumberOfPolyLines() = 0;
  virtual MapPolyLineOverlay PolyLineAtIndex(int index) = 0;
  virtual Shared::UILineRenderer* PolyLineRendererAtIndex(int index) = 0;
  virtual void TogglePolyLineVisibility(bool visible) = 0;
};

}  // namespace Talvik::Features::MapView
