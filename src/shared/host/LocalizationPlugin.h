#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Talvik::Shared {

// The host's translated texts, one call per look-up, arguments passed in order. The host
// fills the parameters in; absent is the host's null. Failures are not caught.
class LocalizationPlugin {
 public:
  static constexpr const char* ClassName = "com.talvik.unity.apps.golf.StringLocalizationUnityPlugin";

  static std::optional<std::string> LocalizedString(const std::string& key);
  static std::optional<std::string> LocalizedString(const std::string& key, const std::string& param);
  static std::optional<std::string> LocalizedString(const std::string& key, const std::string& param1,
                                                    const std::string& param2);
  static std::optional<std::string> LocalizedString(const std::string& key, std::int32_t param);
  static std::optional<std::string> LocalizedString(const std::string& key, float param);
  // Literals are text parameters, not numbers.
  static std::optional<std::string> LocalizedString(const std::string& key, const char* param) {
    return LocalizedString(key, std::string(param));
  }

  static void Reset();
};

}  // namespace Talvik::Shared
