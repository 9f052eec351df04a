#pragma once

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "src/modes/training/TrainingModeShotLine.h"
#include "src/shared/ui/UILineRenderer.h"

namespace Talvik::Features::MapView {

// The map view of one shot's flight line seen from above, in the line's colour, drawn beneath
// the other overlays; the selected one gets its own thickness and thickness-over-length.
class ShotTrailPolyLine : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.MapView.ShotTrailPolyLine")
 public:
  // Scene data.
  engine::Ref<Shared::UILineRenderer> _uiLineRenderer;
  float _defaultThickness = 4;
  float _selectedThickness = 6;
  engine::AnimationCurve _defaultThicknessMultiplier = engine::AnimationCurve::Constant(0, 1, 1);
  engine::AnimationCurve _selectedThicknessMultiplier = engine::AnimationCurve::Constant(0, 1, 1);

  Shared::UILineRenderer* UILineRenderer() const { return _uiLineRenderer.get(); }
  void Initialize(const GameModes::Training::TrainingModeShotLine& line);
  void SetSelected(bool selected);
};

}  // namespace Talvik::Features::MapView
