/*
 * Holds the host-decided UI state in one process-wide store and announces updates through one
 * event per value. An updater logs first, stores the value if it is one of the kept ones, and
 * raises the event only when it has listeners. Handlers run inside the updater call, before it
 * returns.
 */
#include "src/shared/ui/UITraits.h"

#include <string>

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "src/shared/util/NumberText.h"

namespace Talvik::Shared {
namespace {

struct State {
  UIColorMode colorMode = UIColorMode::Light;
  float displayOneScale = 1.3f;
  float displayTwoScale = 1.0f;
};

// Built on first call, so other static initialisers can use it whatever the order of the source
// files. The events below are built the same way.
State& Store() {
  static State state;
  return state;
}

void UpdateScale(const char* label, float& slot, float value, engine::Event<const ValueChangedEventArgs<float>&>& event) {
  engine::Log::Info(label + NumberText::Float(value));
  float oldValue = slot;
  slot = value;
  if (event.HasListeners()) event.Raise(ValueChangedEventArgs<float>(oldValue, value));
}

}  // namespace

UIColorMode UITraits::ColorMode() { return Store().colorMode; }
void UITraits::SetColorMode(UIColorMode mode) { Store().colorMode = mode; }
float UITraits::DisplayOneScale() { return Store().displayOneScale; }
void UITraits::SetDisplayOneScale(float scale) { Store().displayOneScale = scale; }
float UITraits::DisplayTwoScale() { return Store().displayTwoScale; }
void UITraits::SetDisplayTwoScale(float scale) { Store().displayTwoScale = scale; }

engine::Event<const ValueChangedEventArgs<UIColorMode>&>& UITraits::ColorModeChanged() {
  static engine::Event<const ValueChangedEventArgs<UIColorMode>&> event;
  return event;
}
engine::Event<const ValueChangedEventArgs<float>&>& UITraits::DisplayOneScaleChanged() {
  static engine::Event<const ValueChangedEventArgs<float>&> event;
  return event;
}
engine::Event<const ValueChangedEventArgs<float>&>& UITraits::DisplayTwoScaleChanged() {
  static engine::Event<const ValueChangedEventArgs<float>&> event;
  return event;
}
engine::Event<const NativeArea&>& UITraits::SystemGestureAreaChanged() {
  static engine::Event<const NativeArea&> event;
  return event;
}
engine::Event<const NativeArea&>& UITraits::SafeAreaChanged() {
  static engine::Event<const NativeArea&> event;
  return event;
}
engine::Event<const NativeScreenSize&>& UITraits::ScreenSizeChanged() {
  static engine::Event<const NativeScreenSize&> event;
  return event;
}
engine::Event<bool>& UITraits::RTLChanged() {
  static engine::Event<bool> event;
  return event;
}

void UITraits::UpdateColorMode(UIColorMode newColorMode) {
  engine::Log::Info("Color mode updated: " + engine::EnumName(newColorMode));
  // The old mode must be read before the store is overwritten, since the event carries both.
  UIColorMode oldValue = Store().colorMode;
  Store().colorMode = newColorMode;
  if (ColorModeChanged().HasListeners())
    ColorModeChanged().Raise(ValueChangedEventArgs<UIColorMode>(oldValue, newColorMode));
}

void UITraits::UpdateDisplayOneScale(float value) {
  UpdateScale("Display One scale changed: ", Store().displayOneScale, value, DisplayOneScaleChanged());
}

void UITraits::UpdateDisplayTwoScale(float value) {
  UpdateScale("Display Two scale changed: ", Store().displayTwoScale, value, DisplayTwoScaleChanged());
}

void UITraits::UpdateSystemGestureArea(std::string_view json) {
  engine::Log::Info("System Gesture Area changed: " + std::string(json));
  // The parsed area is a temporary that ends with this statement, so a handler that needs it later
  // must copy it.
  if (SystemGestureAreaChanged().HasListeners()) SystemGestureAreaChanged().Raise(NativeArea::FromJson(json));
}

void UITraits::UpdateSafeArea(std::string_view json) {
  engine::Log::Info("Safe Area changed: " + std::string(json));
  // Returning here also skips the warning below: with no listeners, unusable text leaves only the
  // log line above.
  if (!SafeAreaChanged().HasListeners()) return;
  // The optional tells text without an area apart from an area that really is all zeros.
  std::optional<NativeArea> area = NativeArea::TryFromJson(json);
  if (!area) {
    // Four zeros would throw away the insets the listeners already have.
    engine::Log::Warning("Safe area JSON is null or empty. Keeping the current safe area.");
    return;
  }
  SafeAreaChanged().Raise(*area);
}

void UITraits::UpdateScreenSize(std::string_view json) {
  engine::Log::Info("Screen Size changed: " + std::string(json));
  if (ScreenSizeChanged().HasListeners()) ScreenSizeChanged().Raise(NativeScreenSize::FromJson(json));
}

void UITraits::UpdateRTL(bool isRightToLeft) {
  engine::Log::Info(std::string("RTL changed: ") + (isRightToLeft ? "True" : "False"));
  // The flag is not stored, so a handler has only the argument to go by.
  if (RTLChanged().HasListeners()) RTLChanged().Raise(isRightToLeft);
}

}  // namespace Talvik::Shared
