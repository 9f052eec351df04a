#pragma once

#include <optional>
#include <string>

namespace Talvik::Shared {

// The host's UI plug-in: its areas and screen size as JSON text (possibly empty or none).
// Failed calls raise the bridge's error to the caller.
class NativeAreaPlugin {
 public:
  static constexpr const char* ClassName = "com.talvik.unity.apps.golf.UIUnityPlugin";

  static std::optional<std::string> GetSafeArea();
  static std::optional<std::string> GetSystemGestureArea();
  static std::optional<std::string> GetScreenSize();

  // Forgets the fetched host object (a new component run starts fresh).
  static void Reset();
};

}  // namespace Talvik::Shared
