#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "src/shared/records/BaseFullShotDataDTO.h"
#include "src/shared/records/FullLaunchDataDTO.h"
#include "src/shared/records/FullPuttDataDTO.h"
#include "src/shared/util/AbstractProvider.h"

namespace Talvik::Features::ShotDetector {

// The shared shot channel: every processed shot or putt from the launch monitor. Listeners
// tell launch and putt records apart by the record's type.
class ShotDetectorChannelSO {
 public:
  engine::Event<const std::shared_ptr<Shared::BaseFullShotDataDTO>&> OnShot;

  void RaiseOnShot(const std::shared_ptr<Shared::BaseFullShotDataDTO>& data) const {
    if (OnShot.HasListeners()) OnShot.Raise(data);
  }
  void InvokeOnShotLaunched(const std::shared_ptr<Shared::FullLaunchDataDTO>& data) const { RaiseOnShot(data); }
  void InvokeOnPutt(const std::shared_ptr<Shared::FullPuttDataDTO>& data) const { RaiseOnShot(data); }

  // The one asset the scenes share.
  static ShotDetectorChannelSO* Asset() {
    static ShotDetectorChannelSO asset;
    return &asset;
  }
};

// Publishes the shot channel asset to the game modes.
class ShotDetectorChannel final : public Shared::SettingsProvider<ShotDetectorChannelSO> {
  TALVIK_TYPE("Talvik.Features.ShotDetector.ShotDetectorChannel")
};

}  // namespace Talvik::Features::ShotDetector
