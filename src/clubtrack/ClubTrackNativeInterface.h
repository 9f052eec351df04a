#pragma once

#include "engine/core/Component.h"

namespace Talvik::Features::ClubTrack {

// The receiver of the host's "ClubTrack" messages. Its messages arrive with the club charts.
class ClubTrackNativeInterface : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.ClubTrack.ClubTrackNativeInterface")
 public:
  const engine::MessageTable* Messages() const override;
};

}  // namespace Talvik::Features::ClubTrack
