/*
 * Looks up translated texts through one shared host object. The C++ overload chosen by the
 * argument types decides which host method is named, and the helpers wrap the arguments and make
 * the call. The object is fetched on the first look-up.
 */
#include "src/shared/host/LocalizationPlugin.h"

#include <utility>
#include <vector>

#include "src/shared/host/HostPluginAccess.h"

namespace Talvik::Shared {
namespace {

HostPluginAccess& Plugin() {
  static HostPluginAccess plugin(LocalizationPlugin::ClassName);
  return plugin;
}

std::optional<std::string> Call(const char* method, std::vector<engine::HostValue> args) {
  return Plugin().Instance().CallString(method, std::move(args));
}

engine::HostValue Text(const std::string& text) { return engine::HostValue::String(text); }

}  // namespace

std::optional<std::string> LocalizationPlugin::LocalizedString(const std::string& key) {
  return Call("getLocalizedStringNoParam", {Text(key)});
}

// The host has a separate method for each parameter shape, so the method name and the argument
// list must change together.
std::optional<std::string> LocalizationPlugin::LocalizedString(const std::string& key, const std::string& param) {
  return Call("getLocalizedStringStringParam", {Text(key), Text(param)});
}

std::optional<std::string> LocalizationPlugin::LocalizedString(const std::string& key, const std::string& param1,
                                                               const std::string& param2) {
  return Call("getLocalizedStringStringParam2", {Text(key), Text(param1), Text(param2)});
}

// The number goes over as an integer, not as text made here.
std::optional<std::string> LocalizationPlugin::LocalizedString(const std::string& key, std::int32_t param) {
  return Call("getLocalizedStringIntParam", {Text(key), engine::HostValue::Int(param)});
}

std::optional<std::string> LocalizationPlugin::LocalizedString(const std::string& key, float param) {
  return Call("getLocalizedStringFloatParam", {Text(key), engine::HostValue::Float(param)});
}

// Also clears a remembered fetch failure, so the next look-up tries again.
void LocalizationPlugin::Reset() { Plugin().Reset(); }

}  // namespace Talvik::Shared
