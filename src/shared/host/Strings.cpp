/*
 * Passes each lookup to the LocalizationPlugin overload with the same parameter types and turns a
 * missing answer into empty text. Numbers are handed on as numbers, not formatted here. Callers
 * cannot tell a missing translation from one that is empty.
 */
#include "src/shared/host/Strings.h"

#include "src/shared/host/LocalizationPlugin.h"

namespace Talvik::Shared {

std::string Strings::Localized(const std::string& key) { return LocalizationPlugin::LocalizedString(key).value_or(""); }

std::string Strings::Localized(const std::string& key, const std::string& param) {
  return LocalizationPlugin::LocalizedString(key, param).value_or("");
}

std::string Strings::Localized(const std::string& key, const std::string& param1, const std::string& param2) {
  return LocalizationPlugin::LocalizedString(key, param1, param2).value_or("");
}

std::string Strings::Localized(const std::string& key, std::int32_t param) {
  return LocalizationPlugin::LocalizedString(key, param).value_or("");
}

std::string Strings::Localized(const std::string& key, float param) {
  return LocalizationPlugin::LocalizedString(key, param).value_or("");
}

}  // namespace Talvik::Shared
