#pragma once

#include "engine/core/Component.h"
#include "src/shared/ui/UILineRenderer.h"

// The map view of one club's dispersion ellipse: a closed line in the club colour, drawn
// beneath the other overlays, thicker while a shot of the club is selected.
class ClubShotsEllipsePolyLine : public engine::Behaviour {
  TALVIK_TYPE("ClubShotsEllipsePolyLine")
 public:
  // Scene data.
  engine::Ref<Talvik::Shared::UILineRenderer> _uiLineRenderer;
  float _defaultThickness = 5;
  float _selectedThickness = 10;

  Talvik::Shared::UILineRenderer* UILineRenderer() const { return _uiLineRenderer.get(); }
  void Initialize(int clubId);
  void SetSelected(bool selected);
};
