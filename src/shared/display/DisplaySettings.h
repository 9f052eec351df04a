#pragma once

#include "src/shared/display/ScreenSize.h"

namespace Talvik::Shared {

// The host's external-display requests, read by the display manager at each poll. No events.
class DisplaySettings {
 public:
  static const ScreenSize& RequestedExternalDisplayScreenSize();
  static void SetRequestedExternalDisplayScreenSize(const ScreenSize& value);
  static bool ExternalDisplayMirrorMode();
  static void SetExternalDisplayMirrorMode(bool value);

  static void UpdateRequestedExternalDisplayScreenSize(const ScreenSize& newValue);
  static void UpdateExternalDisplayMirrorMode(bool newValue);
};

}  // namespace Talvik::Shared
