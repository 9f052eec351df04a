/*
 * Reads the temperature through a static host call and logs either the reading or the failure.
 */
#include "src/shared/host/AndroidTemperaturePlugin.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/host/HostPlugin.h"

namespace Talvik::Shared {

std::int32_t AndroidTemperaturePlugin::GetTemperature() {
  try {
    const std::int32_t temperature = engine::HostPlugin::GetClass(PluginClassName).CallStaticInt("getTemperature");
    engine::Log::Info("[AndroidTemperaturePlugin] Temperature: " + std::to_string(temperature) + "°C");
    return temperature;
  } catch (const std::exception& e) {
    // Only the log separates this 0 from a real reading of 0°C.
    engine::Log::Error(std::string("[AndroidTemperaturePlugin] Failed to get temperature: ") + e.what());
    return 0;
  }
}

}  // namespace Talvik::Shared
