/*
 * Stores the position of the object that dragging moves so it can be put back, and sets the zoom.
 */
#include "src/clubtrack/ClubTrackChart.h"

#include "engine/camrig/VirtualCamera.h"
#include "engine/core/Transform.h"

void ClubTrackChart::SetStartPosition() {
  if (engine::Transform* parent = TargetParent()) _startPosition = parent->position();
}

void ClubTrackChart::ResetPosition() {
  if (engine::Transform* parent = TargetParent()) parent->SetPosition(_startPosition);
}

// Both cameras get the value, so switching views keeps the zoom.
void ClubTrackChart::SetFieldOfView(float fieldOfView) {
  if (engine::VirtualCamera* camera = Target()) camera->lens.fieldOfView = fieldOfView;
  if (engine::VirtualCamera* camera = TopDownTarget()) camera->lens.fieldOfView = fieldOfView;
}
