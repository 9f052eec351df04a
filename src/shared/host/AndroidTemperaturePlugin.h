#pragma once

#include <cstdint>

namespace Talvik::Shared {

// The device temperature, asked of the host class itself on every query (no instance is
// kept). Nothing in the component asks it yet.
class AndroidTemperaturePlugin {
 public:
  static constexpr const char* PluginClassName = "com.talvik.unity.apps.golf.TemperatureUnityPlugin";

  // Degrees Celsius; 0 when the host cannot answer (logged).
  static std::int32_t GetTemperature();
};

}  // namespace Talvik::Shared
