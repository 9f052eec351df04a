/*
 * Holds the colour values behind two parallel sets of light and dark pairs, and looks a pair or a
 * single colour up by its number. The second set is mostly copied from the first, so a changed
 * value in the first reaches both, with TextPrimary as the exception. Lookups that match no entry
 * give magenta instead of failing.
 */
#include "src/shared/ui/DynamicColor.h"

#include <cstdint>

namespace Talvik::Shared {
namespace {
// Splits 0xRRGGBB into channels from 0 to 1: 0xFF7B3A gives 255/255 = 1, 123/255 = 0.482 and
// 58/255 = 0.227. Alpha is a separate argument, and bits above the lowest 24 are masked away.
constexpr engine::Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
  return engine::Color(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                       static_cast<float>(rgb & 0xFF) / 255.0f, alpha);
}
}  // namespace

const DynamicColor DynamicColor::LightOrange{Hex(0xFF7B3A), Hex(0xFF9744)};
const DynamicColor DynamicColor::Orange{Hex(0xCF4A06), Hex(0xEA670E)};
const DynamicColor DynamicColor::DarkOrange{Hex(0x941400), Hex(0xB13700)};
const DynamicColor DynamicColor::TextPrimary{Hex(0x000000), Hex(0xFFFFFF)};
const DynamicColor DynamicColor::TextSecondary{Hex(0x6C6C6C), Hex(0xA6A6A6)};
const DynamicColor DynamicColor::TextOrange{Hex(0xCF4A06), Hex(0xEA670E)};
const DynamicColor DynamicColor::Background{Hex(0xEFEFEF), Hex(0x101010)};
// The dark side is the one translucent entry: black at 226/255, about 0.886, so what lies behind
// shows through slightly.
const DynamicColor DynamicColor::BackgroundHero{Hex(0xFFFFFF), Hex(0x000000, 226.0f / 255.0f)};
const DynamicColor DynamicColor::Surface1{Hex(0xFFFFFF), Hex(0x1D1D1D)};
const DynamicColor DynamicColor::Surface2{Hex(0xFBFBFB), Hex(0x252525)};
const DynamicColor DynamicColor::Surface3{Hex(0xF4F4F4), Hex(0x3B3B3B)};

DynamicColor DynamicColor::GetPresetColor(ColorPreset preset) {
  switch (preset) {
    case ColorPreset::LightOrange: return LightOrange;
    case ColorPreset::Orange: return Orange;
    case ColorPreset::DarkOrange: return DarkOrange;
    case ColorPreset::TextPrimary: return TextPrimary;
    case ColorPreset::TextSecondary: return TextSecondary;
    case ColorPreset::TextOrange: return TextOrange;
    case ColorPreset::Background: return Background;
    case ColorPreset::BackgroundHero: return BackgroundHero;
    case ColorPreset::Surface1: return Surface1;
    case ColorPreset::Surface2: return Surface2;
    case ColorPreset::Surface3: return Surface3;
    default: return DynamicColor(Magenta, Magenta);
  }
}

namespace {
LegacyDynamicColor Legacy(const DynamicColor& c) { return LegacyDynamicColor{c.LightModeColor, c.DarkModeColor}; }
}  // namespace

// Defined after the pairs they copy. Static initialisers in another source file have no guaranteed
// order against these, so they should not read them.
const LegacyDynamicColor LegacyDynamicColors::LightOrange = Legacy(DynamicColor::LightOrange);
const LegacyDynamicColor LegacyDynamicColors::Orange = Legacy(DynamicColor::Orange);
const LegacyDynamicColor LegacyDynamicColors::DarkOrange = Legacy(DynamicColor::DarkOrange);
// Written out because it differs: dark grey and off-white here, pure black and pure white in
// DynamicColor.
const LegacyDynamicColor LegacyDynamicColors::TextPrimary{Hex(0x252525), Hex(0xF4F4F4)};
const LegacyDynamicColor LegacyDynamicColors::TextSecondary = Legacy(DynamicColor::TextSecondary);
const LegacyDynamicColor LegacyDynamicColors::TextOrange = Legacy(DynamicColor::TextOrange);
const LegacyDynamicColor LegacyDynamicColors::Background = Legacy(DynamicColor::Background);
const LegacyDynamicColor LegacyDynamicColors::BackgroundHero = Legacy(DynamicColor::BackgroundHero);
const LegacyDynamicColor LegacyDynamicColors::Surface1 = Legacy(DynamicColor::Surface1);
const LegacyDynamicColor LegacyDynamicColors::Surface2 = Legacy(DynamicColor::Surface2);
const LegacyDynamicColor LegacyDynamicColors::Surface3 = Legacy(DynamicColor::Surface3);

engine::Color LegacyDynamicColors::GetColorForOptionAndMode(Option option, bool isLightMode) {
  // The order must follow the Option numbers, since the value is used directly as the index:
  // textOrange is 5 and picks the sixth entry.
  const LegacyDynamicColor* table[] = {&LightOrange, &Orange,         &DarkOrange, &TextPrimary, &TextSecondary, &TextOrange,
                                       &Background,  &BackgroundHero, &Surface1,   &Surface2,    &Surface3};
  int i = static_cast<int>(option);
  // The limit 10 is the last index of the table, so a new entry must raise it too. Option::none is
  // -1 and stops here, before it could index the array.
  if (i < 0 || i > 10) return DynamicColor::Magenta;
  return table[i]->GetColor(isLightMode);
}

}  // namespace Talvik::Shared
