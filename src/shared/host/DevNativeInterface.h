#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Talvik::Shared {

// The developer switch the host reaches as the object "Dev".
class DevNativeInterface : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Shared.DevNativeInterface")
 public:
  // True when developer mode is switched on.
  static engine::Event<bool>& DevModeChanged();

  void SetGolfSimDevUIEnabled(const std::string& value);
  void SetShowDebugLogStackTraceEnabled(const std::string&) {}
  void SetTimeScale(const std::string&) {}
  void SetGolfSimAutoPlayEnabled(const std::string&) {}
  void SetTrainingModeDevUIEnabled(const std::string&) {}
  void SetGolfSimDevModeEnabled(const std::string&) {}

  const engine::MessageTable* Messages() const override;
};

}  // namespace Talvik::Shared
