#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "src/shared/host/Notification.h"

namespace Talvik::Shared {

// Posts notifications to the host's notification plug-in. Each post writes its log line
// first, so the log shows every attempt even when the host call then fails.
class NotificationPlugin {
 public:
  static constexpr const char* ClassName = "com.talvik.unity.apps.golf.NotificationUnityPlugin";

  static void PostNotification(const Notification::Name& name);
  static void PostNotification(const Notification::Name& name, const std::optional<std::string>& value);
  static void PostNotification(const Notification::Name& name, std::int32_t value);
  static void PostNotification(const Notification::Name& name, float value);
  // String literals are text values, not booleans.
  static void PostNotification(const Notification::Name& name, const char* value) {
    PostNotification(name, value ? std::optional<std::string>(value) : std::nullopt);
  }

  static void Reset();
};

}  // namespace Talvik::Shared
