/*
 * Declares light and dark colour pairs, the named presets and an older table with its own option
 * type. Callers either take a whole pair and choose the side by mode, or ask the older table for
 * one finished colour. Both routes fall back to magenta.
 */
#pragma once

#include "engine/math/Color.h"
#include "src/shared/ui/UIColorMode.h"

namespace Talvik::Shared {

// A colour pair for light and dark mode.
struct DynamicColor {
  // The numbers match LegacyDynamicColors::Option entry for entry, so keep both lists in step.
  enum class ColorPreset {
    None = -1, LightOrange = 0, Orange = 1, DarkOrange = 2, TextPrimary = 3, TextSecondary = 4, TextOrange = 5,
    Background = 6, BackgroundHero = 7, Surface1 = 8, Surface2 = 9, Surface3 = 10
  };
  static constexpr engine::Color Magenta{1, 0, 1, 1};

  engine::Color LightModeColor = Magenta;
  engine::Color DarkModeColor = Magenta;

  constexpr DynamicColor() = default;
  constexpr DynamicColor(engine::Color light, engine::Color dark) : LightModeColor(light), DarkModeColor(dark) {}
  // Anything other than Light counts as dark.
  constexpr engine::Color ColorForMode(UIColorMode mode) const {
    return mode == UIColorMode::Light ? LightModeColor : DarkModeColor;
  }
  bool operator==(const DynamicColor&) const = default;

  // Magenta in both modes for None and any value outside the presets.
  static DynamicColor GetPresetColor(ColorPreset preset);

  // Only declared here, because the struct is still incomplete inside its own body; the values are
  // in the source file.
  static const DynamicColor LightOrange, Orange, DarkOrange, TextPrimary, TextSecondary, TextOrange, Background,
      BackgroundHero, Surface1, Surface2, Surface3;
};

// The older table: the same colours except TextPrimary.
class LegacyDynamicColor {
 public:
  engine::Color Light;
  engine::Color Dark;
  engine::Color GetColor(bool isLightMode) const { return isLightMode ? Light : Dark; }
};

class LegacyDynamicColors {
 public:
  enum class Option {
    // These values index the table in GetColorForOptionAndMode, so they must stay contiguous from
    // 0.
    none = -1, lightOrange = 0, orange = 1, darkOrange = 2, textPrimary = 3, textSeconary = 4, textOrange = 5,
    background = 6, backgroundHero = 7, surface1 = 8, surface2 = 9, surface3 = 10
  };
  static const LegacyDynamicColor LightOrange, Orange, DarkOrange, TextPrimary, TextSecondary, TextOrange, Background,
      BackgroundHero, Surface1, Surface2, Surface3;
  static engine::Color GetColorForOptionAndMode(Option option, bool isLightMode);
};

}  // namespace Talvik::Shared
