#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "src/ballflight/detector/ShotDetectorChannelSO.h"

namespace Talvik::Features::ShotDetector {

// The host's shot messages: a processed shot or putt becomes a record raised on the channel.
class ShotDetectorNativeInterface final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.ShotDetector.ShotDetectorNativeInterface")
 public:
  // The object name agreed with the host.
  static constexpr const char* ObjectName = "ShotDetector";

  // Scene data: the channel raised on (the asset ShotDetectorChannel publishes).
  ShotDetectorChannelSO* _shotDetectorChannel = nullptr;

  void OnShotDetected(const std::string& value);
  void OnShotProcessed(const std::string& json);
  void OnPuttProcessed(const std::string& json);
  // The record forms, also used by tools that make their own records.
  void OnShotProcessed(const std::shared_ptr<Shared::FullLaunchDataDTO>& data);
  void OnPuttProcessed(const std::shared_ptr<Shared::FullPuttDataDTO>& data);

  const engine::MessageTable* Messages() const override;
};

}  // namespace Talvik::Features::ShotDetector
