#pragma once

#include "engine/math/Vector3.h"

namespace Talvik::Features::TeeBoxMarkers {

// One tee's marker zone: where play starts, the two markers, the two back corners.
struct TeeBoxMarkerPoints {
  engine::Vector3 InitialPosition;
  engine::Vector3 RightMarker;
  engine::Vector3 LeftMarker;
  engine::Vector3 BackRight;
  engine::Vector3 BackLeft;
  engine::Vector3 OriginalPosition;

  TeeBoxMarkerPoints() = default;
  TeeBoxMarkerPoints(engine::Vector3 originalPosition, engine::Vector3 start, engine::Vector3 right,
                     engine::Vector3 left, engine::Vector3 backRight, engine::Vector3 backLeft,
                     engine::Vector3 /*teeBoxForward*/)
      : InitialPosition(start), RightMarker(right), LeftMarker(left), BackRight(backRight), BackLeft(backLeft),
        OriginalPosition(originalPosition) {}
};

}  // namespace Talvik::Features::TeeBoxMarkers
