#pragma once

#include "engine/core/Event.h"
#include "src/shared/settings/DisplayOffsetMode.h"

namespace Talvik::Shared {

// The sideways shift of the 3D view (a percentage of the view) for right- and left-handed
// players. The event carries nothing: subscribers ask GetDisplayOffsetValue again.
class DisplayOffsetSettings {
 public:
  static engine::Event<>& DisplayOffsetChanged();

  static void SetLeftDisplayOffsetValue(float leftOffset);
  static void SetRightDisplayOffsetValue(float rightOffset);

  static DisplayOffsetMode ActiveOffsetMode();
  static void SetActiveOffsetMode(DisplayOffsetMode mode);

  // Plain: switching it raises nothing.
  static bool DisplayOffsetEnabled();
  static void SetDisplayOffsetEnabled(bool enabled);

  // The offset in force: by mode while enabled, else 0.
  static float GetDisplayOffsetValue();
};

}  // namespace Talvik::Shared
