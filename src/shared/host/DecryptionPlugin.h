#pragma once

#include <string>

#include "src/shared/util/SecretString.h"

namespace Talvik::Shared {

// Asks the host for archive passwords. Nothing is cached or logged: each open asks anew and
// the caller wipes the answer (SecretString does so when it goes away). Host failures are
// not caught: they reach the caller as engine::HostCallException.
class DecryptionPlugin {
 public:
  static constexpr const char* ClassName = "com.talvik.unity.apps.golf.DecryptionUnityPlugin";

  // getDecryptionKey(holeUrl): the password of the hole archive at holeUrl; absent when the
  // host answers null.
  static SecretString DecryptionKey(const std::string& holeUrl);
  // getGreenContoursEncryptionKey(greenContoursUrl): the password of a green-contours file.
  static SecretString GreenContoursDecryptionKey(const std::string& greenContoursUrl);

  // Forgets the host object (a new component run fetches it again).
  static void Reset();
};

}  // namespace Talvik::Shared
