/*
 * Styles the line renderer of one shot trail: Initialize sets the colour and default look, and
 * SetSelected switches thickness and curve together.
 */
#include "src/views/mapview/ShotTrailPolyLine.h"

#include "engine/core/Transform.h"

namespace Talvik::Features::MapView {

void ShotTrailPolyLine::Initialize(const GameModes::Training::TrainingModeShotLine& line) {
  // Siblings draw in order, so the first lies beneath the rest. This happens even when no renderer
  // is set.
  transform()->SetAsFirstSibling();
  Shared::UILineRenderer* renderer = _uiLineRenderer.get();
  if (!renderer) return;
  renderer->SetColor(line.Color);
  renderer->SetThicknessOverLengthMultiplier(_defaultThicknessMultiplier);
  renderer->SetThickness(_defaultThickness);
}

void ShotTrailPolyLine::SetSelected(bool selected) {
  Shared::UILineRenderer* renderer = _uiLineRenderer.get();
  if (!renderer) return;
  renderer->SetThickness(selected ? _selectedThickness : _defaultThickness);
  renderer->SetThicknessOverLengthMultiplier(selected ? _selectedThicknessMultiplier : _defaultThicknessMultiplier);
}

}  // namespace Talvik::Features::MapView
