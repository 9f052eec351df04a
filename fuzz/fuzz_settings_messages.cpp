// Host text into every settings message. Only the JSON reader's error may escape a handler
// (the message dispatch logs it), and no store may end up holding a non-finite number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/JsonException.h"
#include "src/shared/display/DisplaySettings.h"
#include "src/shared/settings/DisplayOffsetSettings.h"
#include "src/shared/settings/EnvironmentSettings.h"
#include "src/shared/settings/SettingsNativeInterface.h"
#include "src/shared/settings/SettingsTextParsing.h"
#include "src/shared/ui/UITraits.h"

namespace {

using namespace Talvik::Shared;

void RequireFinite(float value) {
  if (!std::isfinite(value)) std::abort();
}

void ListenToRelayedValues() {
  // With listeners the area and size texts are parsed, not only logged.
  UITraits::SafeAreaChanged().Add([](const NativeArea& a) { RequireFinite(a.Top + a.Bottom + a.Left + a.Right); });
  UITraits::SystemGestureAreaChanged().Add([](const NativeArea& a) { RequireFinite(a.Top + a.Bottom + a.Left + a.Right); });
  UITraits::ScreenSizeChanged().Add([](const NativeScreenSize&) {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::LogCapture quiet;  // the handlers' warnings are not the finding
  static SettingsNativeInterface settings;
  static const bool listening = (ListenToRelayedValues(), true);
  (void)listening;
  quiet.Clear();
  if (size == 0) return 0;
  const auto& entries = settings.Messages()->Entries();
  const auto& handler = entries[data[0] % entries.size()].second;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    handler(settings, text);
  } catch (const engine::JsonException&) {
  }
  RequireFinite(EnvironmentSettings::AirDensity());
  RequireFinite(EnvironmentSettings::StimpSpeed());
  RequireFinite(UITraits::DisplayOneScale());
  RequireFinite(UITraits::DisplayTwoScale());
  RequireFinite(DisplayOffsetSettings::GetDisplayOffsetValue());
  float value = 0;
  if (SettingsTextParsing::TryParseDecimal(text, value)) RequireFinite(value);
  if (SettingsTextParsing::TryParseCurrentCultureDecimal(text, value)) RequireFinite(value);
  return 0;
}
