/*
 * Turns a URL into a password by calling a named method on one shared host object. The first
 * request fetches that object, and later ones reuse it until Reset.
 */
#include "src/shared/host/DecryptionPlugin.h"

#include "src/shared/host/HostPluginAccess.h"

namespace Talvik::Shared {
namespace {

HostPluginAccess& Plugin() {
  static HostPluginAccess plugin(DecryptionPlugin::ClassName);
  return plugin;
}

SecretString Ask(const char* method, const std::string& url) {
  return SecretString(Plugin().Instance().CallString(method, {engine::HostValue::String(url)}));
}

}  // namespace

SecretString DecryptionPlugin::DecryptionKey(const std::string& holeUrl) { return Ask("getDecryptionKey", holeUrl); }

SecretString DecryptionPlugin::GreenContoursDecryptionKey(const std::string& greenContoursUrl) {
  // The host's method name says "Encryption"; the text must match the host's spelling.
  return Ask("getGreenContoursEncryptionKey", greenContoursUrl);
}

void DecryptionPlugin::Reset() { Plugin().Reset(); }

}  // namespace Talvik::Shared
