/*
 * Styles the line of a club's ellipse, once in Initialize for colour and base thickness and again
 * whenever the selection changes.
 */
#include "src/modes/training/ClubShotsEllipsePolyLine.h"

#include "engine/core/Transform.h"
#include "src/shared/settings/Extensions.h"
#include "src/shared/settings/GolfClubEnumUtils.h"

void ClubShotsEllipsePolyLine::Initialize(int clubId) {
  // Siblings are drawn in order, so the first lies under the rest. This happens even when no line
  // renderer is set.
  transform()->SetAsFirstSibling();
  Talvik::Shared::UILineRenderer* line = _uiLineRenderer.get();
  if (!line) return;
  line->SetColor(Talvik::Shared::Extensions::GetClubColor(Talvik::Shared::GolfClubEnumUtils::GetClubFromId(clubId)));
  line->SetThickness(_defaultThickness);
  line->SetThicknessOverLengthMultiplier(Talvik::Shared::UILineRenderer::DefaultThicknessCurve());
}

void ClubShotsEllipsePolyLine::SetSelected(bool selected) {
  if (Talvik::Shared::UILineRenderer* line = _uiLineRenderer.get())
    line->SetThickness(selected ? _selectedThickness : _defaultThickness);
}
