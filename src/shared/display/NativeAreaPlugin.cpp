/*
 * Passes each query to the host's method of that name and returns its text unparsed.
 */
#include "src/shared/display/NativeAreaPlugin.h"

#include "src/shared/host/HostPluginAccess.h"

namespace Talvik::Shared {
namespace {

// One access object serves the whole class, so Reset acts on the same one the queries use. It is
// created on first use.
HostPluginAccess& Plugin() {
  static HostPluginAccess plugin(NativeAreaPlugin::ClassName);
  return plugin;
}

}  // namespace

std::optional<std::string> NativeAreaPlugin::GetSafeArea() { return Plugin().Instance().CallString("getSafeArea"); }

std::optional<std::string> NativeAreaPlugin::GetSystemGestureArea() {
  return Plugin().Instance().CallString("getSystemGestureArea");
}

std::optional<std::string> NativeAreaPlugin::GetScreenSize() { return Plugin().Instance().CallString("getScreenSize"); }

void NativeAreaPlugin::Reset() { Plugin().Reset(); }

}  // namespace Talvik::Shared
