#pragma once

#include <string_view>

#include "engine/core/Event.h"
#include "src/shared/display/NativeArea.h"
#include "src/shared/display/NativeScreenSize.h"
#include "src/shared/ui/UIColorMode.h"
#include "src/shared/util/ValueChangedEventArgs.h"

namespace Talvik::Shared {

// The UI state the host decides. It stores the colour mode and the two display scales, and
// relays the safe area, gesture area, screen size and right-to-left flag as events without
// keeping them: a late subscriber must get those values elsewhere.
//
// The updaters log and raise on every call, also when nothing changed. The plain setters store
// silently.
class UITraits {
 public:
  static UIColorMode ColorMode();
  static void SetColorMode(UIColorMode mode);
  static float DisplayOneScale();
  static void SetDisplayOneScale(float scale);
  static float DisplayTwoScale();
  static void SetDisplayTwoScale(float scale);

  static engine::Event<const ValueChangedEventArgs<UIColorMode>&>& ColorModeChanged();
  static engine::Event<const ValueChangedEventArgs<float>&>& DisplayOneScaleChanged();
  static engine::Event<const ValueChangedEventArgs<float>&>& DisplayTwoScaleChanged();
  static engine::Event<const NativeArea&>& SystemGestureAreaChanged();
  static engine::Event<const NativeArea&>& SafeAreaChanged();
  static engine::Event<const NativeScreenSize&>& ScreenSizeChanged();
  static engine::Event<bool>& RTLChanged();

  static void UpdateColorMode(UIColorMode newColorMode);
  static void UpdateDisplayOneScale(float value);
  static void UpdateDisplayTwoScale(float value);

  // The JSON is parsed only when someone listens. Unreadable text reaches the listeners as
  // zeros, except for the safe area: text that holds no area (empty, a JSON null) is dropped
  // with a warning, so listeners keep the last good area instead of losing their insets.
  // Text that is not JSON raises the reader's error and raises no event.
  static void UpdateSystemGestureArea(std::string_view json);
  static void UpdateSafeArea(std::string_view json);
  static void UpdateScreenSize(std::string_view json);

  static void UpdateRTL(bool isRightToLeft);
};

}  // namespace Talvik::Shared
